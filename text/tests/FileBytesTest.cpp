/*
 * Checks that reading a file gives either its exact bytes or the reason for the failure, on real
 * files in a temporary folder. Each case supplies a function that puts something at the path under
 * test, such as a text, a directory, a FIFO, a socket or a link into /dev or /proc. One test body
 * then reads that path and compares result, bytes and detail. It relies on POSIX calls and on the
 * /proc of Linux.
 */
#include "text/FileBytes.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace merk::text {

namespace fs = std::filesystem;

namespace {

// The make function gets a path that does not exist yet; the case for a missing file leaves it so.
// Cases without a detail of their own expect zeros in it.
struct Case {
    const char* name;
    std::function<void(const fs::path&)> make; // makes the file under test
    std::size_t limit;
    ReadResult result;
    std::string bytes;
    ReadDetail detail = {}; // the errno behind a failure, the size of a file over the limit
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Binary mode keeps "\r\n" as written. The temporary stream is closed at the end of the statement,
// so the file is complete on return.
void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Binding creates the socket file, and closing the descriptor does not remove it, so the path is
// still a socket when the test reads it.
void BindSocket(const fs::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies at most one byte less than the array holds, which leaves the closing zero from the
    // initialisation in place.
    path.string().copy(address.sun_path, sizeof address.sun_path - 1);
    ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::close(fd);
}

// The limit is inclusive: five bytes pass with a limit of 5, while six give TooLarge, no bytes and
// the size 6 in the detail.
const Case kCases[] = {
    {"Text", [](const fs::path& p) { Write(p, "Eins.\r\nZwei."); }, 100, ReadResult::Ok,
     "Eins.\r\nZwei."},
    {"EmptyFile", [](const fs::path& p) { Write(p, ""); }, 100, ReadResult::Ok, ""},
    {"ExactlyAtTheLimit", [](const fs::path& p) { Write(p, "12345"); }, 5, ReadResult::Ok, "12345"},
    {"OverTheLimit",
     [](const fs::path& p) { Write(p, "123456"); },
     5,
     ReadResult::TooLarge,
     "",
     {0, 6}},
    {"Missing", [](const fs::path&) {}, 100, ReadResult::CannotOpen, "", {ENOENT, 0}},
    {"Directory",
     [](const fs::path& p) { fs::create_directory(p); },
     100,
     ReadResult::CannotOpen,
     "",
     {EISDIR, 0}},
    // Opening a FIFO without writer must neither block nor be taken for a text.
    {"Fifo",
     [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); },
     100,
     ReadResult::CannotOpen,
     "",
     {EINVAL, 0}},
    {"LinkToAFile",
     [](const fs::path& p) {
         Write(p.string() + ".real", "Eins.");
         // The target is a bare file name, which is resolved from the folder of the link.
         fs::create_symlink(p.filename().string() + ".real", p);
     },
     100, ReadResult::Ok, "Eins."},
    // A device is not opened at all; /dev/zero would otherwise read up to the limit.
    {"Device",
     [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
     100,
     ReadResult::CannotOpen,
     "",
     {EINVAL, 0}},
    {"Socket",
     [](const fs::path& p) { BindSocket(p); },
     100,
     ReadResult::CannotOpen,
     "",
     {EINVAL, 0}},
    // Opens as a regular file, but reading address 0 of the process fails with EIO.
    {"ReadFails",
     [](const fs::path& p) { fs::create_symlink("/proc/self/mem", p); },
     100,
     ReadResult::ReadError,
     "",
     {EIO, 0}},
};

class ReadFileBytesTest : public testing::TestWithParam<Case> {};

TEST_P(ReadFileBytesTest, GivesTheBytesOrTheReason) {
    // The process id keeps test programs that run at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("filebytes-" + std::to_string(::getpid()));
    // Clears what an aborted run with the same id may have left; otherwise creating a directory or
    // link could fail.
    fs::remove_all(folder);
    fs::create_directory(folder);
    const fs::path file = folder / "Merkflunder.txt";
    GetParam().make(file);
    // Filled beforehand, so an empty result proves that a failed read clears the string.
    std::string bytes = "left over";
    // Values no case expects, so the detail must be written on success too.
    ReadDetail detail{-1, 1};
    EXPECT_EQ(ReadFileBytes(file.string(), bytes, GetParam().limit, &detail), GetParam().result);
    EXPECT_EQ(bytes, GetParam().bytes);
    EXPECT_EQ(detail.error, GetParam().detail.error);
    EXPECT_EQ(detail.size, GetParam().detail.size);
    // Removes links themselves and does not follow them, so /dev/zero and /proc/self/mem are not
    // touched.
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Files, ReadFileBytesTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace merk::text
