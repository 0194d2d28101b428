/*
 * Picks one of two fixed text view placements by line count.
 */
#include "text/ViewLayout.h"

namespace merk::text {

ViewColumns TextViewColumns(int displayLines) {
    // Equal margins fill kTextPanelWidth: 8 + 593 + 8 = 24 + 561 + 24 = 609.
    if (displayLines >= kWideViewLines) return {8, 593, true};
    return {24, 561, false};
}

} // namespace merk::text
