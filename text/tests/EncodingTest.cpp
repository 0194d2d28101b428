/*
 * Checks how the bytes of a text file become Windows-1252 and how single bytes, code points and
 * UTF-8 map to each other. A table of byte sequences covers the choice between the two encodings;
 * further tests run through all 256 byte values in both directions. The last test carries a text
 * through decoding and cutting, to show that the encoding of the file makes no difference to the
 * fragments.
 */
#include "text/Encoding.h"
#include "text/Cutting.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// One file content and what decoding must make of it. Both are raw bytes, so a zero byte or a
// broken sequence is as good as a letter.
struct DecodeRow {
    const char* name;
    std::string bytes;
    std::string expected; // Windows-1252
};

void PrintTo(const DecodeRow& row, std::ostream* os) {
    *os << row.name;
}

// A literal is split where a letter would otherwise join a hex escape.
// clang-format off
const std::vector<DecodeRow> kDecodeRows = {
    {"AsciiAsIs",                   "Er kam.\r\n",                   "Er kam.\r\n"},
    {"Windows1252AsIs",             "Gr\xFC\xDF" "e aus K\xF6ln \x84" "da\x93 \x80.",
                                    "Gr\xFC\xDF" "e aus K\xF6ln \x84" "da\x93 \x80."},
    {"Utf8Converted",               "Grüße „da“ €.",
                                    "Gr\xFC\xDF" "e \x84" "da\x93 \x80."},
    {"BomDropped",                  "\xEF\xBB\xBF" "Grüße",          "Gr\xFC\xDF" "e"},
    {"BomWithAsciiOnly",            "\xEF\xBB\xBF" "Er kam.",        "Er kam."},
    {"BomAlone",                    "\xEF\xBB\xBF",                  ""},
    {"BomThenInvalidUtf8IsLenient", "\xEF\xBB\xBF" "Gr\xFC\xDF" "e", "Gr??e"},
    {"BomThenTruncatedSequence",    "\xEF\xBB\xBF" "a\xE2\x82" "b",  "a?b"},
    {"CharOutsideWindows1252",      "Ein Ω und 😀.",                 "Ein ? und ?."},
    {"UndefinedBytesMapBack",       "\xC2\x81\xC2\x9D",              "\x81\x9D"},
    {"C1ControlWithoutByte",        "a\xC2\x80",                     "a?"},
    {"LargestCodePointIsValid",     "a\xF4\x8F\xBF\xBF",             "a?"},
    {"LastBeforeSurrogatesIsValid", "a\xED\x9F\xBF",                 "a?"},
    // Windows-1252 text whose bytes happen to form UTF-8 is taken as UTF-8.
    {"Windows1252ThatFormsUtf8",    "\xC3\xA4",                      "\xE4"},
    // Not strictly valid UTF-8 (the ä in front would otherwise make it UTF-8): kept as it is.
    {"OverlongTwoBytes",            "\xC3\xA4\xC0\xAF",              "\xC3\xA4\xC0\xAF"},
    {"OverlongThreeBytes",          "\xC3\xA4\xE0\x80\xAF",          "\xC3\xA4\xE0\x80\xAF"},
    {"OverlongFourBytes",           "\xC3\xA4\xF0\x80\x80\xAF",      "\xC3\xA4\xF0\x80\x80\xAF"},
    {"Surrogate",                   "\xC3\xA4\xED\xA0\x80",          "\xC3\xA4\xED\xA0\x80"},
    {"AboveLargestCodePoint",       "\xC3\xA4\xF4\x90\x80\x80",      "\xC3\xA4\xF4\x90\x80\x80"},
    {"LeadByteF5",                  "\xC3\xA4\xF5\x80\x80\x80",      "\xC3\xA4\xF5\x80\x80\x80"},
    {"TruncatedAtEnd",              "\xC3\xA4\xC3",                  "\xC3\xA4\xC3"},
    {"LoneContinuationByte",        "\xC3\xA4\x80",                  "\xC3\xA4\x80"},
};
// clang-format on

class DecodeTextFileTest : public ::testing::TestWithParam<DecodeRow> {};

// Without a byte-order mark the whole content must be valid UTF-8 to be converted: C3 A4 becomes
// E4, but C3 A4 C3 stays as it is because of the cut-off sequence at its end. With the mark it is
// converted in any case, and what cannot be read becomes "?": one for each of the bytes FC and DF,
// and one for the truncated pair E2 82.
TEST_P(DecodeTextFileTest, GivesWindows1252) {
    EXPECT_EQ(DecodeTextFile(GetParam().bytes), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Files, DecodeTextFileTest, ::testing::ValuesIn(kDecodeRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Includes the zero byte and the five values that Windows-1252 leaves undefined, so no byte of a
// file may get lost on the way to UTF-8 and back.
TEST(Windows1252, EveryByteRoundTripsThroughUtf8) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(char(b));
    const std::string utf8 = Windows1252ToUtf8(all);
    EXPECT_EQ(Utf8ToWindows1252(utf8), all);
    // The long UTF-8 form must also be recognised as UTF-8 without a byte-order mark.
    EXPECT_EQ(DecodeTextFile(utf8), all);
}

TEST(Windows1252, EveryByteHasItsOwnCodePoint) {
    std::set<char32_t> codes;
    for (int b = 0; b < 256; ++b) {
        // The cast comes from an int, so bytes from 0x80 on arrive as 128 to 255 and not as
        // negative values.
        const char32_t code = Windows1252ToCodePoint(static_cast<unsigned char>(b));
        codes.insert(code);
        EXPECT_EQ(CodePointToWindows1252(code), b);
    }
    // A smaller set would mean that two bytes share a code point and could not be told apart on
    // the way back.
    EXPECT_EQ(codes.size(), 256u);
}

TEST(Windows1252, SpecialBytesAsUtf8) {
    EXPECT_EQ(Windows1252ToUtf8("\x80\x84\x93\x9F\xFC\xDF"), "€„“Ÿüß");
    // The undefined bytes map to the control characters of the same number, which is what makes
    // the round trip above possible.
    EXPECT_EQ(Windows1252ToUtf8("\x81\x8D\x8F\x90\x9D"), "\u0081\u008D\u008F\u0090\u009D");
    EXPECT_EQ(CodePointToWindows1252(U'Ω'), -1);
    // U+0080 has no byte, because byte 0x80 is the euro sign. The answer is -1, since 0 is a valid
    // byte.
    EXPECT_EQ(CodePointToWindows1252(0x80), -1);
}

TEST(DecodeTextFile, SameTextInEachEncodingCutsAlike) {
    const std::string utf8 = "Die Mädchen spielten draußen.$ Es war heiß! Später#\r\n"
                             "kam „Jürgen“ mit Öl für 5 €; alle lachten.\r\n";
    const std::string cp1252 = Utf8ToWindows1252(utf8);
    // Guards the test itself: with equal bytes both encodings would be the same file.
    ASSERT_NE(cp1252, utf8);

    const CutText fromCp1252 = CutTextFile(cp1252);
    const std::vector<std::string> fragments = {
        Utf8ToWindows1252("Die Mädchen spielten draußen. Es war heiß!"),
        Utf8ToWindows1252("Später"),
        Utf8ToWindows1252("kam „Jürgen“ mit Öl für 5 €;"),
        Utf8ToWindows1252("alle lachten."),
    };
    // Fixes the result for one encoding in full; the loop below only compares with it.
    EXPECT_EQ(fromCp1252.fragments, fragments);
    // The same UTF-8 text without and with a byte-order mark, which must not show up in the first
    // line.
    for (const std::string& file : {utf8, "\xEF\xBB\xBF" + utf8}) {
        const CutText text = CutTextFile(file);
        EXPECT_EQ(text.displayLines, fromCp1252.displayLines);
        EXPECT_EQ(text.fragments, fromCp1252.fragments);
    }
}

} // namespace
