#include "text/ExerciseText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace merk::text {

using namespace std::string_literals;

namespace {

struct ReadRow {
    const char* name;
    std::string bytes;
    base::TextEncoding encoding;
    std::vector<std::string> lines; // Windows-1252
    std::size_t replaced;           // how many characters the report lists
};

// clang-format off
const ReadRow kReadRows[] = {
    {"Windows1252", "Gr\xFC\xDF" "e.\r\nK\xF6ln.", base::TextEncoding::Windows1252,
     {"Gr\xFC\xDF" "e.", "K\xF6ln."}, 0},
    // Plain ASCII is read as Windows-1252 by every program, the workshop included.
    {"AsciiIsWindows1252", "Er kam.\n", base::TextEncoding::Windows1252, {"Er kam."}, 0},
    {"Utf8", "Grüße.\nKöln.", base::TextEncoding::Utf8, {"Gr\xFC\xDF" "e.", "K\xF6ln."}, 0},
    // The byte-order mark is named, so that the workshop writes it back.
    {"Utf8WithBom", "\xEF\xBB\xBF" "Er kam.", base::TextEncoding::Utf8WithBom, {"Er kam."}, 0},
    {"Utf16LE", "\xFF\xFE" "J\0a\0.\0\r\0\n\0\xE4\0" ""s, base::TextEncoding::Utf16LE,
     {"Ja.", "\xE4"}, 0},
    {"Utf16BE", "\xFE\xFF" "\0J\0a\0." ""s, base::TextEncoding::Utf16BE, {"Ja."}, 0},
    // An unpaired surrogate becomes the stand-in, as any character Windows-1252 lacks.
    {"Utf16BrokenSurrogate", "\xFF\xFE" "a\0\x00\xD8" "b\0"s, base::TextEncoding::Utf16LE,
     {"a_b"}, 1},
    // Soft hyphens are dropped in each encoding and listed, the line ends stay.
    {"SoftHyphenWindows1252", "Mut\xADter.\r\n", base::TextEncoding::Windows1252, {"Mutter."}, 1},
    {"SoftHyphenUtf8", "Mut\u00ADter.\nNeu.", base::TextEncoding::Utf8, {"Mutter.", "Neu."}, 1},
    {"SoftHyphenUtf16", "\xFF\xFE" "a\0\xAD\0b\0"s, base::TextEncoding::Utf16LE, {"ab"}, 1},
    {"LoneCrDropped", "a\rb.", base::TextEncoding::Windows1252, {"ab."}, 0},
};
// clang-format on

TEST(ReadExerciseText, GivesEncodingLinesAndReport) {
    for (const ReadRow& row : kReadRows) {
        SCOPED_TRACE(row.name);
        const ExerciseText text = ReadExerciseText(row.bytes);
        EXPECT_EQ(text.encoding, row.encoding);
        EXPECT_EQ(text.lines, row.lines);
        EXPECT_EQ(text.replaced.size(), row.replaced);
    }
}

TEST(ReadExerciseText, ReportsADroppedSoftHyphenWhereItStood) {
    const ExerciseText text = ReadExerciseText("Er\nMut\xADter.");
    ASSERT_EQ(text.replaced.size(), 1u);
    EXPECT_EQ(text.replaced[0].line, 2u);
    EXPECT_EQ(text.replaced[0].column, 4u);
    EXPECT_EQ(text.replaced[0].code, char32_t(0xAD));
    EXPECT_EQ(text.replaced[0].became, "");
}

} // namespace

} // namespace merk::text
