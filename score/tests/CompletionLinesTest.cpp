/*
 * Holds the completion screen's two forms, a list of lines and one running announcement, against
 * texts written out in full. The line cases share a fixed heading and add their own record rows to
 * it; the announcement is checked once whole and once from its first record on. The texts are
 * Windows-1252 bytes, so an umlaut is a single char.
 */
#include "score/CompletionLines.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace merk::score {

namespace {

using Lines = std::vector<std::string>;

// The literal is split after \xFC because a hex escape takes in every hex digit that follows, and
// the c of "ckwunsch" is one.
const Lines kHead = {" ",
                     "Herzlichen Gl\xFC"
                     "ckwunsch!",
                     "Du hast jetzt den ganzen Text",
                     "korrekt abgeschrieben!",
                     " ",
                     "bisherige Punkt-Rekorde:"};

Lines WithRecords(const Lines& records) {
    Lines lines = kHead;
    lines.insert(lines.end(), records.begin(), records.end());
    return lines;
}

struct CompletionRow {
    const char* name;
    RecordTable records;
    Lines lines;
};

// An empty name leaves the blank after the colon at the end of the line, and both ends of the
// 32-bit range are printed in full.
TEST(CompletionLines, CongratulateAndListTheRecords) {
    // clang-format off
    const CompletionRow rows[] = {
        {"DefaultRecords",
         DefaultRecords(),
         WithRecords({"1. 5000 P.: Berta Bleistift", "2. 3000 P.: Kuno Kreide",
                      "3. 1000 P.: Frieda Federkiel"})},
        {"UmlautNamesStayWindows1252",
         {{70, 60, 50}, {"J\xFCrgen", "\xC4nne", "Gro\xDF"}},
         WithRecords({"1. 70 P.: J\xFCrgen", "2. 60 P.: \xC4nne", "3. 50 P.: Gro\xDF"})},
        {"EmptyNamesAndExtremeScores",
         {{INT_MAX, 0, INT_MIN}, {"", "", ""}},
         WithRecords({"1. 2147483647 P.: ", "2. 0 P.: ", "3. -2147483648 P.: "})},
    };
    // clang-format on
    for (const CompletionRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CompletionLines(row.records), row.lines);
    }
}

TEST(CompletionAnnouncement, TheWholeScreenAsWords) {
    EXPECT_EQ(CompletionAnnouncement(DefaultRecords()),
              "Fertig! Herzlichen Gl\xFC"
              "ckwunsch! Du hast jetzt den ganzen Text korrekt abgeschrieben! bisherige "
              "Punkt-Rekorde: 1. 5000 Punkte: Berta Bleistift, 2. 3000 Punkte: Kuno Kreide, "
              "3. 1000 Punkte: Frieda Federkiel.");
    const std::string records = CompletionAnnouncement({{70, 0, -5}, {"J\xFCrgen", "", "x"}});
    // Cuts off the heading, so only the records are compared here.
    EXPECT_EQ(records.substr(records.find("1. ")),
              "1. 70 Punkte: J\xFCrgen, 2. 0 Punkte: , 3. -5 Punkte: x.");
}

} // namespace

} // namespace merk::score
