#pragma once
// For the start-up benchmark: the child process reports, once its window has been painted
// for the first time, the time since it was spawned and its peak memory, then ends.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>

namespace merk::bench {

inline long long MonotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

// Prints "<milliseconds since spawn> <peak RSS in KiB>" after the window's first paint has
// finished, and ends the event loop. The spawning process passes its clock reading in
// MERK_SPAWNED_AT_NS; without it the time counts from the call of this function.
class FirstPaint : public QObject {
  public:
    explicit FirstPaint(QWidget* window) : start_(MonotonicNs()) {
        if (const char* at = std::getenv("MERK_SPAWNED_AT_NS")) start_ = std::atoll(at);
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // The children paint right after the window in the same pass.
            QTimer::singleShot(0, [this] { Report(); });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    void Report() {
        const double ms = double(MonotonicNs() - start_) / 1e6;
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("%.3f %ld\n", ms, usage.ru_maxrss);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    long long start_;
    bool seen_ = false;
};

} // namespace merk::bench
