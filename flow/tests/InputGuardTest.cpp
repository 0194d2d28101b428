/*
 * Pins the rule that a length change of two or more characters, in either direction, is a jump,
 * while a change of one or none is not.
 */
#include "flow/InputGuard.h"

#include <gtest/gtest.h>

namespace merk::flow {

namespace {

struct JumpRow {
    const char* name;
    int tracked; // length last accepted
    int length;  // length after the change
    bool jump;
};

TEST(IsInputJump, TwoOrMoreCharactersInOneChangeAreAJump) {
    // clang-format off
    const JumpRow rows[] = {
        {"SameLength", 5, 5, false},
        {"OneTyped", 5, 6, false},
        {"OneDeleted", 5, 4, false},
        {"TwoPasted", 5, 7, true},
        {"TwoCut", 5, 3, true},
        {"FirstCharacterIntoEmptyBox", 0, 1, false},
        {"TwoIntoEmptyBox", 0, 2, true},
        {"AllOfALongInputCut", 120, 0, true},
    };
    // clang-format on
    for (const JumpRow& row : rows) {
        SCOPED_TRACE(row.name);
        // From a tracked length of 5, lengths 4 and 6 pass while 3 and 7 are jumps, which holds
        // both edges.
        EXPECT_EQ(IsInputJump(row.tracked, row.length), row.jump);
    }
}

} // namespace

} // namespace merk::flow
