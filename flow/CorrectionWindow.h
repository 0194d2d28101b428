#pragma once
// Which part of fragment and input the correction grid shows.
#include <string>

namespace merk::flow {

// Columns of the correction grid.
constexpr int kGridColumns = 42;

// True when the typed character counts as the fragment's character: the same byte, or what the
// German keyboard's table accepts instead of a character no key types (a blank for a no-break
// space or a tab, which look like blanks; see base/Keyboard.h).
bool TypedAs(char fragmentChar, char typedChar);

// True when the input is the fragment as a child can type it (see TypedAs).
bool TypedRight(const std::string& fragment, const std::string& input);

// The 1-based position of the first byte where fragment and input differ (see TypedAs), or one
// past the end of the shorter one when it is the start of the other (also when both are equal).
int FirstDifference(const std::string& fragment, const std::string& input);

// The position the grid shows in its first column: the start, as long as the first
// difference lies within the first 40 positions; beyond that 20 positions before it, so that
// the difference shows in column 21.
int GridWindowStart(int firstDifference);

// Where and how the input first differs from the fragment, as a screen reader says it after a
// wrong check (Windows-1252): "Fehler ab Zeichen 3: „a“ statt „e“", "… „l“ fehlt" (the input
// ends there), "… „x“ zu viel" (the fragment ends there). A blank, and the no-break space or tab
// a blank stands for, is said as "Leerzeichen"; a letter typed in the wrong case is said with
// it ("kleines „g“ statt großes „G“"), which speech alone would not tell. Empty when the input
// is right.
std::string MistakeText(const std::string& fragment, const std::string& input);

} // namespace merk::flow
