#include "text/TextHints.h"

#include "base/Encoding.h"
#include "text/Cutting.h"
#include "text/ExerciseCharacters.h"
#include "text/TextLines.h"

#include <gtest/gtest.h>

namespace merk::text {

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
    case HintKind::Untypeable:
        return "untypeable";
    case HintKind::Ellipsis:
        return "ellipsis";
    case HintKind::Keys:
        return "keys";
    case HintKind::NumberCut:
        return "number-cut";
    case HintKind::MisreadUtf8:
        return "misread-utf8";
    }
    return "?";
}

// The hints for lines saved as UTF-8 and read by the exercise.
std::vector<Hint> HintsFor(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\n";
    const std::vector<std::string> exercise = ReadTextLines(base::DecodeTextFile(bytes));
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
                {"0:6 replaced", "1:5 keys", "1:10 keys", "1:12 keys"}},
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
        // The German keyboard types these with AltGr: a hint names the keys, once a text.
        HintRow{"quotes_ellipsis_and_dash_are_typed",
                {"Er sagte: „Ja – gut … nein.“", "„Ja – gut.“"},
                {"0:10 keys", "0:14 keys", "0:20 keys", "0:27 keys"}},
        HintRow{"keys_for_dead_keys_and_the_ascii_ones",
                {"Café, Garçon. 2^3 ist ` hier.", "Ein Café."},
                {"0:3 keys", "0:9 keys", "0:15 keys", "0:22 keys"}},
        HintRow{"ellipsis_at_line_end",
                {"Er kam. Er wartete …", "Ja, und wartete … ", "… dann kam er.", "Er ging..."},
                {"0:19 ellipsis", "0:19 keys", "1:16 ellipsis"}},
        HintRow{"ctrl_z_inside_a_line_is_no_untypeable_character",
                {"Er kam.\x1A"
                 "Rest"},
                {}},
        // The exercise drops the soft hyphen: the marker's column counts it all the same.
        HintRow{"column_behind_a_soft_hyphen",
                {"Mut\u00ADter eins#$"},
                {"0:3 untypeable", "0:13 marker-no-effect"}},
        // A UTF-8 text once read as Windows-1252: the first such character of a line is named.
        // (Its "Ã" cannot be typed, "¼" "Ÿ" "¶" need AltGr: they have their own hints.)
        HintRow{"misread_utf8",
                {"GrÃ¼ÃŸe aus KÃ¶ln.", "Gr\u00FC\u00DFe."},
                {"0:2 misread-utf8", "0:2 untypeable", "0:3 keys", "0:4 untypeable", "0:5 keys",
                 "0:13 untypeable", "0:14 keys"}},
        HintRow{"ctrl_z_ends_the_text",
                {"Er kam.",
                 "\x1A"
                 "Titel",
                 "Noch mehr"},
                {"1:0 end-of-text"}}),
    [](const testing::TestParamInfo<HintRow>& info) { return std::string(info.param.name); });

// Each character is named once, three at most; the rest are counted.
TEST(Hints, SayWhatTheExerciseMakesOfAReplacedCharacter) {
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
        ASSERT_EQ(hints.size(), 1u) << line;
        EXPECT_EQ(hints[0].text, text);
    }
}

struct UntypeableRow {
    const char* name;
    std::string line;        // UTF-8, as the editor holds it
    std::string said;        // the hint's text
    std::string replacement; // what one click puts in its place
    std::string label;       // what its button says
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
    EXPECT_EQ(hints[0].column, 2u);
    EXPECT_EQ(hints[0].text, row.said);
    ASSERT_EQ(hints[0].fixes.size(), 1u);
    const Fix& fix = hints[0].fixes[0];
    EXPECT_EQ(fix.column, 2u);
    EXPECT_EQ(fix.replacement, row.replacement);
    EXPECT_EQ(fix.original, row.line.substr(2, row.line.find('n') - 2));
    EXPECT_EQ(hints[0].fixLabel, row.label);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, UntypeableHint,
    testing::Values(
        UntypeableRow{"tab", "Ja\tnein.",
                      "Tabulator in Spalte 3: Das Kind kann dieses Zeichen nicht tippen; die "
                      "Übung lässt dafür ein Leerzeichen gelten.",
                      " ", "Durch Leerzeichen ersetzen"},
        UntypeableRow{"no_break_space", "Ja\u00A0nein.",
                      "Geschütztes Leerzeichen in Spalte 3: Das Kind kann dieses Zeichen nicht "
                      "tippen; die Übung lässt dafür ein Leerzeichen gelten.",
                      " ", "Durch Leerzeichen ersetzen"},
        UntypeableRow{"narrow_no_break_space", "Ja\u202Fnein.",
                      "Schmales geschütztes Leerzeichen in Spalte 3: Das Kind kann dieses Zeichen "
                      "nicht tippen; die Übung lässt dafür ein Leerzeichen gelten.",
                      " ", "Durch Leerzeichen ersetzen"},
        UntypeableRow{"figure_space", "Ja\u2007nein.",
                      "Geschütztes Ziffernleerzeichen in Spalte 3: Das Kind kann dieses Zeichen "
                      "nicht tippen; die Übung lässt dafür ein Leerzeichen gelten.",
                      " ", "Durch Leerzeichen ersetzen"},
        UntypeableRow{"soft_hyphen", "Ja\u00ADnein.",
                      "Bedingter Trennstrich in Spalte 3: Das Kind kann dieses Zeichen nicht "
                      "tippen; die Übung lässt es weg.",
                      "", "Entfernen"},
        // Between two words a control character becomes a blank, so that they stay apart.
        UntypeableRow{"control_character", "Ja\x02nein.",
                      "Steuerzeichen U+0002 in Spalte 3: Das Kind kann dieses Zeichen nicht "
                      "tippen.",
                      " ", "Durch Leerzeichen ersetzen"},
        UntypeableRow{"delete_character", "Ja\x7Fnein.",
                      "Steuerzeichen U+007F in Spalte 3: Das Kind kann dieses Zeichen nicht "
                      "tippen.",
                      " ", "Durch Leerzeichen ersetzen"},
        UntypeableRow{"c1_control_character", "Ja\u0085nein.",
                      "Steuerzeichen U+0085 in Spalte 3: Das Kind kann dieses Zeichen nicht "
                      "tippen.",
                      " ", "Durch Leerzeichen ersetzen"},
        // Characters of Windows-1252 that no key types get a look-alike a child can type.
        UntypeableRow{"bullet", "Ja\u2022nein.",
                      "„•“ in Spalte 3: Das Kind kann dieses Zeichen nicht tippen.", "-",
                      "Durch „-“ ersetzen"},
        UntypeableRow{"ligature_oe", "Ja\u0152nein.",
                      "„Œ“ in Spalte 3: Das Kind kann dieses Zeichen nicht tippen.", "Oe",
                      "Durch „Oe“ ersetzen"},
        UntypeableRow{"per_mille_behind_a_word", "Ja\u2030nein.",
                      "„‰“ in Spalte 3: Das Kind kann dieses Zeichen nicht tippen.", " Promille",
                      "Durch „Promille“ ersetzen"},
        UntypeableRow{"dagger", "Ja\u2020nein.",
                      "„†“ in Spalte 3: Das Kind kann dieses Zeichen nicht tippen.", "+",
                      "Durch „+“ ersetzen"},
        UntypeableRow{"n_with_tilde", "Ja\u00F1nein.",
                      "„ñ“ in Spalte 3: Das Kind kann dieses Zeichen nicht tippen.", "n",
                      "Durch „n“ ersetzen"}),
    [](const testing::TestParamInfo<UntypeableRow>& info) { return std::string(info.param.name); });

// What replaces an untypeable character fits its place: a word-like replacement is parted from
// the word before it, never doubled against a blank, and a control character parts two words
// (once for a run of them) but adds no blank beside one.
TEST(UntypeableCharacters, ReplacementFitsItsPlace) {
    struct Row {
        std::string line;
        std::vector<std::string> replacements;
    };
    const Row rows[] = {
        {"Es sind 5\u2030.", {" Promille"}},
        {"Es sind 5 \u2030.", {"Promille"}},
        {"\u2030 ist wenig.", {"Promille"}},
        {"Er trank 1\u00BE Liter.", {" 3/4"}},
        {"Zeile,\vund weiter.", {" "}},
        {"Zeile, \vund weiter.", {""}},
        {"Zeile,\t\vund weiter.", {" ", ""}},
        {"\vZeile.", {""}},
        {"Zeile.\v", {""}},
        {"a\x01\x02"
         "b.",
         {" ", ""}},
        {"a\x01\u00AD\x02"
         "b.",
         {" ", "", ""}},
    };
    for (const Row& row : rows) {
        std::vector<std::string> replacements;
        for (const UntypeableCharacter& u : UntypeableCharacters(row.line))
            replacements.push_back(u.replacement);
        EXPECT_EQ(replacements, row.replacements) << row.line;
    }
}

TEST(Hints, MisreadUtf8NamesWhatWasMeant) {
    std::vector<Hint> hints = HintsFor({"Er sagte: GrÃ¼ÃŸe."});
    std::erase_if(hints, [](const Hint& hint) { return hint.kind != HintKind::MisreadUtf8; });
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0].text, "„Ã¼“ sieht nach falsch gelesenem UTF-8 aus; gemeint ist wohl „ü“.");
    EXPECT_EQ(hints[0].column, 12u);
    EXPECT_EQ(hints[0].length, 2u);
}

// The checker makes the "too wide" hints from the lines the window measured each fragment to
// take in the input box.
TEST(Hints, TooWideFromTheWindowsMeasurement) {
    const std::vector<std::string> lines = {"Er kam. Dann ging er lange, sehr lange.", "Ja."};
    const CheckedText checked = CheckText(lines, lines);
    ASSERT_EQ(checked.placed.cut.fragments.size(), 4u);
    const std::vector<Hint> hints = TooWideHints(checked.placed, lines, {1, 2, 3, 1}, 2);
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0].kind, HintKind::FragmentTooWide);
    EXPECT_EQ(hints[0].line, 0u);
    EXPECT_EQ(hints[0].column, 28u);
    EXPECT_EQ(hints[0].text, "Schnipsel 3 braucht 3 Zeilen im Eingabefeld; es zeigt 2 auf einmal.");
}

TEST(Hints, EllipsisAtLineEndSaysThatThreeDotsCut) {
    std::vector<Hint> hints = HintsFor({"Er kam. Dann wartete er …"});
    std::erase_if(hints, [](const Hint& hint) { return hint.kind == HintKind::Keys; });
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0].text, "„…“ am Zeilenende ist kein Satzzeichen zum Schneiden: Hier wird "
                             "nicht geschnitten. Drei Punkte „...“ schneiden.");
}

// Which keys type a character that a child may not find alone.
TEST(Hints, KeyHintsSayWhichKeysToPress) {
    const std::vector<Hint> hints = HintsFor({"„Ja“ – Café… Garçon, È ’ ^."});
    std::vector<std::string> said;
    for (const Hint& hint : hints) {
        EXPECT_EQ(hint.kind, HintKind::Keys);
        EXPECT_TRUE(hint.fixes.empty());
        said.push_back(hint.text);
    }
    EXPECT_EQ(said, (std::vector<std::string>{
                        "„„“ tippt das Kind mit AltGr+V.",
                        "„““ tippt das Kind mit AltGr+B.",
                        "„–“ tippt das Kind mit AltGr+Strich.",
                        "„é“ tippt das Kind mit ´ und dann E.",
                        "„…“ tippt das Kind mit AltGr+Punkt.",
                        "„ç“ tippt das Kind mit AltGr+´ und dann C.",
                        "„È“ tippt das Kind mit Umschalt+´ und dann Umschalt+E.",
                        "„’“ tippt das Kind mit AltGr+#.",
                        "„^“ tippt das Kind mit ^ und dann Leertaste.",
                    }));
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
                    SaidRow{"ligatures_become_their_letters", "Wir tre\uFB00en uns, \uFB01nden.",
                            "Die Übung ersetzt 2 Zeichen: „\uFB00“ durch „ff“, „\uFB01“ durch "
                            "„fi“."},
                    SaidRow{"byte_order_mark_character_at_line_start", "\uFEFFJa.",
                            "Die Übung ersetzt ein Zeichen: U+FEFF fällt weg."}),
    [](const testing::TestParamInfo<SaidRow>& info) { return std::string(info.param.name); });

// A character the exercise turns into a look-alike gets a fix that writes the look-alike into
// the text (a composed accent with its letter); one that becomes "_" gets none, and a hint of
// its own, so that the fix does all its hint says.
TEST(Hints, LookAlikeReplacementsCanBeFixedStandInsNot) {
    const std::vector<Hint> hints = HintsFor({"Ja\u2003nein\u2011ja, Gru\u0308n \u2192 weg."});
    ASSERT_EQ(hints.size(), 2u);
    EXPECT_EQ(hints[0].text, "Die Übung ersetzt 3 Zeichen: U+2003 durch ein Leerzeichen, „\u2011“ "
                             "durch „-“, „u“ mit dem Akzent U+0308 durch „ü“.");
    EXPECT_EQ(hints[0].fixLabel, "Ersetzen");
    std::vector<std::string> fixes;
    for (const Fix& fix : hints[0].fixes)
        fixes.push_back(std::to_string(fix.column) + " " + fix.original + ">" + fix.replacement);
    EXPECT_EQ(fixes, (std::vector<std::string>{"2 \u2003> ", "7 \u2011>-", "14 u\u0308>ü"}));
    EXPECT_TRUE(ReplacesCharacters(hints[0]));
    EXPECT_EQ(hints[1].text, "Die Übung ersetzt ein Zeichen: „→“ durch „_“.");
    EXPECT_TRUE(hints[1].fixes.empty());
    EXPECT_FALSE(ReplacesCharacters(hints[1]));
}

// The lines with a fix applied (UTF-8; columns count characters).
std::vector<std::string> Applied(std::vector<std::string> lines, const std::vector<Fix>& fixes) {
    for (auto fix = fixes.rbegin(); fix != fixes.rend(); ++fix) {
        const std::vector<char32_t> codes = base::CodePoints(lines[fix->line]);
        std::string line;
        for (std::size_t i = 0; i <= codes.size(); ++i) {
            if (i == fix->column) line += fix->replacement;
            if (i < codes.size() && i >= fix->column &&
                i < fix->column + base::CodePoints(fix->original).size())
                continue;
            if (i < codes.size()) base::AppendUtf8(line, codes[i]);
        }
        lines[fix->line] = line;
    }
    return lines;
}

std::vector<std::string> FragmentsOf(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\n";
    std::vector<std::string> fragments;
    for (const std::string& f : CutTextLines(ReadTextLines(base::DecodeTextFile(bytes))).fragments)
        fragments.push_back(base::Windows1252ToUtf8(f));
    return fragments;
}

// Cuts at numbers in German sentences: those that part a number from what belongs to it are
// hinted, and "$" where the hint's fix puts it keeps them in one fragment; a sentence or a list
// that ends in a number keeps its cut.
TEST(Hints, CutsAtNumbers) {
    struct Row {
        std::vector<std::string> lines;
        std::vector<std::string>
            fixed; // the fragments after every number hint's fix; none: no hint
    };
    const Row rows[] = {
        {{"Er wurde am 12. Mai geboren."}, {"Er wurde am 12. Mai geboren."}},
        {{"Sie hatte 2,50 € für ein Eis."}, {"Sie hatte 2,50 € für ein Eis."}},
        {{"Wir treffen uns um 16:30 Uhr am Tor."}, {"Wir treffen uns um 16:30 Uhr am Tor."}},
        {{"Lena geht in die 3. Klasse."}, {"Lena geht in die 3. Klasse."}},
        {{"Er kaufte 3,5 kg Äpfel."}, {"Er kaufte 3,5 kg Äpfel."}},
        {{"Das Fest war am 24.12.2023 bei Oma."}, {"Das Fest war am 24.12.2023 bei Oma."}},
        {{"Der Brief kam am 12. 3. 2024 an."}, {"Der Brief kam am 12. 3. 2024 an."}},
        {{"Zum 1. Mal war er dort, am 3. März."}, {"Zum 1. Mal war er dort,", "am 3. März."}},
        {{"Er wurde 12. Dann zog er um."}, {}},
        {{"Es kostet 2,50. Das ist billig."}, {}},
        {{"Zähle mit: 1, 2, 3. Los!"}, {}},
        {{"Im Jahr 2010. Danach kam er."}, {}},
        {{"Seite 12, Zeile 3."}, {}},
        {{"Gib mir 5. Nein, 6!"}, {}},
        // At the end of a line a "$" would join nothing.
        {{"Es kostet 2,50", "Euro."}, {}},
        // The author's own markers decide.
        {{"Es war am 12.# Mai."}, {}},
        {{"Es war am 12.$ Mai."}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.lines[0]);
        std::vector<Fix> fixes;
        for (const Hint& hint : HintsFor(row.lines)) {
            if (hint.kind != HintKind::NumberCut) continue;
            EXPECT_EQ(hint.fixLabel, "„$“ einfügen");
            EXPECT_FALSE(ReplacesCharacters(hint));
            fixes.insert(fixes.end(), hint.fixes.begin(), hint.fixes.end());
        }
        EXPECT_EQ(fixes.empty(), row.fixed.empty());
        if (!fixes.empty()) {
            EXPECT_EQ(FragmentsOf(Applied(row.lines, fixes)), row.fixed);
        }
    }
}

TEST(Hints, NumberCutNamesBothFragments) {
    const std::vector<Hint> hints = HintsFor({"Er wurde am 12. Mai geboren."});
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0].text, "Schnitt bei einer Zahl: Schnipsel 1 endet mit „12.“, Schnipsel 2 "
                             "beginnt mit „Mai“. Ein „$“ hinter „12.“ verhindert den Schnitt.");
    EXPECT_EQ(hints[0].column, 12u);
    EXPECT_EQ(hints[0].length, 3u);
}

// Lines of ASCII and U+00A0..U+00FF skip the decoding: U+0080..U+009F (no Windows-1252 byte)
// and the soft hyphen (dropped) lie right beside that range and must still be found.
TEST(ReplacedCharacters, FindsTheNeighboursOfLatinLetters) {
    std::vector<std::pair<std::size_t, char32_t>> found;
    for (const ReplacedCharacter& r : ReplacedCharacters("Grüße\u0080 é\u00ADÿ\u009F \u00A0"))
        found.emplace_back(r.column, r.code);
    const std::vector<std::pair<std::size_t, char32_t>> expected = {
        {5, 0x80}, {8, 0xAD}, {10, 0x9F}};
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(ReplacedCharacters("Grüße, ÿ und \u00A0 bleiben.").empty());
}

TEST(EditorColumn, CountsCharactersOfTheEditorLine) {
    EXPECT_EQ(EditorColumn("Grüß dich.", 5), 5u);
    EXPECT_EQ(EditorColumn("Wir \uFB03 ja.", 7), 5u); // "ffi" takes three exercise columns
    EXPECT_EQ(EditorColumn("🐟 Ja.", 2), 2u);
    EXPECT_EQ(EditorColumn("Ja", 7), 2u);
}

} // namespace

} // namespace merk::text
