#include "werkstatt/TextHints.h"

#include "base/Encoding.h"
#include "text/TextLines.h"

#include <gtest/gtest.h>

namespace {

struct HintRow {
    const char* name;
    std::vector<std::string> lines; // UTF-8, as the editor holds them
    std::vector<std::string> hints; // "line:column kind"
};

void PrintTo(const HintRow& row, std::ostream* os) {
    *os << row.name;
}

const char* KindName(HintKind kind) {
    switch (kind) {
    case HintKind::LineTooLong:
        return "too-long";
    case HintKind::Replaced:
        return "replaced";
    case HintKind::NoPunctuation:
        return "no-punctuation";
    case HintKind::MarkerStays:
        return "marker-stays";
    case HintKind::MarkerNoEffect:
        return "marker-no-effect";
    case HintKind::JoinAtLineEnd:
        return "join-at-line-end";
    case HintKind::EmptyFragment:
        return "empty-fragment";
    case HintKind::FragmentTooWide:
        return "too-wide";
    case HintKind::EndOfText:
        return "end-of-text";
    }
    return "?";
}

// The hints for lines saved as UTF-8 and read by the exercise.
std::vector<Hint> HintsFor(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\n";
    const std::vector<std::string> exercise = ReadTextLines(DecodeTextFile(bytes));
    return TextHints(lines, exercise, CutWithPlaces(exercise));
}

class Hints : public testing::TestWithParam<HintRow> {};

TEST_P(Hints, NameLineColumnAndKind) {
    const HintRow& row = GetParam();
    std::vector<std::string> hints;
    for (const Hint& hint : HintsFor(row.lines))
        hints.push_back(std::to_string(hint.line) + ":" + std::to_string(hint.column) + " " +
                        KindName(hint.kind));
    EXPECT_EQ(hints, row.hints);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Hints,
    testing::Values(
        HintRow{"clean_text", {"Der Fuchs im Wald#", "Er rief:$ Hilfe! Dann lief er.", ""}, {}},
        HintRow{"line_of_255_characters",
                {std::string(254, 'a') + ".", std::string(253, 'b') + "."},
                {"0:254 too-long"}},
        HintRow{"no_punctuation_but_not_blank_or_empty",
                {"Titel", "   ", "", "Er kam."},
                {"0:0 no-punctuation"}},
        HintRow{"replaced_characters_one_hint_a_line",
                {"Pfeil → und 🐟 hier.", "Grüß „Gott“ … ja."},
                {"0:6 replaced"}},
        HintRow{"combining_accent_column", {"Gru\u0308n. Ja."}, {"0:3 replaced"}},
        HintRow{"markers",
                {"Halt! #Weiter.", "Ja, nein$", "Er kam$."},
                {"0:6 marker-stays", "1:8 join-at-line-end", "2:6 marker-no-effect"}},
        HintRow{"empty_fragment", {"#", "Er kam."}, {"0:0 empty-fragment"}},
        HintRow{"column_behind_a_wide_replacement",
                {"🐟 Ja$$ nein."},
                {"0:0 replaced", "0:5 marker-stays"}},
        HintRow{"ctrl_z_ends_the_text",
                {"Er kam.",
                 "\x1A"
                 "Titel",
                 "Noch mehr"},
                {"1:0 end-of-text"}}),
    [](const testing::TestParamInfo<HintRow>& info) { return std::string(info.param.name); });

TEST(Hints, SayWhatTheExerciseMakesOfAReplacedCharacter) {
    const std::vector<Hint> hints = HintsFor({"A → B → C ≠ D ∞ E."});
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(
        hints[0].text,
        "Die Übung ersetzt 4 Zeichen: „→“ durch „_“, „→“ durch „_“, „≠“ durch „_“ und 1 weitere.");
}

struct SaidRow {
    const char* name;
    std::string line; // UTF-8, as the editor holds it
    std::string said; // the hint's text
};

void PrintTo(const SaidRow& row, std::ostream* os) {
    *os << row.name;
}

class ReplacedHint : public testing::TestWithParam<SaidRow> {};

// The hint names what the exercise's loader makes of the character in a file saved as UTF-8.
TEST_P(ReplacedHint, SaysWhatTheCharacterBecomes) {
    const SaidRow& row = GetParam();
    const std::vector<Hint> hints = HintsFor({row.line});
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0].kind, HintKind::Replaced);
    EXPECT_EQ(hints[0].text, row.said);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, ReplacedHint,
    testing::Values(
        SaidRow{"arrow_becomes_stand_in", "Er lief → schnell weg.",
                "Die Übung ersetzt ein Zeichen: „→“ durch „_“."},
        SaidRow{"narrow_no_break_space", "5\u202Fkm weit.",
                "Die Übung ersetzt ein Zeichen: „\u202F“ (U+202F) durch ein geschütztes "
                "Leerzeichen."},
        SaidRow{"unicode_space_becomes_blank", "Ja,\u2003nein.",
                "Die Übung ersetzt ein Zeichen: „\u2003“ (U+2003) durch ein Leerzeichen."},
        SaidRow{"dash_becomes_hyphen", "Ja\u2011nein.",
                "Die Übung ersetzt ein Zeichen: „\u2011“ durch „-“."},
        SaidRow{"invisible_character_dropped", "Ja\u200Bnein.",
                "Die Übung ersetzt ein Zeichen: U+200B fällt weg."},
        SaidRow{"combining_diaeresis_composed", "Gru\u0308n.",
                "Die Übung ersetzt ein Zeichen: „u“ mit dem Akzent U+0308 durch „ü“."},
        SaidRow{"byte_order_mark_character_at_line_start", "\uFEFFJa.",
                "Die Übung ersetzt ein Zeichen: U+FEFF fällt weg."}),
    [](const testing::TestParamInfo<SaidRow>& info) { return std::string(info.param.name); });

TEST(EditorColumn, CountsCharactersOfTheEditorLine) {
    EXPECT_EQ(EditorColumn("Grüß dich.", 5), 5u);
    EXPECT_EQ(EditorColumn("🐟 Ja.", 2), 2u);
    EXPECT_EQ(EditorColumn("Ja", 7), 2u);
}

} // namespace
