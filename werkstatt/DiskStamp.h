#pragma once
// What the workshop knows of a file on disk: whether it is there, its size and modification
// time, and a hash of its bytes. Compared before every save and whenever the file or its
// folder is reported changed, so that the workshop never overwrites a change that another
// program (another editor, a second workshop) made meanwhile. The hash decides: a network
// file system may report no change and keep the old time, and a rewrite can keep the size.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace merk::werkstatt {

struct DiskStamp {
    bool exists = false; // a default stamp stands for "no file of this name"
    bool hashed = false; // the bytes were read and hashed (not so when unreadable or too large)
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0; // modification time, nanoseconds since the epoch
    std::uint64_t hash = 0;
};

enum class DiskChange {
    None,     // the same file as known
    Touched,  // the same bytes with a new time: nothing would be lost, adopt the new stamp
    Changed,  // other bytes (or unreadable now with another size or time)
    Removed,  // known as there, now gone
    Appeared, // known as missing (a new name), now there
};

// The hash the stamps carry (64-bit FNV-1a).
std::uint64_t BytesHash(std::string_view bytes);

// The stamp of bytes just read from or written to path: the hash of the bytes, size and time
// from the file as it is now. When path cannot be examined, the size is that of the bytes.
DiskStamp StampOfBytes(const std::string& path, std::string_view bytes);

// Reads path as it is now. A file over maxBytes or unreadable is stamped without a hash.
DiskStamp ReadDiskStamp(const std::string& path, std::size_t maxBytes);

// How the file went from known to now.
DiskChange CompareStamps(const DiskStamp& known, const DiskStamp& now);

} // namespace merk::werkstatt
