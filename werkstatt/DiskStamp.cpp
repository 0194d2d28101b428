#include "werkstatt/DiskStamp.h"

#include "text/FileBytes.h"

#include <sys/stat.h>

namespace merk::werkstatt {

namespace {

// Size and time of whatever path names now (links followed), if anything.
bool StatPath(const std::string& path, DiskStamp& stamp) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return false;
    stamp.exists = true;
    stamp.size = std::uint64_t(info.st_size);
    stamp.modifiedNs = std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return true;
}

} // namespace

std::uint64_t BytesHash(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

DiskStamp StampOfBytes(const std::string& path, std::string_view bytes) {
    DiskStamp stamp;
    stamp.exists = true;
    StatPath(path, stamp);
    stamp.size = bytes.size();
    stamp.hashed = true;
    stamp.hash = BytesHash(bytes);
    return stamp;
}

DiskStamp ReadDiskStamp(const std::string& path, std::size_t maxBytes) {
    DiskStamp stamp;
    if (!StatPath(path, stamp)) return stamp;
    std::string bytes;
    if (text::ReadFileBytes(path, bytes, maxBytes) != text::ReadResult::Ok) return stamp;
    // The size of the bytes hashed, not of the earlier look: the file may have changed between.
    stamp.size = bytes.size();
    stamp.hashed = true;
    stamp.hash = BytesHash(bytes);
    return stamp;
}

DiskChange CompareStamps(const DiskStamp& known, const DiskStamp& now) {
    if (!known.exists) return now.exists ? DiskChange::Appeared : DiskChange::None;
    if (!now.exists) return DiskChange::Removed;
    const bool sameTime = known.modifiedNs == now.modifiedNs;
    if (known.hashed && now.hashed) {
        if (known.size != now.size || known.hash != now.hash) return DiskChange::Changed;
        return sameTime ? DiskChange::None : DiskChange::Touched;
    }
    // Without both hashes only size and time can tell.
    return known.size == now.size && sameTime ? DiskChange::None : DiskChange::Changed;
}

} // namespace merk::werkstatt
