#include "kit/ZoomFactor.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace merk::kit {

namespace {
// Factors closer than this are the same step: a factor fitted to a window's whole pixels lies a
// little off the step it was asked for.
constexpr double kSameStep = 0.005;
} // namespace

double TextZoom(double desktopTextPixels, double designTextPixels) {
    if (!(desktopTextPixels > 0) || !(designTextPixels > 0)) return 1.0;
    return std::max(1.0, desktopTextPixels / designTextPixels);
}

double FittingZoom(double wanted, Extent space, Extent design) {
    const double fits = std::min(space.width / design.width, space.height / design.height);
    return std::max(kSmallestZoom, std::min(wanted, fits));
}

double ZoomInStep(double current, double largest) {
    for (double step : kZoomSteps)
        if (step > current + kSameStep) return std::max(current, std::min(step, largest));
    return current;
}

double ZoomOutStep(double current) {
    for (auto it = std::rbegin(kZoomSteps); it != std::rend(kZoomSteps); ++it)
        if (*it < current - kSameStep) return *it;
    return current;
}

bool IsKeptZoom(double factor) {
    return factor >= std::begin(kZoomSteps)[0] && factor <= std::end(kZoomSteps)[-1];
}

int ScaledEdge(int designPixels, double factor) {
    return int(std::lround(designPixels * factor));
}

int ScaledFontPixels(int designPixels, double factor) {
    return std::max(1, ScaledEdge(designPixels, factor));
}

} // namespace merk::kit
