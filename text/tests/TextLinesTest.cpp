/*
 * Runs two line splitters over tables of raw byte strings and compares the complete list of lines
 * that comes back. Both tables share one row type, and a parameterized test turns each row into a
 * case that carries the row's name. The tables pin down different rules: for ReadTextLines a lone
 * CR vanishes and Ctrl-Z cuts text off, while for SplitDocLines a lone CR ends a line and Ctrl-Z
 * is an ordinary byte.
 */
#include "text/TextLines.h"

#include <gtest/gtest.h>

namespace merk::text {

namespace {

// The name ends up in the gtest case name, so it may hold only letters, digits and underscores and
// must be unique within its table.
struct LinesRow {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

// gtest finds this overload through the namespace of LinesRow, so it has to stay beside the type;
// failures then show the row's name.
void PrintTo(const LinesRow& row, std::ostream* os) {
    *os << row.name;
}

// Ctrl-Z is written as \x1A; a following literal starts anew so no hex digit joins the escape.
// clang-format off
const std::vector<LinesRow> kTextRows = {
    {"LoneCrIsDropped",                    "Drei.\rVier.\r\n",          {"Drei.Vier."}},
    {"CtrlZInsideLineSkipsItsRest",        "Ei\x1A" "ns.\r\nZwei.\r\n", {"Ei", "Zwei."}},
    {"CtrlZAtLineStartEndsText",           "Eins.\r\n\x1A" "Zwei.\r\n", {"Eins."}},
    {"CrBeforeCrLfIsDropped",              "Eins.\r\r\nZwei.",          {"Eins.", "Zwei."}},
    {"LoneLfEndsLine",                     "Eins.\nZwei.",              {"Eins.", "Zwei."}},
    {"EmptyFile",                          "",                          {}},
    {"FinalLineEndMakesNoEmptyLine",       "Eins.\r\n",                 {"Eins."}},
    {"EmptyLinesStay",                     "\n\r\nA\n\n",               {"", "", "A", ""}},
    {"CtrlZSkipsToLfEvenPastLoneCr",       "A\x1A" "B\rC\nD",           {"A", "D"}},
    {"CtrlZInLastLineWithoutLineEnd",      "A\nB\x1A" "C",              {"A", "B"}},
    {"CtrlZAtStartOfLineAfterSkippedRest", "A\x1A" "b\n\x1A" "c\n",     {"A"}},
    {"CtrlZAsFirstByte",                   "\x1A" "A\n",                {}},
    {"CrAtLineStartIsDropped",             "A\n\rB",                    {"A", "B"}},
    {"LastLineOnlyLoneCr",                 "A\n\r",                     {"A", ""}},
    {"HighBytesAndTabsKept",               "\tGr\xFC\xDF" "e\xA0\n",    {"\tGr\xFC\xDF" "e\xA0"}},
};
// clang-format on

class ReadTextLinesTest : public ::testing::TestWithParam<LinesRow> {};

// Whole vectors are compared, so a surplus empty line at the end fails too: "\n\r\nA\n\n" must
// give four lines, not five.
TEST_P(ReadTextLinesTest, GivesLines) {
    EXPECT_EQ(ReadTextLines(GetParam().bytes), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Bytes, ReadTextLinesTest, ::testing::ValuesIn(kTextRows),
                         [](const auto& info) { return std::string(info.param.name); });

// clang-format off
const std::vector<LinesRow> kDocRows = {
    {"EmptyInput",                   "",                {}},
    {"EachKindOfLineEnd",            "a\r\nb\rc\nd",    {"a", "b", "c", "d"}},
    {"FinalLineEndMakesNoEmptyLine", "a\r\n",           {"a"}},
    {"EmptyLinesStay",               "a\r\n\r\nb\r\r",  {"a", "", "b", ""}},
    {"LfThenCrAreTwoLineEnds",       "a\n\rb",          {"a", "", "b"}},
    {"CtrlZIsOrdinary",              "a\x1A" "b\n",     {"a\x1A" "b"}},
};
// clang-format on

class SplitDocLinesTest : public ::testing::TestWithParam<LinesRow> {};

// CR LF counts as one line end but LF CR as two, hence the empty line in the middle of "a\n\rb".
TEST_P(SplitDocLinesTest, GivesLines) {
    EXPECT_EQ(SplitDocLines(GetParam().bytes), GetParam().lines);
}

// Two row names occur in both tables; the fixture's name in the full test name keeps them apart.
INSTANTIATE_TEST_SUITE_P(Bytes, SplitDocLinesTest, ::testing::ValuesIn(kDocRows),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace merk::text
