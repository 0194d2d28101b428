#include "flow/Amounts.h"

int RewardAmount(int fragmentLength, int digit) {
    return digit + 2 * fragmentLength;
}

int PenaltyAmount(int fragmentLength, int digit) {
    return fragmentLength < 60 ? fragmentLength - 60 - digit : -5 - digit;
}
