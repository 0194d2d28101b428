#pragma once
// Which part of fragment and input the correction grid shows.
#include <string>

// Columns of the correction grid.
constexpr int kGridColumns = 42;

// The 1-based position of the first byte where fragment and input differ, or one past the
// end of the shorter one when it is the start of the other (also when both are equal).
int FirstDifference(const std::string& fragment, const std::string& input);

// The position the grid shows in its first column: the start, as long as the first
// difference lies within the first 40 positions; beyond that 20 positions before it, so that
// the difference shows in column 21.
int GridWindowStart(int firstDifference);
