#include "kit/ZoomFactor.h"

#include <gtest/gtest.h>

namespace merk::kit {

namespace {

constexpr Extent kDesign{841, 553};

struct StartRow {
    const char* name;
    double desktopTextPixels; // the desktop's default font
    Extent space;             // the work area less the window manager's frame
    double factor;
};

// The start factor: the desktop's text size over the design's 11 pixels, then fitted.
TEST(ZoomFactor, StartFollowsTheDesktopTextAndFitsTheScreen) {
    // clang-format off
    const StartRow rows[] = {
        {"DesignTextOnALargeScreen", 11, {1918, 1049}, 1.0},
        {"SmallerDesktopTextStaysAtOne", 9, {1918, 1049}, 1.0},
        {"NinePointDesktopFont", 12, {1918, 1049}, 12.0 / 11},
        {"FourteenPointFits", 14 * 96 / 72.0, {1918, 1049}, 14 * 96 / 72.0 / 11},
        {"FourteenPointOnALaptopIsAsHighAsTheScreen", 14 * 96 / 72.0, {1364, 743}, 743.0 / 553},
        {"NetbookWithTaskbar", 12, {1022, 545}, 545.0 / 553},
        {"WideButLowScreen", 11, {3000, 400}, 400.0 / 553},
        {"NarrowScreen", 11, {800, 2000}, 800.0 / 841},
        {"NoFontKnown", 0, {1918, 1049}, 1.0},
        {"TinyScreenStopsAtHalf", 11, {100, 100}, kSmallestZoom},
    };
    // clang-format on
    for (const StartRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_DOUBLE_EQ(FittingZoom(TextZoom(row.desktopTextPixels, 11), row.space, kDesign),
                         row.factor);
    }
}

struct StepRow {
    const char* name;
    double current;
    double largest; // what the screen leaves room for
    double in;
    double out;
};

TEST(ZoomFactor, KeysStepAndStopAtTheScreenAndAtOne) {
    // clang-format off
    const StepRow rows[] = {
        {"FromOne", 1.0, 3.0, 1.1, 1.0},
        {"FromAStep", 1.25, 3.0, 1.5, 1.1},
        {"FromBetweenSteps", 1.3, 3.0, 1.5, 1.25},
        {"FittedJustBelowAStep", 1.2495, 3.0, 1.5, 1.1},
        {"FittedJustAboveAStep", 1.2505, 3.0, 1.5, 1.1},
        {"ScreenLeavesLessThanTheNextStep", 1.25, 1.34, 1.34, 1.1},
        {"ScreenFull", 1.34, 1.34, 1.34, 1.25},
        {"WindowLargerThanTheScreenNowFits", 1.5, 1.34, 1.5, 1.25},
        {"SmallScreenBelowOne", 0.93, 0.93, 0.93, 0.93},
        {"BelowOneWithRoom", 0.8, 3.0, 1.0, 0.8},
        {"LastStep", 4.0, 9.0, 4.0, 3.0},
    };
    // clang-format on
    for (const StepRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_DOUBLE_EQ(ZoomInStep(row.current, row.largest), row.in);
        EXPECT_DOUBLE_EQ(ZoomOutStep(row.current), row.out);
    }
}

TEST(ZoomFactor, KeptFactorsLieBetweenTheFirstAndTheLastStep) {
    for (double kept : {1.0, 1.34, 4.0})
        EXPECT_TRUE(IsKeptZoom(kept)) << kept;
    for (double refused : {0.99, 4.01, 0.0, -1.0, 1e300})
        EXPECT_FALSE(IsKeptZoom(refused)) << refused;
}

struct PixelRow {
    int design;
    double factor;
    int pixels;
};

// Edges round to the nearest pixel, so that controls that touch in the design touch at every
// factor; font sizes too, but never below 1.
TEST(ZoomFactor, EdgesAndFontsRoundToTheNearestPixel) {
    // clang-format off
    const PixelRow rows[] = {
        {11, 1.0, 11},
        {11, 12.0 / 11, 12},
        {16, 12.0 / 11, 17},
        {16, 1.2495, 20}, // a factor fitted to whole pixels, a hair below the step
        {11, 1.5, 17},
        {64, 1.34, 86},
        {13, 0.93, 12},
        {1, 0.5, 1},
    };
    // clang-format on
    for (const PixelRow& row : rows) {
        SCOPED_TRACE(testing::Message() << row.design << " at " << row.factor);
        EXPECT_EQ(ScaledEdge(row.design, row.factor), row.pixels);
        EXPECT_EQ(ScaledFontPixels(row.design, row.factor), row.pixels);
    }
    EXPECT_EQ(ScaledEdge(0, 2.0), 0);
    EXPECT_EQ(ScaledFontPixels(1, 0.4), 1);
}

} // namespace

} // namespace merk::kit
