#include "werkstatt/TrialFolder.h"

#include "score/RecordsFile.h"
#include "text/FileBytes.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace merk::werkstatt {

namespace {

constexpr std::string_view kPrefix = "probelauf-";
constexpr const char* kMarker = ".probelauf";
// The files the exercise reads beside its text, relative to its working folder and with their
// exact case: the documentation, the cues and the record picture. The records are copied.
constexpr const char* kReadOnlyFiles[] = {"Merkflunder.dok", "sub/o-oh.wav",  "sub/bip.wav",
                                          "sub/hahn.wav",    "sub/tusch.wav", "sub/hex.jpg"};

std::string Reason() {
    return std::strerror(errno);
}

bool Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// base is a folder of the user's own that no one else may enter; made when missing.
bool PrivateFolder(const std::string& base, std::string& why) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(base).parent_path(), error);
    if (::mkdir(base.c_str(), 0700) != 0 && errno != EEXIST) {
        why = Reason();
        return false;
    }
    struct stat info {};
    if (::lstat(base.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() ||
        (info.st_mode & 077) != 0) {
        why = base + " ist kein eigener, privater Ordner.";
        return false;
    }
    return true;
}

// Writes bytes to a new file path, readable by the user only.
bool WriteNew(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += std::size_t(n);
    }
    return ::close(fd) == 0 && done == bytes.size();
}

// The marker, locked before it takes its name, so that no cleaner ever finds it unlocked.
// The descriptor is not closed on exec: the exercise keeps the lock while it runs.
int LockedMarker(const std::string& folder) {
    const std::string temporary = folder + "/.probelauf-neu";
    const int fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX) != 0 ||
        ::rename(temporary.c_str(), (folder + "/" + kMarker).c_str()) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The working folder's files, as links (the exercise only reads them), and its records as a
// copy of their own (the exercise writes them).
bool Fill(const std::string& folder, const std::string& work) {
    if (Exists(work + "/sub") && ::mkdir((folder + "/sub").c_str(), 0700) != 0) return false;
    for (const char* name : kReadOnlyFiles) {
        const std::string source = work + "/" + name;
        if (Exists(source) && ::symlink(source.c_str(), (folder + "/" + name).c_str()) != 0)
            return false;
    }
    std::string records;
    if (text::ReadFileBytes(work + "/" + score::kRecordsPath, records,
                            score::kMaxRecordsReadBytes) == text::ReadResult::Ok)
        return WriteNew(folder + "/" + score::kRecordsPath, records);
    return true;
}

void RemoveAll(const std::string& path) {
    std::error_code error; // what cannot be removed stays for the next start
    std::filesystem::remove_all(path, error);
}

std::string AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

} // namespace

std::unique_ptr<TrialFolder> TrialFolder::make(const std::string& base,
                                               const std::string& workFolder, std::string& why) {
    if (!PrivateFolder(base, why)) return nullptr;
    std::string path = base + "/" + std::string(kPrefix) + "XXXXXX";
    if (!::mkdtemp(path.data())) {
        why = Reason();
        return nullptr;
    }
    const int lock = LockedMarker(path);
    if (lock < 0) {
        why = Reason();
        RemoveAll(path);
        return nullptr;
    }
    std::unique_ptr<TrialFolder> folder(new TrialFolder(path, lock));
    if (!Fill(path, workFolder)) {
        why = Reason();
        return nullptr; // the folder goes with its object
    }
    return folder;
}

TrialFolder::~TrialFolder() {
    if (lock_ < 0) return;
    RemoveAll(path_);
    ::close(lock_);
}

void TrialFolder::leaveToItsTrial() {
    if (lock_ >= 0) ::close(std::exchange(lock_, -1));
}

bool TrialFolder::writeText(const std::string& name, const std::string& bytes) const {
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        return false;
    return WriteNew(path_ + "/" + name, bytes);
}

std::string TrialFoldersBase() {
    std::string base = AbsoluteEnv("XDG_RUNTIME_DIR");
    if (base.empty()) base = AbsoluteEnv("XDG_CACHE_HOME");
    if (base.empty() && !AbsoluteEnv("HOME").empty()) base = AbsoluteEnv("HOME") + "/.cache";
    return base.empty() ? "" : base + "/merkflunder-probelauf";
}

int RemoveStaleTrialFolders(const std::string& base) {
    DIR* dir = ::opendir(base.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!name.starts_with(kPrefix)) continue;
        const std::string path = base + "/" + name;
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
            info.st_uid != ::geteuid())
            continue;
        const int marker =
            ::open((path + "/" + kMarker).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (marker < 0) continue;
        // Held while removing, so that no other workshop looks at it meanwhile.
        if (::flock(marker, LOCK_EX | LOCK_NB) == 0) {
            RemoveAll(path);
            ++removed;
        }
        ::close(marker);
    }
    ::closedir(dir);
    return removed;
}

} // namespace merk::werkstatt
