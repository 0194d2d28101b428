#include "text/FragmentPlaces.h"

#include "base/Encoding.h"

#include <gtest/gtest.h>

namespace merk::text {

namespace {

std::vector<std::string> ToWindows1252(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines)
        out.push_back(base::Utf8ToWindows1252(line));
    return out;
}

// The text of a place, lines joined by "|".
std::string TextAt(const std::vector<std::string>& lines, const FragmentPlace& place) {
    std::string out;
    for (std::size_t i = place.begin.line; i <= place.end.line; ++i) {
        const std::size_t from = i == place.begin.line ? place.begin.column : 0;
        const std::size_t to = i == place.end.line ? place.end.column : lines[i].size();
        if (i != place.begin.line) out += '|';
        out += lines[i].substr(from, to - from);
    }
    return base::Windows1252ToUtf8(out);
}

struct PlaceRow {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> places; // the text at each fragment's place
};

void PrintTo(const PlaceRow& row, std::ostream* os) {
    *os << row.name;
}

class Places : public testing::TestWithParam<PlaceRow> {};

// The fragments are the library's; each place covers the text it was cut from.
TEST_P(Places, CoverTheTextEachFragmentWasCutFrom) {
    const PlaceRow& row = GetParam();
    const std::vector<std::string> lines = ToWindows1252(row.lines);
    const PlacedCut placed = CutWithPlaces(lines);
    const CutText expected = CutTextLines(lines);
    EXPECT_EQ(placed.cut.fragments, expected.fragments);
    EXPECT_EQ(placed.cut.displayLines, expected.displayLines);
    ASSERT_EQ(placed.places.size(), placed.cut.fragments.size());
    std::vector<std::string> texts;
    for (const FragmentPlace& place : placed.places)
        texts.push_back(TextAt(lines, place));
    EXPECT_EQ(texts, row.places);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Places,
    testing::Values(
        PlaceRow{"cut_at_each_mark",
                 {"Der Hund bellt, die Katze schläft."},
                 {"Der Hund bellt,", "die Katze schläft."}},
        PlaceRow{"carry_over_an_empty_line_and_a_title",
                 {"Er kam. Dann", "", "Titel", "  ging er."},
                 {"Er kam.", "Dann||Titel|  ging er."}},
        PlaceRow{"cut_marker_with_run",
                 {"Wir gehen heute#, in den Zoo."},
                 {"Wir gehen heute#,", "in den Zoo."}},
        PlaceRow{"join_marker",
                 {"Er rief laut:$ Hilfe! Dann lief er."},
                 {"Er rief laut:$ Hilfe!", "Dann lief er."}},
        PlaceRow{"empty_fragment_then_text", {"#", "Er kam."}, {"#", "Er kam."}},
        PlaceRow{"carry_at_the_end", {"Und sie lebten. Ende  "}, {"Und sie lebten.", "Ende"}},
        PlaceRow{"empty_fragments_at_the_end_removed", {"Er kam.", "#", "  "}, {"Er kam."}},
        PlaceRow{
            "leading_blanks_stay", {"   Er kam.   Dann ging er."}, {"   Er kam.", "Dann ging er."}},
        PlaceRow{"no_separator", {"Der Fuchs im Wald"}, {}}),
    [](const testing::TestParamInfo<PlaceRow>& info) { return std::string(info.param.name); });

struct MarkerRow {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> notes; // "line:column marker effect"
};

void PrintTo(const MarkerRow& row, std::ostream* os) {
    *os << row.name;
}

std::string Describe(const MarkerNote& note) {
    const char* effect = note.effect == MarkerEffect::Stays  ? "stays"
                         : note.effect == MarkerEffect::None ? "none"
                                                             : "joins-none";
    return std::to_string(note.place.line) + ":" + std::to_string(note.place.column) + " " +
           note.marker + " " + effect;
}

class Markers : public testing::TestWithParam<MarkerRow> {};

TEST_P(Markers, AreNotedWhenTheyDoNotDoTheirJob) {
    const MarkerRow& row = GetParam();
    std::vector<std::string> notes;
    for (const MarkerNote& note : CutWithPlaces(ToWindows1252(row.lines)).markers)
        notes.push_back(Describe(note));
    std::sort(notes.begin(), notes.end());
    EXPECT_EQ(notes, row.notes);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Markers,
    testing::Values(
        MarkerRow{"working_markers",
                  {"Der Fuchs im Wald#", "Wir gehen heute# in den Zoo.",
                   "Er rief laut:$ Hilfe! Dann lief er."},
                  {}},
        MarkerRow{"cut_marker_behind_a_mark_and_blank_stays", {"Halt! #Weiter."}, {"0:6 # stays"}},
        MarkerRow{
            "cut_marker_right_behind_a_mark_stays", {"Das ist fein.#Sagt Oma."}, {"0:13 # stays"}},
        MarkerRow{"second_join_marker_stays", {"Ja$$ nein. Gut."}, {"0:3 $ stays"}},
        MarkerRow{"join_marker_at_line_end", {"Ja, nein$", "Gut."}, {"0:8 $ joins-none"}},
        // The first "#" cuts; the markers in the run behind it are dropped and do nothing.
        MarkerRow{"doubled_cut_marker", {"Wir gehen heute## in den Zoo."}, {"0:16 # none"}},
        MarkerRow{"tripled_cut_marker", {"Heute### kommt er."}, {"0:6 # none", "0:7 # none"}},
        // Without the "#" the "$" would end the title as well, but not without both: the "#"
        // makes the title a fragment, the "$" does nothing.
        MarkerRow{"title_with_cut_and_join_marker", {"Titel eins#$"}, {"0:11 $ none"}},
        MarkerRow{"title_after_a_carry", {"Er kam. Dann", "Titel eins#$"}, {"1:11 $ none"}},
        MarkerRow{"cut_and_join_marker_in_a_sentence",
                  {"Wir gehen heute#$ in den Zoo."},
                  {"0:16 $ none"}},
        MarkerRow{"cut_and_join_marker_ending_a_carry",
                  {"Es war einmal ein König. Er hatte", "#$drei Töchter."},
                  {"1:1 $ none"}},
        // The "$" cuts first and keeps the "#" in its fragment.
        MarkerRow{"join_marker_before_a_cut_marker", {"Titel eins$#"}, {"0:11 # stays"}},
        // The "#" behind the blank goes with the join's cut and stays.
        MarkerRow{"join_marker_then_cut_marker_apart", {"Ja$ #"}, {"0:4 # stays"}},
        // The second "$" stays; the join of "b$" adds nothing, since the first join already
        // runs on to the next mark.
        MarkerRow{"kept_join_marker_in_a_chain_of_joins",
                  {"A$$ b$ c. D."},
                  {"0:2 $ stays", "0:5 $ none"}},
        MarkerRow{"join_marker_before_the_last_mark", {"Er kam$."}, {"0:6 $ none"}}),
    [](const testing::TestParamInfo<MarkerRow>& info) { return std::string(info.param.name); });

// Markers in lines longer than the text format are not tested by cutting without them.
TEST(Markers, LongLinesOnlyGetTheCheapNotes) {
    const std::string line = std::string(300, 'a') + " #Er kam. Ja, nein$";
    const PlacedCut placed = CutWithPlaces({line});
    ASSERT_EQ(placed.markers.size(), 1u);
    EXPECT_EQ(placed.markers[0].effect, MarkerEffect::JoinsNone);
}

} // namespace

} // namespace merk::text
