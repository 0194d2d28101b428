// Noticing that a file changed on disk: each row starts from a file as the workshop read it,
// does to it what another program might, and names what the next look must report.
#include "werkstatt/DiskStamp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace merk::werkstatt {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kLimit = 64;
constexpr const char* kText = "Er kam.\n";

void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Gives path the modification time of stamp, as a network file system that keeps the old
// time (or a rewrite within one tick of the clock) would.
void KeepTime(const fs::path& path, const DiskStamp& stamp) {
    const timespec time{time_t(stamp.modifiedNs / 1000000000), long(stamp.modifiedNs % 1000000000)};
    const timespec times[2] = {time, time};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

void MoveTimeBy(const fs::path& path, const DiskStamp& stamp, std::int64_t ns) {
    DiskStamp later = stamp;
    later.modifiedNs += ns;
    KeepTime(path, later);
}

struct ChangeRow {
    const char* name;
    std::function<void(const fs::path&, const DiskStamp&)> change;
    DiskChange expected;
};

void PrintTo(const ChangeRow& row, std::ostream* os) {
    *os << row.name;
}

class StampAfter : public testing::TestWithParam<ChangeRow> {
  protected:
    void SetUp() override {
        char name[] = "/tmp/diskstamp-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        folder_ = name;
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

TEST_P(StampAfter, ReportsWhatHappenedToTheFile) {
    const fs::path file = folder_ / "Merkflunder.txt";
    Write(file, kText);
    const DiskStamp read = StampOfBytes(file, kText);
    ASSERT_EQ(CompareStamps(read, ReadDiskStamp(file, kLimit)), DiskChange::None);
    GetParam().change(file, read);
    EXPECT_EQ(CompareStamps(read, ReadDiskStamp(file, kLimit)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StampAfter,
    testing::Values(
        ChangeRow{"untouched", [](const fs::path&, const DiskStamp&) {}, DiskChange::None},
        ChangeRow{"same_bytes_new_time",
                  [](const fs::path& f, const DiskStamp& s) { MoveTimeBy(f, s, 2000000000); },
                  DiskChange::Touched},
        ChangeRow{"other_bytes_new_time",
                  [](const fs::path& f, const DiskStamp& s) {
                      Write(f, "Sie kam.\n");
                      MoveTimeBy(f, s, 2000000000);
                  },
                  DiskChange::Changed},
        // Only the hash can tell: same size, same time.
        ChangeRow{"same_size_same_time",
                  [](const fs::path& f, const DiskStamp& s) {
                      Write(f, "Er kan.\n");
                      KeepTime(f, s);
                  },
                  DiskChange::Changed},
        ChangeRow{"replaced_by_rename",
                  [](const fs::path& f, const DiskStamp&) {
                      Write(f.string() + ".neu", "Er ging.\n");
                      fs::rename(f.string() + ".neu", f);
                  },
                  DiskChange::Changed},
        ChangeRow{"grown_over_the_limit",
                  [](const fs::path& f, const DiskStamp& s) {
                      Write(f, std::string(kLimit + 1, 'a'));
                      KeepTime(f, s);
                  },
                  DiskChange::Changed},
        ChangeRow{"removed", [](const fs::path& f, const DiskStamp&) { fs::remove(f); },
                  DiskChange::Removed},
        ChangeRow{"a_folder_now",
                  [](const fs::path& f, const DiskStamp&) {
                      fs::remove(f);
                      fs::create_directory(f);
                  },
                  DiskChange::Changed}),
    [](const testing::TestParamInfo<ChangeRow>& info) { return std::string(info.param.name); });

// A new name: known as missing. Only a file that appears meanwhile counts.
TEST(StampOfANewName, AppearsWhenAnotherProgramCreatesIt) {
    const DiskStamp missing;
    const std::string path = "/tmp/diskstamp-new-" + std::to_string(::getpid());
    EXPECT_EQ(CompareStamps(missing, ReadDiskStamp(path, kLimit)), DiskChange::None);
    Write(path, "");
    EXPECT_EQ(CompareStamps(missing, ReadDiskStamp(path, kLimit)), DiskChange::Appeared);
    fs::remove(path);
}

// Without read permission the bytes cannot be hashed: size and time still tell a change.
TEST(StampWithoutHash, ComparesSizeAndTime) {
    DiskStamp known;
    known.exists = known.hashed = true;
    known.size = 8;
    known.modifiedNs = 1000;
    known.hash = BytesHash(kText);
    DiskStamp unreadable = known;
    unreadable.hashed = false;
    unreadable.hash = 0;
    EXPECT_EQ(CompareStamps(known, unreadable), DiskChange::None);
    unreadable.modifiedNs = 2000;
    EXPECT_EQ(CompareStamps(known, unreadable), DiskChange::Changed);
    unreadable.modifiedNs = 1000;
    unreadable.size = 9;
    EXPECT_EQ(CompareStamps(known, unreadable), DiskChange::Changed);
}

} // namespace

} // namespace merk::werkstatt
