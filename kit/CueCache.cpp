#include "kit/CueCache.h"

#include "base/CueFormat.h"
#include "base/RegularFile.h"
#include "kit/SoundFile.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace merk::kit {

namespace {

// Enough for the format chunk behind a few chunks of metadata.
constexpr std::size_t kHeadBytes = 4096;

std::string Head(const std::string& path) {
    const int fd = base::OpenRegularFile(path);
    if (fd < 0) return {};
    std::string head(kHeadBytes, '\0');
    const ssize_t n = ::read(fd, head.data(), head.size());
    ::close(fd);
    head.resize(n > 0 ? std::size_t(n) : 0);
    return head;
}

std::string AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? value : "";
}

// Creates the folder and its parents as needed, readable by the user only.
bool MakeFolder(const std::string& folder) {
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at < folder.size() && folder[at] != '/') continue;
        const std::string part = folder.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Removes the converted copies of earlier versions of the same cue file.
void RemoveOlderCopies(const std::string& folder, const std::string& prefix,
                       const std::string& keep) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != keep && name.rfind(prefix, 0) == 0 && name.ends_with(".wav"))
            ::unlink((folder + "/" + name).c_str());
    }
    ::closedir(dir);
}

// Converts into a temporary file beside target and renames it over target, so that a reader
// finds a complete file or none.
bool Convert(const std::string& source, const std::string& folder, const std::string& prefix,
             const std::string& target) {
    std::string temporary = folder + "/" + prefix + "tmp-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = soundfile::ConvertToPcm16Wav(source, fd);
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

} // namespace

std::string CueCacheFolder() {
    std::string base = AbsoluteEnv("XDG_CACHE_HOME");
    if (base.empty() && !AbsoluteEnv("HOME").empty()) base = AbsoluteEnv("HOME") + "/.cache";
    if (base.empty()) base = AbsoluteEnv("XDG_RUNTIME_DIR");
    return base.empty() ? "" : base + "/merkflunder";
}

std::string PlayableCuePath(const std::string& absolutePath) {
    if (base::IsPlainPcmWav(Head(absolutePath))) return absolutePath;
    struct stat info {};
    const std::string folder = CueCacheFolder();
    if (folder.empty() || ::stat(absolutePath.c_str(), &info) != 0) return absolutePath;
    const base::CueFileVersion version{absolutePath, std::uint64_t(info.st_size),
                                       std::int64_t(info.st_mtim.tv_sec) * 1000000000 +
                                           info.st_mtim.tv_nsec,
                                       std::uint64_t(info.st_ino)};
    const std::string prefix = base::ConvertedCuePrefix(absolutePath);
    const std::string name = base::ConvertedCueName(version);
    const std::string converted = folder + "/" + name;
    // A copy that was cut short (by a crash before the data reached the disk, say) is made anew.
    if (base::IsPlainPcmWav(Head(converted))) return converted;
    if (!MakeFolder(folder) || !Convert(absolutePath, folder, prefix, converted))
        return absolutePath;
    RemoveOlderCopies(folder, prefix, name);
    return converted;
}

} // namespace merk::kit
