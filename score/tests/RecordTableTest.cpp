/*
 * Pins down the rules of the record table: which score enters it and at which rank, how a line's
 * bytes are shifted for the file and back, and which texts count as a score. Expected tables are
 * built from the default records by the records_test helpers, so the cases follow a change of the
 * defaults. The shift and the conversion are checked against literal rows, and the shift also over
 * all 256 byte values.
 */
#include "score/RecordTable.h"
#include "score/tests/RecordRows.h"
#include "score/tests/RecordTablePrinter.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace merk::score {

using namespace std::string_literals;
using records_test::DefaultScore;
using records_test::Entered;
using records_test::LowestDefaultScore;

namespace {

// --- BeatsLowestRecord ---

struct BeatsRow {
    const char* name;
    std::int32_t points;
    bool beats;
};

// The comparison is strict. With a lowest default of 1000, the scores 999 and 1000 fail and 1001
// passes. The row for 0 holds only while the lowest default is not negative.
TEST(BeatsLowestRecord, OnlyAScoreAboveTheLowestBeatsIt) {
    const RecordTable table = DefaultRecords();
    const std::int32_t lowest = LowestDefaultScore();
    // clang-format off
    const BeatsRow rows[] = {
        {"Zero", 0, false},
        {"BelowLowest", lowest - 1, false},
        {"TieWithLowest", lowest, false},
        {"AboveLowest", lowest + 1, true},
        {"AboveFirst", DefaultScore(1) + 1000, true},
        {"Lowest", INT_MIN, false},
        {"Highest", INT_MAX, true},
    };
    // clang-format on
    for (const BeatsRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(BeatsLowestRecord(table, row.points), row.beats);
    }
}

TEST(BeatsLowestRecord, ComparesWithTheLowestOfThisTable) {
    RecordTable negativeLowest = records_test::Descending(5000, 1000);
    // Only the last rank is changed, so the table stays sorted. -6 passes and the tie at -7 fails,
    // which a comparison with the defaults or with 0 would get wrong.
    negativeLowest.scores[kRecordCount - 1] = -7;
    EXPECT_TRUE(BeatsLowestRecord(negativeLowest, -6));
    EXPECT_FALSE(BeatsLowestRecord(negativeLowest, -7));
    // Even a zero score beats a negative lowest record, as a file may hold one.
    EXPECT_TRUE(BeatsLowestRecord(negativeLowest, 0));
}

// --- InsertRecord against the default table ---

struct InsertRow {
    const char* name;
    std::int32_t points;
    RecordTable expected;
};

// GoogleTest finds this overload through the row's namespace and shows the case name instead of
// the struct's raw bytes.
void PrintTo(const InsertRow& row, std::ostream* os) {
    *os << row.name;
}

class InsertRecordTest : public ::testing::TestWithParam<InsertRow> {};

TEST_P(InsertRecordTest, EntersTheScoreBelowEqualOnes) {
    RecordTable table = DefaultRecords();
    InsertRecord(table, GetParam().points, "Neu");
    // Comparing whole tables also checks the entries that moved down and the one that dropped out.
    EXPECT_EQ(table, GetParam().expected);
}

// A tie ranks below the record it equals. With defaults of 5000, 3000 and 1000, a new 3000 takes
// rank 3 and pushes out the 1000, while 3001 takes rank 2. A tie with the lowest leaves the table
// as it was.
INSTANTIATE_TEST_SUITE_P(
    Defaults, InsertRecordTest,
    ::testing::Values(
        InsertRow{"TieWithLowest", LowestDefaultScore(), DefaultRecords()},
        InsertRow{"AboveLowest", LowestDefaultScore() + 1,
                  Entered(kRecordCount, LowestDefaultScore() + 1, "Neu")},
        InsertRow{"TieWithSecond", DefaultScore(2), Entered(3, DefaultScore(2), "Neu")},
        InsertRow{"AboveSecond", DefaultScore(2) + 1, Entered(2, DefaultScore(2) + 1, "Neu")},
        InsertRow{"TieWithFirst", DefaultScore(1), Entered(2, DefaultScore(1), "Neu")},
        InsertRow{"AboveFirst", DefaultScore(1) + 1, Entered(1, DefaultScore(1) + 1, "Neu")}),
    [](const auto& info) { return std::string(info.param.name); });

// --- ScrambleLine ---

static_assert(kScrambleOffset == 1, "the rows below and the file fixture are written for k = 1");

struct ScrambleRow {
    const char* name;
    // A std::string rather than a char pointer, since one row starts with a zero byte; the s
    // suffix on its literals keeps the full length.
    std::string plain;
    std::string scrambled;
};

void PrintTo(const ScrambleRow& row, std::ostream* os) {
    *os << row.name;
}

class ScrambleLineTest : public ::testing::TestWithParam<ScrambleRow> {};

TEST_P(ScrambleLineTest, WritingShiftsTheWindow) {
    std::string text = GetParam().plain;
    ScrambleLine(text, true);
    EXPECT_EQ(text, GetParam().scrambled);
}

// Runs the same rows backwards, so a row fits here only if its shift can be undone. That is why
// code 254 has a test of its own.
TEST_P(ScrambleLineTest, ReadingShiftsBack) {
    std::string text = GetParam().scrambled;
    ScrambleLine(text, false);
    EXPECT_EQ(text, GetParam().plain);
}

// Codes 32 to 253 move up by one and the rest stay: the blank (32) becomes "!" (33), "~" (126)
// becomes 127, and 253 becomes 254. Codes below 32 and code 255 are unchanged.
INSTANTIATE_TEST_SUITE_P(
    Rows, ScrambleLineTest,
    ::testing::Values(ScrambleRow{"Empty", "", ""},
                      ScrambleRow{"ControlCodesStay", "\0\t\n\r\x1a\x1f"s, "\0\t\n\r\x1a\x1f"s},
                      ScrambleRow{"LowerEdge", " !Az~", "!\"B{\x7f"},
                      ScrambleRow{"Digits", "-0123456789", ".123456789:"},
                      ScrambleRow{"HighCodes", "\x7f\x80\x9f\xa0", "\x80\x81\xa0\xa1"},
                      ScrambleRow{"GermanLetters", "\xc4\xd6\xdc\xe4\xf6\xfc\xdf",
                                  "\xc5\xd7\xdd\xe5\xf7\xfd\xe0"},
                      ScrambleRow{"UpperEdge", "\xfc\xfd", "\xfd\xfe"},
                      ScrambleRow{"Code255Stays", "\xff", "\xff"},
                      ScrambleRow{"Name", "Berta Bleistift", "Cfsub!Cmfjtujgu"}),
    [](const auto& info) { return std::string(info.param.name); });

// 253 and 254 are both written as 254, so reading cannot tell them apart and gives 253 for either.
TEST(ScrambleLine, Code254IsWrittenUnchangedAndReadBackAs253) {
    std::string text = "\xfe";
    ScrambleLine(text, true);
    EXPECT_EQ(text, "\xfe");
    ScrambleLine(text, false);
    EXPECT_EQ(text, "\xfd");
}

// Writing turns a blank into 33, so a 32 in the file is not a shifted code. Moving it down would
// make it 31, a control code.
TEST(ScrambleLine, ReadingLeavesTheBlankAlone) {
    std::string text = " ";
    ScrambleLine(text, false);
    EXPECT_EQ(text, " ");
}

TEST(ScrambleLine, EveryCodeBut254RoundTripsAndNoLineEndAppears) {
    for (int code = 0; code < 256; ++code) {
        std::string text(1, static_cast<char>(code));
        ScrambleLine(text, true);
        // Through unsigned char, since a plain char may be signed and code 200 would then compare
        // as -56.
        const int written = static_cast<unsigned char>(text[0]);
        // Control codes stay control codes and no other code becomes one, so a name cannot gain a
        // line feed that would split its line in the file.
        EXPECT_EQ(code < 32, written < 32) << "code " << code;
        ScrambleLine(text, false);
        if (code != 254) {
            EXPECT_EQ(static_cast<unsigned char>(text[0]), code) << "code " << code;
        }
    }
}

// --- ConvertScore ---

struct ConvertRow {
    const char* name;
    std::string text;
    bool ok;
    // Counts only when ok is true; the 0 in the failing rows is not compared.
    std::int32_t value;
};

void PrintTo(const ConvertRow& row, std::ostream* os) {
    *os << row.name;
}

class ConvertScoreTest : public ::testing::TestWithParam<ConvertRow> {};

TEST_P(ConvertScoreTest, ConvertsOrLeavesTheValue) {
    const ConvertRow& row = GetParam();
    // No row expects 777, so this shows both a failed conversion that touches the value and a
    // successful one that forgets to set it.
    std::int32_t value = 777;
    EXPECT_EQ(ConvertScore(row.text, value), row.ok);
    EXPECT_EQ(value, row.ok ? row.value : 777);
}

// Blanks may lead, before the sign too, but not follow it or end the text, and a tab is refused
// even in front. One past either end of the 32-bit range fails instead of wrapping or being
// clamped.
INSTANTIATE_TEST_SUITE_P(
    Decimal, ConvertScoreTest,
    ::testing::Values(
        ConvertRow{"Zero", "0", true, 0}, ConvertRow{"Plain", "5000", true, 5000},
        ConvertRow{"Minus", "-5000", true, -5000}, ConvertRow{"Plus", "+42", true, 42},
        ConvertRow{"LeadingZeros", "007", true, 7}, ConvertRow{"LeadingBlanks", "   12", true, 12},
        ConvertRow{"BlanksBeforeSign", "  -12", true, -12},
        ConvertRow{"Max", "2147483647", true, INT_MAX},
        ConvertRow{"Min", "-2147483648", true, INT_MIN},
        ConvertRow{"AboveMax", "2147483648", false, 0},
        ConvertRow{"BelowMin", "-2147483649", false, 0},
        ConvertRow{"FarTooLong", "123456789012345678901234567890", false, 0},
        ConvertRow{"Empty", "", false, 0}, ConvertRow{"OnlyBlanks", "  ", false, 0},
        ConvertRow{"LoneMinus", "-", false, 0}, ConvertRow{"LonePlus", "+", false, 0},
        ConvertRow{"TrailingBlank", "12 ", false, 0}, ConvertRow{"LeadingTab", "\t12", false, 0},
        ConvertRow{"BlankAfterSign", "- 5", false, 0}, ConvertRow{"TwoSigns", "--5", false, 0},
        ConvertRow{"Decimals", "1.5", false, 0}, ConvertRow{"Separator", "1.000", false, 0},
        ConvertRow{"TrailingLetter", "12a", false, 0},
        ConvertRow{"HexDigitsWithoutPrefix", "1F", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Hex digits give a 32-bit pattern, not a magnitude: $80000000 is INT_MIN, though the same amount
// in decimal is refused. The sign goes before the prefix and is applied last, so $FFFFFFFF is -1
// and -$FFFFFFFF is 1. Leading zeros do not count towards the 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Hex, ConvertScoreTest,
    ::testing::Values(
        ConvertRow{"Dollar", "$1F", true, 31}, ConvertRow{"DollarLower", "$1f", true, 31},
        ConvertRow{"ZeroX", "0x1F", true, 31}, ConvertRow{"ZeroBigX", "0X1f", true, 31},
        ConvertRow{"MinusDollar", "-$1F", true, -31}, ConvertRow{"PlusZeroX", " +0x10", true, 16},
        ConvertRow{"LeadingZeros", "$000000000001F", true, 31},
        ConvertRow{"Max", "$7FFFFFFF", true, INT_MAX},
        ConvertRow{"TopBitIsNegative", "$80000000", true, INT_MIN},
        ConvertRow{"AllBits", "$FFFFFFFF", true, -1},
        ConvertRow{"MinusAllBits", "-$FFFFFFFF", true, 1},
        ConvertRow{"Above32Bits", "$100000000", false, 0}, ConvertRow{"LoneDollar", "$", false, 0},
        ConvertRow{"LoneZeroX", "0x", false, 0}, ConvertRow{"XAlone", "x1F", false, 0},
        ConvertRow{"SignAfterDollar", "$-1", false, 0}, ConvertRow{"NotHexDigit", "$1G", false, 0},
        ConvertRow{"TrailingBlank", "$1F ", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace merk::score
