#pragma once
// An exercise text file as the text workshop edits it: its lines as UTF-8 for the editor, and
// enough of the original bytes to write every unchanged line back byte for byte.
#include "base/Encoding.h"

#include <string>
#include <string_view>
#include <vector>

namespace merk::text {

struct SourceLine {
    std::string shown; // UTF-8, as the editor shows it: a lone CR is dropped, as the exercise does
    std::string raw;   // the bytes of the line without its line end (UTF-16: its code units)
    std::string end;   // "\n", "\r\n", or "" for the last line, as characters in any encoding
};

struct TextFile {
    base::TextEncoding encoding = base::TextEncoding::Utf8;
    std::string lineEnd = "\n"; // for lines that were not in the file
    std::vector<SourceLine> lines;
};

// A new file: UTF-8 with LF line ends and one empty line.
TextFile NewTextFile();

// Reads file bytes in the encoding the exercise reads them in (DetectTextEncoding): UTF-16 LE or
// BE when they start with its byte-order mark, UTF-8 (with or without its mark) when they start
// with the mark or are valid UTF-8 holding a character beyond ASCII, else Windows-1252. Plain
// ASCII (the exercise's Windows-1252) is taken as UTF-8: that is what a save writes once a
// character beyond ASCII is typed into it. In UTF-16 an unpaired surrogate or a lone last byte
// shows as U+FFFD. Lines are split at LF; the line end kept for new lines is the one most lines
// have (CR LF or LF; LF without any line end). There is always at least one line: a file ending
// with a line end has an empty last line.
TextFile ReadTextFile(std::string_view bytes);

// The bytes of lines (UTF-8, as in the editor) written in the given encoding. A line equal to a
// line of the original file is written with that line's own bytes and line end, as long as the
// encoding is the file's own; other lines get the file's usual line end. The last line gets no
// line end. Characters that Windows-1252 cannot hold are replaced as the exercise replaces them
// (ChooseSaveEncoding tells when that would lose a character). UTF-8 with BOM and UTF-16 start with
// their byte-order mark.
std::string WriteTextFile(const TextFile& original, const std::vector<std::string>& lines,
                          base::TextEncoding encoding);

// The encoding a save writes: the file's own, except that a Windows-1252 file whose text gained
// a character Windows-1252 lacks becomes UTF-8. example names the first such character (UTF-8,
// a composed accent with its letter); empty when the file's own encoding stays.
struct SaveEncoding {
    base::TextEncoding encoding;
    std::string example;
};
SaveEncoding ChooseSaveEncoding(base::TextEncoding fileEncoding,
                                const std::vector<std::string>& lines);

// For each of lines, the index of the original line it is taken as unchanged from, or -1.
// Matches keep their order; lines equal at the start and the end of both always match.
std::vector<long> MatchOriginalLines(const std::vector<SourceLine>& original,
                                     const std::vector<std::string>& lines);

} // namespace merk::text
