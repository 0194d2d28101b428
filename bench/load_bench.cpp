// Times the load button on large generated German texts in the real window (offscreen):
// the whole TextLoadBBClick, and its parts: reading and cutting, filling the two views,
// and counting the display lines of the text view.
#include "app/MerkflunderU.h"
#include "base/Encoding.h"
#include "bench/Prose.h"
#include "kit/Memo.h"
#include "text/Cutting.h"
#include "text/FileBytes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace merk {

namespace {

constexpr std::size_t kMiB = 1024 * 1024;

// Prose as a text file holds it: Windows-1252, CR LF, cut to the size.
std::string GenerateText(std::size_t size) {
    std::string text = GenerateProse(size, ProseEncoding::Windows1252, "\r\n");
    text.resize(size); // at most the size limit of the load
    return text;
}

// Median of a few runs, in milliseconds.
double Milliseconds(const std::function<void()>& run, int runs = 5) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void WriteExerciseText(const std::string& text) {
    QFile file("Merkflunder.txt");
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write Merkflunder.txt");
    file.write(text.data(), qint64(text.size()));
}

void Bench(TMerkflunderF& w, std::size_t size) {
    const std::string text = GenerateText(size);
    if (text.size() > text::kMaxExerciseTextBytes) {
        std::printf("%.1f MB: over the size limit, skipped\n", double(text.size()) / kMiB);
        return;
    }
    WriteExerciseText(text);

    const double click = Milliseconds([&] { w.TextLoadBBClick(); });
    std::printf("%.1f MB text: %d text lines, %d display lines, %d fragments\n",
                double(text.size()) / kMiB, w.textM->lineCount(), w.TextLineCount, w.FragmentCount);
    std::printf("  TextLoadBBClick, whole            %9.1f ms\n", click);

    std::string bytes;
    text::CutText cut;
    const double read = Milliseconds([&] {
        text::ReadFileBytes("Merkflunder.txt", bytes, text::kMaxExerciseTextBytes);
        cut = text::CutTextFile(bytes);
    });
    std::printf("  read and cut                      %9.1f ms\n", read);
    std::printf("  fill text view                    %9.1f ms\n",
                Milliseconds([&] { w.textM->setLines(cut.displayLines); }));
    std::printf("  fill fragment list                %9.1f ms\n",
                Milliseconds([&] { w.schnipsM->setLines(cut.fragments); }));
    std::printf("  count display lines, narrow view  %9.1f ms\n", Milliseconds([&] {
                    w.textM->setGeometry(24, w.textM->y(), 561, w.textM->height());
                    w.textM->setVerticalScrollBar(false);
                    w.textM->displayLineCount();
                }));
    std::printf("  count display lines, wide view    %9.1f ms\n", Milliseconds([&] {
                    w.textM->setGeometry(8, w.textM->y(), 593, w.textM->height());
                    w.textM->setVerticalScrollBar(true);
                    w.textM->displayLineCount();
                }));
}

// A text that is one word without a blank, ending in a full stop: one fragment, shown
// wrapped anywhere.
void BenchOneWord(TMerkflunderF& w, std::size_t size) {
    WriteExerciseText(std::string(size - 1, 'a') + ".");
    const double click = Milliseconds([&] { w.TextLoadBBClick(); }, 3);
    std::printf("%.1f MB, one word: TextLoadBBClick %9.1f ms, %d display lines (median of 3)\n",
                double(size) / kMiB, click, w.TextLineCount);
}

// A text of words joined by no-break spaces ("ab" and 0xA0 over and over), against a text of
// the same size without any blank: both are one word to the line layout.
void BenchNoBreakRun(TMerkflunderF& w, std::size_t size) {
    std::string joined;
    while (joined.size() + 3 < size)
        joined += "ab\xA0";
    joined.resize(size - 1, 'a');
    joined += '.';
    for (const auto& [title, text] : {std::pair{"no-break-space run", joined},
                                      std::pair{"one word", std::string(size - 1, 'a') + "."}}) {
        WriteExerciseText(text);
        const double click = Milliseconds([&] { w.TextLoadBBClick(); }, 3);
        std::printf("%.0f KB, %-18s: TextLoadBBClick %9.1f ms, %d display lines (median of 3)\n",
                    double(size) / 1024, title, click, w.TextLineCount);
    }
}

} // namespace

} // namespace merk

int main(int argc, char** argv) {
    using namespace merk;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    QDir(folder.path()).mkdir("sub");
    QDir::setCurrent(folder.path());

    TMerkflunderF w;
    w.show();
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w)) qFatal("window did not become active");
    std::printf("Load button on generated German text (median of 5 runs)\n");
    // Sizes in MB may be given as arguments.
    std::vector<std::size_t> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::size_t(std::atof(argv[i]) * kMiB));
    if (sizes.empty()) sizes = {kMiB, 4 * kMiB};
    for (const std::size_t size : sizes)
        Bench(w, size);
    for (const std::size_t size : {kMiB, 4 * kMiB})
        BenchOneWord(w, size);
    BenchNoBreakRun(w, 510 * 1024);
    return 0;
}
