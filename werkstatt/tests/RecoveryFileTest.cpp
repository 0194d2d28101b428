// The recovery copy of an unsaved text: its folder, its name, its bytes read back as written,
// and which copies a new workshop finds as left over.
#include "werkstatt/RecoveryFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace merk::werkstatt {

namespace fs = std::filesystem;

namespace {

// A workshop that is no longer running: a process of an earlier start of the computer.
ProcessStamp EndedWorkshop(long pid = 4711) {
    // The boot id and the start ticks are the same for every stamp made here, so two ended
    // workshops differ by pid alone. Tests that need several writers pass different numbers.
    return {"00000000-0000-0000-0000-000000000000", pid, 12345};
}

// An absolute state home wins. Unset, empty and relative values all lead to ".local/state" under
// the home, as the XDG rules for base folders ask. With neither a state home nor a home the result
// is an empty string, not a path starting at the root.
TEST(RecoveryFileTest, FolderFollowsTheStateHomeAndFallsBackToTheHome) {
    struct Row {
        const char* stateHome;
        std::string home, expected;
    };
    const Row rows[] = {
        {"/tmp/state", "/home/anna", "/tmp/state/merkflunder"},
        {nullptr, "/home/anna", "/home/anna/.local/state/merkflunder"},
        {"", "/home/anna", "/home/anna/.local/state/merkflunder"},
        {"relative/state", "/home/anna", "/home/anna/.local/state/merkflunder"},
        {nullptr, "", ""},
    };
    // The state home may be a null pointer, which must not be streamed as a C string, so the
    // message prints "(unset)" for it.
    for (const Row& row : rows)
        EXPECT_EQ(RecoveryFolder(row.stateHome, row.home), row.expected)
            << (row.stateHome ? row.stateHome : "(unset)");
}

// The name is the file name of the path, a dot, a part that depends on the whole path and the
// writer, and a fixed ending. The checks change one input at a time to show that each one counts.
TEST(RecoveryFileTest, NamesComeFromThePathAndTheWritingWorkshop) {
    const std::string path = "/home/anna/Dokumente/Merkflunder/Merkflunder.txt";
    const std::string name = RecoveryFileName(path, EndedWorkshop());
    EXPECT_TRUE(name.starts_with("Merkflunder.txt.")) << name;
    EXPECT_TRUE(name.ends_with(".wiederherstellung")) << name;
    // A slash would turn the name into a path with subfolders once it is appended to the recovery
    // folder.
    EXPECT_EQ(name.find('/'), std::string::npos);
    // Equal input gives an equal name, so no time, counter or random part may go into it.
    EXPECT_EQ(RecoveryFileName(path, EndedWorkshop()), name);
    // Same file name, other folder: the two texts must not share one copy.
    EXPECT_NE(RecoveryFileName("/home/anna/Merkflunder.txt", EndedWorkshop()), name);
    EXPECT_NE(RecoveryFileName(path, EndedWorkshop(4712)), name);
    EXPECT_TRUE(RecoveryFileName("", EndedWorkshop()).starts_with("Unbenannt."));
    // A name of 200 two-byte letters: the copy's name stays far below the limit of 255 bytes
    // and ends with a whole character.
    std::string longName;
    // 200 letters of two bytes are 400 bytes, more than a file name may have.
    for (int i = 0; i < 200; ++i)
        longName += "ä";
    // The copy keeps the first 80 bytes, which are 40 whole letters, and the dot follows at once.
    // The remaining parts must then fit below 160 bytes in total.
    const std::string shortened = RecoveryFileName("/tmp/" + longName + ".txt", EndedWorkshop());
    EXPECT_LT(shortened.size(), 160u);
    EXPECT_TRUE(shortened.starts_with(longName.substr(0, 80) + ".")) << shortened;
}

// Formatting and parsing must be exact inverses for all four fields. The hard rows are texts with
// blank lines, since a blank line also ends the header, and paths with line ends or backslashes,
// which would break a header line if written raw.
TEST(RecoveryFileTest, RecordsReadBackAsWritten) {
    struct Row {
        const char* name;
        std::string path, text;
    };
    const Row rows[] = {
        {"plain", "/home/anna/Merkflunder.txt", "Er kam.\nSie ging."},
        {"untitled", "", "Neuer Text"},
        {"empty text", "/tmp/a.txt", ""},
        {"blank lines in the text", "/tmp/a.txt", "\n\nEins.\n\n\nZwei.\n"},
        {"umlauts and no-break spaces", "/tmp/Übung.txt",
         "Grüße\xC2\xA0"
         "aus Köln"},
        {"line ends and backslashes in the path", "/tmp/a\nb\\n\r.txt", "x"},
        {"no UTF-8 in the path", "/tmp/\xE4rger.txt", "x"},
    };
    for (const Row& row : rows) {
        const RecoveryRecord record{row.path, 1766031153, EndedWorkshop(), row.text};
        const auto read = ParseRecoveryRecord(FormatRecoveryRecord(record));
        // Stops the test here, because the lines below dereference the result.
        ASSERT_TRUE(read) << row.name;
        EXPECT_EQ(read->path, row.path) << row.name;
        EXPECT_EQ(read->made, record.made) << row.name;
        EXPECT_EQ(read->writer, record.writer) << row.name;
        EXPECT_EQ(read->text, row.text) << row.name;
    }
    const std::string bytes =
        FormatRecoveryRecord({"/tmp/a.txt", 1766031153, EndedWorkshop(), "Er kam."});
    // 1766031153 is 20440 whole days and 15153 seconds, and 15153 seconds are 04:12:33 in UTC. The
    // line ends in the search string make sure that the entry fills a line of its own.
    EXPECT_NE(bytes.find("\nZeit=2025-12-18T04:12:33Z\n"), std::string::npos) << bytes;
}

// The parser takes a record whole or not at all: another version number, a missing entry, an
// unknown escape, an unreadable time or an incomplete writer each give no result instead of a
// half-filled record.
TEST(RecoveryFileTest, OtherBytesAreNoRecord) {
    const std::string good =
        FormatRecoveryRecord({"/tmp/a.txt", 1766031153, EndedWorkshop(), "Er kam."});
    // Cuts right before the blank line, so the header entries are complete and just the separator
    // and the text are missing.
    const std::string header = good.substr(0, good.find("\n\n"));
    const std::string rows[] = {
        "",
        "Er kam.",
        "Merkflunder-Wiederherstellung 2\nDatei=/a\nZeit=2025-12-18T04:12:33Z\nProzess=b 1 2\n\nx",
        header,                                           // cut before the text
        "Merkflunder-Wiederherstellung 1\nDatei=/a\n\nx", // no time, no writer
        "Merkflunder-Wiederherstellung 1\nDatei=/a\\x\nZeit=2025-12-18T04:12:33Z\nProzess=b 1 "
        "2\n\nx", // an unknown escape
        "Merkflunder-Wiederherstellung 1\nDatei=/a\nZeit=gestern\nProzess=b 1 2\n\nx",
        "Merkflunder-Wiederherstellung 1\nDatei=/a\nZeit=2025-12-18T04:12:33Z\nProzess=b\n\nx",
    };
    for (const std::string& bytes : rows)
        EXPECT_FALSE(ParseRecoveryRecord(bytes)) << bytes;
}

TEST(RecoveryFileTest, OnlyThisProcessIsRunning) {
    const ProcessStamp self = ThisProcess();
    EXPECT_FALSE(self.bootId.empty());
    EXPECT_GT(self.startTicks, 0u);
    EXPECT_TRUE(IsRunning(self));
    // Each of the three differs from the running process in a single field, so a comparison that
    // skips that field would fail here.
    ProcessStamp restarted = self, otherBoot = self, gone = self;
    restarted.startTicks += 1; // the same number, given to a later process
    // Process numbers and start ticks can recur after the computer restarts; the boot id tells the
    // two starts apart.
    otherBoot.bootId = EndedWorkshop().bootId;
    gone.pid = 0x3FFFFFFF; // above every process number Linux hands out
    for (const ProcessStamp& other : {restarted, otherBoot, gone})
        EXPECT_FALSE(IsRunning(other)) << other.pid;
}

TEST(RecoveryFileTest, LeftOverCopiesAreThoseOfEndedWorkshopsForThePathNewestFirst) {
    const fs::path folder =
        fs::temp_directory_path() / ("recovery-test-" + std::to_string(::getpid()));
    // Clears what an aborted run with the same process number may have left, which would change
    // the counts below.
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string path = "/home/anna/Merkflunder.txt";
    // Stores a copy under the name and in the format the workshop uses and returns its full path,
    // to compare with the path the search reports. The stream is a temporary, so the file is
    // written and closed before the lambda returns.
    const auto put = [&](const std::string& forPath, const ProcessStamp& writer, std::time_t made,
                         const std::string& text) {
        const std::string name = RecoveryFileName(forPath, writer);
        std::ofstream(folder / name, std::ios::binary)
            << FormatRecoveryRecord({forPath, made, writer, text});
        return (folder / name).string();
    };
    const std::string older = put(path, EndedWorkshop(1), 1000, "älter");
    const std::string newer = put(path, EndedWorkshop(2), 2000, "neuer");
    // The newest copy for this path, but its writer still runs, so it must not be offered.
    put(path, ThisProcess(), 3000, "in Arbeit");
    put("/home/anna/Anderes.txt", EndedWorkshop(3), 4000, "anderer Text");
    const std::string untitled = put("", EndedWorkshop(4), 5000, "unbenannt");
    // A copy's name with bytes that are no copy.
    std::ofstream(folder / RecoveryFileName(path, EndedWorkshop(5))) << "kaputt";

    // Of the six files, those by writers 1 and 2 qualify. They were written oldest first and must
    // come back newest first, made at 2000 before 1000.
    const std::vector<FoundCopy> found = LeftOverCopies(folder.string(), path);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].file, newer);
    EXPECT_EQ(found[0].record.text, "neuer");
    EXPECT_EQ(found[1].file, older);
    // An empty path stands for texts without a file; it matches their copies and does not act as a
    // wildcard.
    const std::vector<FoundCopy> untitledFound = LeftOverCopies(folder.string(), "");
    ASSERT_EQ(untitledFound.size(), 1u);
    EXPECT_EQ(untitledFound[0].file, untitled);
    // A recovery folder that does not exist yields an empty list, not an exception.
    EXPECT_TRUE(LeftOverCopies((folder / "missing").string(), path).empty());
    fs::remove_all(folder);
}

// tm_year counts from 1900 and tm_mon from 0, so 11 is December. Day, hour and minute have one
// digit here to show that each is padded to two.
TEST(RecoveryFileTest, GermanDateAndTime) {
    std::tm time{};
    time.tm_year = 2026 - 1900;
    time.tm_mon = 11;
    time.tm_mday = 8;
    time.tm_hour = 5;
    time.tm_min = 7;
    EXPECT_EQ(GermanDateTime(time), "08.12.2026 um 05:07 Uhr");
}

} // namespace

} // namespace merk::werkstatt
