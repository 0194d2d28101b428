/*
 * Puts the computer's name and the process number into the names of temporary files and reads them
 * back to delete leftovers. Creation and cleanup both build the front of the name with Split and
 * Prefix, and ProcessOf parses what TempNameFor appends, so the layout can only change in all of
 * them together.
 */
#include "base/StaleTemps.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace merk::base {

namespace {

std::string HostName() {
    // The last byte stays zero, so a name that gethostname cut short still ends.
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "localhost";
    return name;
}

void Split(const std::string& path, std::string& folder, std::string& name) {
    const std::size_t slash = path.rfind('/');
    folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    name = slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Prefix(const std::string& name) {
    return "." + name + ".tmp-" + HostName() + "-";
}

bool ParseNumber(std::string_view text, long& value) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// The process number in "PID-N", the rest of a temporary file's name behind its prefix.
bool ProcessOf(std::string_view rest, long& pid) {
    // With the prefix for host pc, a file of host pc-2 leaves "2-77-0": the last dash splits off
    // 0, and "2-77" is no whole number, so the file stays.
    const std::size_t dash = rest.rfind('-');
    long counter = 0;
    return dash != std::string_view::npos && ParseNumber(rest.substr(dash + 1), counter) &&
           ParseNumber(rest.substr(0, dash), pid) && pid > 0;
}

bool ProcessGone(long pid) {
    // Signal 0 only asks whether the process exists. EPERM means it runs under another user, so
    // only ESRCH counts as gone.
    return pid != long(::getpid()) && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

} // namespace

std::string TempNameFor(const std::string& target) {
    static unsigned long counter = 0;
    std::string folder, name;
    Split(target, folder, name);
    return folder + "/" + Prefix(name) + std::to_string(::getpid()) + "-" +
           std::to_string(counter++);
}

int CreateNamedTemp(const std::string& target, mode_t mode, std::string& temp) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = TempNameFor(target);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        // Only a taken name is worth another try, with the next counter value; other errors go
        // straight to the caller.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

void RemoveStaleTemps(const std::string& target) {
    std::string folder, name;
    Split(target, folder, name);
    const std::string prefix = Prefix(name);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view file = entry->d_name;
        long pid = 0;
        if (!file.starts_with(prefix) || !ProcessOf(file.substr(prefix.size()), pid)) continue;
        const std::string path = folder + "/" + std::string(file);
        struct stat info {};
        // lstat looks at a link itself, so a link with a matching name is skipped.
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (info.st_uid == ::geteuid() && ProcessGone(pid)) ::unlink(path.c_str());
    }
    const int saved = errno;
    ::closedir(dir);
    errno = saved;
}

} // namespace merk::base
