#pragma once
// Pumping the UI events from inside a handler, for the program's waiting loops.
#include <chrono>

namespace merk::kit {

// Takes and dispatches every pending event once, then returns; never blocks.
void PumpEvents();
// Blocks until at least one event arrives, then dispatches the pending events.
// A waiting loop built on this uses no CPU while nothing happens.
void WaitForEvents();
// Like WaitForEvents, but returns at the deadline at the latest.
void WaitForEventsUntil(std::chrono::steady_clock::time_point deadline);

} // namespace merk::kit
