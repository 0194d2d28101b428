#pragma once
// Generated German prose for the benchmarks: sentences of 3 to 12 words with punctuation,
// now and then a "#" or a "$" behind a mark, a title line without punctuation every 40
// lines; lines of about 70 characters. The same seed gives the same text every run.
#include "base/Encoding.h"

#include <cstdint>
#include <iterator>
#include <string>

namespace merk {

enum class ProseEncoding { Windows1252, Utf8 };

// At least size bytes of prose in the given encoding, lines ending in lineEnd.
inline std::string GenerateProse(std::size_t size, ProseEncoding encoding,
                                 const std::string& lineEnd) {
    static const char* const kWords[] = {
        "der",   "die",  "das",    "Mädchen", "Straße", "läuft", "über", "Brücke", "schön",
        "Bäume", "grün", "Jürgen", "draußen", "und",    "im",    "Wald", "Käse",   "fröhlich"};
    static const char kMarks[] = ",.!?;:.,";
    std::uint32_t seed = 4711;
    auto next = [&seed](std::uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    const std::string titleBreak = lineEnd + "Ein Titel ohne Satzzeichen" + lineEnd;
    std::string text;
    std::size_t lineStart = 0, lines = 0;
    while (text.size() < size) {
        const std::uint32_t words = 3 + next(10);
        for (std::uint32_t i = 0; i < words; ++i) {
            const char* word = kWords[next(std::size(kWords))];
            text += encoding == ProseEncoding::Windows1252 ? base::Utf8ToWindows1252(word) : word;
            if (next(40) == 0) text += '#';
            text += ' ';
        }
        text.back() = kMarks[next(8)];
        if (next(50) == 0) text += '$';
        if (text.size() - lineStart > 70) {
            text += ++lines % 40 == 0 ? titleBreak : lineEnd;
            lineStart = text.size();
        } else {
            text += ' ';
        }
    }
    return text;
}

} // namespace merk
