#include "score/RecordsFile.h"

#include "score/ReplaceFile.h"
#include "text/FileBytes.h"

#include <algorithm>
#include <cerrno>

#include <unistd.h>

namespace {

// Reads no more than the six lines need. After a read error, or at the limit, only whole
// lines are kept, so that a score line cut short cannot be taken for a smaller number.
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

} // namespace

bool LoadRecords(const std::string& path, RecordTable& table) {
    table = DefaultRecords();
    const int fd = OpenRegularFile(path);
    if (fd < 0) return false;
    const std::string bytes = ReadRecordLines(fd);
    ::close(fd);
    ParseRecordsFile(bytes, table);
    return true;
}

bool SaveRecords(const std::string& path, const RecordTable& table) {
    return ReplaceFile(path, FormatRecordsFile(table));
}
