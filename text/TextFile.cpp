#include "text/TextFile.h"

#include "base/Encoding.h"
#include "text/ExerciseCharacters.h"

#include <algorithm>

namespace merk::text {

namespace {

// How far ahead an unmatched line is looked for among the original lines.
constexpr std::size_t kMatchWindow = 64;

std::string WithoutLoneCr(std::string s) {
    std::erase(s, '\r');
    return s;
}

bool IsUtf16(base::TextEncoding encoding) {
    return encoding == base::TextEncoding::Utf16LE || encoding == base::TextEncoding::Utf16BE;
}

std::string ShownText(const std::string& raw, base::TextEncoding encoding) {
    if (IsUtf16(encoding))
        return WithoutLoneCr(base::Utf16BytesToUtf8(raw, encoding == base::TextEncoding::Utf16BE));
    const std::string text = WithoutLoneCr(raw);
    return encoding == base::TextEncoding::Windows1252 ? base::Windows1252ToUtf8(text) : text;
}

// Text (UTF-8) or a line end in the bytes of the encoding.
std::string Encoded(const std::string& utf8, base::TextEncoding encoding) {
    if (IsUtf16(encoding))
        return base::Utf8ToUtf16Bytes(utf8, encoding == base::TextEncoding::Utf16BE);
    return encoding == base::TextEncoding::Windows1252 ? base::Utf8ToWindows1252(utf8) : utf8;
}

std::string_view ByteOrderMark(base::TextEncoding encoding) {
    switch (encoding) {
    case base::TextEncoding::Utf8WithBom:
        return base::kUtf8Mark;
    case base::TextEncoding::Utf16LE:
        return base::kUtf16LeMark;
    case base::TextEncoding::Utf16BE:
        return base::kUtf16BeMark;
    case base::TextEncoding::Utf8:
    case base::TextEncoding::Windows1252:
        break;
    }
    return {};
}

// Splits the bytes behind the byte-order mark at LF; in UTF-16 at the code unit LF.
void SplitLines(std::string_view bytes, TextFile& file) {
    const bool utf16 = IsUtf16(file.encoding);
    const std::string lf = Encoded("\n", file.encoding), cr = Encoded("\r", file.encoding);
    const std::size_t unit = lf.size();
    std::size_t crLf = 0, lfOnly = 0;
    std::size_t from = 0;
    for (;;) {
        std::size_t stop = bytes.find(lf, from);
        // In UTF-16 a match must lie on a code unit.
        while (utf16 && stop != std::string_view::npos && stop % 2 != 0)
            stop = bytes.find(lf, stop + 1);
        SourceLine line;
        if (stop == std::string_view::npos) {
            line.raw = bytes.substr(from);
        } else {
            const bool hasCr = stop >= from + unit && bytes.substr(stop - unit, unit) == cr;
            line.raw = bytes.substr(from, stop - from - (hasCr ? unit : 0));
            line.end = hasCr ? "\r\n" : "\n";
            ++(hasCr ? crLf : lfOnly);
        }
        line.shown = ShownText(line.raw, file.encoding);
        file.lines.push_back(std::move(line));
        if (stop == std::string_view::npos) break;
        from = stop + unit;
    }
    file.lineEnd = crLf > lfOnly ? "\r\n" : "\n";
}
} // namespace

TextFile NewTextFile() {
    TextFile file;
    file.lines.push_back({});
    return file;
}

TextFile ReadTextFile(std::string_view bytes) {
    TextFile file;
    file.encoding = base::DetectTextEncoding(bytes);
    // Plain ASCII reads the same as UTF-8 and as Windows-1252. Taken as UTF-8, the umlauts and
    // quotation marks typed into it are saved as every Linux editor expects them, and the
    // exercise reads them all the same.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (file.encoding == base::TextEncoding::Windows1252 && ascii)
        file.encoding = base::TextEncoding::Utf8;
    bytes.remove_prefix(ByteOrderMark(file.encoding).size());
    SplitLines(bytes, file);
    return file;
}

SaveEncoding ChooseSaveEncoding(base::TextEncoding fileEncoding,
                                const std::vector<std::string>& lines) {
    if (fileEncoding != base::TextEncoding::Windows1252) return {fileEncoding, {}};
    for (const std::string& line : lines)
        for (const ReplacedCharacter& r : ReplacedCharacters(line))
            // A soft hyphen is dropped by the exercise, but Windows-1252 holds it.
            if (base::CodePointToWindows1252(r.code) < 0)
                return {base::TextEncoding::Utf8, r.original};
    return {fileEncoding, {}};
}

std::vector<long> MatchOriginalLines(const std::vector<SourceLine>& original,
                                     const std::vector<std::string>& lines) {
    std::vector<long> match(lines.size(), -1);
    std::size_t head = 0;
    while (head < lines.size() && head < original.size() && lines[head] == original[head].shown) {
        match[head] = long(head);
        ++head;
    }
    std::size_t tail = 0;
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
                next = j + 1;
                break;
            }
        }
    }
    return match;
}

std::string WriteTextFile(const TextFile& original, const std::vector<std::string>& lines,
                          base::TextEncoding encoding) {
    const bool sameEncoding = encoding == original.encoding;
    const std::vector<long> match = sameEncoding ? MatchOriginalLines(original.lines, lines)
                                                 : std::vector<long>(lines.size(), -1);
    std::string out;
    out += ByteOrderMark(encoding);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool last = i + 1 == lines.size();
        if (match[i] >= 0) {
            const SourceLine& source = original.lines[std::size_t(match[i])];
            out += source.raw;
            if (!last) out += Encoded(source.end.empty() ? original.lineEnd : source.end, encoding);
        } else {
            out += Encoded(lines[i], encoding);
            if (!last) out += Encoded(original.lineEnd, encoding);
        }
    }
    return out;
}

} // namespace merk::text
