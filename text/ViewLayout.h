#pragma once
// The text view's placement after a load: a long text gets a wider view with a scroll bar.

// Display lines from which the text view is wide.
constexpr int kWideViewLines = 17;

// The text view's top and height in its panel, which no load changes, and its font size in
// pixels. Before the first load it has the narrow placement, TextViewColumns(0); the first load
// counts its display lines at that width.
constexpr int kTextViewTop = 16;
constexpr int kTextViewHeight = 337;
constexpr int kTextViewFontPixels = 16;

// Left edge and width in pixels (at 96 dpi), and whether the vertical scroll bar shows.
struct ViewColumns {
    int left;
    int width;
    bool scrollBar;

    bool operator==(const ViewColumns&) const = default;
};

// The placement for a text of displayLines display lines: wide from kWideViewLines lines on.
ViewColumns TextViewColumns(int displayLines);
