/*
 * Checks how typed input is compared with a fragment, where the correction grid starts and what a
 * screen reader is told about a mistake. Each test walks a table of named rows and calls one
 * function per row, with no window or shared state. The strings are Windows-1252 bytes, so an
 * accented letter is one position. The position found by FirstDifference underlies the other
 * tests: TypedRight and MistakeText call it, and GridWindowStart takes such a position as its
 * argument.
 */
#include "flow/CorrectionWindow.h"

#include <gtest/gtest.h>

#include <string>

namespace merk::flow {

using namespace std::string_literals;

namespace {

struct DifferenceRow {
    const char* name;
    std::string fragment;
    std::string input;
    int position; // 1-based
};

// Equal strings give one past the end: "Hallo." has 6 bytes, so 7. The s suffix keeps the bytes
// after a NUL; without it both strings would end after "a" and the result would be 2, not 3. A
// literal is split after \xA0 when the next letter is a hex digit such as b, which the escape
// would otherwise swallow.
TEST(FirstDifference, FindsTheFirstDifferingByteOrTheEndOfTheShorter) {
    // clang-format off
    const DifferenceRow rows[] = {
        {"BothEmpty", "", "", 1},
        {"Equal", "Hallo.", "Hallo.", 7},
        {"FirstByte", "Hallo.", "hallo.", 1},
        {"LastByte", "Hallo.", "Hallo!", 6},
        {"TwoDifferencesGiveTheFirst", "abcdef", "aXcdXf", 2},
        {"InputShorter", "Hallo Welt.", "Hallo", 6},
        {"InputLonger", "Hallo", "Hallo Welt.", 6},
        {"InputEmpty", "Hallo", "", 1},
        {"FragmentEmpty", "", "x", 1},
        {"UmlautByteAgainstPlainLetter", "Gr\xFC\xDF", "Gru\xDF", 3},
        {"NulBytesCompareLikeOthers", "a\0b"s, "a\0c"s, 3},
        // No-break space and tab look like blanks: a typed blank stands for them.
        {"BlankForNoBreakSpace", "10\xA0km.", "10 km.", 7},
        {"BlankForTab", "a\tb.", "a b.", 5},
        {"NoBreakSpaceForNoBreakSpace", "10\xA0km.", "10\xA0km.", 7},
        {"NoBreakSpaceIsNoBlank", "a b.", "a\xA0" "b.", 2},
        {"TabIsNoBlank", "a b.", "a\tb.", 2},
        {"OtherCharForNoBreakSpace", "a\xA0" "b.", "a_b.", 2},
    };
    // clang-format on
    for (const DifferenceRow& row : rows) {
        // Adds the row's name to a failure message, since all rows share one expectation.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FirstDifference(row.fragment, row.input), row.position);
    }
}

// The length matters on its own: for "Ja." against "Ja. " the first difference is 4, one past the
// fragment, just as for a right answer, so only the size comparison rejects it.
TEST(TypedRight, NeedsEveryCharacterAndTheLength) {
    struct Row {
        const char* name;
        std::string fragment, input;
        bool right;
    };
    // clang-format off
    const Row rows[] = {
        {"Same", "Ja, gut.", "Ja, gut.", true},
        {"BlanksForNoBreakSpaceAndTab", "10\xA0km\tweit.", "10 km weit.", true},
        {"InputLonger", "Ja.", "Ja. ", false},
        {"InputShorter", "Ja. ", "Ja.", false},
        {"OneWrong", "Ja, gut.", "Ja, Gut.", false},
        {"NoBreakSpaceTypedForBlank", "Ja, gut.", "Ja,\xA0gut.", false},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(TypedRight(row.fragment, row.input), row.right);
    }
}

struct StartRow {
    const char* name;
    int firstDifference;
    int start;
};

// Rows 40 and 41 pin the switch: 40 still starts at 1, while 41 starts at 41 - 20 = 21.
TEST(GridWindowStart, MovesOnlyForADifferenceBeyondPosition40) {
    // clang-format off
    const StartRow rows[] = {
        {"AtTheStart", 1, 1},
        {"At40", 40, 1},
        {"At41ShowsInColumn21", 41, 21},
        {"At42", 42, 22},
        {"At100", 100, 80},
    };
    // clang-format on
    for (const StartRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(GridWindowStart(row.firstDifference), row.start);
        // Up to 40 the grid starts at 1 and the difference shows in the column of its own number,
        // so column 21 is expected only beyond that.
        if (row.firstDifference > 40) {
            EXPECT_EQ(row.firstDifference - row.start + 1, 21); // the column it shows in
        }
    }
}

struct MistakeRow {
    const char* name;
    std::string fragment;
    std::string input;
    std::string said; // Windows-1252: "„" is 0x84, "“" 0x93
};

// Case words appear only when both characters are the same letter: g for G gets them, X for G does
// not. When one string ends early there is no second character to compare, so the quoted letter
// carries no case word. Equal strings, empty ones included, give an empty text.
TEST(MistakeText, SaysWhereAndHowTheInputFirstDiffers) {
    // clang-format off
    const MistakeRow rows[] = {
        {"OtherLetter", "Gut so.", "Gut sa.", "Fehler ab Zeichen 6: \x84" "a\x93 statt \x84" "o\x93"},
        {"Punctuation", "Gut so.", "Gut so!", "Fehler ab Zeichen 7: \x84!\x93 statt \x84.\x93"},
        {"SmallForCapital", "Gut", "gut", "Fehler ab Zeichen 1: kleines \x84g\x93 statt gro\xDF" "es \x84G\x93"},
        {"CapitalForSmall", "\xE4rger", "\xC4rger", "Fehler ab Zeichen 1: gro\xDF" "es \x84\xC4\x93 statt kleines \x84\xE4\x93"},
        {"OtherLetterOtherCase", "Gut", "Xut", "Fehler ab Zeichen 1: \x84X\x93 statt \x84G\x93"},
        {"LetterForBlank", "a b", "axb", "Fehler ab Zeichen 2: \x84x\x93 statt Leerzeichen"},
        {"BlankForLetter", "ab", "a ", "Fehler ab Zeichen 2: Leerzeichen statt \x84" "b\x93"},
        {"LetterForNoBreakSpace", "10\xA0km", "10xkm", "Fehler ab Zeichen 3: \x84x\x93 statt Leerzeichen"},
        {"InputEndsEarly", "Hallo", "Hal", "Fehler ab Zeichen 4: \x84l\x93 fehlt"},
        {"InputGoesOn", "Hal", "Hallo", "Fehler ab Zeichen 4: \x84l\x93 zu viel"},
        {"SharpSForSs", "Stra\xDF" "e", "Strasse", "Fehler ab Zeichen 5: \x84s\x93 statt \x84\xDF\x93"},
        {"Right", "Gut so.", "Gut so.", ""},
        {"BothEmpty", "", "", ""},
    };
    // clang-format on
    for (const MistakeRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(MistakeText(row.fragment, row.input), row.said);
    }
}

} // namespace

} // namespace merk::flow
