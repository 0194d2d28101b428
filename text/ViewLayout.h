#pragma once

namespace merk::text {

// The exercise's text view and input box as the child sees them: their places, fonts and
// colours, and the text view's placement after a load (a long text gets a wider view with a
// scroll bar). The exercise's window and the workshop's preview of it both take them from here.

// Display lines from which the text view is wide.
constexpr int kWideViewLines = 17;

// The text view's top and height in its panel, which no load changes, and its font size in
// pixels. Before the first load it has the narrow placement, TextViewColumns(0); the first load
// counts its display lines at that width.
constexpr int kTextViewTop = 16;
constexpr int kTextViewHeight = 337;
constexpr int kTextViewFontPixels = 16;

// The typeface of the text view and the input box (the input box's is bold).
inline constexpr const char* kTextViewTypeface = "Times New Roman";

// The panel the text view lies in, and the panel below it that holds the input box.
constexpr int kTextPanelWidth = 609;
constexpr int kInputPanelHeight = 65;

// The input box's top and height in its panel; its left edge and width are the text view's.
constexpr int kInputBoxTop = 8;
constexpr int kInputBoxHeight = 49;

// A colour by its red, green and blue.
struct Rgb {
    int red, green, blue;
    bool operator==(const Rgb&) const = default;
};

// The text view while a text is read: navy on lavender. The input box: maroon on yellow.
constexpr Rgb kTextViewColor{223, 223, 254};
constexpr Rgb kTextViewFontColor{0, 0, 128};
constexpr Rgb kInputBoxColor{255, 255, 0};
constexpr Rgb kInputBoxFontColor{128, 0, 0};

// Left edge and width in pixels (at 96 dpi), and whether the vertical scroll bar shows.
struct ViewColumns {
    int left;
    int width;
    bool scrollBar;

    bool operator==(const ViewColumns&) const = default;
};

// The placement for a text of displayLines display lines: wide from kWideViewLines lines on.
ViewColumns TextViewColumns(int displayLines);

} // namespace merk::text
