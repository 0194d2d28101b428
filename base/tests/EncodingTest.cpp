#include "base/Encoding.h"
#include "base/Fallback.h"

#include <gtest/gtest.h>

#include <set>

namespace merk::base {

namespace {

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
    // After a byte-order mark, a byte that is no part of valid UTF-8 is a Windows-1252 character.
    {"BomThenWindows1252Bytes",     "\xEF\xBB\xBF" "Gr\xFC\xDF" "e aus K\xF6ln. \xE2\x82\xAC",
                                    "Gr\xFC\xDF" "e aus K\xF6ln. \x80"},
    {"BomThenTruncatedSequence",    "\xEF\xBB\xBF" "a\xE2\x82" "b",  "a\xE2\x82" "b"},
    {"BomThenOverlong",             "\xEF\xBB\xBF" "\xC0\xAF",       "\xC0\xAF"},
    {"CharOutsideWindows1252",      "Ein Ω und 😀.",                 "Ein _ und _."},
    {"UndefinedBytesMapBack",       "\xC2\x81\xC2\x9D",              "\x81\x9D"},
    {"C1ControlWithoutByte",        "a\xC2\x80",                     "a_"},
    {"LargestCodePointIsValid",     "a\xF4\x8F\xBF\xBF",             "a_"},
    {"LastBeforeSurrogatesIsValid", "a\xED\x9F\xBF",                 "a_"},
    // UTF-16 with its byte-order mark; a lone surrogate or a lone last byte is broken.
    {"Utf16LE",                     std::string("\xFF\xFE" "G\0r\0\xFC\0\xDF\0" "e\0.\0\r\0\n\0", 18),
                                    "Gr\xFC\xDF" "e.\r\n"},
    {"Utf16BE",                     std::string("\xFE\xFF\0K\0\xF6\0l\0n\0\x21", 12),
                                    "K\xF6ln!"},
    {"Utf16LESurrogatePair",        std::string("\xFF\xFE" "a\0\x3D\xD8\x00\xDE" "b\0", 10),
                                    "a_b"},
    {"Utf16LoneSurrogates",         std::string("\xFF\xFE" "\x00\xDC" "a\0\x3D\xD8", 8),
                                    "_a_"},
    {"Utf16OddLastByte",            std::string("\xFF\xFE" "a\0b", 5),
                                    "a_"},
    {"Utf16MarkAlone",              "\xFF\xFE",                      ""},
    // The replacement table: nothing becomes a separator or a marker.
    {"ArrowBecomesStandIn",         "Er lief → schnell weg.",        "Er lief _ schnell weg."},
    {"NarrowNoBreakSpace",          "10\u202Fkm und 3\u2007m",       "10\xA0km und 3\xA0m"},
    {"UnicodeSpacesBecomeBlanks",   "a\u2002b\u2003c\u2009d\u200Ae\u3000f\u2028g",
                                    "a b c d e f g"},
    {"DashesAndMinus",              "\u22123 \u2010 \u2011 \u2012 \u2015 \u2013 \u2014",
                                    "-3 - - - - \x96 \x97"},
    {"Primes",                      "5\u2032 3\u2033",               "5' 3\""},
    // Ligatures and fullwidth forms of word processors are their letters; fullwidth
    // punctuation stays a stand-in, so that it cuts nowhere.
    {"LigaturesBecomeLetters",      "Wir tre\uFB00en uns, \uFB01nden, \uFB02\uFB03\uFB04\uFB05\uFB06 \u0132\u0133",
                                    "Wir treffen uns, finden, flffifflstst IJij"},
    {"FullwidthBecomesLatin",       "\uFF21\uFF3A\uFF41\uFF5A\uFF10\uFF19\uFF0C\uFF1F",
                                    "AZaz09__"},
    {"InvisibleDropped",            "a\u200Bb\u200Dc\u2060d\uFEFFe\u2764\uFE0F",
                                    "abcde_"},
    // A soft hyphen does not show and no key types it: dropped in every encoding.
    {"SoftHyphenWindows1252",       "Mut\xADter, \xE4\xAD.",          "Mutter, \xE4."},
    {"SoftHyphenUtf8",              "Mut\u00ADter, ä.",               "Mutter, \xE4."},
    {"SoftHyphenUtf16",             std::string("\xFF\xFEM\0\xAD\0u\0", 8), "Mu"},
    {"AccentsCompose",              "Mu\u0308ller, A\u0308rger, S\u030C, c\u0327a",
                                    "M\xFCller, \xC4rger, \x8A, \xE7" "a"},
    {"AccentWithoutLetterDropped",  "x\u0308 \u0308",               "x "},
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

TEST_P(DecodeTextFileTest, GivesWindows1252) {
    EXPECT_EQ(DecodeTextFile(GetParam().bytes), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Files, DecodeTextFileTest, ::testing::ValuesIn(kDecodeRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Windows1252, EveryByteRoundTripsThroughUtf8) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(char(b));
    const std::string utf8 = Windows1252ToUtf8(all);
    EXPECT_EQ(Utf8ToWindows1252(utf8), all);
    // Read as a file, the soft hyphen is dropped: no key types it.
    std::string read = all;
    std::erase(read, '\xAD');
    EXPECT_EQ(DecodeTextFile(utf8), read);
}

TEST(Windows1252, EveryByteHasItsOwnCodePoint) {
    std::set<char32_t> codes;
    for (int b = 0; b < 256; ++b) {
        const char32_t code = Windows1252ToCodePoint(static_cast<unsigned char>(b));
        codes.insert(code);
        EXPECT_EQ(CodePointToWindows1252(code), b);
    }
    EXPECT_EQ(codes.size(), 256u);
}

TEST(Windows1252, SpecialBytesAsUtf8) {
    EXPECT_EQ(Windows1252ToUtf8("\x80\x84\x93\x9F\xFC\xDF"), "€„“Ÿüß");
    EXPECT_EQ(Windows1252ToUtf8("\x81\x8D\x8F\x90\x9D"), "\u0081\u008D\u008F\u0090\u009D");
    EXPECT_EQ(CodePointToWindows1252(U'Ω'), -1);
    EXPECT_EQ(CodePointToWindows1252(0x80), -1);
}

// Each length of UTF-8 sequence at its bounds.
TEST(AppendUtf8, EncodesEveryPlane) {
    const std::pair<char32_t, std::string> rows[] = {
        {U'A', "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {U'ß', "ß"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {U'€', "€"},
        {0xFFFD, "\uFFFD"},
        {0x10000, "\xF0\x90\x80\x80"},
        {U'😀', "😀"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& [code, utf8] : rows) {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << std::uint32_t(code));
        std::string out = "x";
        AppendUtf8(out, code);
        EXPECT_EQ(out, "x" + utf8);
    }
}

// Every character beyond ASCII gives at most one character (a ligature its three letters at
// most), and never a separator, a marker, a line end or Ctrl-Z: the cutting and the line
// reading see what the author wrote.
TEST(Utf8ToWindows1252, NoCharacterBecomesSeparatorMarkerOrLineEnd) {
    std::string utf8;
    for (char32_t code = 0x80; code <= 0x10FFFF; ++code) {
        if (code >= 0xD800 && code <= 0xDFFF) continue;
        utf8.clear();
        if (code < 0x800) {
            utf8 += char(0xC0 | (code >> 6));
        } else if (code < 0x10000) {
            utf8 += char(0xE0 | (code >> 12));
            utf8 += char(0x80 | ((code >> 6) & 0x3F));
        } else {
            utf8 += char(0xF0 | (code >> 18));
            utf8 += char(0x80 | ((code >> 12) & 0x3F));
            utf8 += char(0x80 | ((code >> 6) & 0x3F));
        }
        utf8 += char(0x80 | (code & 0x3F));
        const std::string text = Utf8ToWindows1252(utf8);
        ASSERT_LE(text.size(), code >= 0xFB00 && code <= 0xFB06 ? 3u
                               : code == 0x132 || code == 0x133 ? 2u
                                                                : 1u)
            << std::hex << "U+" << unsigned(code);
        if (!text.empty()) {
            ASSERT_EQ(text.find_first_of("!#$,.:;?\r\n\x1A"), std::string::npos)
                << std::hex << "U+" << unsigned(code);
        }
    }
}

TEST(DecodeTextFileReporting, TellsWhatWasReplacedAndWhere) {
    using Kind = ReplacedChar::Kind;
    const DecodedText decoded =
        DecodeTextFileReporting("\xEF\xBB\xBF"
                                "Er lief → weg.\r\n10\u202Fkm, K\xF6ln, Mu\u0308ller");
    EXPECT_EQ(decoded.encoding, TextEncoding::Utf8WithBom);
    EXPECT_EQ(decoded.text, "Er lief _ weg.\r\n10\xA0km, K\xF6ln, M\xFCller");
    struct Expected {
        Kind kind;
        std::size_t line, column;
        char32_t code;
        std::string became;
    };
    const std::vector<Expected> expected = {
        {Kind::Replaced, 1, 9, 0x2192, "_"},
        {Kind::Replaced, 2, 3, 0x202F, "\xA0"},
        {Kind::ForeignByte, 2, 9, 0xF6, "\xF6"},
        {Kind::Replaced, 2, 16, 0x0308, "\xFC"},
    };
    ASSERT_EQ(decoded.replaced.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const ReplacedChar& r = decoded.replaced[i];
        EXPECT_EQ(r.kind, expected[i].kind);
        EXPECT_EQ(r.line, expected[i].line);
        EXPECT_EQ(r.column, expected[i].column);
        EXPECT_EQ(r.code, expected[i].code);
        EXPECT_EQ(r.became, expected[i].became);
    }
}

// Plain runs (ASCII, and in Windows-1252 everything between soft hyphens) are taken whole: the
// places behind them must still count every character, across line ends inside a run too.
TEST(DecodeTextFileReporting, CountsPlacesAcrossLongPlainRuns) {
    struct Row {
        const char* name;
        std::string file;
        TextEncoding encoding;
        std::vector<std::pair<std::size_t, std::size_t>> places; // line, column
    };
    const Row rows[] = {
        {"windows1252_soft_hyphens",
         "Ab\xAD"
         "c\r\nLange Zeile ohne Umlaut\xAD\n\xADx\nNoch eine Zeile\nUnd hier\xAD",
         TextEncoding::Windows1252,
         {{1, 3}, {2, 24}, {3, 1}, {5, 9}}},
        {"utf8_after_ascii_runs",
         "Ein langer Anfang ohne Umlaut\nzweite Zeile \u2192 ja\n\u00FC\u00AD\nx\ny\nz \u2192",
         TextEncoding::Utf8,
         {{2, 14}, {3, 2}, {6, 3}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const DecodedText decoded = DecodeTextFileReporting(row.file);
        EXPECT_EQ(decoded.encoding, row.encoding);
        std::vector<std::pair<std::size_t, std::size_t>> places;
        for (const ReplacedChar& r : decoded.replaced)
            places.emplace_back(r.line, r.column);
        EXPECT_EQ(places, row.places);
    }
}

TEST(DecodeTextFileReporting, NamesTheEncoding) {
    EXPECT_EQ(DecodeTextFileReporting("K\xF6ln").encoding, TextEncoding::Windows1252);
    EXPECT_EQ(DecodeTextFileReporting("Köln").encoding, TextEncoding::Utf8);
    EXPECT_EQ(DecodeTextFileReporting("\xFF\xFE").encoding, TextEncoding::Utf16LE);
    EXPECT_EQ(DecodeTextFileReporting("\xFE\xFF").encoding, TextEncoding::Utf16BE);
    EXPECT_TRUE(DecodeTextFileReporting("K\xF6ln").replaced.empty());
    const DecodedText broken = DecodeTextFileReporting(std::string("\xFE\xFF\xDC\x00", 4));
    ASSERT_EQ(broken.replaced.size(), 1u);
    EXPECT_EQ(broken.replaced[0].kind, ReplacedChar::Kind::Broken);
    EXPECT_EQ(broken.replaced[0].code, 0xDC00u);
}

} // namespace

namespace {

// The characters of UTF-8 text: each byte that starts no valid sequence is one U+FFFD, and the
// characters behind it are found again.
TEST(CodePoints, DecodesCharactersAndMarksBrokenBytes) {
    EXPECT_EQ(CodePoints("a\u00E4\u20AC\U0001F600"),
              (std::vector<char32_t>{'a', 0xE4, 0x20AC, 0x1F600}));
    EXPECT_EQ(CodePoints("a\xF6"
                         "b\xE2\x82"),
              (std::vector<char32_t>{'a', 0xFFFD, 'b', 0xFFFD, 0xFFFD}));
    EXPECT_EQ(CodePoints("\xC0\xAF"), (std::vector<char32_t>{0xFFFD, 0xFFFD})); // overlong
    EXPECT_TRUE(CodePoints("").empty());
}

// UTF-16 written from UTF-8 reads back as the same text, a character beyond the first plane
// as a surrogate pair.
TEST(Utf8ToUtf16Bytes, WritesBothByteOrdersAndSurrogatePairs) {
    const std::string text = "Gr\u00FC\u00DF \u20AC \U0001F600.";
    EXPECT_EQ(Utf8ToUtf16Bytes("a\u00E4", false), std::string("a\0\xE4\0", 4));
    EXPECT_EQ(Utf8ToUtf16Bytes("a\u00E4", true), std::string("\0a\0\xE4", 4));
    EXPECT_EQ(Utf8ToUtf16Bytes("\U0001F600", false), std::string("\x3D\xD8\x00\xDE", 4));
    for (const bool bigEndian : {false, true})
        EXPECT_EQ(Utf16BytesToUtf8(Utf8ToUtf16Bytes(text, bigEndian), bigEndian), text);
}

} // namespace

} // namespace merk::base
