// The end button's save when the file changed since start-up: another window's records stay,
// saves at the same time never undo each other, a held lock is told, and a save on a really
// full file system keeps the old file.
#include "score/RecordsFile.h"
#include "score/tests/RecordRows.h"
#include "score/tests/RecordTablePrinter.h"
#include "testsupport/PlainFiles.h"
#include "text/FileMessages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace merk::score {

namespace fs = std::filesystem;

namespace {

using records_test::DefaultScore;
using records_test::Entered;
using testsupport::Entries;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

class RecordsMergeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char name[] = "/tmp/merk-merge-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        folder_ = name;
    }
    void TearDown() override {
        std::error_code error;
        fs::remove_all(folder_, error);
    }
    std::string File() const { return (folder_ / "Merkflunder.rek").string(); }
    // Mounts a 64 KiB tmpfs at folder/disk holding the default records file, and gives the
    // file's path; false where mounting is not permitted (it needs root).
    bool MountSmallDiskWithRecords(fs::path& mount, std::string& file) const {
        mount = folder_ / "disk";
        fs::create_directory(mount);
        if (::mount("tmpfs", mount.c_str(), "tmpfs", 0, "size=64k") != 0) return false;
        file = (mount / "Merkflunder.rek").string();
        WriteBytes(file, FormatRecordsFile(DefaultRecords()));
        return true;
    }

    fs::path folder_;
};

// What the file holds when the end button is pressed, and what this run entered.
TEST_F(RecordsMergeTest, EntersThisRunsRecordsIntoTheTableOnDisk) {
    struct Row {
        const char* name;
        RecordTable onDisk;
        std::vector<RecordEntry> entered;
        RecordTable saved;
    };
    const RecordTable other = records_test::Descending(9000, 1000);
    const std::int32_t lowest = other.scores[kRecordCount - 1], aboveAll = DefaultScore(1) + 1000;
    const Row rows[] = {
        {"another window's records stay",
         other,
         {{lowest + 500, "Zora"}},
         Entered(kRecordCount, lowest + 500, "Zora", other)},
        {"beaten meanwhile: nothing to enter", other, {{lowest - 1, "Zora"}}, other},
        {"in order, by the insertion rule",
         DefaultRecords(),
         {{aboveAll, "Zora"}, {aboveAll, "Zora"}},
         Entered(2, aboveAll, "Zora", Entered(1, aboveAll, "Zora"))},
        {"a tie goes below",
         other,
         {{other.scores[1], "Zora"}},
         Entered(3, other.scores[1], "Zora", other)},
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(SaveRecords(File(), row.onDisk)) << row.name;
        RecordTable saved;
        EXPECT_TRUE(SaveRecordsMerged(File(), row.entered, &saved)) << row.name;
        EXPECT_EQ(saved, row.saved) << row.name;
        RecordTable read;
        ASSERT_TRUE(LoadRecords(File(), read));
        EXPECT_EQ(read, row.saved) << row.name;
        EXPECT_EQ(Entries(folder_), std::set<std::string>{"Merkflunder.rek"}) << row.name;
    }
}

// A run without a new record leaves the file byte for byte, even bytes the program would not
// write itself; a missing file is created as at start-up.
TEST_F(RecordsMergeTest, NoRecordLeavesTheFileAsItIs) {
    const std::string bytes = FormatRecordsFile(DefaultRecords()) + "a seventh line\r\n";
    WriteBytes(File(), bytes);
    EXPECT_TRUE(SaveRecordsMerged(File(), {}));
    EXPECT_EQ(ReadBytes(File()), bytes);
    fs::remove(File());
    EXPECT_TRUE(SaveRecordsMerged(File(), {}));
    EXPECT_EQ(ReadBytes(File()), FormatRecordsFile(DefaultRecords()));
}

// Start-up creates a missing file, and never replaces one, not even one it cannot read.
TEST_F(RecordsMergeTest, StartUpOnlyCreatesAMissingFile) {
    EXPECT_TRUE(CreateRecordsIfMissing(File()));
    EXPECT_EQ(ReadBytes(File()), FormatRecordsFile(DefaultRecords()));
    WriteBytes(File(), "not a records file");
    EXPECT_TRUE(CreateRecordsIfMissing(File()));
    EXPECT_EQ(ReadBytes(File()), "not a records file");
}

// Another program holds the lock: the save waits, then gives up and says so.
TEST_F(RecordsMergeTest, AHeldLockIsTold) {
    const std::string old = FormatRecordsFile(DefaultRecords());
    WriteBytes(File(), old);
    const int holder = ::open(File().c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(holder, F_OFD_SETLK, &lock), 0);
    const base::SaveResult result =
        SaveRecordsMerged(File(), {{9999, "Zora"}}, nullptr, std::chrono::milliseconds(50));
    EXPECT_EQ(result.problem, base::SaveProblem::Locked);
    EXPECT_EQ(text::SaveProblemText(result, "sub"),
              text::SaveProblemText({base::SaveProblem::Locked, 0}, "sub"));
    EXPECT_EQ(ReadBytes(File()), old);
    ::close(holder);
    EXPECT_TRUE(SaveRecordsMerged(File(), {{9999, "Zora"}}));
}

// Eight processes enter records into one file at once, through the real save, many times
// each: the file ends with the best scores of all, and nothing else is left in the folder.
TEST_F(RecordsMergeTest, EightProcessesAtOnceKeepTheBestScores) {
    constexpr int kProcesses = 8, kEach = 40;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            bool ok = true;
            for (int i = 0; i < kEach; ++i) {
                // Scores rise in every process, so nearly every save changes the table.
                const int points = 6000 + i * kProcesses + p;
                ok = SaveRecordsMerged(File(), {{points, "p" + std::to_string(p)}}).ok() && ok;
            }
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // The best scores are the last ones of the processes, the highest from the last process.
    static_assert(kRecordCount <= std::size_t(kProcesses));
    const int best = 6000 + (kEach - 1) * kProcesses + (kProcesses - 1);
    RecordTable expected;
    for (std::size_t rank = 0; rank < kRecordCount; ++rank) {
        expected.scores[rank] = best - int(rank);
        expected.names[rank] = "p" + std::to_string(kProcesses - 1 - int(rank));
    }
    RecordTable table;
    ASSERT_TRUE(LoadRecords(File(), table));
    EXPECT_EQ(table, expected);
    EXPECT_EQ(Entries(folder_), std::set<std::string>{"Merkflunder.rek"});
}

// A real full file system: a small tmpfs, filled up. Mounting needs root. A file with a second
// name, written in place, fails before it is touched too.
TEST_F(RecordsMergeTest, FullFileSystemKeepsTheOldFile) {
    for (const bool secondName : {false, true}) {
        SCOPED_TRACE(secondName ? "with a second name" : "one name");
        fs::path mount;
        std::string file;
        if (!MountSmallDiskWithRecords(mount, file))
            GTEST_SKIP() << "a tmpfs cannot be mounted here";
        const std::string old = FormatRecordsFile(DefaultRecords());
        if (secondName) fs::create_hard_link(file, mount / "Kopie.rek");
        {
            std::ofstream filler(mount / "filler", std::ios::binary);
            const std::string block(4096, 'x');
            while (filler.write(block.data(), block.size()))
                filler.flush();
        }
        const base::SaveResult result = SaveRecordsMerged(file, {{9999, std::string(8192, 'Z')}});
        const std::string after = ReadBytes(file);
        const std::set<std::string> entries = Entries(mount);
        ::umount(mount.c_str());
        EXPECT_EQ(result.problem, base::SaveProblem::DiskFull);
        EXPECT_EQ(text::SaveProblemText(result, "sub"),
                  text::SaveProblemText(base::ProblemOf(ENOSPC), "sub"));
        EXPECT_EQ(after, old);
        std::set<std::string> expected{"Merkflunder.rek", "filler"};
        if (secondName) expected.insert("Kopie.rek");
        EXPECT_EQ(entries, expected);
    }
}

// A records file with a second name (a hard link) keeps its inode: both names hold the new
// table, and no temporary copy stays.
TEST_F(RecordsMergeTest, AFileWithASecondNameKeepsIt) {
    WriteBytes(File(), FormatRecordsFile(DefaultRecords()));
    const fs::path other = folder_ / "Kopie.rek";
    fs::create_hard_link(File(), other);
    const auto inode = [](const fs::path& path) {
        struct stat info {};
        ::stat(path.c_str(), &info);
        return info.st_ino;
    };
    const ino_t before = inode(File());
    RecordTable saved;
    ASSERT_TRUE(SaveRecordsMerged(File(), {{4000, "Zora"}}, &saved));
    EXPECT_EQ(inode(File()), before);
    EXPECT_EQ(ReadBytes(other), FormatRecordsFile(saved));
    EXPECT_EQ(ReadBytes(File()), FormatRecordsFile(saved));
    EXPECT_EQ(Entries(folder_), (std::set<std::string>{"Merkflunder.rek", "Kopie.rek"}));
}

// A read-only mount: the old file stays, and the reason names the medium.
TEST_F(RecordsMergeTest, ReadOnlyMountIsTold) {
    fs::path mount;
    std::string file;
    if (!MountSmallDiskWithRecords(mount, file)) GTEST_SKIP() << "a tmpfs cannot be mounted here";
    const std::string old = FormatRecordsFile(DefaultRecords());
    const bool readOnly =
        ::mount("tmpfs", mount.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k") == 0;
    const base::SaveResult result = SaveRecordsMerged(file, {{9999, "Zora"}});
    const std::string after = ReadBytes(file);
    ::umount(mount.c_str());
    ASSERT_TRUE(readOnly);
    EXPECT_EQ(text::SaveProblemText(result, "sub"),
              text::SaveProblemText(base::ProblemOf(EROFS), "sub"));
    EXPECT_EQ(after, old);
}

// Temporary files of saves that were killed are removed by the next save in the folder, but
// only the user's own from this computer whose process is gone.
TEST_F(RecordsMergeTest, NextSaveRemovesOnlyStaleTemporaryFiles) {
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string prefix = ".Merkflunder.rek.tmp-";
    const std::string stale = prefix + host + "-" + std::to_string(gone) + "-0";
    const std::string running = prefix + host + "-" + std::to_string(::getppid()) + "-0";
    const std::string otherComputer = prefix + "elsewhere-" + std::to_string(gone) + "-0";
    for (const std::string& name : {stale, running, otherComputer})
        WriteBytes(folder_ / name, "half");
    ASSERT_TRUE(SaveRecordsMerged(File(), {{9999, "Zora"}}));
    EXPECT_EQ(Entries(folder_), (std::set<std::string>{"Merkflunder.rek", running, otherComputer}));
}

} // namespace

} // namespace merk::score
