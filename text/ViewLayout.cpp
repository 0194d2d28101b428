#include "text/ViewLayout.h"

ViewColumns TextViewColumns(int displayLines) {
    if (displayLines >= kWideViewLines) return {8, 593, true};
    return {24, 561, false};
}
