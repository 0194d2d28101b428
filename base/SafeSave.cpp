#include "base/SafeSave.h"

#include "base/StaleTemps.h"

#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <unistd.h>

namespace merk::base {

namespace {

// The flags for opening something that might not be a regular file: never wait, never take a
// terminal as controlling terminal.
constexpr int kCautious = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

// Links followed before a path counts as a loop, as the kernel counts.
constexpr int kMaxLinks = 40;

SaveResult Failed(SaveProblem problem, int error) {
    return {problem, error};
}

// How a file system answers a step it lacks: FAT and exFAT through FUSE refuse unnamed files
// (EOPNOTSUPP), hard links (EPERM), a rename that must not replace (EINVAL) and any change of
// mode or owner (ENOSYS). Such a step is left out or done another way.
bool Cannot(int error) {
    return error == EINVAL || error == EPERM || error == ENOSYS || error == EOPNOTSUPP;
}

// A link in a folder that only its owner may write is the owner's choice. In a folder others
// may write to, it is followed only when it belongs to the user or to the folder's owner, so
// that another user cannot point our save at a file of ours elsewhere. The kernel's own rule
// covers only sticky, world-writable folders, and may be switched off.
bool MayFollow(const std::string& link, const struct stat& info) {
    struct stat folder {};
    if (::stat(FolderOf(link).c_str(), &folder) != 0) return false;
    if ((folder.st_mode & (S_IWGRP | S_IWOTH)) == 0) return true;
    return info.st_uid == ::geteuid() || info.st_uid == folder.st_uid;
}

// Where a link at path points, as a path usable from the working directory.
bool NextHop(const std::string& path, std::string& next) {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer);
    if (n < 0 || std::size_t(n) >= sizeof buffer) return false;
    const std::string to(buffer, std::size_t(n));
    next =
        to.front() == '/' || path.find('/') == std::string::npos ? to : FolderOf(path) + "/" + to;
    return true;
}

bool WriteAll(int fd, std::string_view bytes, int& error) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            return false;
        }
        bytes.remove_prefix(std::size_t(n));
    }
    return true;
}

// Gives the new file the old one's owner and group where it has others. Root may set both, a
// user only a group of the user's own; failing that the file stays the user's, as a copy made
// by hand would, so the outcome is not a failure.
void TakeOwner(int fd, const struct stat& old) {
    struct stat now {};
    if (::fstat(fd, &now) != 0 || (now.st_uid == old.st_uid && now.st_gid == old.st_gid)) return;
    if (::fchown(fd, old.st_uid, old.st_gid) == 0 || now.st_gid == old.st_gid) return;
    if (::fchown(fd, uid_t(-1), old.st_gid) != 0) return; // the user is not in that group
}

// Gives the file mode, unless it has it already: a file system without modes refuses every
// change, even one to the mode it shows.
bool SetMode(int fd, mode_t mode, int& error) {
    struct stat now {};
    if (::fstat(fd, &now) == 0 && (now.st_mode & 07777) == (mode & 07777)) return true;
    if (::fchmod(fd, mode) == 0) return true;
    error = errno;
    return false;
}

// The mode of a new file: what a plain create gives, or 0660 for a group's shared folder.
mode_t NewFileMode(const std::string& folder, const SaveOptions& options, bool& exact) {
    struct stat info {};
    exact = options.groupShared && ::stat(folder.c_str(), &info) == 0 && (info.st_mode & S_ISGID);
    return exact ? 0660 : 0666;
}

// The content written and flushed, with the old file's owner and mode or the new file's mode.
// The mode comes after the owner, since a change of owner clears the set-id bits.
bool Fill(int fd, const SaveTarget& target, std::string_view bytes, mode_t mode, bool exact,
          int& error) {
    if (!WriteAll(fd, bytes, error)) return false;
    if (target.exists) TakeOwner(fd, target.info);
    if (target.exists && !SetMode(fd, target.info.st_mode & 07777, error)) return false;
    if (!target.exists && exact && !SetMode(fd, mode, error)) return false;
    if (::fsync(fd) == 0) return true;
    error = errno;
    return false;
}

// Makes the rename or link itself durable. The new file is in place already, so a failure is
// ignored.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// True while fd is the file at path.
bool StillAtName(int fd, const std::string& path) {
    struct stat open {
    }, atName{};
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &atName) == 0 &&
           open.st_dev == atName.st_dev && open.st_ino == atName.st_ino;
}

// How one way of saving ended: cannot is set when it failed only for a step the file system
// lacks, leaving nothing behind, so that the next way may be tried.
struct Outcome {
    SaveResult result;
    bool cannot = false;
};

Outcome CannotDo(int error) {
    return {ProblemOf(error), true};
}

// Puts a complete file at its place: a new name never replaces a file that appeared meanwhile.
// link() refuses an existing name; where the file system has no hard links, a rename that
// refuses to replace does the same.
Outcome Place(const std::string& from, const SaveTarget& target, bool replace) {
    if (replace) {
        if (::rename(from.c_str(), target.path.c_str()) == 0) return {};
        return {ProblemOf(errno)};
    }
    if (::link(from.c_str(), target.path.c_str()) == 0) return {};
    if (errno == EEXIST) return {Failed(SaveProblem::Exists, EEXIST)};
    if (!Cannot(errno)) return {ProblemOf(errno)};
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, target.path.c_str(), RENAME_NOREPLACE) == 0)
        return {};
    if (errno == EEXIST) return {Failed(SaveProblem::Exists, EEXIST)};
    return Cannot(errno) ? CannotDo(errno) : Outcome{ProblemOf(errno)};
}

// The named way: a temporary file beside the target, renamed or linked into place.
Outcome WriteNamed(const SaveTarget& target, std::string_view bytes, mode_t mode, bool exact,
                   bool replace) {
    std::string temp;
    const int fd = CreateNamedTemp(target.path, target.exists ? 0600 : mode, temp);
    if (fd < 0) return {ProblemOf(errno)};
    int error = 0;
    bool ok = Fill(fd, target, bytes, mode, exact, error);
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    Outcome outcome = ok ? Place(temp, target, replace) : Outcome{ProblemOf(error)};
    // After a rename the name is gone already; after a link or a failure it is removed.
    if (!(replace && outcome.result.ok())) ::unlink(temp.c_str());
    return outcome;
}

// The unnamed way: the file gets a name only once it is complete, so a kill before that
// leaves nothing. Replacing still needs a short-lived name to rename from. It cannot be taken
// where the file system has no unnamed files or cannot link one, or /proc, through which one is
// linked, is missing.
Outcome WriteUnnamed(const SaveTarget& target, std::string_view bytes, mode_t mode, bool exact,
                     bool replace) {
    const std::string folder = FolderOf(target.path);
    const int fd =
        ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, target.exists ? 0600 : mode);
    if (fd < 0)
        return errno == EISDIR || Cannot(errno) ? CannotDo(errno) : Outcome{ProblemOf(errno)};
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::access(self.c_str(), F_OK) != 0) {
        ::close(fd);
        return CannotDo(EOPNOTSUPP);
    }
    int error = 0;
    Outcome outcome;
    std::string temp = target.path;
    int linked = -1;
    if (!Fill(fd, target, bytes, mode, exact, error)) {
        outcome = {ProblemOf(error)};
    } else {
        for (int attempt = 0; attempt < 100 && linked != 0; ++attempt) {
            if (replace) temp = TempNameFor(target.path);
            linked = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW);
            if (linked != 0 && (errno != EEXIST || !replace)) break;
        }
        if (linked == 0)
            outcome = replace ? Place(temp, target, true) : Outcome{};
        else if (errno == EEXIST)
            outcome = {Failed(SaveProblem::Exists, EEXIST)};
        else
            outcome = Cannot(errno) ? CannotDo(errno) : Outcome{ProblemOf(errno)};
    }
    if (replace && linked == 0 && !outcome.result.ok()) ::unlink(temp.c_str());
    // The content reached the disk with fsync; a failing close cannot take it back.
    ::close(fd);
    return outcome;
}

// Holds a write lock on a file being created, so that a records save that opens it meanwhile
// waits until it is complete. False when another program has it already, or it was replaced
// before the lock was held. A file system without locks is written unlocked.
bool LockNew(int fd, const std::string& path) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &lock) != 0 && (errno == EAGAIN || errno == EACCES)) return false;
    return StillAtName(fd, path);
}

// The last way for a new file, where the file system can neither link a file into place nor
// rename one without replacing: the file is created at its name, which must be free, and
// written there. A kill part way leaves it short; there were no old bytes to lose. A failure
// removes it.
SaveResult WriteDirect(const SaveTarget& target, std::string_view bytes, mode_t mode, bool exact) {
    const int fd = ::open(target.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | kCautious, mode);
    if (fd < 0) return errno == EEXIST ? Failed(SaveProblem::Exists, EEXIST) : ProblemOf(errno);
    if (!LockNew(fd, target.path)) {
        ::close(fd); // the name is another save's now
        return Failed(SaveProblem::Exists, EEXIST);
    }
    int error = 0;
    bool ok = Fill(fd, target, bytes, mode, exact, error);
    if (!ok) ::unlink(target.path.c_str());
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
        ::unlink(target.path.c_str());
    }
    return ok ? SaveResult{} : ProblemOf(error);
}

} // namespace

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

SaveResult ProblemOf(int error) {
    switch (error) {
    case 0:
        return {};
    case ENOSPC:
    case EDQUOT:
    case EFBIG: // a limit on the file's size leaves the same choice as a full disk
        return Failed(SaveProblem::DiskFull, error);
    case EROFS:
        return Failed(SaveProblem::ReadOnlyDisk, error);
    case EACCES:
    case EPERM:
        return Failed(SaveProblem::NoPermission, error);
    case EISDIR:
        return Failed(SaveProblem::NotAFile, error);
    case ELOOP:
        return Failed(SaveProblem::BrokenLink, error);
    case ENOTCONN: // a FUSE file system whose program ended, as when a stick is pulled
    case EIO:
    case ENODEV:
        return Failed(SaveProblem::Unreachable, error);
    case EINVAL:
    case ENOSYS:
    case EOPNOTSUPP:
        return Failed(SaveProblem::Unsupported, error);
    default:
        return Failed(SaveProblem::Other, error);
    }
}

SaveResult ResolveSaveTarget(const std::string& path, const SaveOptions& options,
                             SaveTarget& target) {
    target = SaveTarget{};
    std::string at = path;
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        struct stat info {};
        if (::lstat(at.c_str(), &info) != 0) {
            const int error = errno;
            target.path = at;
            // A missing name is a new file; a link to nothing is not followed into one.
            if (error == ENOENT && hops == 0) {
                struct stat folder {};
                if (::stat(FolderOf(at).c_str(), &folder) != 0)
                    return Failed(SaveProblem::MissingFolder, ENOENT);
                return {};
            }
            return error == ENOENT ? Failed(SaveProblem::BrokenLink, error) : ProblemOf(error);
        }
        if (!S_ISLNK(info.st_mode)) {
            target.path = at;
            target.exists = true;
            target.info = info;
            if (S_ISREG(info.st_mode)) return {};
            return Failed(SaveProblem::NotAFile, S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
        }
        if (options.sharedFolderLinks && !MayFollow(at, info))
            return Failed(SaveProblem::NoPermission, EACCES);
        if (!NextHop(at, at)) return ProblemOf(errno);
    }
    return Failed(SaveProblem::BrokenLink, ELOOP);
}

SaveResult WriteRefusal(const SaveTarget& target, int error) {
    if (error == EPERM) return Failed(SaveProblem::ReadOnlyFile, error); // immutable
    if (error != EACCES) return ProblemOf(error);
    const bool own = target.info.st_uid == ::geteuid();
    const bool nobodyMayWrite = (target.info.st_mode & 0222) == 0;
    return Failed(own || nobodyMayWrite ? SaveProblem::ReadOnlyFile : SaveProblem::NoPermission,
                  error);
}

SaveResult WriteBeside(const SaveTarget& target, std::string_view bytes,
                       const SaveOptions& options) {
    RemoveStaleTemps(target.path);
    const bool replace = target.exists && !options.mustBeNew;
    if (target.exists && !replace) return Failed(SaveProblem::Exists, EEXIST);
    bool exact = false;
    const mode_t mode = NewFileMode(FolderOf(target.path), options, exact);
    Outcome outcome = WriteUnnamed(target, bytes, mode, exact, replace);
    if (outcome.cannot) outcome = WriteNamed(target, bytes, mode, exact, replace);
    SaveResult result = outcome.result;
    if (outcome.cannot && !replace) result = WriteDirect(target, bytes, mode, exact);
    if (result.ok())
        SyncFolder(FolderOf(target.path));
    else if (result.error == ENOENT && ::access(FolderOf(target.path).c_str(), F_OK) != 0)
        result.problem = SaveProblem::MissingFolder;
    return result;
}

SaveResult OverwriteInPlace(int fd, std::string_view bytes) {
    int error = 0;
    if (::lseek(fd, 0, SEEK_SET) != 0 || !WriteAll(fd, bytes, error) ||
        ::ftruncate(fd, off_t(bytes.size())) != 0 || ::fsync(fd) != 0)
        return ProblemOf(error != 0 ? error : errno);
    return {};
}

bool HasOtherNames(const SaveTarget& target) {
    return target.exists && target.info.st_nlink > 1;
}

SaveResult WriteKeepingInode(int fd, const SaveTarget& target, std::string_view bytes) {
    RemoveStaleTemps(target.path);
    std::string copy;
    const int copyFd = CreateNamedTemp(target.path, 0600, copy);
    if (copyFd < 0) return ProblemOf(errno);
    int error = 0;
    const bool copied = Fill(copyFd, SaveTarget{}, bytes, 0, false, error);
    const bool closed = ::close(copyFd) == 0;
    if (copied && !closed) error = errno;
    // The room the new bytes take beyond the old ones, where the file system can reserve it.
    if (copied && closed && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(bytes.size())) != 0 &&
        (errno == ENOSPC || errno == EDQUOT))
        error = errno;
    const SaveResult result = error == 0 ? OverwriteInPlace(fd, bytes) : ProblemOf(error);
    ::unlink(copy.c_str());
    return result;
}

SaveResult ReplaceFile(const std::string& path, std::string_view bytes,
                       const SaveOptions& options) {
    SaveTarget target;
    const SaveResult resolved = ResolveSaveTarget(path, options, target);
    if (!resolved.ok()) return resolved;
    if (target.exists && options.mustBeNew) return Failed(SaveProblem::Exists, EEXIST);
    // The file must be writable as it is: opening it for writing asks the file system, as a
    // plain save would (permissions, a read-only mount, the immutable flag).
    int fd = -1;
    if (target.exists) {
        fd = ::open(target.path.c_str(), O_WRONLY | O_NOFOLLOW | kCautious);
        if (fd < 0) return WriteRefusal(target, errno);
    }
    SaveResult result = HasOtherNames(target) ? WriteKeepingInode(fd, target, bytes)
                                              : WriteBeside(target, bytes, options);
    // A folder that takes no new file: the file itself may still be written.
    if (fd >= 0 && result.problem == SaveProblem::NoPermission)
        result = OverwriteInPlace(fd, bytes);
    if (fd >= 0) ::close(fd);
    return result;
}

} // namespace merk::base
