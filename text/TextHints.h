#pragma once
// The text checker: hints for the author of an exercise text on what in the text will not come
// out as meant. The workshop shows them and merkflunder-schnipsel prints them, so both say the
// same of the same file. Window-free: the hint about the width of the input box is made from a
// measurement the window passes in.
#include "text/FragmentPlaces.h"

#include <string>
#include <vector>

namespace merk::text {

enum class HintKind {
    LineTooLong,     // more than kLongestLine characters
    Replaced,        // characters the exercise replaces
    NoPunctuation,   // shown, but not practised
    MarkerStays,     // a "#" or "$" that the child would have to type
    MarkerNoEffect,  // a "#" or "$" that changes nothing
    JoinAtLineEnd,   // a "$" at the end of a line, which joins nothing
    EmptyFragment,   // a fragment without any character
    FragmentTooWide, // a fragment that does not fit into the input box at once
    EndOfText,       // a Ctrl-Z at the start of a line: the exercise reads no further
    Untypeable,      // a character no key types: one click replaces it
    Ellipsis,        // a line that ends in "…", which does not cut
    Keys,            // a character typed with AltGr or a dead key: which keys (no fault)
    NumberCut,       // a cut at a number ("12." | "Mai"): one click adds "$"
    MisreadUtf8,     // "Ã¤" for "ä": a UTF-8 text that was read as Windows-1252 once
};

// A change of the editor's text that follows a hint: the original characters at the place
// replaced, or, with no original, the replacement inserted there.
struct Fix {
    std::size_t line = 0, column = 0;  // in characters of the editor's line
    std::string original, replacement; // UTF-8
};

// line counts from 0; column and length are in characters of the editor's line.
struct Hint {
    Hint() = default;
    Hint(std::size_t line, std::size_t column, std::size_t length, HintKind kind, std::string text,
         std::vector<Fix> fixes = {}, std::string fixLabel = {})
        : line(line), column(column), length(length), kind(kind), text(std::move(text)),
          fixes(std::move(fixes)), fixLabel(std::move(fixLabel)) {}

    std::size_t line = 0, column = 0, length = 0;
    HintKind kind = HintKind::LineTooLong;
    std::string text; // German, UTF-8
    // What one click changes, and what its button says (German); none for most hints.
    std::vector<Fix> fixes;
    std::string fixLabel;
};

// True for the hints whose fix replaces characters (what "Alle ersetzen" does for all of them).
bool ReplacesCharacters(const Hint& hint);

// editorLines: the text as the editor holds it (UTF-8); exerciseLines and placed: the same text
// as the exercise reads and cuts it. Sorted by line, then column.
std::vector<Hint> TextHints(const std::vector<std::string>& editorLines,
                            const std::vector<std::string>& exerciseLines, const PlacedCut& placed);

// The exercise's cut of a text with the hints on it: what the workshop shows and
// merkflunder-schnipsel prints. editorLines as above; exerciseLines as ReadExerciseText gives
// them for the bytes of the same text.
struct CheckedText {
    PlacedCut placed;
    std::vector<Hint> hints;
};
CheckedText CheckText(const std::vector<std::string>& editorLines,
                      const std::vector<std::string>& exerciseLines);

// Hints on the fragments that the input box does not show at once: boxLines holds, for each
// fragment of placed, the lines it takes in the box, measured by the window in the box's font
// and width; visibleLines is how many the box shows.
std::vector<Hint> TooWideHints(const PlacedCut& placed, const std::vector<std::string>& editorLines,
                               const std::vector<int>& boxLines, int visibleLines);

// The editor column (in characters) of an exercise column of the same line: they differ where
// the exercise replaces a character by more than one.
std::size_t EditorColumn(const std::string& editorLine, std::size_t exerciseColumn);

// Sorts hints by line, then column, keeping the order of equal places.
void SortHints(std::vector<Hint>& hints);

} // namespace merk::text
