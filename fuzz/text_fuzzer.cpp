// Any bytes as an exercise or documentation text: the encoding rule, the line reader and the
// cutting must not crash or hang, and what they give must be fit for the window.
#include "text/Cutting.h"
#include "text/Encoding.h"
#include "text/TextLines.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// A memo line may not hold a line end, and Ctrl-Z would have ended the line.
bool IsOneLine(const std::string& s) {
    return s.find_first_of("\r\n\x1A") == std::string::npos;
}

void CheckCut(const CutText& cut) {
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const CutText cut = CutTextFile(bytes);
    CheckCut(cut);
    const CutText again = CutTextFile(bytes);
    Require(again.displayLines == cut.displayLines && again.fragments == cut.fragments);

    for (const std::string& line : SplitDocLines(DecodeTextFile(bytes)))
        Require(line.find_first_of("\r\n") == std::string::npos);

    // Any Windows-1252 text saved as UTF-8 reads back as the same text.
    const std::string text(bytes);
    Require(DecodeTextFile(Windows1252ToUtf8(text)) == text);
    return 0;
}
