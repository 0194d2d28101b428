#pragma once
// The length label of the writing phase: what it says about the characters still missing
// or in excess.
#include <string>

namespace merk::flow {

// How far off the input may be for the label to follow it: beyond this many characters
// either way, label and work button stay as they are.
constexpr int kLengthFeedbackRange = 100;

// True when d = fragment length - input length lies within the range the label follows.
bool LengthFeedbackApplies(int d);

// The label's caption for d = fragment length - input length (plain ASCII, so also valid
// Windows-1252).
std::string LengthCaption(int d);

} // namespace merk::flow
