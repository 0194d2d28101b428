#pragma once

namespace merk::kit {

// How large the window is drawn: the factor by which its designed layout (pixels at 96 dpi) is
// scaled. It starts where the window's text is as large as the desktop's, is never larger than
// the screen leaves room for, follows the window when it is resized, and steps with the zoom keys.

// A width and a height in pixels.
struct Extent {
    double width;
    double height;
};

// The factors the zoom keys step through. Below the first step the window is drawn only when
// the screen, or a window the user made smaller, has no room for the design.
inline constexpr double kZoomSteps[] = {1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 4.0};
// The smallest factor a window can be resized to.
inline constexpr double kSmallestZoom = 0.5;

// The factor at which text designed at designTextPixels is as large as the desktop's default
// text of desktopTextPixels; never below 1.
double TextZoom(double desktopTextPixels, double designTextPixels);

// The largest factor up to wanted at which design fits into space. It is below 1 only when the
// space is smaller than the design and wanted is 1 or more.
double FittingZoom(double wanted, Extent space, Extent design);

// The next step above current, but no more than largest (the factor that still fits the
// screen); current when neither is above it.
double ZoomInStep(double current, double largest);
// The next step below current; current when it is at the first step or below.
double ZoomOutStep(double current);

// A factor kept from an earlier run, when it lies between the first and the last step.
bool IsKeptZoom(double factor);

// A length of the design at factor: edges are scaled and rounded, so that controls that touch in
// the design touch at every factor.
int ScaledEdge(int designPixels, double factor);
// A font size of the design at factor, rounded to a whole pixel (fonts come in whole pixels;
// kit/Zoom.cpp makes up the difference in the spacing of the characters). Never below 1.
int ScaledFontPixels(int designPixels, double factor);

} // namespace merk::kit
