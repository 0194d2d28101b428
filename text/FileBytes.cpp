/*
 * Reads a regular file in blocks up to a size limit and reports one result, with the errno or the
 * size that explains a failure.
 */
#include "text/FileBytes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace merk::text {

ReadResult ReadFileBytes(const std::string& path, std::string& bytes, std::size_t maxBytes,
                         ReadDetail* detail) {
    bytes.clear();
    ReadDetail known;
    std::uint64_t size = 0;
    const int fd = base::OpenRegularFile(path, &size);
    ReadResult result = fd < 0            ? ReadResult::CannotOpen
                        : size > maxBytes ? ReadResult::TooLarge
                                          : ReadResult::Ok;
    // errno has to be taken before another call can change it.
    if (fd < 0) known.error = errno;
    char buffer[65536];
    while (result == ReadResult::Ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            // A signal interrupted the read before any data came, so it is simply tried again.
            if (errno == EINTR) continue;
            result = ReadResult::ReadError;
            known.error = errno;
        } else if (bytes.size() + std::size_t(n) > maxBytes) {
            // The size at opening was within the limit, so the file has grown since.
            result = ReadResult::TooLarge;
            size = bytes.size() + std::size_t(n);
        } else {
            bytes.append(buffer, std::size_t(n));
        }
    }
    if (fd >= 0) ::close(fd);
    if (result == ReadResult::TooLarge) known.size = size;
    // A caller gets either the whole file or nothing, never the part read before a failure.
    if (result != ReadResult::Ok) bytes.clear();
    if (detail) *detail = known;
    return result;
}

} // namespace merk::text
