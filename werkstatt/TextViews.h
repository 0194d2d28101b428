#pragma once
// What the workshop's right side and hints show of a text, worked out without a window so that it
// can run on a thread of its own: the fragments as the exercise cuts the bytes the next save
// writes, their places in the editor's lines, and the hints.
#include "text/FragmentPlaces.h"
#include "text/TextFile.h"
#include "text/TextHints.h"

#include <string>
#include <vector>

namespace merk::werkstatt {

struct TextViews {
    std::vector<std::string> lines; // the editor's lines (UTF-8) they were worked out from
    base::TextEncoding saveEncoding = base::TextEncoding::Utf8; // what the next save writes
    text::PlacedCut placed;
    // The text checker's hints but those about fragments too wide for the input box: they need a
    // measurement in the window's font.
    std::vector<text::Hint> hints;
};

// The views of the editor's lines of file.
TextViews WorkOutViews(const text::TextFile& file, std::vector<std::string> lines);

} // namespace merk::werkstatt
