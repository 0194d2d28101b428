#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace merk::score {

// How many records the table keeps, and the records file holds.
constexpr std::size_t kRecordCount = 3;
// The lines of a records file: a score line and a name line for each record.
constexpr int kRecordsFileLines = 2 * int(kRecordCount);

// The best scores with their holders' names. Index 0 is rank 1, the best; the last index is
// the lowest record. Names are Windows-1252 text of any length and may be empty.
struct RecordTable {
    std::array<std::int32_t, kRecordCount> scores;
    std::array<std::string, kRecordCount> names;

    bool operator==(const RecordTable&) const = default;
};

// 5000 "Berta Bleistift", 3000 "Kuno Kreide", 1000 "Frieda Federkiel".
RecordTable DefaultRecords();

// True when points is strictly greater than the lowest score: equal to it is not enough.
// Such a score enters the table, shows the record picture and asks for the player's name.
bool BeatsLowestRecord(const RecordTable& table, std::int32_t points);

// Enters (points, name) when BeatsLowestRecord holds. A tie goes below the existing entry;
// the old lowest record drops out. Keeps a table ordered from the highest score down.
void InsertRecord(RecordTable& table, std::int32_t points, const std::string& name);

// The byte shift of the records file; a file can only be read with the offset that wrote it.
// It is 1 because every shift leaves the codes 255-k..254 out of the writing window but inside
// the reading window, so they come back lowered by k. With k >= 3 that would turn "ü" (252)
// into "ù"; with k = 1 only "þ" (254) is affected, and every German letter survives.
constexpr int kScrambleOffset = 1;

// Shifts each byte of text in place. Writing (forward): codes 32..254-k are raised by k.
// Reading: codes 32+k..254 are lowered by k. All other codes stay, so a scrambled line never
// gains a control character or a line end.
void ScrambleLine(std::string& text, bool forward);

// Converts a score line. Accepts leading spaces (not tabs), an optional "+" or "-", then
// decimal digits in the signed 32-bit range, or hexadecimal digits after "$", "0x" or "0X".
// Hexadecimal values up to FFFFFFFF are taken as 32-bit two's complement ("$FFFFFFFF" is -1),
// and a "-" negates that with 32-bit wrap-around. Nothing may follow the digits. On failure
// value is left unchanged and the result is false.
bool ConvertScore(const std::string& s, std::int32_t& value);

// The bytes of a records file: score and name of each rank from 1 down, each line scrambled and
// ended by CR LF, scores in plain decimal. A name holding byte 254 cannot be stored exactly (it
// reads back as 253); it is written as it is, since the name prompt does not accept that
// character.
std::string FormatRecordsFile(const RecordTable& table);

// Reads up to kRecordsFileLines lines of a records file into table, over whatever table
// already holds. Lines end at LF or CR LF; a CR without LF is dropped, a Ctrl-Z (26) at the
// start of a line ends the file and one inside a line ends that line. Odd lines (1, 3, 5) are
// scores: the first that does not convert stops the reading, and that entry and all later
// ones keep their values. Even lines (2, 4, 6) are names, taken unchanged. Anything after
// the last of those lines is ignored.
void ParseRecordsFile(std::string_view bytes, RecordTable& table);

// How many leading bytes of a records file ParseRecordsFile can use: up to the end of the
// last line it reads, or up to a Ctrl-Z at the start of a line. npos while bytes is the
// beginning of a file that may hold more of those lines.
std::size_t RecordsFileUsedLength(std::string_view bytes);

} // namespace merk::score
