// The trial folder: what it holds, that it goes with its workshop, and which left-over folders
// a later workshop removes (only its own, only those no workshop or trial holds).
#include "werkstatt/TrialFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace merk::werkstatt {

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every path under folder with its bytes (a link as "->target"), to compare before and after.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> all;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        if (entry.is_symlink())
            all[name] = "->" + fs::read_symlink(entry.path()).string();
        else
            all[name] = entry.is_regular_file() ? Read(entry.path()) : "/";
    }
    return all;
}

class TrialFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char name[] = "/tmp/trial-test-XXXXXX";
        root_ = ::mkdtemp(name);
        base_ = root_ / "runtime" / "merkflunder-probelauf";
        work_ = root_ / "Klasse";
        fs::create_directories(work_ / "sub");
        Write(work_ / "Merkflunder.txt", "Der Text der Kinder.\r\n");
        Write(work_ / "Merkflunder.dok", "Anleitung\r\n");
        for (const char* cue : {"o-oh.wav", "bip.wav", "hahn.wav", "tusch.wav", "hex.jpg"})
            Write(work_ / "sub" / cue, cue);
        Write(work_ / "sub" / "Merkflunder.rek", "Rekorde der Klasse");
    }
    void TearDown() override { fs::remove_all(root_); }

    std::unique_ptr<TrialFolder> make() {
        std::string why;
        auto folder = TrialFolder::make(base_, work_, why);
        EXPECT_TRUE(folder) << why;
        return folder;
    }

    fs::path root_, base_, work_;
};

// The folder holds the text, links to what the exercise only reads, and a records copy of its
// own: the exercise writing its records leaves the class's alone. It goes with its object,
// and the working folder is as it was (the links were removed, not followed).
TEST_F(TrialFolderTest, HoldsTheTextLinksAndARecordsCopyAndGoesWithoutTouchingTheWorkFolder) {
    const auto before = Snapshot(work_);
    std::string path;
    {
        auto folder = make();
        ASSERT_TRUE(folder);
        path = folder->path();
        EXPECT_EQ(fs::path(path).parent_path(), base_);
        EXPECT_EQ(fs::status(base_).permissions() & fs::perms::all, fs::perms::owner_all);
        ASSERT_TRUE(folder->writeText("Igel.txt", "Er kam.\r\n"));
        EXPECT_EQ(Read(fs::path(path) / "Igel.txt"), "Er kam.\r\n");
        EXPECT_FALSE(folder->writeText("../Igel.txt", "x"));
        for (const char* name : {"Merkflunder.dok", "sub/o-oh.wav", "sub/bip.wav", "sub/hahn.wav",
                                 "sub/tusch.wav", "sub/hex.jpg"}) {
            EXPECT_TRUE(fs::is_symlink(fs::path(path) / name)) << name;
            EXPECT_EQ(fs::canonical(fs::path(path) / name), fs::canonical(work_ / name));
        }
        const fs::path records = fs::path(path) / "sub" / "Merkflunder.rek";
        EXPECT_FALSE(fs::is_symlink(records));
        EXPECT_EQ(Read(records), "Rekorde der Klasse");
        Write(records, "Rekorde des Probelaufs");
        EXPECT_FALSE(fs::exists(fs::path(path) / "Merkflunder.txt"));
    }
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(Snapshot(work_), before);
}

// A working folder without documentation, cues or records gives a trial without them, and
// one without "sub" a trial without it: the exercise finds what it would find at home.
TEST_F(TrialFolderTest, MirrorsWhatTheWorkFolderLacks) {
    fs::remove(work_ / "Merkflunder.dok");
    fs::remove(work_ / "sub" / "Merkflunder.rek");
    fs::remove(work_ / "sub" / "bip.wav");
    auto folder = make();
    ASSERT_TRUE(folder);
    const fs::path path = folder->path();
    EXPECT_FALSE(fs::exists(fs::symlink_status(path / "Merkflunder.dok")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(path / "sub" / "bip.wav")));
    EXPECT_FALSE(fs::exists(path / "sub" / "Merkflunder.rek"));
    EXPECT_TRUE(fs::is_symlink(path / "sub" / "hahn.wav"));

    fs::remove_all(work_ / "sub");
    auto without = make();
    ASSERT_TRUE(without);
    EXPECT_FALSE(fs::exists(fs::path(without->path()) / "sub"));
}

// A place for the trial folders that is not the user's own private folder is not used.
TEST_F(TrialFolderTest, RefusesABaseOthersCanEnter) {
    const auto before = Snapshot(work_);
    fs::create_directories(base_);
    fs::permissions(base_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    std::string why;
    EXPECT_FALSE(TrialFolder::make(base_, work_, why));
    EXPECT_FALSE(why.empty());
    fs::remove(base_);
    fs::create_directory_symlink(work_, base_);
    EXPECT_FALSE(TrialFolder::make(base_, work_, why));
    EXPECT_EQ(Snapshot(work_), before);
}

// Only left-over trial folders go: one whose workshop is gone. A folder still held (by its
// workshop, or by the trial that inherited the lock when its workshop crashed) stays, and so
// does everything under the place that is not a trial folder of the user.
TEST_F(TrialFolderTest, RemovesOnlyStaleTrialFolders) {
    auto held = make();
    ASSERT_TRUE(held);
    // A workshop that crashed: its folder was never removed, and nothing holds it.
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t crashed = ::fork();
    if (crashed == 0) {
        std::string why;
        auto folder = TrialFolder::make(base_, work_, why);
        const bool made = folder != nullptr;
        // A trial it started, which outlives it with the lock it inherited.
        const pid_t trial = ::fork();
        if (trial == 0) {
            ::close(pipe[0]);
            ::close(pipe[1]);
            ::execlp("sleep", "sleep", "300", nullptr);
            ::_exit(127);
        }
        const bool told = ::write(pipe[1], &trial, sizeof trial) == ssize_t(sizeof trial);
        ::_exit(made && told ? 0 : 1); // no destructor runs: a crash
    }
    ::close(pipe[1]);
    pid_t trial = 0;
    ASSERT_EQ(::read(pipe[0], &trial, sizeof trial), ssize_t(sizeof trial));
    ::close(pipe[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(crashed, &status, 0), crashed);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    const int trialEnd = int(::syscall(SYS_pidfd_open, trial, 0));
    ASSERT_GE(trialEnd, 0);

    // What is not a trial folder of the user's stays, whatever its name or marker.
    fs::create_directory(base_ / "probelauf-ohne-marker");
    Write(base_ / "probelauf-datei", "x");
    fs::create_directory(base_ / "anderes");
    Write(base_ / "anderes" / ".probelauf", "");
    fs::create_directory_symlink(work_, base_ / "probelauf-link");
    Write(work_ / ".probelauf", "");
    const auto before = Snapshot(work_);

    EXPECT_EQ(RemoveStaleTrialFolders(base_), 0); // both held
    ::kill(trial, SIGKILL);
    pollfd end{trialEnd, POLLIN, 0};
    ASSERT_EQ(::poll(&end, 1, -1), 1);
    ::close(trialEnd);
    EXPECT_EQ(RemoveStaleTrialFolders(base_), 1);

    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(base_))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{fs::path(held->path()).filename().string(),
                                           "probelauf-ohne-marker", "probelauf-datei", "anderes",
                                           "probelauf-link"}));
    EXPECT_EQ(Snapshot(work_), before);
}

TEST(TrialFoldersBaseTest, IsPerUserAndPrivate) {
    const std::string runtime =
        std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
    ::setenv("XDG_RUNTIME_DIR", "/run/user/1000", 1);
    EXPECT_EQ(TrialFoldersBase(), "/run/user/1000/merkflunder-probelauf");
    ::unsetenv("XDG_RUNTIME_DIR");
    ::setenv("XDG_CACHE_HOME", "/home/a/.cache", 1);
    EXPECT_EQ(TrialFoldersBase(), "/home/a/.cache/merkflunder-probelauf");
    if (!runtime.empty()) ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
}

} // namespace

} // namespace merk::werkstatt
