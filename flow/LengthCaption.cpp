#include "flow/LengthCaption.h"

namespace merk::flow {

bool LengthFeedbackApplies(int d) {
    return d >= -kLengthFeedbackRange && d <= kLengthFeedbackRange;
}

std::string LengthCaption(int d) {
    if (d >= 2) return std::to_string(d) + " Zeichen fehlen noch.";
    if (d == 1) return "Es fehlt noch 1 Zeichen!";
    if (d == 0) return "Anzahl der Zeichen stimmt.";
    if (d == -1) return "Es ist 1 Zeichen zu viel!";
    // -d overflows for the lowest int; the caption only ever shows within the range above.
    return "Es sind " + std::to_string(-static_cast<long long>(d)) + " Zeichen zu viel!";
}

} // namespace merk::flow
