#include "kit/Events.h"

#include <QCoreApplication>
#include <QTimer>

namespace merk::kit {

void PumpEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void WaitForEvents() {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void WaitForEventsUntil(std::chrono::steady_clock::time_point deadline) {
    using namespace std::chrono;
    const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()) + 1ms;
    if (left <= 0ms) {
        PumpEvents();
        return;
    }
    // A precise timer wakes the wait at the deadline; the default coarse timer can fire early.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(left);
    WaitForEvents();
}

} // namespace merk::kit
