#include "score/RecordsFile.h"

#include "base/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace merk::score {

namespace {

using Change = std::function<bool(RecordTable&)>; // false: nothing to write

constexpr base::SaveOptions kOptions{.sharedFolderLinks = true, .groupShared = true};
constexpr int kCautious = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
// How often a save starts over when the file at the name changed under it.
constexpr int kAttempts = 100;

// Reads no more than the kRecordsFileLines lines need. After a read error, or at the limit,
// only whole lines are kept, so that a score line cut short cannot be taken for a smaller number.
std::string ReadRecordLines(int fd) {
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const std::size_t used = RecordsFileUsedLength(bytes);
        if (used != std::string::npos) return bytes.substr(0, used);
        const std::size_t room = std::min(sizeof buffer, kMaxRecordsReadBytes - bytes.size());
        const ssize_t n = room == 0 ? -1 : ::read(fd, buffer, room);
        if (n > 0) {
            bytes.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            return bytes;
        } else if (room != 0 && errno == EINTR) {
            continue;
        } else {
            const std::size_t lastEnd = bytes.rfind('\n');
            bytes.resize(lastEnd == std::string::npos ? 0 : lastEnd + 1);
            return bytes;
        }
    }
}

// Takes the write lock on the whole file. An open-file-description lock is held by this open
// of the file alone, so two windows of one process exclude each other too; an older kernel
// gets the classic process lock. A file system without locks is saved to unlocked.
base::SaveResult LockWhole(int fd, std::chrono::milliseconds wait) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    int command = F_OFD_SETLK;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::fcntl(fd, command, &lock) == 0) return {};
        const int error = errno;
        if (error == EINVAL && command == F_OFD_SETLK) {
            command = F_SETLK;
        } else if (error == ENOLCK) {
            return {};
        } else if (error != EINTR && error != EAGAIN && error != EACCES) {
            return base::ProblemOf(error);
        } else if (error != EINTR) {
            if (std::chrono::steady_clock::now() >= deadline)
                return {base::SaveProblem::Locked, error};
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
}

// True when fd is still the file at path: a save that held the lock before may have renamed
// a new file over it.
bool StillAtName(int fd, const std::string& path, struct stat& info) {
    struct stat atName {};
    return ::fstat(fd, &info) == 0 && ::lstat(path.c_str(), &atName) == 0 &&
           info.st_dev == atName.st_dev && info.st_ino == atName.st_ino;
}

// Under the lock: the table on disk now, changed, written back. moved is set when the file at
// the name is no longer the one locked; the caller then starts over.
base::SaveResult UpdateLocked(int fd, base::SaveTarget target, const Change& change,
                              std::chrono::milliseconds wait, bool& moved) {
    const base::SaveResult locked = LockWhole(fd, wait);
    if (!locked) return locked;
    moved = !StillAtName(fd, target.path, target.info);
    if (moved) return {};
    RecordTable table = DefaultRecords();
    ParseRecordsFile(ReadRecordLines(fd), table);
    if (!change(table)) return {};
    const std::string bytes = FormatRecordsFile(table);
    base::SaveResult result = base::HasOtherNames(target)
                                  ? base::WriteKeepingInode(fd, target, bytes)
                                  : base::WriteBeside(target, bytes, kOptions);
    // A folder that takes no new file: the file itself may still be written, in place.
    if (result.problem == base::SaveProblem::NoPermission)
        result = base::OverwriteInPlace(fd, bytes);
    return result;
}

base::SaveResult UpdateRecords(const std::string& path, const Change& change,
                               std::chrono::milliseconds wait) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        base::SaveTarget target;
        const base::SaveResult resolved = base::ResolveSaveTarget(path, kOptions, target);
        if (!resolved) return resolved;
        if (!target.exists) {
            // A new file needs no lock: it is linked into place only if the name is still free.
            RecordTable table = DefaultRecords();
            change(table);
            base::SaveOptions create = kOptions;
            create.mustBeNew = true;
            const base::SaveResult created =
                base::WriteBeside(target, FormatRecordsFile(table), create);
            if (created.problem == base::SaveProblem::Exists) continue;
            return created;
        }
        const int fd = ::open(target.path.c_str(), O_RDWR | O_NOFOLLOW | kCautious);
        if (fd < 0 && (errno == ENOENT || errno == ELOOP)) continue; // replaced meanwhile
        if (fd < 0) return base::WriteRefusal(target, errno);
        bool moved = false;
        const base::SaveResult result = UpdateLocked(fd, target, change, wait, moved);
        ::close(fd); // ends the lock, after the new file is in place
        if (!moved) return result;
    }
    return {base::SaveProblem::Locked, EAGAIN};
}

} // namespace

bool LoadRecords(const std::string& path, RecordTable& table) {
    table = DefaultRecords();
    base::SaveTarget target;
    if (!base::ResolveSaveTarget(path, kOptions, target) || !target.exists) return false;
    const int fd = base::OpenRegularFile(target.path, nullptr, false);
    if (fd < 0) return false;
    const std::string bytes = ReadRecordLines(fd);
    ::close(fd);
    ParseRecordsFile(bytes, table);
    return true;
}

base::SaveResult CreateRecordsIfMissing(const std::string& path) {
    base::SaveTarget target;
    const base::SaveResult resolved = base::ResolveSaveTarget(path, kOptions, target);
    if (!resolved || target.exists) return resolved;
    base::SaveOptions create = kOptions;
    create.mustBeNew = true;
    const base::SaveResult created =
        base::WriteBeside(target, FormatRecordsFile(DefaultRecords()), create);
    return created.problem == base::SaveProblem::Exists ? base::SaveResult{} : created;
}

base::SaveResult SaveRecordsMerged(const std::string& path, const std::vector<RecordEntry>& entries,
                                   RecordTable* saved, std::chrono::milliseconds lockWait) {
    return UpdateRecords(
        path,
        [&](RecordTable& table) {
            const RecordTable before = table;
            for (const RecordEntry& entry : entries)
                InsertRecord(table, entry.points, entry.name);
            if (saved) *saved = table;
            return table != before;
        },
        lockWait);
}

base::SaveResult SaveRecords(const std::string& path, const RecordTable& table) {
    return UpdateRecords(
        path,
        [&](RecordTable& onDisk) {
            onDisk = table;
            return true;
        },
        kRecordsLockWait);
}

} // namespace merk::score
