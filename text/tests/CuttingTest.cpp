/*
 * Pins down how an exercise text becomes display lines and fragments, from the small string
 * helpers up to whole files. Cutting passes a carry from line to line: text behind a line's last
 * separator waits there until a later line with a separator takes it, and FinishFragments turns
 * what is left into the last fragment. Two tables drive most of the cases, one for the front of a
 * single line and one for whole texts. Expected texts with letters beyond ASCII are written in
 * UTF-8 and converted before comparing, because cutting works on Windows-1252 bytes.
 */
#include "text/Cutting.h"
#include "base/Encoding.h"

#include <gtest/gtest.h>

namespace merk::text {

namespace {

// Rows are written in UTF-8 so they read as German; the cutting sees Windows-1252.
std::vector<std::string> ToWindows1252(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    // The expected lines pass through the same conversion as the input, so a row compares like
    // with like.
    for (const std::string& line : lines)
        out.push_back(base::Utf8ToWindows1252(line));
    return out;
}

// Filler without a separator, five bytes a word and with a blank at the end: Words(60) is 300
// bytes that give no place to cut.
std::string Words(int count) {
    std::string s;
    for (int i = 0; i < count; ++i)
        s += "Wort ";
    return s;
}

// The result counts from 1, so that 0 can mean that there is none. In "ab ?d." the question mark
// is the fourth character; the full stop at 6 must not be reported.
TEST(FirstSeparator, FindsEachOfTheEightSeparators) {
    for (const char c : std::string("!#$,.:;?"))
        EXPECT_EQ(FirstSeparator(std::string("ab ") + c + "d."), 4u) << c;
    EXPECT_EQ(FirstSeparator("."), 1u);
    EXPECT_EQ(FirstSeparator(""), 0u);
}

// Collects the 248 bytes that are not separators, the zero byte and those above 0x7F included. The
// question mark put behind them must be found at 249, which shows that the search neither stops at
// a zero byte nor trips over a negative char.
TEST(FirstSeparator, NoOtherByteIsASeparator) {
    std::string others;
    for (int b = 0; b < 256; ++b)
        if (std::string("!#$,.:;?").find(char(b)) == std::string::npos) others.push_back(char(b));
    EXPECT_EQ(FirstSeparator(others), 0u);
    EXPECT_EQ(FirstSeparator(others + "?"), others.size() + 1);
}

// Markers go wherever they stand, without leaving a blank: "heute$$in" becomes "heutein".
// Punctuation and blanks stay, so a line of blanks is unchanged.
TEST(StripMarkers, RemovesOnlyMarkers) {
    EXPECT_EQ(StripMarkers("#Wir$ gehen# heute$$in, den Zoo.#"), "Wir gehen heutein, den Zoo.");
    EXPECT_EQ(StripMarkers("#$#"), "");
    EXPECT_EQ(StripMarkers("   "), "   ");
}

// Only the blank 0x20 is cut off. A tab or a no-break space (0xA0) at the end stays and also
// protects the blanks in front of it.
TEST(TrimRightSpaces, RemovesOnlyTrailingBlanks) {
    EXPECT_EQ(TrimRightSpaces("  Er  kam.   "), "  Er  kam.");
    EXPECT_EQ(TrimRightSpaces("   "), "");
    EXPECT_EQ(TrimRightSpaces("Er kam.\t"), "Er kam.\t");
    EXPECT_EQ(TrimRightSpaces("Er kam.\xA0 "), "Er kam.\xA0");
}

// One line, its first fragment and what remains behind it. The fragment is written with its
// trailing blank to show where the cut falls; the test trims it before comparing.
struct FragmentRow {
    const char* name;
    std::string rest;
    std::string fragment;
    std::string restAfter;
};

// googletest finds this by argument-dependent lookup and prints the row's name instead of a dump
// of its bytes.
void PrintTo(const FragmentRow& row, std::ostream* os) {
    *os << row.name;
}

// A separator cuts behind the blank that ends its word, so the comma in "3,5 kg." cuts after "3,5
// " and leaves "kg.". Separators that follow directly move the cut on, as in "Halt! !?#". When "#"
// is the first separator, it goes together with the run behind it: "Wir gehen#.,$ heute." gives
// "Wir gehen" and leaves " heute.". A "$" in that run, as in "Ja, $sagte er, gut.", is removed and
// the fragment continues to the next cut.
const std::vector<FragmentRow> kFragmentRows = {
    {"CutBehindWord", "Er kaufte 3,5 kg.", "Er kaufte 3,5 ", "kg."},
    {"CutAtLastCharacter", "Er kam.", "Er kam.", ""},
    {"FollowingSeparatorsMoveOn", "Halt! !?#Weiter.", "Halt! !?#", "Weiter."},
    {"EmptyRest", "", "", ""},
    {"CutMarkerDropsItsRun", "Wir gehen#.,$ heute.", "Wir gehen", " heute."},
    {"CutMarkerRunReachesEnd", "Titel#!?", "Titel", ""},
    {"CutMarkerFirst", "#drei.", "", "drei."},
    {"JoinWithNext", "Ja, $sagte er, gut.", "Ja, sagte er, ", "gut."},
    {"JoinIntoFragmentWithJoin", "a,$ b,$ c, d.", "a, b, c, ", "d."},
    {"JoinRemovesOnlyFirstMarker", "x$y$, z. w.", "xy$, z. ", "w."},
    {"JoinIntoCutMarker", "Ja,$ nein# gut.", "Ja, nein", " gut."},
    {"JoinTakesMovedCutMarker", "Ja,$ #nein. gut.", "Ja, #nein. ", "gut."},
    {"JoinWithNothingBehind", "nein$", "nein", ""},
    {"JoinIntoRestWithoutSeparator", "nein,$ und doch", "nein, und doch", ""},
};

class FirstFragmentTest : public ::testing::TestWithParam<FragmentRow> {};

// The line's first fragment without its trailing blanks, and the rest of the line behind it
// (from its span); a rest without separator stays in the carry, which the end of the text makes
// the last fragment.
TEST_P(FirstFragmentTest, CutsTheFrontOfALine) {
    const FragmentRow& row = GetParam();
    // Starts empty, so the first fragment holds text of this line only.
    std::string carry;
    std::vector<std::string> fragments;
    std::vector<LineSpan> spans;
    CutLineFragments(row.rest, carry, fragments, &spans);
    // The span's end is the offset just behind the fragment in the unchanged line: 14 for "Er
    // kaufte 3,5 kg.", which leaves "kg.". Without a separator there is no span, and nothing is
    // expected to remain.
    const std::string restAfter = spans.empty() ? "" : row.rest.substr(spans.front().end);
    // Needed for rows such as "nein$", where the text is still in the carry and the list is empty
    // until now.
    FinishFragments(carry, fragments);
    // An empty list and an empty first fragment look the same here: the empty line gives the
    // former, "#drei." the latter.
    EXPECT_EQ(fragments.empty() ? "" : fragments.front(), TrimRightSpaces(row.fragment));
    EXPECT_EQ(restAfter, row.restAfter);
}

// The row names become test names, so they must be unique and made of ASCII letters and digits.
INSTANTIATE_TEST_SUITE_P(Rests, FirstFragmentTest, ::testing::ValuesIn(kFragmentRows),
                         [](const auto& info) { return std::string(info.param.name); });

// One whole text with both results of cutting it. Display lines lose the markers, while fragments
// may keep some, so the two lists have to be written out separately.
struct CutRow {
    std::string name;
    std::vector<std::string> lines;
    std::vector<std::string> display;
    std::vector<std::string> fragments;
};

void PrintTo(const CutRow& row, std::ostream* os) {
    *os << row.name;
}

// The ordinary rules. In RemainderCarriedToNextLine "Dort sah sie" waits in the carry and is
// joined by a blank to "einen Fuchs,". A line without separator is displayed but neither becomes a
// fragment nor takes the carry: "Der Hund" passes over "Titel" and meets "lief weg.". An empty
// line is not even displayed.
std::vector<CutRow> ExampleRows() {
    return {
        {"CutBehindEachPunctuation",
         {"Der Hund bellt, die Katze schläft."},
         {"Der Hund bellt, die Katze schläft."},
         {"Der Hund bellt,", "die Katze schläft."}},
        {"RemainderCarriedToNextLine",
         {"Am Morgen ging Greta in den Wald. Dort sah sie", "einen Fuchs, der schnell davonlief."},
         {"Am Morgen ging Greta in den Wald. Dort sah sie", "einen Fuchs, der schnell davonlief."},
         {"Am Morgen ging Greta in den Wald.", "Dort sah sie einen Fuchs,",
          "der schnell davonlief."}},
        {"CarryPassesEmptyLine",
         {"Er kam. Dann", "", "ging er."},
         {"Er kam. Dann", "ging er."},
         {"Er kam.", "Dann ging er."}},
        {"LineWithoutSeparatorGivesNoFragment",
         {"Der Fuchs im Wald", "Am Morgen ging Greta in den Wald."},
         {"Der Fuchs im Wald", "Am Morgen ging Greta in den Wald."},
         {"Am Morgen ging Greta in den Wald."}},
        {"LineWithoutSeparatorNotJoinedToCarry",
         {"Er kam. Der Hund", "Titel", "lief weg."},
         {"Er kam. Der Hund", "Titel", "lief weg."},
         {"Er kam.", "Der Hund lief weg."}},
        {"CutMarkerMakesTitleAFragment",
         {"Der Fuchs im Wald#", "Am Morgen ging Greta in den Wald."},
         {"Der Fuchs im Wald", "Am Morgen ging Greta in den Wald."},
         {"Der Fuchs im Wald", "Am Morgen ging Greta in den Wald."}},
        {"CutMarkerInsideSentence",
         {"Wir gehen heute# in den Zoo."},
         {"Wir gehen heute in den Zoo."},
         {"Wir gehen heute", "in den Zoo."}},
        {"CutMarkerAtLineStartEndsCarry",
         {"Es war einmal ein König. Er hatte", "#drei Töchter."},
         {"Es war einmal ein König. Er hatte", "drei Töchter."},
         {"Es war einmal ein König.", "Er hatte", "drei Töchter."}},
        {"JoinBehindPunctuationAndBlank",
         {"Ja, $sagte der Vater, das stimmt."},
         {"Ja, sagte der Vater, das stimmt."},
         {"Ja, sagte der Vater,", "das stimmt."}},
        {"JoinDirectlyBehindPunctuation",
         {"Er rief laut:$ Hilfe! Dann lief er."},
         {"Er rief laut: Hilfe! Dann lief er."},
         {"Er rief laut: Hilfe!", "Dann lief er."}},
        {"TwoJoinsInARow",
         {"Erst kam Max,$ dann Moritz,$ dann der Hund. Aus."},
         {"Erst kam Max, dann Moritz, dann der Hund. Aus."},
         {"Erst kam Max, dann Moritz, dann der Hund.", "Aus."}},
        {"SeparatorInsideWord",
         {"Er kaufte 3,5 kg Äpfel."},
         {"Er kaufte 3,5 kg Äpfel."},
         {"Er kaufte 3,5", "kg Äpfel."}},
        {"ClosingQuoteAndPunctuationRun",
         {"Er sagte: „Komm her!“ Was ist das?! Ein Igel."},
         {"Er sagte: „Komm her!“ Was ist das?! Ein Igel."},
         {"Er sagte:", "„Komm her!“", "Was ist das?!", "Ein Igel."}},
        {"RemainderAtEndOfText",
         {"Und sie lebten glücklich. Ende"},
         {"Und sie lebten glücklich. Ende"},
         {"Und sie lebten glücklich.", "Ende"}},
    };
}

// Results that may surprise but are fixed here. A "#" in the run behind punctuation stays in the
// fragment, so "Ende.#" keeps it, while "heute#" loses it. Joining a carry adds one blank to those
// already there: "Dann" and "   ging er." give four blanks between the words. An empty fragment
// from a lone "#" stays in front of other text but is dropped at the end.
std::vector<CutRow> EdgeRows() {
    return {
        {"CutMarkerBehindPunctuationAndBlankStays",
         {"Halt! #Weiter."},
         {"Halt! Weiter."},
         {"Halt! #", "Weiter."}},
        {"CutMarkerDirectlyBehindPunctuationStays",
         {"Das ist fein.#Sagt Oma."},
         {"Das ist fein.Sagt Oma."},
         {"Das ist fein.#Sagt", "Oma."}},
        {"CutMarkerBehindPunctuationAtEnd", {"Ende.#"}, {"Ende."}, {"Ende.#"}},
        {"MarkerWithoutBlanksJoinsWordsInDisplay",
         {"Wir gehen heute#in den Zoo."},
         {"Wir gehen heutein den Zoo."},
         {"Wir gehen heute", "in den Zoo."}},
        {"CutMarkerAloneGivesEmptyFragment", {"#", "Er kam."}, {"Er kam."}, {"", "Er kam."}},
        {"EmptyFragmentAtEndRemoved", {"Er kam.", "#"}, {"Er kam."}, {"Er kam."}},
        {"JoinInsideWord", {"A$B, C. D."}, {"AB, C. D."}, {"AB, C.", "D."}},
        {"JoinWithNothingBehindJoinsNothing", {"Ja, nein$"}, {"Ja, nein"}, {"Ja,", "nein"}},
        {"LineOfOnlyJoinMarker", {"$"}, {}, {}},
        {"AllBlanksBehindCutDropped",
         {"Er kam.   Dann ging er."},
         {"Er kam.   Dann ging er."},
         {"Er kam.", "Dann ging er."}},
        {"LeadingBlanksOfLineStay", {"   Er kam."}, {"   Er kam."}, {"   Er kam."}},
        {"CarryKeepsTrailingBlanks",
         {"Er kam. Der Hund   ", "lief weg."},
         {"Er kam. Der Hund   ", "lief weg."},
         {"Er kam.", "Der Hund    lief weg."}},
        {"CarryBeforeIndentedLine",
         {"Er kam. Dann", "   ging er."},
         {"Er kam. Dann", "   ging er."},
         {"Er kam.", "Dann    ging er."}},
        {"NoSeparatorAnywhere",
         {"Der Fuchs im Wald", "Die Gans im Stall"},
         {"Der Fuchs im Wald", "Die Gans im Stall"},
         {}},
        {"SecondJoinMarkerInFragmentStays",
         {"Ja$$ nein. Gut."},
         {"Ja nein. Gut."},
         {"Ja$ nein.", "Gut."}},
    };
}

// Long lines, runs of markers and bytes that only look special. In "Er kam.  #Dann." the second
// blank separates "#" from the run, so it starts a fragment of its own and gives an empty one;
// with a single blank, as in "Halt! #Weiter.", it stays with the first. Tabs do not end a word:
// "kam.\tDann" is cut behind "Dann".
std::vector<CutRow> CornerRows() {
    // With "#" behind it the line has 254 characters, and the marker is the last of them.
    const std::string a253(253, 'a');
    // With "#.!?" behind it the line again has 254 characters, this time ending in a run that is
    // dropped whole.
    const std::string a250(250, 'a');
    return {
        {"CutMarkerRunReachesLineEnd",
         {"Titel#!?", "Er kam."},
         {"Titel!?", "Er kam."},
         {"Titel", "Er kam."}},
        {"CutMarkerAsLastOf254", {a253 + "#", "b."}, {a253, "b."}, {a253, "b."}},
        {"CutMarkerRunToEndOf254", {a250 + "#.!?", "b."}, {a250 + ".!?", "b."}, {a250, "b."}},
        {"LongLineCutLikeShortOne",
         {Words(60) + "Ende, und weiter# noch " + Words(20) + "mehr. Rest"},
         {Words(60) + "Ende, und weiter noch " + Words(20) + "mehr. Rest"},
         {Words(60) + "Ende,", "und weiter", "noch " + Words(20) + "mehr.", "Rest"}},
        {"JoinChainAcrossLongLine",
         {Words(60) + "a,$ " + Words(60) + "b,$ c. d."},
         {Words(60) + "a, " + Words(60) + "b, c. d."},
         {Words(60) + "a, " + Words(60) + "b, c.", "d."}},
        {"ThreeJoinsInARow", {"a,$ b,$ c,$ d. e."}, {"a, b, c, d. e."}, {"a, b, c, d.", "e."}},
        {"JoinRemovesOnlyFirstMarkerOfWord", {"x$y$, z. w."}, {"xy, z. w."}, {"xy$, z.", "w."}},
        {"JoinIntoCutMarkerFragment", {"Ja,$ nein# gut."}, {"Ja, nein gut."}, {"Ja, nein", "gut."}},
        {"CarryTakenOnlyByFirstFragmentOfLine",
         {"Er kam. Dann", "ging er. Und lief."},
         {"Er kam. Dann", "ging er. Und lief."},
         {"Er kam.", "Dann ging er.", "Und lief."}},
        {"CarryAtEndOfTextLosesTrailingBlanks",
         {"Er kam. Ende   "},
         {"Er kam. Ende   "},
         {"Er kam.", "Ende"}},
        {"EmptyFragmentsKeptBeforeLast",
         {"#", "#", "Er kam.  #Dann.", "#", "#"},
         {"Er kam.  Dann."},
         {"", "", "Er kam.", "", "Dann."}},
        {"OnlyMarkersShowNothing", {"#$#", "Er kam."}, {"Er kam."}, {"", "Er kam."}},
        {"LineOfBlanksShownButNoFragment", {"   ", "Er kam."}, {"   ", "Er kam."}, {"Er kam."}},
        {"TabIsOrdinary",
         {"Er\tkam.\tDann ging er."},
         {"Er\tkam.\tDann ging er."},
         {"Er\tkam.\tDann", "ging er."}},
        {"NoBreakSpaceIsOrdinary",
         {"Er kam.\u00A0 Dann.\u00A0"},
         {"Er kam.\u00A0 Dann.\u00A0"},
         {"Er kam.\u00A0", "Dann.\u00A0"}},
        {"HighBytesAreNoSeparators",
         {"Er sagte »Oh« – ¿qué? ¡Olé! Gut."},
         {"Er sagte »Oh« – ¿qué? ¡Olé! Gut."},
         {"Er sagte »Oh« – ¿qué?", "¡Olé!", "Gut."}},
    };
}

// Joins the three tables for one test suite, so a row name must be unique across all of them.
std::vector<CutRow> AllRows() {
    std::vector<CutRow> rows = ExampleRows();
    for (auto part : {EdgeRows(), CornerRows()})
        rows.insert(rows.end(), part.begin(), part.end());
    return rows;
}

class CutTextTest : public ::testing::TestWithParam<CutRow> {};

// Checks both results of the same call, so a marker removed from the display but left in a
// fragment shows up in the right list.
TEST_P(CutTextTest, GivesDisplayLinesAndFragments) {
    const CutRow& row = GetParam();
    const CutText text = CutTextLines(ToWindows1252(row.lines));
    EXPECT_EQ(text.displayLines, ToWindows1252(row.display));
    EXPECT_EQ(text.fragments, ToWindows1252(row.fragments));
}

INSTANTIATE_TEST_SUITE_P(Texts, CutTextTest, ::testing::ValuesIn(AllRows()),
                         [](const auto& info) { return info.param.name; });

// Goes line by line, with the state between the calls visible. The carry keeps its trailing blanks
// while it waits and loses them only when FinishFragments makes it a fragment.
TEST(CutLine, LeavesCarryForNextLine) {
    std::string carry;
    std::vector<std::string> display, fragments;
    CutLine("Er kam. Der Hund   ", carry, display, fragments);
    EXPECT_EQ(carry, "Der Hund   ");
    // A line without separator must leave the carry untouched.
    CutLine("Titel", carry, display, fragments);
    EXPECT_EQ(carry, "Der Hund   ");
    FinishFragments(carry, fragments);
    // An emptied carry keeps the remainder from turning up in a second text.
    EXPECT_EQ(carry, "");
    EXPECT_EQ(fragments, (std::vector<std::string>{"Er kam.", "Der Hund"}));
}

// The \r\n pairs, the empty line and the 0x1A at the end leave no trace in the results, and the
// carry "Dann" still reaches "ging er." across the empty line.
TEST(CutTextFile, ReadsLinesOfTheFile) {
    const CutText text = CutTextFile("Er kam. Dann\r\n\r\nging er.\r\n\x1A");
    EXPECT_EQ(text.displayLines, (std::vector<std::string>{"Er kam. Dann", "ging er."}));
    EXPECT_EQ(text.fragments, (std::vector<std::string>{"Er kam.", "Dann ging er."}));
    EXPECT_TRUE(CutTextFile("").fragments.empty());
}

// Cuts one text from three byte forms. Only the Windows-1252 form is compared with written-out
// fragments; the two UTF-8 forms must then equal its result.
TEST(CutTextFile, SameTextInEachEncodingCutsAlike) {
    const std::string utf8 = "Die Mädchen spielten draußen.$ Es war heiß! Später#\r\n"
                             "kam „Jürgen“ mit Öl für 5 €; alle lachten.\r\n";
    const std::string cp1252 = base::Utf8ToWindows1252(utf8);
    // If the conversion changed nothing, the comparisons below would run on identical bytes and
    // prove nothing.
    ASSERT_NE(cp1252, utf8);

    const CutText fromCp1252 = CutTextFile(cp1252);
    const std::vector<std::string> fragments = {
        base::Utf8ToWindows1252("Die Mädchen spielten draußen. Es war heiß!"),
        base::Utf8ToWindows1252("Später"),
        base::Utf8ToWindows1252("kam „Jürgen“ mit Öl für 5 €;"),
        base::Utf8ToWindows1252("alle lachten."),
    };
    EXPECT_EQ(fromCp1252.fragments, fragments);
    const std::pair<const char*, std::string> files[] = {{"UTF-8", utf8},
                                                         {"UTF-8 with BOM", "\xEF\xBB\xBF" + utf8}};
    for (const auto& [name, file] : files) {
        // Names the encoding in a failure message, since the loop uses the same expectations for
        // both files.
        SCOPED_TRACE(name);
        const CutText text = CutTextFile(file);
        EXPECT_EQ(text.displayLines, fromCp1252.displayLines);
        EXPECT_EQ(text.fragments, fromCp1252.fragments);
    }
}

} // namespace

} // namespace merk::text
