/*
 * Checks which hints a text gets, where they stand, what they say and what they offer as a
 * replacement. HintsFor sends the editor's lines the way a saved file goes: joined to bytes,
 * decoded, split into the exercise's lines and cut, after which TextHints compares both forms.
 * Tables of rows drive the parameterized tests, one for place and kind and two for the wording of
 * a single hint. The last tests call the character search and the column conversion directly.
 * Lines and columns count from 0 in the code, while the German wording counts columns from 1.
 */
#include "werkstatt/TextHints.h"

#include "base/Encoding.h"
#include "text/TextLines.h"
#include "werkstatt/ExerciseCharacters.h"

#include <gtest/gtest.h>

namespace {

struct HintRow {
    // Also becomes part of the test's name, so it may hold just letters, digits and underscores
    // and must be unique in its table.
    const char* name;
    std::vector<std::string> lines; // UTF-8, as the editor holds them
    // Columns count characters of the editor's line, not bytes. In "Gru" with a combining accent
    // the hint stands at 3, on the accent, not at 2 on the letter it belongs to.
    std::vector<std::string> hints; // "line:column kind"
};

// GoogleTest finds this function through the type of its argument and prints the row's name on a
// failure; without it the row would appear as raw bytes.
void PrintTo(const HintRow& row, std::ostream* os) {
    *os << row.name;
}

// There is no default case, so a compiler that checks switches over enums can report a new kind
// that has no name yet. Such a kind would print as "?" and match no expected hint.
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
    case HintKind::Untypeable:
        return "untypeable";
    case HintKind::Ellipsis:
        return "ellipsis";
    }
    return "?";
}

// The hints for lines saved as UTF-8 and read by the exercise.
std::vector<Hint> HintsFor(const std::vector<std::string>& lines) {
    // The last line gets a line end as well, so the bytes are those of a file whose lines are all
    // complete.
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\n";
    const std::vector<std::string> exercise = ReadTextLines(DecodeTextFile(bytes));
    // The hints need both forms: the editor's lines for the columns shown to the user, the
    // exercise's lines for what is really cut.
    return TextHints(lines, exercise, CutWithPlaces(exercise));
}

class Hints : public testing::TestWithParam<HintRow> {};

// Compares the whole list, so a surplus hint, a missing one or a different order fails just like a
// wrong column.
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
        HintRow{"untypeable_characters_one_hint_each",
                {"Mut\u00ADter\tkommt\u00A0heim.", "5\u202Fkm\x01 weit."},
                {"0:3 untypeable", "0:7 untypeable", "0:13 untypeable", "1:1 untypeable",
                 "1:4 untypeable"}},
        // The German keyboard types these with AltGr.
        HintRow{"quotes_ellipsis_and_dash_are_typed", {"Er sagte: „Ja – gut … nein.“"}, {}},
        HintRow{"ellipsis_at_line_end",
                {"Er kam. Er wartete …", "Ja, und wartete … ", "… dann kam er.", "Er ging..."},
                {"0:19 ellipsis", "1:16 ellipsis"}},
        HintRow{"ctrl_z_inside_a_line_is_no_untypeable_character",
                {"Er kam.\x1A"
                 "Rest"},
                {}},
        // The exercise drops the soft hyphen: the marker's column counts it all the same.
        HintRow{"column_behind_a_soft_hyphen",
                {"Mut\u00ADter eins#$"},
                {"0:3 untypeable", "0:13 marker-no-effect"}},
        HintRow{"ctrl_z_ends_the_text",
                {"Er kam.",
                 "\x1A"
                 "Titel",
                 "Noch mehr"},
                {"1:0 end-of-text"}}),
    [](const testing::TestParamInfo<HintRow>& info) { return std::string(info.param.name); });

// Each character is named once, three at most; the rest are counted.
TEST(Hints, SayWhatTheExerciseMakesOfAReplacedCharacter) {
    // The first number counts places, the last one different characters. In the third line → ≠ ∞ ≈
    // ≈ √ are 6 places; three characters are named, and ≈ and √ remain, hence "2 weitere" although
    // they fill three places. In the first line → occurs twice but just three characters differ,
    // so nothing is left to count.
    const std::pair<std::string, std::string> said[] = {
        {"A → B → C ≠ D ∞ E.", "Die Übung ersetzt 4 Zeichen: „→“ durch „_“, „≠“ durch „_“, „∞“ "
                               "durch „_“."},
        {"A → B ≠ C ∞ D ≈ E.", "Die Übung ersetzt 4 Zeichen: „→“ durch „_“, „≠“ durch „_“, „∞“ "
                               "durch „_“ und 1 weiteres Zeichen."},
        {"A → B ≠ C ∞ D ≈ E ≈ F √ G.",
         "Die Übung ersetzt 6 Zeichen: „→“ durch „_“, „≠“ durch „_“, „∞“ durch „_“ und 2 weitere "
         "Zeichen."},
    };
    for (const auto& [line, text] : said) {
        const std::vector<Hint> hints = HintsFor({line});
        // All replaced characters of a line share one hint. The check also guards the access to
        // the first element.
        ASSERT_EQ(hints.size(), 1u) << line;
        EXPECT_EQ(hints[0].text, text);
    }
}

// Every line must be "Ja", the character and "nein.", because the test relies on column 2 and on
// the first "n" to find where the character ends.
struct UntypeableRow {
    const char* name;
    std::string line;        // UTF-8, as the editor holds it
    std::string said;        // the hint's text
    std::string replacement; // what one click puts in its place
};

void PrintTo(const UntypeableRow& row, std::ostream* os) {
    *os << row.name;
}

class UntypeableHint : public testing::TestWithParam<UntypeableRow> {};

// A character that no key types gets a hint of its own with its replacement, and no hint that
// the exercise replaces it.
TEST_P(UntypeableHint, NamesTheCharacterAndItsReplacement) {
    const UntypeableRow& row = GetParam();
    const std::vector<Hint> hints = HintsFor({row.line});
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0].kind, HintKind::Untypeable);
    // Counted from 0, so this is the same place that the text calls "Spalte 3".
    EXPECT_EQ(hints[0].column, 2u);
    EXPECT_EQ(hints[0].text, row.said);
    // An empty replacement is a valid one and means that the character is deleted, so its presence
    // is checked apart from its content.
    ASSERT_TRUE(hints[0].replacement.has_value());
    EXPECT_EQ(*hints[0].replacement, row.replacement);
    // The original is the character's own UTF-8 bytes. They start after the two bytes of "Ja" and
    // reach to the first "n": for U+202F that is found at 5, which gives 3 bytes.
    EXPECT_EQ(hints[0].original, row.line.substr(2, row.line.find('n') - 2));
}

// Tabs and the special blanks are replaced by an ordinary blank; the soft hyphen and the control
// characters by nothing. A \x escape takes in every hexadecimal digit that follows, and "nein"
// ends it because "n" is none. A word starting with a letter from a to f would become part of the
// character.
INSTANTIATE_TEST_SUITE_P(
    Characters, UntypeableHint,
    testing::Values(
        UntypeableRow{"tab", "Ja\tnein.",
                      "Tabulator in Spalte 3: Das Kind kann dieses Zeichen nicht tippen; die "
                      "Übung lässt dafür ein Leerzeichen gelten.",
                      " "},
        UntypeableRow{"no_break_space", "Ja\u00A0nein.",
                      "Geschütztes Leerzeichen in Spalte 3: Das Kind kann dieses Zeichen nicht "
                      "tippen; die Übung lässt dafür ein Leerzeichen gelten.",
                      " "},
        UntypeableRow{"narrow_no_break_space", "Ja\u202Fnein.",
                      "Schmales geschütztes Leerzeichen in Spalte 3: Das Kind kann dieses Zeichen "
                      "nicht tippen; die Übung lässt dafür ein Leerzeichen gelten.",
                      " "},
        UntypeableRow{"figure_space", "Ja\u2007nein.",
                      "Geschütztes Ziffernleerzeichen in Spalte 3: Das Kind kann dieses Zeichen "
                      "nicht tippen; die Übung lässt dafür ein Leerzeichen gelten.",
                      " "},
        UntypeableRow{"soft_hyphen", "Ja\u00ADnein.",
                      "Bedingter Trennstrich in Spalte 3: Das Kind kann dieses Zeichen nicht "
                      "tippen; die Übung lässt es weg.",
                      ""},
        UntypeableRow{"control_character", "Ja\x02nein.",
                      "Steuerzeichen U+0002 in Spalte 3: Das Kind kann dieses Zeichen nicht "
                      "tippen.",
                      ""},
        UntypeableRow{"delete_character", "Ja\x7Fnein.",
                      "Steuerzeichen U+007F in Spalte 3: Das Kind kann dieses Zeichen nicht "
                      "tippen.",
                      ""},
        UntypeableRow{"c1_control_character", "Ja\u0085nein.",
                      "Steuerzeichen U+0085 in Spalte 3: Das Kind kann dieses Zeichen nicht "
                      "tippen.",
                      ""}),
    [](const testing::TestParamInfo<UntypeableRow>& info) { return std::string(info.param.name); });

// The character "…" counts as typed inside a line but does not cut at its end, whereas three
// single dots do. The one hint must say so, since both look nearly alike on the screen.
TEST(Hints, EllipsisAtLineEndSaysThatThreeDotsCut) {
    const std::vector<Hint> hints = HintsFor({"Er kam. Dann wartete er …"});
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0].text, "„…“ am Zeilenende ist kein Satzzeichen zum Schneiden: Hier wird "
                             "nicht geschnitten. Drei Punkte „...“ schneiden.");
}

// The test demands exactly one hint, so a line may contain nothing else worth one. This is why
// each ends with a full stop.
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

// The wording has four forms: replaced by a visible character, replaced by a blank, dropped, or a
// letter joined with its accent. A character that occurs twice raises the count to 2 but is named
// once. In the last row U+FEFF forms the first three bytes of the file, the same bytes as a UTF-8
// byte order mark, and must still be reported.
INSTANTIATE_TEST_SUITE_P(
    Characters, ReplacedHint,
    testing::Values(SaidRow{"arrow_becomes_stand_in", "Er lief → schnell weg.",
                            "Die Übung ersetzt ein Zeichen: „→“ durch „_“."},
                    // Characters that show nothing are named by their code.
                    SaidRow{"unicode_space_becomes_blank", "Ja,\u2003nein.",
                            "Die Übung ersetzt ein Zeichen: U+2003 durch ein Leerzeichen."},
                    SaidRow{"line_separator_becomes_blank", "Ja,\u2028nein.",
                            "Die Übung ersetzt ein Zeichen: U+2028 durch ein Leerzeichen."},
                    SaidRow{"same_character_named_once", "Ja,\u2028nein,\u2028gut.",
                            "Die Übung ersetzt 2 Zeichen: U+2028 durch ein Leerzeichen."},
                    SaidRow{"dash_becomes_hyphen", "Ja\u2011nein.",
                            "Die Übung ersetzt ein Zeichen: „\u2011“ durch „-“."},
                    SaidRow{"invisible_character_dropped", "Ja\u200Bnein.",
                            "Die Übung ersetzt ein Zeichen: U+200B fällt weg."},
                    SaidRow{"combining_diaeresis_composed", "Gru\u0308n.",
                            "Die Übung ersetzt ein Zeichen: „u“ mit dem Akzent U+0308 durch „ü“."},
                    SaidRow{"byte_order_mark_character_at_line_start", "\uFEFFJa.",
                            "Die Übung ersetzt ein Zeichen: U+FEFF fällt weg."}),
    [](const testing::TestParamInfo<SaidRow>& info) { return std::string(info.param.name); });

// Lines of ASCII and U+00A0..U+00FF skip the decoding: U+0080..U+009F (no Windows-1252 byte)
// and the soft hyphen (dropped) lie right beside that range and must still be found.
TEST(ReplacedCharacters, FindsTheNeighboursOfLatinLetters) {
    // Column and code are collected as pairs, which can be compared as one list and show the order
    // too.
    std::vector<std::pair<std::size_t, char32_t>> found;
    for (const ReplacedCharacter& r : ReplacedCharacters("Grüße\u0080 é\u00ADÿ\u009F \u00A0"))
        found.emplace_back(r.column, r.code);
    // Counted in characters: "Grüße" fills 0 to 4, so U+0080 is at 5, the soft hyphen after "é" at
    // 8 and U+009F after "ÿ" at 10. The no-break space at 12 is not in the list, because it is not
    // replaced.
    const std::vector<std::pair<std::size_t, char32_t>> expected = {
        {5, 0x80}, {8, 0xAD}, {10, 0x9F}};
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(ReplacedCharacters("Grüße, ÿ und \u00A0 bleiben.").empty());
}

// Both numbers count characters. "ü" and "ß" take two bytes each and the fish takes four, so a
// count of bytes would give other results. A column behind the end is limited to the length of the
// line: 7 in "Ja" becomes 2.
TEST(EditorColumn, CountsCharactersOfTheEditorLine) {
    EXPECT_EQ(EditorColumn("Grüß dich.", 5), 5u);
    EXPECT_EQ(EditorColumn("🐟 Ja.", 2), 2u);
    EXPECT_EQ(EditorColumn("Ja", 7), 2u);
}

} // namespace
