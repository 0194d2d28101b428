// Any bytes as an exercise or documentation text: the encoding rule (as they are, and behind
// each byte-order mark), the line reader and the cutting must not crash or hang, and what they
// give must be fit for the window.
#include "base/Encoding.h"
#include "text/Cutting.h"
#include "text/TextLines.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace merk {

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// A memo line may not hold a line end, and Ctrl-Z would have ended the line.
bool IsOneLine(const std::string& s) {
    return s.find_first_of("\r\n\x1A") == std::string::npos;
}

void CheckCut(const text::CutText& cut) {
    for (const std::string& line : cut.displayLines) {
        Require(!line.empty());
        Require(line.find_first_of("#$") == std::string::npos);
        Require(IsOneLine(line));
    }
    for (const std::string& fragment : cut.fragments) {
        Require(fragment.empty() || fragment.back() != ' ');
        Require(IsOneLine(fragment));
    }
    Require(cut.fragments.empty() || !cut.fragments.back().empty());
}

constexpr std::string_view kCutting = "!#$,.:;?\n\r\x1A";

std::size_t CountCutting(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text)
        count += kCutting.find(c) != std::string_view::npos;
    return count;
}

// Code units of UTF-16 LE bytes (a lone last byte ignored) that are separators, markers, line
// ends or Ctrl-Z.
std::size_t CountCuttingUnits(std::string_view bytes) {
    std::size_t count = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        count += bytes[i + 1] == 0 && kCutting.find(bytes[i]) != std::string_view::npos;
    return count;
}

// Decoding adds no separator, marker, line end or Ctrl-Z and loses none: each stands in the
// text exactly where the file had one.
void CheckDecoders(std::string_view bytes) {
    const base::DecodedText asFile = base::DecodeTextFileReporting(bytes);
    Require(asFile.text == base::DecodeTextFile(bytes));
    if (asFile.encoding == base::TextEncoding::Utf8 && !bytes.starts_with("\xEF\xBB\xBF"))
        Require(CountCutting(asFile.text) == CountCutting(bytes));
    std::size_t lines = 1;
    for (const char c : asFile.text)
        lines += c == '\n';
    for (const base::ReplacedChar& r : asFile.replaced) {
        // One character at most, but a ligature its three letters.
        Require(r.line >= 1 && r.line <= lines && r.column >= 1 && r.became.size() <= 3);
        Require(CountCutting(r.became) == 0);
    }

    const std::string utf8 = "\xEF\xBB\xBF" + std::string(bytes);
    Require(CountCutting(base::DecodeTextFile(utf8)) == CountCutting(bytes));

    const std::string le = "\xFF\xFE" + std::string(bytes), be = "\xFE\xFF" + std::string(bytes);
    const base::DecodedText fromLe = base::DecodeTextFileReporting(le);
    Require(fromLe.encoding == base::TextEncoding::Utf16LE);
    Require(CountCutting(fromLe.text) == CountCuttingUnits(bytes));
    Require(base::DecodeTextFile(be).size() <= 3 * (bytes.size() / 2) + 1);
}

// Windows-1252 text as UTF-16 LE with its byte-order mark.
std::string AsUtf16(const std::string& text) {
    std::string out = "\xFF\xFE";
    for (const char c : text) {
        const char32_t code = base::Windows1252ToCodePoint(static_cast<unsigned char>(c));
        out += char(code & 0xFF);
        out += char(code >> 8);
    }
    return out;
}

} // namespace

} // namespace merk

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace merk;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const text::CutText cut = text::CutTextFile(bytes);
    CheckCut(cut);
    const text::CutText again = text::CutTextFile(bytes);
    Require(again.displayLines == cut.displayLines && again.fragments == cut.fragments);

    for (const std::string& line : text::SplitDocLines(base::DecodeTextFile(bytes)))
        Require(line.find_first_of("\r\n") == std::string::npos);

    CheckDecoders(bytes);

    // Any Windows-1252 text saved as UTF-8 or UTF-16 reads back as the same text, less its
    // soft hyphens: reading drops them, since a child cannot type them.
    const std::string text(bytes);
    std::string expected = text;
    std::erase(expected, '\xAD');
    Require(base::DecodeTextFile(base::Windows1252ToUtf8(text)) == expected);
    Require(base::DecodeTextFile(AsUtf16(text)) == expected);
    return 0;
}
