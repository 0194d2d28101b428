// A class folder shared by a group, played by two unprivileged users of one group (the tests
// become them from root; elsewhere they are skipped). "sub" is root's, mode 2770, with the
// class's group, as a school sets it up: a link another pupil planted is not followed, a
// pupil's own link is, and each pupil's records are merged into the one file.
#include "score/RecordsFile.h"
#include "score/tests/RecordRows.h"
#include "score/tests/RecordTablePrinter.h"
#include "testsupport/PlainFiles.h"
#include "text/FileMessages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace merk::score {

namespace fs = std::filesystem;

namespace {

using records_test::DefaultScore;
using records_test::Entered;
using testsupport::ReadBytes;

constexpr uid_t kAnna = 60001, kBen = 60002;
constexpr gid_t kClass = 60010;
const RecordTable kAnnasOwn = records_test::Descending(50, 10);
// The scores Anna and Ben enter: Ben's the higher, both below the best default record and
// above all others.
const std::int32_t kAnnas = DefaultScore(2) + 1, kBens = DefaultScore(2) + 2;

// Runs step as user (own group user, second group kClass) in folder; gives back its answer.
std::string As(uid_t user, const fs::path& folder, const std::function<std::string()>& step) {
    int out[2];
    if (::pipe(out) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        ::alarm(20);
        const gid_t groups[] = {kClass};
        if (::setgroups(1, groups) != 0 || ::setresgid(user, user, user) != 0 ||
            ::setresuid(user, user, user) != 0 || ::chdir(folder.c_str()) != 0)
            ::_exit(4);
        ::umask(022);
        const std::string answer = step();
        (void)!::write(out[1], answer.data(), answer.size());
        ::_exit(0);
    }
    ::close(out[1]);
    std::string answer;
    char buffer[256];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, std::size_t(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? answer : "child failed";
}

std::string Told(const base::SaveResult& result) {
    return result.ok() ? "saved" : text::SaveProblemText(result, "sub");
}

class RecordsSharedFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "only root can play two users";
        char name[] = "/tmp/merk-class-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        folder_ = name;
        ASSERT_EQ(::chmod(name, 0755), 0);
        // Anna's own records, in a folder of hers that Ben cannot enter.
        fs::create_directory(folder_ / "anna");
        ASSERT_TRUE(SaveRecords((folder_ / "anna/own.rek").string(), kAnnasOwn));
        ASSERT_EQ(::chown((folder_ / "anna/own.rek").c_str(), kAnna, kAnna), 0);
        ASSERT_EQ(::chown((folder_ / "anna").c_str(), kAnna, kAnna), 0);
        ASSERT_EQ(::chmod((folder_ / "anna").c_str(), 0700), 0);
        fs::create_directory(folder_ / "sub");
        ASSERT_EQ(::chown((folder_ / "sub").c_str(), 0, kClass), 0);
        ASSERT_EQ(::chmod((folder_ / "sub").c_str(), 02770), 0);
        annasBytes_ = ReadBytes(folder_ / "anna/own.rek");
    }
    void TearDown() override {
        std::error_code error;
        if (!folder_.empty()) fs::remove_all(folder_, error);
    }

    fs::path folder_;
    std::string annasBytes_;
};

TEST_F(RecordsSharedFolderTest, ALinkAnotherPupilPlantedIsNotFollowed) {
    ASSERT_EQ(As(kBen, folder_,
                 [] { return std::to_string(::symlink("../anna/own.rek", kRecordsPath)); }),
              "0");
    const std::string answer = As(kAnna, folder_, [] {
        RecordTable table;
        const bool read = LoadRecords(kRecordsPath, table);
        const std::string created = Told(CreateRecordsIfMissing(kRecordsPath));
        const std::string saved = Told(SaveRecordsMerged(kRecordsPath, {{kAnnas, "Anna"}}));
        return std::string(read ? "read" : "not read") + ", " + created + ", " + saved;
    });
    const std::string refused =
        text::SaveProblemText({base::SaveProblem::NoPermission, EACCES}, "sub");
    EXPECT_EQ(answer, "not read, " + refused + ", " + refused);
    EXPECT_EQ(ReadBytes(folder_ / "anna/own.rek"), annasBytes_);
    EXPECT_TRUE(fs::is_symlink(folder_ / kRecordsPath));
}

TEST_F(RecordsSharedFolderTest, APupilsOwnLinkIsFollowed) {
    const std::string answer = As(kAnna, folder_, [] {
        if (::symlink("../anna/own.rek", kRecordsPath) != 0) return std::string("no link");
        RecordTable table;
        const bool read = LoadRecords(kRecordsPath, table);
        return std::string(read && table == kAnnasOwn ? "read" : "not read") + ", " +
               Told(SaveRecordsMerged(kRecordsPath, {{kAnnas, "Anna"}}));
    });
    EXPECT_EQ(answer, "read, saved");
    RecordTable table;
    ASSERT_TRUE(LoadRecords((folder_ / "anna/own.rek").string(), table));
    EXPECT_EQ(table, Entered(1, kAnnas, "Anna", kAnnasOwn));
}

TEST_F(RecordsSharedFolderTest, EachPupilsRecordIsMergedIntoTheClassFile) {
    EXPECT_EQ(As(kAnna, folder_,
                 [] {
                     return Told(SaveRecordsMerged(kRecordsPath, {{kAnnas, "Anna"}}));
                 }),
              "saved");
    EXPECT_EQ(As(kBen, folder_,
                 [] {
                     return Told(SaveRecordsMerged(kRecordsPath, {{kBens, "Ben"}}));
                 }),
              "saved");
    RecordTable table;
    ASSERT_TRUE(LoadRecords((folder_ / kRecordsPath).string(), table));
    EXPECT_EQ(table, Entered(3, kAnnas, "Anna", Entered(2, kBens, "Ben")));
    struct stat info {};
    ASSERT_EQ(::stat((folder_ / kRecordsPath).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0660u);
    EXPECT_EQ(info.st_gid, kClass);
}

} // namespace

} // namespace merk::score
