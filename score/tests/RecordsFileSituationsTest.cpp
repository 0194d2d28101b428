// The records file in every situation a folder can put it in, as an ordinary user would meet
// them: start-up (read, and save the defaults when reading fails) and then the end button's
// save, each run in a child process. Root passes every permission check, so when the tests
// run as root the child becomes the user "nobody" in a folder handed over to it, with a second
// group it belongs to. After each step the whole folder is listed: kind, mode, group and
// content of every entry, so a file replaced, re-moded or left behind shows.
#include "score/RecordsFile.h"
#include "score/tests/RecordRows.h"
#include "score/tests/RecordTablePrinter.h"
#include "text/FileMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace merk::score {

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;
constexpr gid_t kUsers = 100; // the second group "nobody" is given when the tests run as root

const RecordTable kOld = records_test::Descending(50, 10);
// The end button enters Zora's 4000 points: into the old table, or into the defaults.
const RecordEntry kZora{4000, "Zora"};
const RecordTable kNew = records_test::Entered(1, kZora.points, kZora.name, kOld);
const RecordTable kDefaultsAndZora = records_test::Entered(2, kZora.points, kZora.name);
const char* const kFile = kRecordsPath;

bool Root() {
    return ::geteuid() == 0;
}

// The user the situations are played as, and a second group of theirs (if any).
uid_t User() {
    return Root() ? kNobody : ::geteuid();
}
gid_t UserGroup() {
    return Root() ? kNogroup : ::getegid();
}
std::optional<gid_t> SecondGroup() {
    if (Root()) return kUsers;
    std::vector<gid_t> groups(std::size_t(std::max(::getgroups(0, nullptr), 0)));
    groups.resize(std::size_t(std::max(::getgroups(int(groups.size()), groups.data()), 0)));
    for (gid_t g : groups)
        if (g != ::getegid()) return g;
    return std::nullopt;
}

std::string Label(const std::string& bytes) {
    if (bytes == FormatRecordsFile(kOld)) return "old";
    if (bytes == FormatRecordsFile(kNew)) return "new";
    if (bytes == FormatRecordsFile(DefaultRecords())) return "defaults";
    if (bytes == FormatRecordsFile(kDefaultsAndZora)) return "defaults+Zora";
    if (bytes.empty()) return "empty";
    return "other " + std::to_string(bytes.size()) + " bytes";
}

std::string Octal(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%03o", unsigned(mode & 07777));
    return text;
}

// Reads a file even without read permission where we own it (the tests run as an ordinary
// user): read permission is lent for the read and taken back.
std::string ReadBytes(const fs::path& path, mode_t mode) {
    const bool lend = (mode & 0400) == 0 && !Root();
    if (lend) ::chmod(path.c_str(), mode | 0400);
    std::string bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    char buffer[4096];
    ssize_t n = 0;
    while (fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, std::size_t(n));
    if (fd >= 0) ::close(fd);
    if (lend) ::chmod(path.c_str(), mode);
    return bytes;
}

std::string Owners(const struct stat& info) {
    std::string text;
    if (info.st_uid != User()) text += " owner:" + std::to_string(info.st_uid);
    if (SecondGroup() && info.st_gid == *SecondGroup())
        text += " group:second";
    else if (info.st_gid != UserGroup())
        text += " group:" + std::to_string(info.st_gid);
    return text;
}

// One line per entry below folder, links not followed, sorted by name.
std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> lines;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error);
         it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::path path = it->path();
        const std::string name = path.lexically_relative(folder).string();
        struct stat info {};
        ::lstat(path.c_str(), &info);
        const std::string mode = Octal(info.st_mode) + Owners(info);
        if (S_ISDIR(info.st_mode))
            lines.push_back(name + "/ folder " + mode);
        else if (S_ISLNK(info.st_mode))
            lines.push_back(name + " link to " + fs::read_symlink(path, error).string());
        else if (S_ISFIFO(info.st_mode))
            lines.push_back(name + " fifo " + mode);
        else if (S_ISREG(info.st_mode))
            lines.push_back(name + " file " + mode + " " + Label(ReadBytes(path, info.st_mode)));
        else
            lines.push_back(name + " other kind " + mode);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::vector<std::string> Sorted(std::vector<std::string> lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Setting up a situation inside the child: any step that fails ends the child with a message.
void Need(bool ok, const std::string& what) {
    if (ok) return;
    const std::string text = "setup failed: " + what + "\n";
    (void)!::write(STDERR_FILENO, text.data(), text.size());
    ::_exit(3);
}
void Dir(const char* path, mode_t mode = 0755) {
    Need(::mkdir(path, mode) == 0 && ::chmod(path, mode) == 0, path);
}
void Sub() {
    Dir("sub");
}
void File(const char* path, const std::string& bytes, mode_t mode = 0644) {
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL, 0600);
    Need(fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size()), path);
    ::close(fd);
    Need(::chmod(path, mode) == 0, path);
}
void Link(const char* target, const char* path) {
    Need(::symlink(target, path) == 0, path);
}
void Chmod(const char* path, mode_t mode) {
    Need(::chmod(path, mode) == 0, path);
}

// A root without the capability to change its user, as in some containers.
constexpr int kCannotDropRoot = 4;
const std::string kCannotBecomeTheUser = "cannot become the user";

// Runs step in a child process as the user, in folder, and gives back what it returns. A
// child that hangs is ended after 20 s.
std::string AsUser(const fs::path& folder, bool fullDisk,
                   const std::function<std::string()>& step) {
    int out[2];
    if (::pipe(out) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child < 0) return "no fork";
    if (child == 0) {
        ::close(out[0]);
        ::alarm(20);
        const gid_t groups[] = {kUsers};
        if (Root() &&
            (::setgroups(1, groups) != 0 || ::setresgid(kNogroup, kNogroup, kNogroup) != 0 ||
             ::setresuid(kNobody, kNobody, kNobody) != 0))
            ::_exit(kCannotDropRoot);
        ::umask(022);
        Need(::chdir(folder.c_str()) == 0, folder.string());
        if (fullDisk) { // as on a full disk: no file grows, writing fails with EFBIG
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit none{0, 0};
            Need(::setrlimit(RLIMIT_FSIZE, &none) == 0, "file size limit");
        }
        const std::string result = step();
        (void)!::write(out[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(out[1]);
    std::string result;
    char buffer[256];
    ssize_t n = 0;
    while ((n = ::read(out[0], buffer, sizeof buffer)) > 0)
        result.append(buffer, std::size_t(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) return "child ended by signal " + std::to_string(WTERMSIG(status));
    if (WEXITSTATUS(status) == kCannotDropRoot) return kCannotBecomeTheUser;
    if (WEXITSTATUS(status) != 0) return "child failed: " + std::to_string(WEXITSTATUS(status));
    return result;
}

struct Situation {
    const char* name;
    std::function<void()> make; // run as the user in the working folder
    std::vector<std::string> afterStart;
    std::vector<std::string> afterEnd;
    std::string startUp = "not read, defaults"; // what start-up read
    bool saves = false;                         // the end button's save succeeds
    bool fullDisk = false;                      // during start-up and the end button
    bool secondGroup = false;                   // needs a second group of the user
    std::function<void()> asRoot = nullptr;     // more setup that only root can do
};

void PrintTo(const Situation& s, std::ostream* os) {
    *os << s.name;
}

const std::string kSub = "sub/ folder 755";
const std::string kRek = "sub/Merkflunder.rek";

const Situation kSituations[] = {
    {"MissingFolder", [] {}, {}, {}},
    {"MissingFile",
     Sub,
     {kSub, kRek + " file 644 defaults"},
     {kSub, kRek + " file 644 defaults+Zora"},
     "not read, defaults",
     true},
    {"EmptyFile",
     [] {
         Sub();
         File(kFile, "", 0600);
     },
     {kSub, kRek + " file 600 empty"},
     {kSub, kRek + " file 600 defaults+Zora"},
     "read, defaults",
     true},
    {"ReadOnlyFile",
     [] {
         Sub();
         File(kFile, FormatRecordsFile(kOld), 0444);
     },
     {kSub, kRek + " file 444 old"},
     {kSub, kRek + " file 444 old"},
     "read, old"},
    {"FileWithoutAnyPermission",
     [] {
         Sub();
         File(kFile, FormatRecordsFile(kOld), 0);
     },
     {kSub, kRek + " file 000 old"},
     {kSub, kRek + " file 000 old"}},
    {"ReadOnlyFolderWithoutTheFile",
     [] { Dir("sub", 0555); },
     {"sub/ folder 555"},
     {"sub/ folder 555"}},
    // The file itself may be written, so it is, in place.
    {"ReadOnlyFolderWithAWritableFile",
     [] {
         Sub();
         File(kFile, FormatRecordsFile(kOld), 0664);
         Chmod("sub", 0555);
     },
     {"sub/ folder 555", kRek + " file 664 old"},
     {"sub/ folder 555", kRek + " file 664 new"},
     "read, old",
     true},
    {"LinkToAWritableFile",
     [] {
         Sub();
         File("sub/real.rek", FormatRecordsFile(kOld), 0640);
         Link("real.rek", kFile);
     },
     {kSub, kRek + " link to real.rek", "sub/real.rek file 640 old"},
     {kSub, kRek + " link to real.rek", "sub/real.rek file 640 new"},
     "read, old",
     true},
    {"LinkIntoAnotherFolder",
     [] {
         Sub();
         Dir("other", 0700);
         File("other/records.rek", FormatRecordsFile(kOld), 0600);
         Link("../other/records.rek", kFile);
     },
     {"other/ folder 700", "other/records.rek file 600 old", kSub,
      kRek + " link to ../other/records.rek"},
     {"other/ folder 700", "other/records.rek file 600 new", kSub,
      kRek + " link to ../other/records.rek"},
     "read, old",
     true},
    {"LinkIntoAFolderThatTakesNoNewFile",
     [] {
         Sub();
         Dir("other");
         File("other/records.rek", FormatRecordsFile(kOld), 0644);
         Chmod("other", 0555);
         Link("../other/records.rek", kFile);
     },
     {"other/ folder 555", "other/records.rek file 644 old", kSub,
      kRek + " link to ../other/records.rek"},
     {"other/ folder 555", "other/records.rek file 644 new", kSub,
      kRek + " link to ../other/records.rek"},
     "read, old",
     true},
    // The target is not created, though the folder would take it.
    {"DanglingLink",
     [] {
         Sub();
         Link("gone.rek", kFile);
     },
     {kSub, kRek + " link to gone.rek"},
     {kSub, kRek + " link to gone.rek"}},
    {"LinkToADevice",
     [] {
         Sub();
         Link("/dev/null", kFile);
     },
     {kSub, kRek + " link to /dev/null"},
     {kSub, kRek + " link to /dev/null"}},
    {"Fifo",
     [] {
         Sub();
         Need(::mkfifo(kFile, 0644) == 0, "fifo");
     },
     {kSub, kRek + " fifo 644"},
     {kSub, kRek + " fifo 644"}},
    {"FolderAtTheFilesName",
     [] {
         Sub();
         Dir(kFile);
         File("sub/Merkflunder.rek/inside", "keep");
     },
     {kSub, kRek + "/ folder 755", kRek + "/inside file 644 other 4 bytes"},
     {kSub, kRek + "/ folder 755", kRek + "/inside file 644 other 4 bytes"}},
    {"FullDiskWithTheFile",
     [] {
         Sub();
         File(kFile, FormatRecordsFile(kOld));
     },
     {kSub, kRek + " file 644 old"},
     {kSub, kRek + " file 644 old"},
     "read, old",
     false,
     true},
    {"FullDiskWithoutTheFile", Sub, {kSub}, {kSub}, "not read, defaults", false, true},
    {"GroupOfTheUsersSecondGroup",
     [] {
         Sub();
         File(kFile, FormatRecordsFile(kOld), 0664);
         Need(::chown(kFile, uid_t(-1), *SecondGroup()) == 0, "chgrp");
     },
     {kSub, kRek + " file 664 group:second old"},
     {kSub, kRek + " file 664 group:second new"},
     "read, old",
     true,
     false,
     true},
    // A file of root's that anyone may write: it is written, but the user may give the new
    // file neither root's ownership nor root's group.
    {"FileOfAnotherUserThatAnyoneMayWrite",
     Sub,
     {kSub, kRek + " file 666 owner:0 group:0 old"},
     {kSub, kRek + " file 666 new"},
     "read, old",
     true,
     false,
     false,
     [] {
         const std::string bytes = FormatRecordsFile(kOld);
         const int fd = ::open(kFile, O_WRONLY | O_CREAT | O_EXCL, 0666);
         (void)!::write(fd, bytes.data(), bytes.size());
         ::fchmod(fd, 0666);
         ::close(fd);
     }},
};

// What the end button tells where it cannot save (Windows-1252). A full disk is played by a
// file size limit, which is told as a full disk.
std::string ToldAtEnd(const std::string& situation) {
    const std::pair<const char*, base::SaveProblem> told[] = {
        {"MissingFolder", base::SaveProblem::MissingFolder},
        {"ReadOnlyFile", base::SaveProblem::ReadOnlyFile},
        {"FileWithoutAnyPermission", base::SaveProblem::ReadOnlyFile},
        {"ReadOnlyFolderWithoutTheFile", base::SaveProblem::NoPermission},
        {"DanglingLink", base::SaveProblem::BrokenLink},
        {"LinkToADevice", base::SaveProblem::NotAFile},
        {"Fifo", base::SaveProblem::NotAFile},
        {"FolderAtTheFilesName", base::SaveProblem::NotAFile},
        {"FullDiskWithTheFile", base::SaveProblem::DiskFull},
        {"FullDiskWithoutTheFile", base::SaveProblem::DiskFull},
    };
    for (const auto& [name, problem] : told)
        if (situation == name) return text::SaveProblemText({problem, 0}, kRecordsFolderName);
    return "no reason listed for " + situation;
}

class RecordsFileSituationsTest : public ::testing::TestWithParam<Situation> {
  protected:
    void SetUp() override {
        char name[] = "/tmp/merk-situation-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        folder_ = name;
        // Handed over to the user, reachable by anyone: the default /tmp folder is root's.
        ASSERT_EQ(::chmod(name, 0755), 0);
        if (Root()) {
            ASSERT_EQ(::chown(name, kNobody, kNogroup), 0);
        }
    }
    void TearDown() override {
        // Folders the situation made read-only must take the removal.
        std::error_code error;
        for (auto it = fs::recursive_directory_iterator(folder_, error);
             it != fs::recursive_directory_iterator(); it.increment(error))
            if (!it->is_symlink() && it->is_directory()) ::chmod(it->path().c_str(), 0755);
        fs::remove_all(folder_, error);
    }

    fs::path folder_;
};

TEST_P(RecordsFileSituationsTest, StartUpAndEndButton) {
    const Situation& s = GetParam();
    if (s.asRoot && !Root()) GTEST_SKIP() << "only root can give a file to another user";
    if (s.secondGroup && !SecondGroup()) GTEST_SKIP() << "the user belongs to one group only";

    const std::string made = AsUser(folder_, false, [&] {
        s.make();
        return std::string();
    });
    if (made == kCannotBecomeTheUser) GTEST_SKIP() << "root here may not become another user";
    ASSERT_EQ(made, "");
    if (s.asRoot) {
        const fs::path old = fs::current_path();
        fs::current_path(folder_);
        s.asRoot();
        fs::current_path(old);
    }

    const std::string startUp = AsUser(folder_, s.fullDisk, [] {
        RecordTable table = kNew;
        const bool read = LoadRecords(kRecordsPath, table);
        if (!read) CreateRecordsIfMissing(kRecordsPath);
        return std::string(read ? "read, " : "not read, ") + Label(FormatRecordsFile(table));
    });
    EXPECT_EQ(startUp, s.startUp);
    EXPECT_EQ(Listing(folder_), Sorted(s.afterStart)) << "after start-up";

    const std::string end = AsUser(folder_, s.fullDisk, [] {
        const base::SaveResult result = SaveRecordsMerged(kRecordsPath, {kZora});
        return result.ok() ? std::string("saved")
                           : text::SaveProblemText(result, kRecordsFolderName);
    });
    EXPECT_EQ(end, s.saves ? std::string("saved") : ToldAtEnd(s.name));
    EXPECT_EQ(Listing(folder_), Sorted(s.afterEnd)) << "after the end button";
}

INSTANTIATE_TEST_SUITE_P(Situations, RecordsFileSituationsTest, ::testing::ValuesIn(kSituations),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace merk::score
