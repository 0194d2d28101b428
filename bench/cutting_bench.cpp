// Times CutTextFile on generated German prose and on pathological single lines.
#include "base/Encoding.h"
#include "text/Cutting.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace merk {

namespace {

// Report divides by this, so a printed MB is 1,048,576 bytes.
constexpr std::size_t kMiB = 1024 * 1024;

// Converted once, before main runs, so that each umlaut is a single byte in the generated text.
const std::vector<std::string> kWords = [] {
    std::vector<std::string> words;
    for (const char* w :
         {"der",    "die",   "das",   "Mädchen", "Straße", "fröhlich", "läuft",  "über",
          "Brücke", "Größe", "schön", "Bäume",   "grün",   "heißt",    "Jürgen", "Öl",
          "müde",   "Käse",  "Tür",   "draußen", "und",    "mit",      "im",     "Wald"})
        words.push_back(base::Utf8ToWindows1252(w));
    return words;
}();

// Sentences of 3 to 12 words with punctuation, a few "#" and "$," markers, lines of about
// 70 characters ending in CR LF.
std::string GenerateProse(std::size_t size) {
    static const char* const kMarks[] = {",", ".", "!", "?", ";", ":", ".", ","};
    // The fixed seed makes runs comparable, and a smaller text is the exact beginning of a larger
    // one.
    std::uint32_t seed = 12345;
    auto next = [&seed](std::uint32_t n) {
        // Unsigned overflow wraps at 2^32, which the generator relies on. Its lowest bits repeat
        // after short periods, so they are shifted out before the remainder gives 0 to n - 1.
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    std::string text;
    // Room for the last sentence to overshoot: 12 words of 8 letters with "#" and blank make 120
    // bytes, "$" and CR LF bring it to 123.
    text.reserve(size + 128);
    std::size_t lineStart = 0;
    while (text.size() < size) {
        const std::uint32_t words = 3 + next(10);
        for (std::uint32_t i = 0; i < words; ++i) {
            text += kWords[next(std::uint32_t(kWords.size()))];
            if (next(40) == 0) text += '#';
            text += ' ';
        }
        // Overwrites the blank behind the last word, so the mark follows the word or its "#"
        // directly.
        text.back() = kMarks[next(8)][0];
        if (next(50) == 0) text += '$';
        // Checked only between sentences, so a line never breaks inside one and always runs past
        // 70.
        if (text.size() - lineStart > 70) {
            text += "\r\n";
            lineStart = text.size();
        } else {
            text += ' ';
        }
    }
    return text;
}

// Best of a few runs, in seconds.
double Time(const std::function<std::size_t()>& run, std::size_t& fragments) {
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        // Every run cuts the same input, so the count left by the last one holds for all.
        fragments = run();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

void Report(const char* what, const std::string& file) {
    std::size_t fragments = 0;
    // A statement of its own, because Time also fills fragments and the order in which printf's
    // arguments are evaluated is not fixed.
    const double seconds =
        Time([&] { return text::CutTextFile(file).fragments.size(); }, fragments);
    std::printf("%-34s %7.2f MB %9.1f ms %8.1f MB/s %9zu fragments\n", what,
                double(file.size()) / kMiB, seconds * 1e3, double(file.size()) / kMiB / seconds,
                fragments);
}

// Appends whole units, so the result may exceed size: 6 bytes repeated to 1 MiB give 1,048,578. An
// empty unit would never end the loop.
std::string Repeat(const std::string& unit, std::size_t size) {
    std::string s;
    s.reserve(size + unit.size());
    while (s.size() < size)
        s += unit;
    return s;
}

} // namespace

} // namespace merk

int main() {
    using namespace merk;
    std::printf("CutTextFile on Windows-1252 prose (linearity: ms should double with size)\n");
    for (const std::size_t mb : {1, 2, 4, 8, 10}) {
        const std::string label = "prose " + std::to_string(mb) + " MB";
        Report(label.c_str(), GenerateProse(mb * kMiB));
    }

    std::printf("\nThe same prose as UTF-8 (decoding included)\n");
    for (const std::size_t mb : {1, 8}) {
        const std::string label = "prose UTF-8 from " + std::to_string(mb) + " MB";
        // Each umlaut and ß grows to two bytes, so the size printed is larger than the one in the
        // label.
        Report(label.c_str(), base::Windows1252ToUtf8(GenerateProse(mb * kMiB)));
    }

    std::printf("\nPathological single lines of 1 MB\n");
    Report("chain of \",$\" joins", Repeat("Wort,$ ", kMiB));
    Report("chain of bare \"$\" joins", Repeat("x$ ", kMiB));
    Report("many short fragments", Repeat("Er kam. ", kMiB));
    Report("cut markers only", Repeat("#", kMiB));
    Report("cut marker runs \"#.,$\"", Repeat("x#.,$ ", kMiB));
    Report("no separator (one carry)", Repeat("Wort ", kMiB));
    Report("all blanks behind one cut", "Er kam." + std::string(kMiB, ' ') + "Dann.");
    return 0;
}
