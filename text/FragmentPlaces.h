#pragma once
// The exercise's cutting of a text, with the place in the text that each fragment comes from,
// and what the markers "#" and "$" do in it. The fragments are the library's own.
#include "text/Cutting.h"

#include <string>
#include <vector>

namespace merk::text {

// Lines and columns count from 0; columns are indices in the exercise's Windows-1252 line.
struct TextPlace {
    std::size_t line = 0, column = 0;
    friend bool operator==(const TextPlace&, const TextPlace&) = default;
};

// From the first character of a fragment to behind its last (trailing blanks left out).
// A fragment that begins with a carry starts in an earlier line.
struct FragmentPlace {
    TextPlace begin, end;
    friend bool operator==(const FragmentPlace&, const FragmentPlace&) = default;
};

enum class MarkerEffect {
    None,      // removing the marker would change nothing
    Stays,     // it stays in a fragment as a character the child must type
    JoinsNone, // a "$" with nothing but blanks behind it: it ends the fragment, joins nothing
};

struct MarkerNote {
    TextPlace place;
    char marker; // '#' or '$'
    MarkerEffect effect;
    std::size_t fragment; // the fragment it stays in (Stays only)
};

struct PlacedCut {
    CutText cut;
    std::vector<FragmentPlace> places; // one for each fragment
    std::vector<MarkerNote> markers;   // only markers that do not do what they are meant for
};

// Cuts the lines (as ReadTextLines gives them) exactly as CutTextLines does.
PlacedCut CutWithPlaces(const std::vector<std::string>& lines);

} // namespace merk::text
