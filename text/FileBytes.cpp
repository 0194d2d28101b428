#include "text/FileBytes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
