#pragma once
// How many points a check gives or takes. digit is the random digit 0..9 drawn for the check.
#include <random>

namespace merk::flow {

// The digit for one check, drawn from generator: 0 to 9, each equally likely. The window
// draws every digit through here; a test seeds its own generator alike to know the digits.
int DrawDigit(std::mt19937& generator);

// A right answer: two points per character of the fragment plus the digit.
int RewardAmount(int fragmentLength, int digit);

// A wrong answer, as the (negative) change to the score. Shorter fragments cost more: a
// fragment under 60 characters costs 60 - length + digit, a longer one 5 + digit.
int PenaltyAmount(int fragmentLength, int digit);

} // namespace merk::flow
