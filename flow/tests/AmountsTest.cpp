#include "flow/Amounts.h"

#include <gtest/gtest.h>

#include <array>

namespace merk::flow {

namespace {

struct AmountRow {
    const char* name;
    int length; // of the fragment
    int digit;
    int amount; // change to the score
};

TEST(RewardAmount, TwoPointsPerCharacterPlusTheDigit) {
    // clang-format off
    const AmountRow rows[] = {
        {"EmptyFragmentDigit0", 0, 0, 0},
        {"EmptyFragmentDigit9", 0, 9, 9},
        {"TwentyCharactersDigit0", 20, 0, 40},
        {"TwentyCharactersDigit9", 20, 9, 49},
        {"SixtyCharactersDigit3", 60, 3, 123},
    };
    // clang-format on
    for (const AmountRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RewardAmount(row.length, row.digit), row.amount);
    }
}

TEST(PenaltyAmount, ShorterFragmentsCostMoreUpTo59Characters) {
    // clang-format off
    const AmountRow rows[] = {
        {"EmptyFragmentDigit0", 0, 0, -60},
        {"EmptyFragmentDigit9", 0, 9, -69},
        {"TenCharactersDigit0", 10, 0, -50},
        {"TenCharactersDigit9", 10, 9, -59},
        {"FiftyNineCharactersDigit0", 59, 0, -1},
        {"FiftyNineCharactersDigit9", 59, 9, -10},
        {"SixtyCharactersDigit0", 60, 0, -5},
        {"SixtyCharactersDigit9", 60, 9, -14},
        {"ThousandCharactersDigit4", 1000, 4, -9},
    };
    // clang-format on
    for (const AmountRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PenaltyAmount(row.length, row.digit), row.amount);
    }
}

// The digit of every check comes from DrawDigit: only 0 to 9, each about as often as the
// others, and the same seed gives the same digits (the window tests rely on that).
TEST(DrawDigit, EvenlyFromZeroToNineAndRepeatableBySeed) {
    std::mt19937 generator(20261217), again(20261217);
    std::array<int, 10> seen{};
    for (int i = 0; i < 10000; ++i) {
        const int digit = DrawDigit(generator);
        ASSERT_GE(digit, 0);
        ASSERT_LE(digit, 9);
        ++seen[std::size_t(digit)];
        ASSERT_EQ(DrawDigit(again), digit);
    }
    for (int count : seen) {
        EXPECT_GT(count, 850);
        EXPECT_LT(count, 1150);
    }
    // The first digits of this seed, as the window's check and penalty tests draw them.
    std::mt19937 first(20261217);
    EXPECT_EQ(DrawDigit(first), 7);
    EXPECT_EQ(DrawDigit(first), 4);
    EXPECT_EQ(DrawDigit(first), 2);
}

} // namespace

} // namespace merk::flow
