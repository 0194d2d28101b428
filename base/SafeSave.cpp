#include "base/SafeSave.h"

#include "base/Encoding.h"
#include "base/StaleTemps.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The flags for opening something that might not be a regular file: never wait, never take a
// terminal as controlling terminal.
constexpr int kCautious = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

// Links followed before a path counts as a loop, as the kernel counts.
constexpr int kMaxLinks = 40;

SaveResult Failed(SaveProblem problem, int error) {
    return {problem, error};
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

// Gives the new file the old one's owner and group where the user may, then its mode. The mode
// comes last, since a change of owner clears the set-id bits.
bool TakeOver(int fd, const struct stat& old, int& error) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) (void)::fchown(fd, uid_t(-1), old.st_gid);
    if (::fchmod(fd, old.st_mode & 07777) == 0) return true;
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
bool Fill(int fd, const SaveTarget& target, std::string_view bytes, mode_t mode, bool exact,
          int& error) {
    if (!WriteAll(fd, bytes, error)) return false;
    if (target.exists && !TakeOver(fd, target.info, error)) return false;
    if (!target.exists && exact && ::fchmod(fd, mode) != 0) {
        error = errno;
        return false;
    }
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

// Puts a complete file at its place: a new name never replaces a file that appeared meanwhile.
// link() refuses an existing name; where the file system has no hard links, a rename that
// refuses to replace does the same.
SaveResult Place(const std::string& from, const SaveTarget& target, bool replace) {
    if (replace) {
        if (::rename(from.c_str(), target.path.c_str()) == 0) return {};
        return ProblemOf(errno);
    }
    if (::link(from.c_str(), target.path.c_str()) == 0) return {};
    const int error = errno;
    if (error == EEXIST) return Failed(SaveProblem::Exists, error);
    if (error != EPERM && error != EOPNOTSUPP) return ProblemOf(error);
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, target.path.c_str(), RENAME_NOREPLACE) == 0)
        return {};
    return errno == EEXIST ? Failed(SaveProblem::Exists, EEXIST) : ProblemOf(errno);
}

// The named way: a temporary file beside the target, renamed or linked into place.
SaveResult WriteNamed(const SaveTarget& target, std::string_view bytes, mode_t mode, bool exact,
                      bool replace) {
    std::string temp;
    const int fd = CreateNamedTemp(target.path, target.exists ? 0600 : mode, temp);
    if (fd < 0) return ProblemOf(errno);
    int error = 0;
    bool ok = Fill(fd, target, bytes, mode, exact, error);
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    SaveResult result = ok ? Place(temp, target, replace) : ProblemOf(error);
    // After a rename the name is gone already; after a link or a failure it is removed.
    if (!(replace && result.ok())) ::unlink(temp.c_str());
    return result;
}

// The unnamed way: the file gets a name only once it is complete, so a kill before that
// leaves nothing. Replacing still needs a short-lived name to rename from. unsupported is set
// when the file system has no unnamed files, or /proc, through which one is linked, is missing.
SaveResult WriteUnnamed(const SaveTarget& target, std::string_view bytes, mode_t mode, bool exact,
                        bool replace, bool& unsupported) {
    const std::string folder = FolderOf(target.path);
    const int fd =
        ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, target.exists ? 0600 : mode);
    if (fd < 0) {
        unsupported = errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL;
        return ProblemOf(errno);
    }
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::access(self.c_str(), F_OK) != 0) {
        unsupported = true;
        ::close(fd);
        return ProblemOf(EOPNOTSUPP);
    }
    int error = 0;
    SaveResult result;
    if (!Fill(fd, target, bytes, mode, exact, error)) {
        result = ProblemOf(error);
    } else if (!replace) {
        result =
            ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.path.c_str(), AT_SYMLINK_FOLLOW) == 0
                ? SaveResult{}
            : errno == EEXIST ? Failed(SaveProblem::Exists, EEXIST)
                              : ProblemOf(errno);
    } else {
        std::string temp;
        int linked = -1;
        for (int attempt = 0; attempt < 100 && linked != 0; ++attempt) {
            temp = TempNameFor(target.path);
            linked = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW);
            if (linked != 0 && errno != EEXIST) break;
        }
        result = linked == 0 ? Place(temp, target, true) : ProblemOf(errno);
        if (linked == 0 && !result.ok()) ::unlink(temp.c_str());
    }
    // The content reached the disk with fsync; a failing close cannot take it back.
    ::close(fd);
    return result;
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
        return Failed(SaveProblem::DiskFull, error);
    case EROFS:
        return Failed(SaveProblem::ReadOnlyDisk, error);
    case EACCES:
    case EPERM:
        return Failed(SaveProblem::NoPermission, error);
    default:
        return Failed(SaveProblem::Other, error);
    }
}

std::string SaveProblemText(const SaveResult& result, std::string_view folderName) {
    switch (result.problem) {
    case SaveProblem::None:
        return {};
    case SaveProblem::ReadOnlyFile:
        return Utf8ToWindows1252("Die Datei ist schreibgeschützt.");
    case SaveProblem::NoPermission:
        return "Keine Berechtigung.";
    case SaveProblem::DiskFull:
        return Utf8ToWindows1252("Der Datenträger ist voll.");
    case SaveProblem::ReadOnlyDisk:
        return Utf8ToWindows1252("Der Datenträger ist schreibgeschützt.");
    case SaveProblem::MissingFolder:
        return Utf8ToWindows1252("Der Ordner „") + std::string(folderName) +
               Utf8ToWindows1252("“ fehlt.");
    case SaveProblem::Locked:
        return Utf8ToWindows1252("Ein anderes Programm hält die Datei gesperrt.");
    case SaveProblem::Exists:
        return Utf8ToWindows1252("Unter dem Namen gibt es inzwischen eine Datei.");
    case SaveProblem::Other:
        break;
    }
    // The system's message is in the user's language where the C library has it, as UTF-8.
    std::string message = Utf8ToWindows1252(std::strerror(result.error));
    return message + ".";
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
            return ProblemOf(error);
        }
        if (!S_ISLNK(info.st_mode)) {
            target.path = at;
            target.exists = true;
            target.info = info;
            if (S_ISREG(info.st_mode)) return {};
            return Failed(SaveProblem::Other, S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
        }
        if (options.sharedFolderLinks && !MayFollow(at, info))
            return Failed(SaveProblem::NoPermission, EACCES);
        if (!NextHop(at, at)) return ProblemOf(errno);
    }
    return Failed(SaveProblem::Other, ELOOP);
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
    bool unsupported = false;
    SaveResult result = WriteUnnamed(target, bytes, mode, exact, replace, unsupported);
    if (unsupported) result = WriteNamed(target, bytes, mode, exact, replace);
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
    SaveResult result = WriteBeside(target, bytes, options);
    // A folder that takes no new file: the file itself may still be written.
    if (fd >= 0 && result.problem == SaveProblem::NoPermission)
        result = OverwriteInPlace(fd, bytes);
    if (fd >= 0) ::close(fd);
    return result;
}
