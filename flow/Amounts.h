#pragma once
// How many points a check gives or takes. digit is the random digit 0..9 drawn for the check.

// A right answer: two points per character of the fragment plus the digit.
int RewardAmount(int fragmentLength, int digit);

// A wrong answer, as the (negative) change to the score. Shorter fragments cost more: a
// fragment under 60 characters costs 60 - length + digit, a longer one 5 + digit.
int PenaltyAmount(int fragmentLength, int digit);
