/*
 * Splits a file's bytes into lines and joins edited lines to bytes again, so that untouched lines
 * keep their exact bytes and line ends. Reading settles the encoding first, because the text shown
 * for a line depends on it, and stores that text beside the raw bytes. Writing matches the edited
 * lines with the shown texts: a match is copied raw, any other line is encoded anew.
 */
#include "werkstatt/TextFile.h"

#include "base/Encoding.h"

#include <algorithm>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// How far ahead an unmatched line is looked for among the original lines.
constexpr std::size_t kMatchWindow = 64;

// ReadTextFile has already cut off the CR of a CR LF, so those found here stand inside a line:
// "ab\rcd" is shown as "abcd". The raw bytes keep them.
std::string WithoutLoneCr(std::string s) {
    std::erase(s, '\r');
    return s;
}

std::string ShownText(const std::string& raw, FileEncoding encoding) {
    const std::string text = WithoutLoneCr(raw);
    return encoding == FileEncoding::Windows1252 ? Windows1252ToUtf8(text) : text;
}

std::string Encoded(const std::string& utf8, FileEncoding encoding) {
    return encoding == FileEncoding::Windows1252 ? Utf8ToWindows1252(utf8) : utf8;
}

} // namespace

// One empty line, the same as ReadTextFile makes of an empty file.
TextFile NewTextFile() {
    TextFile file;
    file.lines.push_back({});
    return file;
}

TextFile ReadTextFile(std::string_view bytes) {
    TextFile file;
    if (bytes.starts_with(kByteOrderMark)) {
        file.encoding = FileEncoding::Utf8WithBom;
        bytes.remove_prefix(kByteOrderMark.size());
    } else {
        // The exercise converts a file exactly when it takes it for UTF-8.
        const bool converted = DecodeTextFile(bytes) != bytes;
        // ASCII reads the same in both encodings and counts as UTF-8. The cast matters where char
        // is signed: byte 0xE4 would be negative and pass for ASCII.
        const bool ascii = std::none_of(bytes.begin(), bytes.end(), [](char c) {
            return static_cast<unsigned char>(c) >= 0x80;
        });
        file.encoding = converted || ascii ? FileEncoding::Utf8 : FileEncoding::Windows1252;
    }
    std::size_t crLf = 0, lf = 0;
    std::size_t from = 0;
    // Gives one line more than there are line feeds: "a\nb\n" becomes "a", "b" and an empty line
    // without an end, which is how a final line end is remembered.
    for (;;) {
        const std::size_t stop = bytes.find('\n', from);
        SourceLine line;
        if (stop == std::string_view::npos) {
            line.raw = bytes.substr(from);
        } else {
            // For an empty line stop equals from, and the byte before it belongs to the previous
            // line or lies before the start.
            const bool cr = stop > from && bytes[stop - 1] == '\r';
            line.raw = bytes.substr(from, stop - from - (cr ? 1 : 0));
            line.end = cr ? "\r\n" : "\n";
            ++(cr ? crLf : lf);
        }
        line.shown = ShownText(line.raw, file.encoding);
        file.lines.push_back(std::move(line));
        if (stop == std::string_view::npos) break;
        from = stop + 1;
    }
    // Used for new and changed lines; three CR LF against two LF give CR LF, a tie or no line end
    // at all gives LF.
    file.lineEnd = crLf > lf ? "\r\n" : "\n";
    return file;
}

bool FitsWindows1252(std::string_view utf8) {
    // Utf8ToWindows1252 gives one byte for each character; a "?" that was not one in the text
    // stands for a character it could not convert.
    const std::string converted = Utf8ToWindows1252(utf8);
    return Windows1252ToUtf8(converted) == utf8;
}

// Gives for each edited line the index of its original, or -1. Indexes rise and none is used
// twice. Originals A B C D edited to A X C D give 0, -1, 2, 3: one line matches from the start,
// two from the end, and X finds nothing between.
std::vector<long> MatchOriginalLines(const std::vector<SourceLine>& original,
                                     const std::vector<std::string>& lines) {
    std::vector<long> match(lines.size(), -1);
    std::size_t head = 0;
    while (head < lines.size() && head < original.size() && lines[head] == original[head].shown) {
        match[head] = long(head);
        ++head;
    }
    std::size_t tail = 0;
    // Taking head off both sizes keeps a line from being matched from both ends when lines repeat.
    while (tail < lines.size() - head && tail < original.size() - head &&
           lines[lines.size() - 1 - tail] == original[original.size() - 1 - tail].shown) {
        match[lines.size() - 1 - tail] = long(original.size() - 1 - tail);
        ++tail;
    }
    // Between them: each line is looked for a little ahead of the last match, which finds
    // unchanged lines around inserted, deleted and changed ones.
    std::size_t next = head;
    const std::size_t originalEnd = original.size() - tail;
    for (std::size_t i = head; i < lines.size() - tail && next < originalEnd; ++i) {
        const std::size_t last = std::min(originalEnd, next + kMatchWindow);
        for (std::size_t j = next; j < last; ++j) {
            if (original[j].shown == lines[i]) {
                match[i] = long(j);
                // A match moves the search behind it, while an unmatched line leaves it in place
                // for the next one. Behind a deletion longer than the window, lines may stay
                // unmatched; they are then encoded anew with the same text.
                next = j + 1;
                break;
            }
        }
    }
    return match;
}

std::string WriteTextFile(const TextFile& original, const std::vector<std::string>& lines,
                          FileEncoding encoding) {
    // Raw bytes hold good in the encoding they were read in, so a change of encoding leaves every
    // line unmatched and encodes it anew.
    const bool sameEncoding = encoding == original.encoding;
    const std::vector<long> match = sameEncoding ? MatchOriginalLines(original.lines, lines)
                                                 : std::vector<long>(lines.size(), -1);
    std::string out;
    if (encoding == FileEncoding::Utf8WithBom) out += kByteOrderMark;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool last = i + 1 == lines.size();
        if (match[i] >= 0) {
            const SourceLine& source = original.lines[std::size_t(match[i])];
            out += source.raw;
            // The original's last line has no end of its own; when lines now follow it, it takes
            // the file's usual one. The line that is last now gets none, whatever it had before.
            if (!last) out += source.end.empty() ? original.lineEnd : source.end;
        } else {
            out += Encoded(lines[i], encoding);
            if (!last) out += original.lineEnd;
        }
    }
    return out;
}
