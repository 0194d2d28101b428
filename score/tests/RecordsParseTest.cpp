#include "score/RecordTable.h"
#include "score/tests/RecordTablePrinter.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace merk::score {

namespace {

// Scrambling leaves CR, LF and Ctrl-Z alone, so a whole file text can be scrambled at once.
std::string Scrambled(std::string text) {
    ScrambleLine(text, true);
    return text;
}

// The table a file leaves: the default table with its first ranks replaced by the (score,
// name) pairs the file holds, from rank 1 on; the later ranks keep their defaults.
RecordTable FromFile(std::initializer_list<std::pair<std::int32_t, std::string>> ranks) {
    RecordTable table = DefaultRecords();
    std::size_t rank = 0;
    for (const auto& [score, name] : ranks) {
        if (rank == kRecordCount) break; // a file's lines past the last record are not read
        table.scores[rank] = score;
        table.names[rank] = name;
        ++rank;
    }
    return table;
}

// The files below are the format's own bytes, written out line by line: a score line and a
// name line per record, six lines for the three records the program keeps (kRecordCount).
const std::string kSixLines = "7000\r\nAda\r\n6000\r\nBo\r\n10\r\nCy\r\n";
const RecordTable kFromFile = FromFile({{7000, "Ada"}, {6000, "Bo"}, {10, "Cy"}});
const RecordTable kRank1FromFile = FromFile({{7000, "Ada"}});
const RecordTable kRanks12FromFile = FromFile({{7000, "Ada"}, {6000, "Bo"}});

struct ParseRow {
    const char* name;
    std::string plainFile;
    RecordTable expected;
};

void PrintTo(const ParseRow& row, std::ostream* os) {
    *os << row.name;
}

class RecordsParseTest : public ::testing::TestWithParam<ParseRow> {};

TEST_P(RecordsParseTest, ReadsOverTheDefaults) {
    RecordTable table = DefaultRecords();
    ParseRecordsFile(Scrambled(GetParam().plainFile), table);
    EXPECT_EQ(table, GetParam().expected);
}

// The reader stops as soon as RecordsFileUsedLength gives a length; whatever it read by then,
// the table must be the one the whole file gives.
TEST_P(RecordsParseTest, WhatTheReaderStopsAtGivesTheSameTable) {
    const std::string file = Scrambled(GetParam().plainFile);
    for (std::size_t read = 0; read <= file.size(); ++read) {
        const std::size_t used = RecordsFileUsedLength(std::string_view(file).substr(0, read));
        if (used == std::string_view::npos) continue; // the reader goes on reading
        ASSERT_LE(used, read);
        RecordTable table = DefaultRecords();
        ParseRecordsFile(file.substr(0, used), table);
        EXPECT_EQ(table, GetParam().expected) << "stopped after " << read << " bytes";
    }
}

RecordTable WithRank1(std::int32_t score, const std::string& name) {
    RecordTable table = DefaultRecords();
    table.scores[0] = score;
    table.names[0] = name;
    return table;
}

INSTANTIATE_TEST_SUITE_P(
    Files, RecordsParseTest,
    ::testing::Values(ParseRow{"EmptyFile", "", DefaultRecords()},
                      ParseRow{"SixLines", kSixLines, kFromFile},
                      ParseRow{"FourLines", "7000\r\nAda\r\n6000\r\nBo\r\n", kRanks12FromFile},
                      ParseRow{"BadLine3KeepsLaterDefaults",
                               "7000\r\nAda\r\nx\r\nBo\r\n10\r\nCy\r\n", kRank1FromFile},
                      ParseRow{"SeventhLineIgnored", kSixLines + "x\r\n99\r\n", kFromFile},
                      ParseRow{"LeadingBlanksConvert", "  7000\r\nAda\r\n", WithRank1(7000, "Ada")},
                      ParseRow{"TrailingBlankStops", "7000 \r\nAda\r\n", DefaultRecords()},
                      ParseRow{"HexScores", "$1F\r\nAda\r\n0x1F\r\nBo\r\n",
                               FromFile({{31, "Ada"}, {31, "Bo"}})},
                      ParseRow{"OutOfRangeStops", "2147483648\r\nAda\r\n", DefaultRecords()},
                      ParseRow{"EmptyScoreLineStops", "7000\r\nAda\r\n\r\nBo\r\n", kRank1FromFile},
                      ParseRow{"OnlyALineEnd", "\r\n", DefaultRecords()},
                      ParseRow{"EmptyNameLine", "7000\r\n\r\n", WithRank1(7000, "")},
                      ParseRow{"NegativeScore", "-5\r\nAda\r\n", WithRank1(-5, "Ada")},
                      ParseRow{"LfLineEnds", "7000\nAda\n6000\nBo\n", kRanks12FromFile},
                      ParseRow{"LastLineWithoutEnd", "7000\r\nAda", WithRank1(7000, "Ada")},
                      ParseRow{"LoneCrDropped", "70\r00\r\nA\rda\r\n", WithRank1(7000, "Ada")},
                      ParseRow{"CrBeforeCrLf", "7000\r\r\nAda\r\n", WithRank1(7000, "Ada")},
                      ParseRow{"CtrlZAtLineStartEndsFile",
                               "7000\r\nAda\r\n\x1a"
                               "6000\r\nBo\r\n",
                               kRank1FromFile},
                      ParseRow{"CtrlZInsideLineEndsLine",
                               "7000\r\nA\x1a"
                               "da\r\n6000\r\nBo\r\n",
                               FromFile({{7000, "A"}, {6000, "Bo"}})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordsParse, TheReaderNeedsSixLinesOrAnEndMark) {
    EXPECT_EQ(RecordsFileUsedLength(kSixLines + "x\r\n99"), kSixLines.size());
    EXPECT_EQ(RecordsFileUsedLength(kSixLines), kSixLines.size());
    EXPECT_EQ(RecordsFileUsedLength("7000\r\nAda\r\n\x1a"
                                    "6000"),
              11u);
    EXPECT_EQ(RecordsFileUsedLength("1\n2\n3\n4\n5\n6"), std::string_view::npos);
    EXPECT_EQ(RecordsFileUsedLength(""), std::string_view::npos);
}

TEST(RecordsParse, NamesAreTakenWithoutTrimming) {
    RecordTable table = DefaultRecords();
    ParseRecordsFile(Scrambled("1\r\n  Ada Lovelace  \r\n"), table);
    EXPECT_EQ(table.names[0], "  Ada Lovelace  ");
}

TEST(RecordsFormat, WritesDecimalScoresAndCrLf) {
    const RecordTable table{{-5, 0, 2147483647}, {"", "a b", "\xfc"}};
    EXPECT_EQ(FormatRecordsFile(table), Scrambled("-5\r\n\r\n0\r\na b\r\n2147483647\r\n\xfc\r\n"));
}

TEST(RecordsFormat, ParsingTheFormatGivesTheTableBack) {
    const RecordTable table{{-2147483647 - 1, 0, 99},
                            {"\xc4\xd6\xdc \xe4\xf6\xfc\xdf", "", " 42 "}};
    RecordTable read = DefaultRecords();
    ParseRecordsFile(FormatRecordsFile(table), read);
    EXPECT_EQ(read, table);
}

} // namespace

} // namespace merk::score
