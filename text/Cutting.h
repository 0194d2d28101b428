#pragma once
// Cutting an exercise text into fragments at its separator characters ! # $ , . : ; ?
// where "#" forces a cut and "$" joins a fragment with the next one.
//
// Positions are 1-based (0 = none) and as wide as std::size_t, so a line of any length is cut
// by the same rules as a short one. Every cut consumes at least one character, so the cutting
// of any text ends, and it takes time linear in the length of the text.
#include <string>
#include <string_view>
#include <vector>

namespace merk::text {

// Position of the first separator character in s, or 0.
std::size_t FirstSeparator(const std::string& s);

// True when s holds a "#" or a "$".
bool HasMarker(std::string_view s);

// s without any "#" or "$".
std::string StripMarkers(std::string s);

// s without its trailing blanks (code 32 only).
std::string TrimRightSpaces(std::string s);

// Cuts one line of the text. Its display line (markers removed) is added to displayLines unless
// empty; its fragments are added to fragments. carry is the unfinished rest of earlier lines:
// it goes in front of the first fragment of the next line that holds a separator character.
// When spans is given, it gets for each fragment cut from the line the part of the line it was
// cut from: the index of its first character and the index where the unread rest began behind
// it (markers, the cut's blanks and a "#" with its run included). A carry left by the line is
// always its last carry.size() characters. line must not be carry itself.
// When uses is given, it gets what the cutting did with each marker it acted on, in line order:
// a "#" at which it cut, a "$" whose join it made, and each marker in the run of separator
// characters behind a cut "#", which it dropped. A marker not listed stays in its fragment as
// an ordinary character.
struct LineSpan {
    std::size_t begin, end;
};
struct MarkerUse {
    enum class Kind { Cut, Joined, Dropped };
    std::size_t index; // in the line
    Kind kind;
    friend bool operator==(const MarkerUse&, const MarkerUse&) = default;
};
void CutLine(const std::string& line, std::string& carry, std::vector<std::string>& displayLines,
             std::vector<std::string>& fragments, std::vector<LineSpan>* spans = nullptr,
             std::vector<MarkerUse>* uses = nullptr);
// The same without the display line.
void CutLineFragments(const std::string& line, std::string& carry,
                      std::vector<std::string>& fragments, std::vector<LineSpan>* spans = nullptr,
                      std::vector<MarkerUse>* uses = nullptr);

// After the last line: the carry becomes the last fragment (carry is left empty), and empty
// fragments at the end of the list are removed. Empty fragments before the last one stay.
void FinishFragments(std::string& carry, std::vector<std::string>& fragments);

struct CutText {
    std::vector<std::string> displayLines, fragments;
};

CutText CutTextLines(const std::vector<std::string>& lines);

// Reads the file as the exercise does (text/ExerciseText.h) and cuts its lines.
CutText CutTextFile(std::string_view fileBytes);

} // namespace merk::text
