#include "text/FileBytes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ReadResult ReadFileBytes(const std::string& path, std::string& bytes, std::size_t maxBytes) {
    bytes.clear();
    // Non-blocking, so that a FIFO under the name cannot hang the open; it is refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return ReadResult::CannotOpen;
    struct stat info {};
    ReadResult result = ReadResult::Ok;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result = ReadResult::CannotOpen;
    } else {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n == 0) break;
            if (n < 0) {
                if (errno == EINTR) continue;
                result = ReadResult::ReadError;
                break;
            }
            if (bytes.size() + std::size_t(n) > maxBytes) {
                result = ReadResult::TooLarge;
                break;
            }
            bytes.append(buffer, std::size_t(n));
        }
    }
    ::close(fd);
    if (result != ReadResult::Ok) bytes.clear();
    return result;
}
