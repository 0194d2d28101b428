#include "score/ReplaceFile.h"

#include <cerrno>
#include <cstdlib>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The flags for opening something that might not be a regular file: never wait, never take
// a terminal as controlling terminal.
constexpr int kCautious = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

// What ReplaceFile writes: the file at the end of any links.
struct Target {
    std::string path;
    bool exists = false;
    struct stat info {};
};

// Follows path to the file a plain open for writing would reach. False when that open would
// fail without creating anything: a link to nothing or a loop, or something other than a
// regular file.
bool ResolveTarget(const std::string& path, Target& target) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0) {
        target.path = path; // a missing folder fails when the new file is created
        return errno == ENOENT;
    }
    target.path = path;
    if (S_ISLNK(link.st_mode)) {
        std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                         &std::free);
        if (!real) return false;
        target.path = real.get();
    }
    if (::stat(target.path.c_str(), &target.info) != 0) return false;
    target.exists = true;
    return S_ISREG(target.info.st_mode);
}

// Asks the file system whether the user may write the existing target, as the plain open
// would: permissions, a read-only mount, the immutable and append-only flags.
bool MayWrite(const Target& target) {
    const int fd = ::open(target.path.c_str(), O_WRONLY | kCautious);
    if (fd < 0) return false;
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    return regular;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Creates a new file beside target. A new records file gets the permissions a plain create
// gives; one that replaces a file starts private and takes the old mode before the rename.
// error receives the errno of a failed create.
int CreateTemp(const Target& target, std::string& temp, int& error) {
    static unsigned counter = 0;
    const mode_t mode = target.exists ? 0600 : 0666;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = target.path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        error = errno;
        if (fd >= 0 || error != EEXIST) return fd;
    }
    return -1;
}

// Gives the new file the old one's owner and group where the user may, then its mode. The
// mode comes last, since a change of owner clears the set-id bits.
bool TakeOver(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) (void)::fchown(fd, uid_t(-1), old.st_gid);
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// Makes the rename itself durable. The new file is in place already, so a failure is ignored.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// For a writable file in a folder that takes no new file: the new bytes over the old ones,
// then the rest cut off.
bool OverwriteInPlace(const Target& target, std::string_view bytes) {
    const int fd = ::open(target.path.c_str(), O_WRONLY | kCautious);
    if (fd < 0) return false;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && WriteAll(fd, bytes) &&
              ::ftruncate(fd, off_t(bytes.size())) == 0 && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    return ok;
}

} // namespace

bool ReplaceFile(const std::string& path, std::string_view bytes) {
    Target target;
    if (!ResolveTarget(path, target)) return false;
    if (target.exists && !MayWrite(target)) return false;
    std::string temp;
    int error = 0;
    const int fd = CreateTemp(target, temp, error);
    if (fd < 0) {
        const bool folderRefused = error == EACCES || error == EPERM;
        return target.exists && folderRefused && OverwriteInPlace(target, bytes);
    }
    bool ok =
        WriteAll(fd, bytes) && (!target.exists || TakeOver(fd, target.info)) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temp.c_str(), target.path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(FolderOf(target.path));
    return true;
}
