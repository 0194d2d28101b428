#pragma once
// Acting on a state of the program from inside its waiting loops, without sampling timers:
// a watch looks at its condition before every event the application dispatches and every time
// the event loop is about to sleep. Every step of a waiting loop pumps the events, so a state
// that lasts for one pump is seen however slowly the machine runs; a state that comes while
// nothing else happens is seen before the loop goes to sleep.
//
// The action never runs inside the dispatch that noticed the state (that may be a paint or a
// timer of the program): the watch queues an event of its own, looks at the condition again
// when that arrives, and runs the action there if it still holds.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <functional>
#include <utility>

namespace merk::harness {

class Watch : public QObject {
  public:
    enum Repeat { Once, EveryTime };

    // Runs act whenever cond() holds at a look (once, or every time until the watch ends).
    // A watch that has not acted within timeoutMs ends the run: the program never got there.
    Watch(std::function<bool()> cond, std::function<void()> act, Repeat repeat = Once,
          int timeoutMs = 20000)
        : cond_(std::move(cond)), act_(std::move(act)), repeat_(repeat) {
        QCoreApplication::instance()->installEventFilter(this);
        blocking_ = connect(QAbstractEventDispatcher::instance(),
                            &QAbstractEventDispatcher::aboutToBlock, this, [this] { look(); });
        backstop_.setSingleShot(true);
        connect(&backstop_, &QTimer::timeout, [] { qFatal("harness::Watch: never acted"); });
        if (timeoutMs > 0) backstop_.start(timeoutMs);
        look();
    }
    ~Watch() override { stop(); }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    int acted() const { return acted_; }
    // Makes a Once watch made with new delete itself after acting.
    void deleteWhenDone() { deleteWhenDone_ = true; }

    // Stops looking; a queued action is dropped.
    void stop() {
        if (!active_) return;
        active_ = false;
        backstop_.stop();
        disconnect(blocking_);
        QCoreApplication::instance()->removeEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (receiver != this && event->type() != QEvent::DeferredDelete) look();
        return false;
    }

    void customEvent(QEvent* event) override {
        if (event->type() != kQueued) return;
        queued_ = false;
        if (!active_ || !cond_()) return; // the state passed before the queued event came
        ++acted_;
        backstop_.stop();
        if (repeat_ == Once) stop();
        // A copy: the action may end this watch (a Once watch made by When deletes itself).
        const std::function<void()> act = act_;
        if (repeat_ == Once && deleteWhenDone_) deleteLater();
        act();
    }

  private:
    static constexpr QEvent::Type kQueued = QEvent::Type(QEvent::User + 17);

    void look() {
        if (!active_ || queued_ || !cond_()) return;
        queued_ = true;
        QCoreApplication::postEvent(this, new QEvent(kQueued));
    }

    std::function<bool()> cond_;
    std::function<void()> act_;
    Repeat repeat_;
    QTimer backstop_;
    QMetaObject::Connection blocking_;
    bool active_ = true;
    bool queued_ = false;
    bool deleteWhenDone_ = false;
    int acted_ = 0;
};

// Runs f once, as soon as cond() holds, from the event loop (any waiting loop pumps it): use
// it to script what happens at a given state inside a waiting loop.
inline void When(std::function<bool()> cond, std::function<void()> f, int timeoutMs = 20000) {
    (new Watch(std::move(cond), std::move(f), Watch::Once, timeoutMs))->deleteWhenDone();
}

// Dispatches events, sleeping in between, until cond() holds: for states that come from the
// program's own timers or from queued work. A state never reached within timeoutMs fails the
// run, as a hanging test would.
inline void WaitFor(const std::function<bool()>& cond, int timeoutMs = 20000) {
    QTimer backstop;
    backstop.setSingleShot(true);
    QObject::connect(&backstop, &QTimer::timeout,
                     [] { qFatal("harness::WaitFor: condition not reached in time"); });
    backstop.start(timeoutMs);
    while (!cond())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace merk::harness
