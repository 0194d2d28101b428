/*
 * Keeps a small high-score table in rank order and translates it to and from the bytes of its
 * file. Writing turns each score and name into a scrambled line; reading cuts the bytes into
 * lines, unscrambles each and converts the score lines. RecordsFileUsedLength follows the same
 * line borders without decoding, so a caller can tell when it has read enough. No state is kept
 * between calls: everything lives in the table or bytes passed in.
 */
#include "score/RecordTable.h"

#include <cstddef>

namespace merk::score {

RecordTable DefaultRecords() {
    return {{5000, 3000, 1000}, {"Berta Bleistift", "Kuno Kreide", "Frieda Federkiel"}};
}

bool BeatsLowestRecord(const RecordTable& table, std::int32_t points) {
    return points > table.scores[kRecordCount - 1];
}

void InsertRecord(RecordTable& table, std::int32_t points, const std::string& name) {
    if (!BeatsLowestRecord(table, points)) return;
    std::size_t place = kRecordCount - 1;
    // With 5000, 3000, 1000, a new 3000 stops at index 2, since 3000 > 3000 is false, and replaces
    // the 1000.
    while (place > 0 && points > table.scores[place - 1])
        --place;
    // Runs from the bottom up, so each entry is copied down before it is overwritten.
    for (std::size_t i = kRecordCount - 1; i > place; --i) {
        table.scores[i] = table.scores[i - 1];
        table.names[i] = table.names[i - 1];
    }
    table.scores[place] = points;
    table.names[place] = name;
}

void ScrambleLine(std::string& text, bool forward) {
    constexpr int k = kScrambleOffset;
    for (char& ch : text) {
        // Where char is signed, a byte such as 252 would be negative and miss both windows without
        // this cast.
        const int code = static_cast<unsigned char>(ch);
        if (forward && code >= 32 && code <= 254 - k)
            ch = static_cast<char>(code + k);
        else if (!forward && code >= 32 + k && code <= 254)
            ch = static_cast<char>(code - k);
    }
}

namespace {

int DigitValue(char ch, bool hex) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (hex && ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (hex && ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// Takes the next line of bytes from pos on; false at the end of the text.
bool NextLine(std::string_view bytes, std::size_t& pos, std::string& line) {
    if (pos >= bytes.size() || bytes[pos] == '\x1a') return false;
    line.clear();
    bool cut = false; // a Ctrl-Z ended the line; skip to its line end
    while (pos < bytes.size()) {
        const char ch = bytes[pos++];
        if (ch == '\n') break;
        // The rest of the line is still consumed up to its LF, so the next call starts at a real
        // line and scores and names stay in step.
        if (ch == '\x1a')
            cut = true;
        else if (!cut && ch != '\r')
            line += ch;
    }
    return true;
}

void AppendLine(std::string& out, std::string line) {
    ScrambleLine(line, true);
    out += line;
    out += "\r\n";
}

} // namespace

bool ConvertScore(const std::string& s, std::int32_t& value) {
    std::size_t i = s.find_first_not_of(' ');
    if (i == std::string::npos) return false;
    const bool negative = s[i] == '-';
    if (s[i] == '+' || s[i] == '-') ++i;
    bool hex = false;
    // After a lone sign i equals s.size(), which compare accepts as an empty rest; the check below
    // then rejects it.
    if (s.compare(i, 1, "$") == 0) {
        hex = true;
        i += 1;
    } else if (s.compare(i, 2, "0x") == 0 || s.compare(i, 2, "0X") == 0) {
        hex = true;
        i += 2;
    }
    if (i == s.size()) return false;
    const std::uint64_t limit = hex ? 0xFFFFFFFFu : negative ? 2147483648u : 2147483647u;
    std::uint64_t magnitude = 0;
    for (; i < s.size(); ++i) {
        const int digit = DigitValue(s[i], hex);
        if (digit < 0) return false;
        magnitude = magnitude * (hex ? 16 : 10) + digit;
        // Checked after every digit, so the 64-bit magnitude cannot overflow however long the
        // input is.
        if (magnitude > limit) return false;
    }
    std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
    // Unsigned negation is defined for every value: 2147483648 stays 0x80000000, the lowest int32.
    if (negative) bits = 0u - bits;
    value = static_cast<std::int32_t>(bits);
    return true;
}

std::string FormatRecordsFile(const RecordTable& table) {
    std::string out;
    for (std::size_t rank = 0; rank < kRecordCount; ++rank) {
        AppendLine(out, std::to_string(table.scores[rank]));
        AppendLine(out, table.names[rank]);
    }
    return out;
}

void ParseRecordsFile(std::string_view bytes, RecordTable& table) {
    std::size_t pos = 0;
    std::string line;
    for (int c = 1; c <= kRecordsFileLines && NextLine(bytes, pos, line); ++c) {
        ScrambleLine(line, false);
        const std::size_t rank = (c - 1) / 2;
        if (c % 2 == 0)
            table.names[rank] = line;
        else if (!ConvertScore(line, table.scores[rank]))
            return;
    }
}

std::size_t RecordsFileUsedLength(std::string_view bytes) {
    std::size_t pos = 0;
    for (int c = 1; c <= kRecordsFileLines; ++c) {
        if (pos < bytes.size() && bytes[pos] == '\x1a') return pos;
        const std::size_t end = bytes.find('\n', pos);
        // A last line without LF also ends here, so the caller has to reach the end of the file to
        // know it is complete.
        if (end == std::string_view::npos) return std::string_view::npos;
        pos = end + 1;
    }
    return pos;
}

} // namespace merk::score
