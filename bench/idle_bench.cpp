// Measures the exercise flow in the real window (offscreen): the CPU used while the writing
// phase waits for keys, the time from a key to the updated length label, the CPU and the
// pacing of a score count, and a wrong answer on a long fragment from the click on "Prüfen"
// to the complete correction grid. Prints figures; asserts nothing.
#include "kit/Application.h"
#include "testsupport/Harness.h"

#include <QKeyEvent>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace merk {

using namespace harness;

namespace {

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double WallSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// CPU and wall time of one piece of work.
struct Usage {
    double cpu = 0, wall = 0;
    double percent() const { return wall > 0 ? 100 * cpu / wall : 0; }
};

class Meter {
  public:
    Meter() : cpu_(CpuSeconds()), wall_(WallSeconds()) {}
    Usage read() const { return {CpuSeconds() - cpu_, WallSeconds() - wall_}; }

  private:
    double cpu_, wall_;
};

void PrintTimes(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("  %-34s median %.3f ms, 90%% %.3f ms, max %.3f ms (%zu keys)\n", what,
                ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms.back(), ms.size());
}

// Calls onPaint whenever the watched label paints.
class PaintWatch : public QObject {
  public:
    std::function<void()> onPaint;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && onPaint) onPaint();
        return false;
    }
};

// Posts keys to the input box one at a time, inside the writing loop, and measures the time
// until the loop has shown the new length in DiffL and until DiffL has painted it. A zero
// timer polls on every turn of the event loop, so it busies the loop only while it measures.
void MeasureKeyLatency(TMerkflunderF* w, int keys, const std::function<void()>& done) {
    struct State {
        QTimer tick;
        PaintWatch watch;
        QElapsedTimer since;
        QString before;
        int sent = 0;
        bool waiting = false, captionSeen = false, paintSeen = false;
        std::vector<double> caption, paint;
    };
    auto* s = new State;
    w->DiffL->installEventFilter(&s->watch);
    s->watch.onPaint = [w, s] {
        if (s->waiting && !s->paintSeen && w->DiffL->caption() != s->before) {
            s->paint.push_back(s->since.nsecsElapsed() / 1e6);
            s->paintSeen = true;
        }
    };
    s->tick.setInterval(0);
    QObject::connect(&s->tick, &QTimer::timeout, [w, s, keys, done] {
        if (!s->waiting) {
            if (s->sent == keys) {
                s->tick.stop();
                w->DiffL->removeEventFilter(&s->watch);
                PrintTimes("key to DiffL caption:", s->caption);
                if (!s->paint.empty()) PrintTimes("key to DiffL painted:", s->paint);
                done();
                QTimer::singleShot(0, [s] { delete s; });
                return;
            }
            s->before = w->DiffL->caption();
            const bool back = s->sent >= keys / 2; // type half of them, then delete them
            const auto key = back ? Qt::Key_Backspace : Qt::Key_A;
            QCoreApplication::postEvent(
                w->InOutM, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, back ? "" : "a"));
            QCoreApplication::postEvent(w->InOutM,
                                        new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
            ++s->sent;
            s->since.start();
            s->waiting = true;
            s->captionSeen = s->paintSeen = false;
            return;
        }
        if (!s->captionSeen && w->DiffL->caption() != s->before) {
            s->caption.push_back(s->since.nsecsElapsed() / 1e6);
            s->captionSeen = true;
        }
        // A key whose paint never comes is left out of the paint figures after 200 ms.
        if (s->captionSeen && (s->paintSeen || s->since.elapsed() > 200)) s->waiting = false;
    });
    s->tick.start();
}

void IdleAndKeys() {
    WorkFolder folder;
    folder.writeText("Merkflunder.txt", QString(59, 'x') + ".");
    auto w = StartWindow();
    QTest::mouseClick(w->TextLoadBB, Qt::LeftButton);
    QTest::mouseClick(w->WorkBB, Qt::LeftButton); // shows the fragment

    std::printf("Writing phase, fragment of 60 characters:\n");
    Later([&] {
        auto* meter = new Meter;
        QTimer::singleShot(10'000, Qt::PreciseTimer, [&, meter] {
            const Usage idle = meter->read();
            delete meter;
            std::printf("  idle 10 s: CPU %.4f s over %.2f s wall = %.3f%% of a core\n", idle.cpu,
                        idle.wall, idle.percent());
            MeasureKeyLatency(w.get(), 80, [&] { w->StopFlag = true; });
        });
    });
    QTest::mouseClick(w->WorkBB, Qt::LeftButton); // the writing loop runs until StopFlag
    w->StopFlag = false;

    // A reward of 300 points, counted from the top level as after a check: once as the child
    // sees it, the counter repainted at every step, and once with the counter's panel hidden,
    // which leaves the waiting loop's own cost.
    for (const bool shown : {true, false}) {
        w->PunkteP->setVisible(shown);
        const Meter count;
        w->AddPoints(300);
        const Usage u = count.read();
        std::printf("AddPoints(300), %s: %.3f s wall (%.2f ms a step; expected 7.5..9 s), "
                    "CPU %.3f s = %.2f%% of a core\n",
                    shown ? "counter shown " : "counter hidden", u.wall, 1000 * u.wall / 300, u.cpu,
                    u.percent());
    }
}

// A wrong answer on a fragment of 200 characters, with the first difference at position.
void WrongAnswer(int position) {
    WorkFolder folder;
    QString fragment;
    for (int i = 0; i < 199; ++i)
        fragment += QChar('a' + i % 26);
    fragment += '.';
    folder.writeText("Merkflunder.txt", fragment);
    auto w = StartWindow();
    QTest::mouseClick(w->TextLoadBB, Qt::LeftButton);
    QTest::mouseClick(w->WorkBB, Qt::LeftButton);
    QString input = fragment;
    input[position - 1] = 'Z';
    Usage check;
    Later([&] {
        Type(w->InOutM, input);
        When([&] { return w->WorkBB->isEnabled(); },
             [&] {
                 const Meter m;
                 QTest::mouseClick(w->WorkBB, Qt::LeftButton); // score 0: no penalty steps
                 check = m.read();
             });
    });
    QTest::mouseClick(w->WorkBB, Qt::LeftButton);
    std::printf("Wrong answer, 200 characters, first difference at %3d: click to complete grid "
                "%.2f ms (CPU %.2f ms), grid cell 21/row 2 \"%s\"\n",
                position, 1000 * check.wall, 1000 * check.cpu,
                qPrintable(w->GridLabels[2 * 20 + 1]->caption()));
}

} // namespace

} // namespace merk

int main(int argc, char** argv) {
    using namespace merk;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    kit::TApplication app(argc, argv);
    IdleAndKeys();
    for (int position : {1, 200, 1, 200})
        WrongAnswer(position);
    return 0;
}
