#include "text/FileBytes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int OpenRegularFile(const std::string& path, std::uint64_t* size) {
    // The check before the open keeps devices and FIFOs from being opened at all; the one
    // after it catches a file swapped in between. O_NONBLOCK makes even that open return at
    // once; on a regular file it changes nothing.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return -1;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    if (size) *size = std::uint64_t(info.st_size);
    return fd;
}

ReadResult ReadFileBytes(const std::string& path, std::string& bytes, std::size_t maxBytes) {
    bytes.clear();
    std::uint64_t size = 0;
    const int fd = OpenRegularFile(path, &size);
    if (fd < 0) return ReadResult::CannotOpen;
    ReadResult result = size > maxBytes ? ReadResult::TooLarge : ReadResult::Ok;
    char buffer[65536];
    while (result == ReadResult::Ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno != EINTR) result = ReadResult::ReadError;
        } else if (bytes.size() + std::size_t(n) > maxBytes) {
            result = ReadResult::TooLarge;
        } else {
            bytes.append(buffer, std::size_t(n));
        }
    }
    ::close(fd);
    if (result != ReadResult::Ok) bytes.clear();
    return result;
}
