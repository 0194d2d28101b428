/*
 * Works out score changes from fragment length and digit, gains positive, losses negative.
 */
#include "flow/Amounts.h"

namespace merk::flow {

int DrawDigit(std::mt19937& generator) {
    return std::uniform_int_distribution<int>(0, 9)(generator);
}

int RewardAmount(int fragmentLength, int digit) {
    return digit + 2 * fragmentLength;
}

// Length 59 with digit 9 gives -10; length 60 gives -14.
int PenaltyAmount(int fragmentLength, int digit) {
    return fragmentLength < 60 ? fragmentLength - 60 - digit : -5 - digit;
}

} // namespace merk::flow
