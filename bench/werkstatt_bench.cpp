// Times the text workshop on a generated German text of 100 KB (the size may be given in KB, and
// then a text file to use instead):
// one keystroke in the editor (spelling on when a German dictionary is installed) until both
// views and the hints are updated, at the start, in
// the middle and at the end of the text, for a letter and for a line break, in the real window
// (offscreen). Also the parts of one update and opening the file.
#include "base/Encoding.h"
#include "bench/Prose.h"
#include "text/Cutting.h"
#include "text/ExerciseText.h"
#include "text/FragmentPlaces.h"
#include "text/TextFile.h"
#include "text/TextHints.h"
#include "werkstatt/SpellHighlighter.h"
#include "werkstatt/TextEditor.h"
#include "werkstatt/WorkshopSetup.h"
#include "werkstatt/WorkshopWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace merk {

namespace {

using Clock = std::chrono::steady_clock;

// Prose as the editor holds it: UTF-8, LF.
std::string GenerateText(std::size_t size) {
    return GenerateProse(size, ProseEncoding::Utf8, "\n");
}

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// CPU time of the process: on a shared machine it shows the work apart from waiting for a core.
double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Figures {
    double median, p90, max;
};

Figures Summary(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times[times.size() * 9 / 10], times.back()};
}

struct Timed {
    double wall, cpu;
};

// One keystroke at the cursor, timed until the window has updated its views and painted.
Timed TimedKey(werkstatt::WorkshopWindow& window, werkstatt::TextEditor* editor, Qt::Key key,
               const QString& text) {
    const int before = window.updateCount();
    const auto start = Clock::now();
    const double cpu = CpuMs();
    QTest::sendKeyEvent(QTest::Click, editor, key, text, Qt::NoModifier);
    while (window.updateCount() == before)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents(); // the repaints the update asked for
    return {Ms(Clock::now() - start), CpuMs() - cpu};
}

void PlaceCursor(werkstatt::TextEditor* editor, int line, int column) {
    QTextCursor cursor(editor->document()->findBlockByNumber(line));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
    editor->setTextCursor(cursor);
}

void BenchKeys(werkstatt::WorkshopWindow& window, werkstatt::TextEditor* editor, const char* where,
               int line) {
    constexpr int kKeys = 21;
    std::vector<double> letters, letterCpu, breaks, breakCpu;
    PlaceCursor(editor, line, 5);
    for (int i = 0; i < kKeys; ++i) {
        const Timed t = TimedKey(window, editor, Qt::Key_A, "a");
        letters.push_back(t.wall);
        letterCpu.push_back(t.cpu);
    }
    for (int i = 0; i < kKeys; ++i) {
        const Timed t = TimedKey(window, editor, Qt::Key_Return, "\r");
        breaks.push_back(t.wall);
        breakCpu.push_back(t.cpu);
        TimedKey(window, editor, Qt::Key_Backspace, QString());
    }
    const Figures l = Summary(letters), b = Summary(breaks);
    std::printf(
        "  %-14s letter     median %5.1f ms, 90%% %5.1f ms, max %5.1f ms; CPU median %5.1f ms\n",
        where, l.median, l.p90, l.max, Summary(letterCpu).median);
    std::printf(
        "  %-14s line break median %5.1f ms, 90%% %5.1f ms, max %5.1f ms; CPU median %5.1f ms\n",
        where, b.median, b.p90, b.max, Summary(breakCpu).median);
}

// A child typing at a steady pace: a key every intervalMs, posted from a thread of its own as
// the window system delivers keys, whatever the window is busy with. A key's wait is the time
// from its posting until the editor paints after handling it, so it includes any work the window
// was busy with when the key came (showing the views, the spelling's slices).
class PacedTyping : public QObject {
  public:
    PacedTyping(werkstatt::TextEditor* editor, int keys, int intervalMs)
        : editor_(editor), keys_(keys), interval_(intervalMs), postedAt_(std::size_t(keys)) {
        editor_->installEventFilter(this);
        editor_->viewport()->installEventFilter(this);
    }

    std::vector<double> run() {
        std::thread typist([this] {
            const auto start = Clock::now();
            for (int k = 0; k < keys_; ++k) {
                std::this_thread::sleep_until(start + std::chrono::milliseconds(k * interval_));
                const bool blank = k % 6 == 5;
                postedAt_[std::size_t(k)] = Clock::now(); // read only after its key is handled
                QCoreApplication::postEvent(
                    editor_, new QKeyEvent(QEvent::KeyPress, blank ? Qt::Key_Space : Qt::Key_A,
                                           Qt::NoModifier, blank ? " " : "a"));
            }
        });
        while (int(waits_.size()) < keys_)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        typist.join();
        return waits_;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == editor_ && event->type() == QEvent::KeyPress) ++handled_;
        if (watched == editor_->viewport() && event->type() == QEvent::Paint)
            for (; painted_ < handled_; ++painted_)
                waits_.push_back(Ms(Clock::now() - postedAt_[std::size_t(painted_)]));
        return false;
    }

  private:
    werkstatt::TextEditor* editor_;
    const int keys_, interval_;
    std::vector<Clock::time_point> postedAt_;
    int handled_ = 0, painted_ = 0;
    std::vector<double> waits_;
};

void BenchTyping(werkstatt::TextEditor* editor, int line) {
    constexpr int kKeys = 60, kInterval = 80;
    PlaceCursor(editor, line, 5);
    const Figures f = Summary(PacedTyping(editor, kKeys, kInterval).run());
    std::printf("  typing in the middle, a key every %d ms: a key waits median %5.1f ms, "
                "90%% %5.1f ms, max %5.1f ms (%d keys)\n",
                kInterval, f.median, f.p90, f.max, kKeys);
}

// Median CPU time of a few runs.
double Median(const std::function<void()>& run, int runs = 11) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double start = CpuMs();
        run();
        times.push_back(CpuMs() - start);
    }
    return Summary(times).median;
}

} // namespace

} // namespace merk

int main(int argc, char** argv) {
    using namespace merk;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    werkstatt::SetUpWorkshopApplication();
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    const std::size_t size = (argc > 1 ? std::size_t(std::atoi(argv[1])) : 100) * 1024;
    // A text file given after the size replaces the generated prose (a text of many different
    // words shows the spelling's share at its largest).
    std::string text = GenerateText(size);
    if (argc > 2) {
        QFile given(QString::fromLocal8Bit(argv[2]));
        if (!given.open(QIODevice::ReadOnly)) qFatal("cannot read %s", argv[2]);
        text = given.readAll().toStdString();
    }
    QFile file("Merkflunder.txt");
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write Merkflunder.txt");
    file.write(text.data(), qint64(text.size()));
    file.close();

    werkstatt::WorkshopWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) qFatal("window not shown");
    const auto openStart = Clock::now();
    const double openCpuStart = CpuMs();
    window.openFile("Merkflunder.txt");
    QCoreApplication::processEvents();
    const double open = Ms(Clock::now() - openStart), openCpu = CpuMs() - openCpuStart;
    auto* editor = window.findChild<werkstatt::TextEditor*>("editor");
    const int lines = editor->document()->blockCount();
    std::printf("Text workshop, %.0f KB text: %d lines, %zu fragments, %zu hints\n",
                double(text.size()) / 1024, lines, window.placedCut().cut.fragments.size(),
                window.hints().size());
    std::printf("  open the file (first update included)  %6.1f ms, CPU %6.1f ms\n", open, openCpu);
    // A key pressed while the file opens waits for the whole open; with spelling on that
    // includes the check of every word of the text, which runs once when the text comes in.
    {
        QTemporaryDir noDictionary;
        const QByteArray dictionaries = qgetenv("MERKFLUNDER_HUNSPELL_DIR");
        qputenv("MERKFLUNDER_HUNSPELL_DIR", noDictionary.path().toLocal8Bit());
        werkstatt::WorkshopWindow plain;
        if (dictionaries.isNull())
            qunsetenv("MERKFLUNDER_HUNSPELL_DIR");
        else
            qputenv("MERKFLUNDER_HUNSPELL_DIR", dictionaries);
        plain.show();
        if (!QTest::qWaitForWindowExposed(&plain)) qFatal("window not shown");
        const auto start = Clock::now();
        const double cpuStart = CpuMs();
        plain.openFile("Merkflunder.txt");
        QCoreApplication::processEvents();
        const double plainOpen = Ms(Clock::now() - start), plainCpu = CpuMs() - cpuStart;
        std::printf("  open the file without spelling         %6.1f ms, CPU %6.1f ms (spelling's "
                    "share of the CPU %.1f ms)\n",
                    plainOpen, plainCpu, openCpu - plainCpu);
        // The words not looked up during the open follow in short slices between the keys.
        auto* highlighter = window.findChild<werkstatt::SpellHighlighter*>();
        if (highlighter) {
            const auto catchUp = Clock::now();
            const double catchUpCpu = CpuMs();
            while (highlighter->isBehind())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            std::printf("  underlines of the rest, in slices      %6.1f ms, CPU %6.1f ms\n",
                        Ms(Clock::now() - catchUp), CpuMs() - catchUpCpu);
        }
        // The first key after the open, with spelling on: a key pressed during the open waits
        // the open's time above in addition.
        auto* editor = window.findChild<werkstatt::TextEditor*>("editor");
        const Timed first = TimedKey(window, editor, Qt::Key_A, "a");
        std::printf("  first keystroke after the open         %6.1f ms\n", first.wall);
        TimedKey(window, editor, Qt::Key_Backspace, QString());
    }
    // Spelling is on when a German dictionary is installed: each keystroke then also checks
    // the changed line's words and repaints their underlines.
    std::printf("  spelling: %s\n", qPrintable(window.findChild<QLabel*>("spellInfo")->text()));
    std::printf("Keystroke until both views and the hints are updated and painted (21 each):\n");
    BenchKeys(window, editor, "at the start", 0);
    BenchKeys(window, editor, "in the middle", lines / 2);
    BenchKeys(window, editor, "at the end", lines - 2);
    std::printf("Keystroke until the editor shows it, while the views follow:\n");
    BenchTyping(editor, lines / 2);

    std::printf("Parts of one update (CPU time, median of 11):\n");
    std::vector<std::string> editorLines;
    std::printf("  editor lines as UTF-8                  %6.2f ms\n",
                Median([&] { editorLines = editor->utf8Lines(); }));
    std::vector<std::string> exerciseLines;
    const text::TextFile opened = text::ReadTextFile(text);
    std::string saved;
    std::printf("  choose the encoding, write as saved    %6.2f ms\n", Median([&] {
                    saved = text::WriteTextFile(
                        opened, editorLines,
                        text::ChooseSaveEncoding(opened.encoding, editorLines).encoding);
                }));
    std::printf("  read as the exercise                   %6.2f ms\n",
                Median([&] { exerciseLines = text::ReadExerciseText(saved).lines; }));
    text::PlacedCut placed;
    std::printf("  cut with places and marker notes       %6.2f ms\n",
                Median([&] { placed = text::CutWithPlaces(exerciseLines); }));
    std::printf("  cut alone (CutTextLines)               %6.2f ms\n",
                Median([&] { text::CutTextLines(exerciseLines); }));
    std::printf("  hints                                  %6.2f ms\n",
                Median([&] { text::TextHints(editorLines, exerciseLines, placed); }));
    std::printf("  whole update, nothing changed          %6.2f ms\n",
                Median([&] { window.updateViews(); }));
    window.findChild<werkstatt::TextEditor*>("editor")->document()->setModified(false);
    return 0;
}
