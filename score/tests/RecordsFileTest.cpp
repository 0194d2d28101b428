/*
 * Checks that a records table survives the way to disk and back, and that loads and saves which
 * cannot succeed leave the folder as it was. The tests drive LoadRecords and SaveRecords on a path
 * inside a scratch folder that the fixture makes and removes, and compare raw bytes with
 * FormatRecordsFile where the exact layout matters. Loads mostly start from a junk table, so a
 * field the loader leaves untouched shows up as a difference. Folder listings after a save reveal
 * leftover temporary files, and the last test measures how much a load reads.
 */
#include "score/RecordsFile.h"
#include "score/tests/RecordRows.h"
#include "score/tests/RecordTablePrinter.h"
#include "testsupport/PlainFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

namespace merk::score {

namespace fs = std::filesystem;

namespace {

using testsupport::Entries;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

const RecordTable kJunk = records_test::Descending(3, 1, "x");

// Lowers the file size limit, so that writing past it fails with EFBIG even for root.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit lowered = old_;
        // Only the soft limit drops; the hard limit stays, so the destructor may raise the soft
        // one again without privileges.
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
        // The default action of SIGXFSZ ends the process; with the signal ignored, the write
        // returns an error that the save can report.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

  private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

class RecordsFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static int counter = 0;
        // The process id separates test programs running at the same time, the counter separates
        // tests within one process.
        folder_ = fs::temp_directory_path() /
                  ("merk-records-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        fs::create_directory(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string FilePath() const { return (folder_ / "Merkflunder.rek").string(); }

    fs::path folder_;
};

TEST_F(RecordsFileTest, MissingFileGivesFalseAndDefaults) {
    RecordTable table = kJunk;
    EXPECT_FALSE(LoadRecords(FilePath(), table));
    EXPECT_EQ(table, DefaultRecords());
}

TEST_F(RecordsFileTest, MissingFolderIsNeverCreated) {
    const std::string path = (folder_ / "sub" / "Merkflunder.rek").string();
    RecordTable table = kJunk;
    EXPECT_FALSE(LoadRecords(path, table));
    EXPECT_EQ(table, DefaultRecords());
    EXPECT_FALSE(SaveRecords(path, table));
    EXPECT_TRUE(Entries(folder_).empty());
}

TEST_F(RecordsFileTest, EmptyFileGivesDefaultsAndStaysEmpty) {
    WriteBytes(FilePath(), "");
    RecordTable table = kJunk;
    // An empty file counts as loaded, unlike a missing one, although both give the default table.
    EXPECT_TRUE(LoadRecords(FilePath(), table));
    EXPECT_EQ(table, DefaultRecords());
    EXPECT_EQ(fs::file_size(FilePath()), 0u);
}

TEST_F(RecordsFileTest, DefaultTableMatchesTheFixture) {
    const std::string fixture = ReadBytes(MERK_TEST_DATA "/records/default.rek");
    ASSERT_EQ(fixture.size(), 66u);
    EXPECT_EQ(FormatRecordsFile(DefaultRecords()), fixture);

    ASSERT_TRUE(SaveRecords(FilePath(), DefaultRecords()));
    EXPECT_EQ(ReadBytes(FilePath()), fixture);

    RecordTable table = kJunk;
    ParseRecordsFile(fixture, table);
    EXPECT_EQ(table, DefaultRecords());
}

TEST_F(RecordsFileTest, SaveAndLoadGiveTheTableBack) {
    std::string everyCode;
    // Code 254 is left out because it does not come back unchanged; the next test covers it. The
    // loop gives 222 codes, and 255 is added after it.
    for (int code = 32; code <= 253; ++code)
        everyCode += static_cast<char>(code);
    everyCode += '\xff';
    // The second row's scores are out of order, with the lowest int before -1, so a load that
    // sorted the table would fail here.
    const struct {
        const char* name;
        RecordTable table;
    } rows[] = {
        {"umlauts, blanks and an empty name",
         {{12345, 0, -250}, {"\xc4\xd6\xdc\xe4\xf6\xfc\xdf", "R2 D2 007  ", ""}}},
        {"int limits and every name byte",
         {{2147483647, -2147483647 - 1, -1}, {"", " ", everyCode}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(SaveRecords(FilePath(), row.table));
        RecordTable loaded = kJunk;
        EXPECT_TRUE(LoadRecords(FilePath(), loaded));
        EXPECT_EQ(loaded, row.table);
    }
    EXPECT_EQ(Entries(folder_), std::set<std::string>{"Merkflunder.rek"});
}

TEST_F(RecordsFileTest, NameWithCode254ComesBackWith253) {
    RecordTable table = DefaultRecords();
    table.names[1] = "a\xfe";
    ASSERT_TRUE(SaveRecords(FilePath(), table));
    EXPECT_TRUE(LoadRecords(FilePath(), table));
    EXPECT_EQ(table.names[1], "a\xfd");
}

TEST_F(RecordsFileTest, SaveReplacesALongerFileWhole) {
    // 1000 bytes are far more than the 66 of the default table, so a save that only overwrote the
    // start would leave a tail of x.
    WriteBytes(FilePath(), std::string(1000, 'x'));
    ASSERT_TRUE(SaveRecords(FilePath(), DefaultRecords()));
    EXPECT_EQ(ReadBytes(FilePath()), FormatRecordsFile(DefaultRecords()));
}

TEST_F(RecordsFileTest, FailingWriteKeepsTheOldFile) {
    const std::string old = FormatRecordsFile(kJunk);
    WriteBytes(FilePath(), old);
    bool saved = true;
    {
        // 16 bytes are less than the 66 the table needs, so the write cannot complete. The limit
        // holds for the whole process, test log included, so the result is kept and checked only
        // after the block has restored it.
        FileSizeLimit limit(16);
        saved = SaveRecords(FilePath(), DefaultRecords()).ok();
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadBytes(FilePath()), old);
    EXPECT_EQ(Entries(folder_), std::set<std::string>{"Merkflunder.rek"});
}

TEST_F(RecordsFileTest, FailingRenameLeavesNoTemporaryFile) {
    // A folder stands where the file should go, and a rename cannot put a plain file over it. The
    // file inside shows that the folder was not cleared away to make room.
    fs::create_directory(FilePath());
    WriteBytes(fs::path(FilePath()) / "inside", "keep");
    RecordTable table = kJunk;
    EXPECT_FALSE(LoadRecords(FilePath(), table));
    EXPECT_FALSE(SaveRecords(FilePath(), table));
    EXPECT_EQ(Entries(folder_), std::set<std::string>{"Merkflunder.rek"});
    EXPECT_EQ(ReadBytes(fs::path(FilePath()) / "inside"), "keep");
}

TEST_F(RecordsFileTest, FolderThatIsAFileFails) {
    WriteBytes(folder_ / "sub", "plain file");
    const std::string path = (folder_ / "sub" / "Merkflunder.rek").string();
    EXPECT_FALSE(SaveRecords(path, DefaultRecords()));
    EXPECT_EQ(ReadBytes(folder_ / "sub"), "plain file");
    EXPECT_EQ(Entries(folder_), std::set<std::string>{"sub"});
}

// Bytes this process has read so far, from the kernel's count.
std::uint64_t BytesReadByThisProcess() {
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    // The kernel lists one name and number per line. Reading this list is itself counted, so the
    // difference between two calls includes the first call's own read.
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return 0;
}

// Large files: the reader takes what the file's lines need, never more than its limit, and
// drops a line that the limit cuts off.
TEST_F(RecordsFileTest, ReadsOnlyWhatItsLinesNeed) {
    const std::string whole = FormatRecordsFile(kJunk);
    const std::string& lastName = kJunk.names[kRecordCount - 1];
    // Cuts the last name and its two-byte line end, so whatever is appended becomes the last name.
    const std::string withoutLastName = whole.substr(0, whole.size() - lastName.size() - 2);
    // Eight times the read limit, so a loader that ignored the limit would far exceed the bounds
    // below.
    const std::string big(8 * kMaxRecordsReadBytes, 'a');
    struct Row {
        const char* name;
        std::string bytes;
        RecordTable expected;
        std::uint64_t mostRead;
    };
    RecordTable lastNameCut = kJunk; // the name the limit cuts off keeps its default
    // Names are indexed from 0 but DefaultName counts ranks from 1, so both refer to the last
    // place.
    lastNameCut.names[kRecordCount - 1] = records_test::DefaultName(kRecordCount);
    const Row rows[] = {
        {"every line, then 8 MiB", whole + big, kJunk, 2 * 65536},
        {"all lines but the last, then a name of 8 MiB", withoutLastName + big, lastNameCut,
         kMaxRecordsReadBytes + 65536},
        {"one line of 8 MiB", big, DefaultRecords(), kMaxRecordsReadBytes + 65536},
    };
    for (const Row& row : rows) {
        WriteBytes(FilePath(), row.bytes);
        RecordTable table = DefaultRecords();
        // Taken after the file is written, so that little more than the load lies between the two
        // counts.
        const std::uint64_t before = BytesReadByThisProcess();
        EXPECT_TRUE(LoadRecords(FilePath(), table)) << row.name;
        const std::uint64_t read = BytesReadByThisProcess() - before;
        // Not EXPECT_EQ: a name cut from the big line would fill the log.
        EXPECT_TRUE(table == row.expected) << row.name;
        EXPECT_LE(read, row.mostRead) << row.name;
    }
}

} // namespace

} // namespace merk::score
