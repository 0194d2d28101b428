#pragma once
// What merkflunder-schnipsel prints about an exercise text, and the listing pieces the text
// workshop shows too. The hints are the text checker's (text/TextHints.h). The texts taken are
// Windows-1252 (as the program holds them); every text given back is UTF-8.
#include "base/Encoding.h"
#include "text/Cutting.h"
#include "text/TextHints.h"

#include <string>
#include <string_view>
#include <vector>

namespace merk::text {

// The display lines and the fragments, each numbered from 1, for a person to read. Leading and
// trailing blanks are shown as "␣", so that they can be counted; an empty fragment is shown as
// "(leerer Schnipsel)". Then, when the file held any, the replaced characters (see
// ReplacementListing), and last the hints with their line and what their fix does.
std::string PreviewListing(const CutText& cut, const std::vector<base::ReplacedChar>& replaced,
                           const std::vector<Hint>& hints);

// A UTF-8 text with its leading and trailing blanks shown as "␣".
std::string MarkEdgeBlanks(const std::string& text);

// How an empty fragment is shown.
inline constexpr const char* kEmptyFragmentText = "(leerer Schnipsel)";

// One line for each character that stands in the text otherwise than in the file: where it
// stood, what it was (U+XXXX and its name where known, or the byte) and what it became.
std::string ReplacementListing(const std::vector<base::ReplacedChar>& replaced);

// {"display_lines": [...], "fragments": [...], "replacements": [...], "hints": [...]} on one
// line, with a line end. Each replacement is {"line", "column", "code", "name", "kind",
// "became"}: code is "U+XXXX" for a character and "0xXX" for a byte, kind "replaced",
// "foreign_byte" (a byte that is no UTF-8, read as Windows-1252) or "broken" (no UTF-16), became
// the text it became. Each hint is {"line", "column", "kind", "text", "fix"}, line and column
// from 1, fix what the workshop's button for it does (empty when there is none).
std::string PreviewJson(const CutText& cut, const std::vector<base::ReplacedChar>& replaced,
                        const std::vector<Hint>& hints);

// A JSON string literal (quotes included) for a UTF-8 text.
std::string JsonString(std::string_view utf8);

} // namespace merk::text
