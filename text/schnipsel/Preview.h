#pragma once
// What merkflunder-schnipsel prints about an exercise text. The texts taken are Windows-1252
// (as the program holds them); every text given back is UTF-8.
#include "text/Cutting.h"

#include <string>
#include <string_view>
#include <vector>

// The display lines and the fragments, each numbered from 1, for a person to read. Leading and
// trailing blanks are shown as "␣", so that they can be counted; an empty fragment is shown as
// "(leerer Schnipsel)".
std::string PreviewListing(const CutText& cut);

// A UTF-8 text with its leading and trailing blanks shown as "␣".
std::string MarkEdgeBlanks(const std::string& text);

// How an empty fragment is shown.
inline constexpr const char* kEmptyFragmentText = "(leerer Schnipsel)";

// {"display_lines": [...], "fragments": [...]} on one line, with a line end.
std::string PreviewJson(const CutText& cut);

// A JSON string literal (quotes included) for a UTF-8 text.
std::string JsonString(std::string_view utf8);

// Warnings about the lines of a text, as ReadTextLines gives them: lines longer than 254
// characters, and characters whose bytes spell the UTF-8 form of a Windows-1252 character ("Ã¤"
// for "ä"), which is what a UTF-8 text looks like after it was read as Windows-1252.
// Lines are numbered from 1; at most one warning of each kind a line.
std::vector<std::string> TextWarnings(const std::vector<std::string>& lines);
