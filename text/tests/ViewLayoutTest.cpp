/*
 * Checks TextViewColumns on both sides of its switch: up to 16 display lines give the narrow
 * columns without a scroll bar, 17 or more the wide ones with it.
 */
#include "text/ViewLayout.h"

#include <gtest/gtest.h>

namespace merk::text {

namespace {

struct LayoutRow {
    const char* name;
    int displayLines;
    ViewColumns columns;
};

TEST(TextViewColumns, WideWithScrollBarFrom17DisplayLines) {
    // Both column pairs have the same centre: 24 + 561 / 2 = 8 + 593 / 2 = 304.5.
    const ViewColumns narrow{24, 561, false};
    const ViewColumns wide{8, 593, true};
    // clang-format off
    const LayoutRow rows[] = {
        {"NoLines", 0, narrow},
        {"OneLine", 1, narrow},
        {"SixteenLines", 16, narrow},
        {"SeventeenLines", 17, wide},
        {"EighteenLines", 18, wide},
        {"ThousandLines", 1000, wide},
    };
    // clang-format on
    for (const LayoutRow& row : rows) {
        // Adds the row's name to failures of the checks below, which do not stop the loop.
        SCOPED_TRACE(row.name);
        const ViewColumns got = TextViewColumns(row.displayLines);
        EXPECT_EQ(got.left, row.columns.left);
        EXPECT_EQ(got.width, row.columns.width);
        EXPECT_EQ(got.scrollBar, row.columns.scrollBar);
    }
}

} // namespace

} // namespace merk::text
