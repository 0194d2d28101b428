#pragma once
#include <cstdint>
#include <functional>

namespace merk::score {

// Waits until more than n hundredths of a second have passed on a monotonic clock, or
// until mustQuit() says the program ends, pumping the UI events meanwhile (at least once).
// It sleeps between events, so it uses no CPU while waiting.
void Pause(std::uint16_t n, const std::function<bool()>& mustQuit);

} // namespace merk::score
