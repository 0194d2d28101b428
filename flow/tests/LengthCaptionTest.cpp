/*
 * Checks the caption worded from the gap between fragment and input length, and the range of gaps
 * for which feedback applies. In both tables a positive gap means missing characters, a negative
 * one too many.
 */
#include "flow/LengthCaption.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace merk::flow {

namespace {

struct CaptionRow {
    const char* name;
    int d; // fragment length - input length
    const char* caption;
};

// A gap of one has its own wording on each side, hence the rows for 1, 2, -1 and -2. INT_MIN has
// no positive int counterpart, so its count, 2147483648, cannot come from negating an int.
TEST(LengthCaption, SaysWhatIsMissingOrInExcess) {
    // clang-format off
    const CaptionRow rows[] = {
        {"MatchingLength", 0, "Anzahl der Zeichen stimmt."},
        {"OneMissing", 1, "Es fehlt noch 1 Zeichen!"},
        {"TwoMissing", 2, "2 Zeichen fehlen noch."},
        {"HundredMissing", 100, "100 Zeichen fehlen noch."},
        {"OneTooMany", -1, "Es ist 1 Zeichen zu viel!"},
        {"TwoTooMany", -2, "Es sind 2 Zeichen zu viel!"},
        {"HundredTooMany", -100, "Es sind 100 Zeichen zu viel!"},
        {"LowestInt", INT_MIN, "Es sind 2147483648 Zeichen zu viel!"},
    };
    // clang-format on
    for (const CaptionRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(LengthCaption(row.d), std::string(row.caption));
    }
}

struct RangeRow {
    const char* name;
    int d;
    bool applies;
};

// Both limits belong to the range: 100 and -100 apply, 101 and -101 do not.
TEST(LengthFeedbackApplies, FollowsTheInputWithinAHundredEitherWay) {
    // clang-format off
    const RangeRow rows[] = {
        {"Match", 0, true},
        {"HundredMissing", 100, true},
        {"HundredOneMissing", 101, false},
        {"HundredTooMany", -100, true},
        {"HundredOneTooMany", -101, false},
        {"HighestInt", INT_MAX, false},
        {"LowestInt", INT_MIN, false},
    };
    // clang-format on
    for (const RangeRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(LengthFeedbackApplies(row.d), row.applies);
    }
}

} // namespace

} // namespace merk::flow
