#include "base/RegularFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace merk::base {

namespace {

// Refuses what is not a regular file, with the errno that says so: EISDIR for a folder, EINVAL
// for a device, FIFO, socket or link.
int NotRegular(const struct stat& info) {
    errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    return -1;
}

} // namespace

int OpenRegularFile(const std::string& path, std::uint64_t* size, bool followLinks) {
    // The check before the open keeps devices and FIFOs from being opened at all; the one
    // after it catches a file swapped in between. O_NONBLOCK makes even that open return at
    // once; on a regular file it changes nothing.
    struct stat info {};
    const int found = followLinks ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
    if (found != 0) return -1;
    if (!S_ISREG(info.st_mode)) return NotRegular(info);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY |
                                            (followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0) return -1;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return NotRegular(info);
    }
    if (size) *size = std::uint64_t(info.st_size);
    return fd;
}

} // namespace merk::base
