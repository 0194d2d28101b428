/*
 * Checks that a text file survives reading, editing and writing with as few changed bytes as
 * possible. ReadTextFile turns bytes into lines plus an encoding and a usual line end; the tests
 * take the shown text of those lines, edit it or leave it alone, and hand it to WriteTextFile
 * together with the file as it was read. That original supplies the bytes of lines that did not
 * change, so it must stay untouched while the copy is edited. Further tests cover new files, the
 * choice of line end, the matching of old and new lines, and the encoding chosen for a save.
 */
#include "text/TextFile.h"

#include <gtest/gtest.h>

#include <functional>

namespace merk::text {

namespace {

// A UTF-16 file with its byte-order mark; extra bytes (a lone last byte) go behind the text.
std::string Utf16(bool bigEndian, std::u16string_view text, std::string_view extra = {}) {
    // The mark is U+FEFF in the byte order of the file, so its two bytes also tell a reader which
    // order follows.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
        const char high = char(unit >> 8), low = char(unit & 0xFF);
        // The braces make a string of exactly two bytes, so zero bytes survive: "A" becomes 41 00
        // in little endian and 00 41 in big endian.
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    // One extra byte makes the length odd, which leaves half a code unit at the end of the file.
    return bytes += extra;
}

std::string Le(std::u16string_view text, std::string_view extra = {}) {
    return Utf16(false, text, extra);
}

std::string Be(std::u16string_view text) {
    return Utf16(true, text);
}

// Copies the text of each line in the form WriteTextFile takes, so a test can edit the copy
// without touching the file. Line ends are not part of it.
std::vector<std::string> Shown(const TextFile& file) {
    std::vector<std::string> lines;
    for (const SourceLine& line : file.lines)
        lines.push_back(line.shown);
    return lines;
}

struct FileRow {
    const char* name;
    std::string bytes;
    base::TextEncoding encoding;
    // A line end at the end of the file adds a last empty line; without one, the list ends with
    // the last text.
    std::vector<std::string> shown;
};

// googletest finds this overload through the namespace and prints the row's name instead of
// dumping the struct.
void PrintTo(const FileRow& row, std::ostream* os) {
    *os << row.name;
}

class ReadAndWriteBack : public testing::TestWithParam<FileRow> {};

// Each file is read with the exercise's encoding rule and written back unchanged byte for byte.
TEST_P(ReadAndWriteBack, ShowsTheLinesAndWritesTheSameBytes) {
    const FileRow& row = GetParam();
    const TextFile file = ReadTextFile(row.bytes);
    EXPECT_EQ(file.encoding, row.encoding);
    EXPECT_EQ(Shown(file), row.shown);
    // The shown text alone could not give these bytes back: "A\rB." is shown as "AB.", and a
    // broken UTF-16 unit as U+FFFD. The row passes only if unchanged lines are written from the
    // bytes kept in the file.
    EXPECT_EQ(WriteTextFile(file, Shown(file), file.encoding), row.bytes);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores. Bytes that are not valid UTF-8, such as FC DF, make a file without a mark
// Windows-1252; plain ASCII and an empty file count as UTF-8. An empty file still has one empty
// line. In the lone CR row only the last CR before the LF belongs to the line end.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadAndWriteBack,
    testing::Values(
        FileRow{"cp1252_crlf",
                "Gr\xFC\xDF Gott.\r\n\x84Ja\x93, sagte er.\r\n",
                base::TextEncoding::Windows1252,
                {"Grüß Gott.", "„Ja“, sagte er.", ""}},
        FileRow{"cp1252_lf_no_last_end",
                "\xC4pfel.\nBirnen.",
                base::TextEncoding::Windows1252,
                {"Äpfel.", "Birnen."}},
        FileRow{"cp1252_undefined_bytes",
                "A\x81\x8D\x8F\x90\x9D.\r\n",
                base::TextEncoding::Windows1252,
                {"A\u0081\u008D\u008F\u0090\u009D.", ""}},
        FileRow{"utf8_lf",
                "Grüß Gott.\nEnde.\n",
                base::TextEncoding::Utf8,
                {"Grüß Gott.", "Ende.", ""}},
        FileRow{"utf8_crlf",
                "Grüß Gott.\r\nEnde.\r\n",
                base::TextEncoding::Utf8,
                {"Grüß Gott.", "Ende.", ""}},
        FileRow{"utf8_bom", "\xEF\xBB\xBFÄ.\r\n", base::TextEncoding::Utf8WithBom, {"Ä.", ""}},
        FileRow{"ascii_is_utf8", "Er kam.\r\n", base::TextEncoding::Utf8, {"Er kam.", ""}},
        FileRow{"mixed_line_ends",
                "Eins.\r\nZwei.\nDrei.\r\n",
                base::TextEncoding::Utf8,
                {"Eins.", "Zwei.", "Drei.", ""}},
        FileRow{"lone_cr_dropped_in_editor",
                "Drei.\rVier.\r\r\n",
                base::TextEncoding::Utf8,
                {"Drei.Vier.", ""}},
        FileRow{"ctrl_z_kept", "Eins.\r\n\x1A", base::TextEncoding::Utf8, {"Eins.", "\x1A"}},
        FileRow{"empty", "", base::TextEncoding::Utf8, {""}},
        FileRow{"utf16le_crlf",
                Le(u"Grüß → Gott.\r\nEnde.\r\n"),
                base::TextEncoding::Utf16LE,
                {"Grüß → Gott.", "Ende.", ""}},
        FileRow{"utf16le_lf",
                Le(u"Ein Fisch 🐟.\nEnde."),
                base::TextEncoding::Utf16LE,
                {"Ein Fisch 🐟.", "Ende."}},
        FileRow{"utf16be_crlf",
                Be(u"Äpfel\u202Fund Birnen.\r\nEnde.\r\n"),
                base::TextEncoding::Utf16BE,
                {"Äpfel\u202Fund Birnen.", "Ende.", ""}},
        FileRow{"utf16be_lf",
                Be(u"Grüß Gott.\nEnde.\n"),
                base::TextEncoding::Utf16BE,
                {"Grüß Gott.", "Ende.", ""}},
        // The bytes 0A 00 of "\u0A41\u4E00" straddle two code units: no line end.
        FileRow{"utf16le_lf_bytes_across_two_units",
                Le(u"\u0A41\u4E00.\nB."),
                base::TextEncoding::Utf16LE,
                {"\u0A41\u4E00.", "B."}},
        FileRow{"utf16le_lone_cr_unpaired_surrogate_and_last_byte",
                Le(u"A\rB.\n\xD800"
                   u"C.",
                   "\x41"),
                base::TextEncoding::Utf16LE,
                {"AB.", "\uFFFDC.\uFFFD"}}),
    [](const testing::TestParamInfo<FileRow>& info) { return std::string(info.param.name); });

struct EditRow {
    const char* name;
    std::string bytes;
    // Changes the shown lines in place and may also insert or remove some.
    std::function<void(std::vector<std::string>&)> edit;
    base::TextEncoding encoding; // written in
    std::string expected;
};

void PrintTo(const EditRow& row, std::ostream* os) {
    *os << row.name;
}

class WriteEdited : public testing::TestWithParam<EditRow> {};

// Unchanged lines keep their bytes and line ends; changed and new lines get the file's usual
// line end and its encoding.
TEST_P(WriteEdited, KeepsUnchangedLinesByteForByte) {
    const EditRow& row = GetParam();
    const TextFile file = ReadTextFile(row.bytes);
    // The edit works on this copy; the file keeps the lines as read, for WriteTextFile to compare
    // with.
    std::vector<std::string> lines = Shown(file);
    row.edit(lines);
    EXPECT_EQ(WriteTextFile(file, lines, row.encoding), row.expected);
}

// In the first row three of four lines end in CRLF, so the changed second line gets CRLF although
// it had LF. A last line without an end gains one when a line is appended, and the new last line
// has none. A change of encoding converts unchanged lines too, so their old bytes cannot be
// reused. A single empty line writes an empty file.
INSTANTIATE_TEST_SUITE_P(
    Edits, WriteEdited,
    testing::Values(
        EditRow{"change_a_line_of_mixed_ends", "Eins.\r\nZwei.\nDrei.\r\nVier.\r\n",
                [](auto& l) { l[1] = "Zwo."; }, base::TextEncoding::Utf8,
                "Eins.\r\nZwo.\r\nDrei.\r\nVier.\r\n"},
        EditRow{"insert_a_line", "Eins.\nZwei.\r\nDrei.\n",
                [](auto& l) { l.insert(l.begin() + 1, "Neu."); }, base::TextEncoding::Utf8,
                "Eins.\nNeu.\nZwei.\r\nDrei.\n"},
        EditRow{"delete_a_line", "Eins.\nZwei.\r\nDrei.\n", [](auto& l) { l.erase(l.begin()); },
                base::TextEncoding::Utf8, "Zwei.\r\nDrei.\n"},
        EditRow{"two_changes_far_apart", "A.\r\nB.\nC.\nD.\r\nE.\n",
                [](auto& l) {
                    // LF ends three of the five lines, so this changed line loses its CRLF.
                    l[0] = "a.";
                    // The unchanged lines between the two edits must still be recognized and keep
                    // their ends.
                    l[3] = "d.";
                },
                base::TextEncoding::Utf8, "a.\nB.\nC.\nd.\nE.\n"},
        EditRow{"append_behind_a_last_line_without_end", "Eins.\r\nZwei.",
                [](auto& l) { l.push_back("Drei."); }, base::TextEncoding::Utf8,
                "Eins.\r\nZwei.\r\nDrei."},
        EditRow{"lone_cr_kept_in_an_unchanged_line", "Drei.\rVier.\nF\xFCnf.\n",
                [](auto& l) { l[1] = "Sechs."; }, base::TextEncoding::Windows1252,
                "Drei.\rVier.\nSechs.\n"},
        EditRow{"cp1252_stays_cp1252", "\xC4pfel.\r\n", [](auto& l) { l[0] += " Öl."; },
                base::TextEncoding::Windows1252, "\xC4pfel. \xD6l.\r\n"},
        EditRow{"cp1252_to_utf8_converts_every_line", "\xC4pfel.\r\nBirnen \xE0 la carte.\r\n",
                [](auto& l) { l[1] = "Birnen → Saft."; }, base::TextEncoding::Utf8,
                "Äpfel.\r\nBirnen → Saft.\r\n"},
        EditRow{"bom_kept",
                "\xEF\xBB\xBF"
                "A.\nB.",
                [](auto& l) { l[1] = "C."; }, base::TextEncoding::Utf8WithBom,
                "\xEF\xBB\xBF"
                "A.\nC."},
        EditRow{"everything_deleted", "A.\r\nB.\r\n", [](auto& l) { l = {""}; },
                base::TextEncoding::Utf8, ""},
        EditRow{"utf16le_change_a_line_of_mixed_ends", Le(u"Eins.\r\nZwei.\nDrei.\r\nVier.\r\n"),
                [](auto& l) { l[1] = "Zwö → 🐟."; }, base::TextEncoding::Utf16LE,
                Le(u"Eins.\r\nZwö → 🐟.\r\nDrei.\r\nVier.\r\n")},
        EditRow{"utf16be_insert_a_line", Be(u"Eins.\nZwei.\r\nDrei.\n"),
                [](auto& l) { l.insert(l.begin() + 1, "Neu – ja."); }, base::TextEncoding::Utf16BE,
                Be(u"Eins.\nNeu – ja.\nZwei.\r\nDrei.\n")},
        EditRow{"utf16_unchanged_broken_line_kept",
                Le(u"\xDC00"
                   u"A.\r\nB.\r\n"),
                [](auto& l) { l[1] = "C."; }, base::TextEncoding::Utf16LE,
                Le(u"\xDC00"
                   u"A.\r\nC.\r\n")},
        EditRow{"utf8_to_utf16be", "Grüß.\nEnde.\n", [](auto&) {}, base::TextEncoding::Utf16BE,
                Be(u"Grüß.\nEnde.\n")}),
    [](const testing::TestParamInfo<EditRow>& info) { return std::string(info.param.name); });

TEST(NewTextFile, IsUtf8WithLfAndOneEmptyLine) {
    const TextFile file = NewTextFile();
    EXPECT_EQ(file.encoding, base::TextEncoding::Utf8);
    // Three lines give two line ends: the empty last line stands for the end of the file and
    // writes nothing.
    EXPECT_EQ(WriteTextFile(file, {"Eins.", "Zwei.", ""}, file.encoding), "Eins.\nZwei.\n");
}

TEST(ReadTextFile, TakesTheLineEndMostLinesHave) {
    EXPECT_EQ(ReadTextFile("A\r\nB\r\nC\n").lineEnd, "\r\n");
    EXPECT_EQ(ReadTextFile("A\r\nB\nC\n").lineEnd, "\n");
    // Without any line end to count, LF is the default.
    EXPECT_EQ(ReadTextFile("A").lineEnd, "\n");
}

// The result has one entry for each new line: the index of the original line it matches, or -1 for
// a changed or inserted one.
TEST(MatchOriginalLines, FindsUnchangedLinesAroundChanges) {
    const TextFile file = ReadTextFile("A\nB\nC\nD\nE");
    EXPECT_EQ(MatchOriginalLines(file.lines, {"A", "X", "C", "Y", "Z", "E"}),
              (std::vector<long>{0, -1, 2, -1, -1, 4}));
    EXPECT_EQ(MatchOriginalLines(file.lines, {"B", "D"}), (std::vector<long>{1, 3}));
    // Matches must keep the original order. Once "E" has taken index 4, "A" cannot go back to
    // index 0 and counts as new.
    EXPECT_EQ(MatchOriginalLines(file.lines, {"E", "A"}), (std::vector<long>{4, -1}));
}

} // namespace

TEST(ChooseSaveEncoding, KeepsTheFileEncodingUnlessWindows1252LacksACharacter) {
    struct Row {
        const char* name;
        base::TextEncoding file;
        std::vector<std::string> lines;
        base::TextEncoding saved;
        // The first character Windows-1252 lacks, named once however often it occurs; empty when
        // the encoding is kept.
        std::string example;
    };
    // A combining accent is not composed first: "u" with U+0308 forces UTF-8 although Windows-1252
    // has "ü", and the example includes the letter so that the accent has something to sit on.
    // Files in a Unicode encoding keep it, with or without a mark.
    const Row rows[] = {
        {"cp1252_fits",
         base::TextEncoding::Windows1252,
         {"Äpfel „ja“ – 5 €."},
         base::TextEncoding::Windows1252,
         ""},
        // Windows-1252 holds the soft hyphen, though the exercise drops it.
        {"cp1252_soft_hyphen",
         base::TextEncoding::Windows1252,
         {"Mut\u00ADter."},
         base::TextEncoding::Windows1252,
         ""},
        {"cp1252_gains_arrow",
         base::TextEncoding::Windows1252,
         {"Eins.", "A → B, C → D."},
         base::TextEncoding::Utf8,
         "→"},
        {"cp1252_gains_accent",
         base::TextEncoding::Windows1252,
         {"Mu\u0308ller."},
         base::TextEncoding::Utf8,
         "u\u0308"},
        {"utf8_stays", base::TextEncoding::Utf8, {"A → B."}, base::TextEncoding::Utf8, ""},
        {"bom_stays",
         base::TextEncoding::Utf8WithBom,
         {"A → B."},
         base::TextEncoding::Utf8WithBom,
         ""},
        {"utf16_stays", base::TextEncoding::Utf16BE, {"🐟."}, base::TextEncoding::Utf16BE, ""},
    };
    for (const Row& row : rows) {
        // Adds the row's name to a failure of either check below, which would otherwise not tell
        // the rows apart.
        SCOPED_TRACE(row.name);
        const SaveEncoding chosen = ChooseSaveEncoding(row.file, row.lines);
        EXPECT_EQ(chosen.encoding, row.saved);
        EXPECT_EQ(chosen.example, row.example);
    }
}

} // namespace merk::text
