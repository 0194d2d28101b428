#pragma once
// Splitting file contents into lines. Both work on raw bytes and keep every other byte as it is.
#include <string>
#include <string_view>
#include <vector>

namespace merk::text {

// Lines of an exercise text. LF or CR LF ends a line and is not part of it; a CR not directly
// followed by LF is dropped. A last line without line end counts like any other; a file that
// ends with a line end has no empty line after it. Ctrl-Z (byte 26) as the first byte of a line
// ends the text; inside a line it ends that line, and the rest of it up to and including its
// line end is skipped.
std::vector<std::string> ReadTextLines(std::string_view bytes);

// Lines of the documentation text: CR LF, a lone CR and a lone LF each end a line. Empty input
// gives no line, and a line end at the very end of the input does not start another line.
// Ctrl-Z is an ordinary byte here.
std::vector<std::string> SplitDocLines(std::string_view bytes);

} // namespace merk::text
