#pragma once
// Reading a whole input file into memory, with the reason when it fails (opened without ever
// waiting, see base/RegularFile.h).
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/RegularFile.h"

namespace merk::text {

enum class ReadResult {
    Ok,
    CannotOpen, // missing, no access, or not a regular file
    ReadError,  // opened, but reading failed part way
    TooLarge,   // larger than the limit given
};

// What a failed read knows beyond its result, for telling the user why
// (text/FileMessages.h).
struct ReadDetail {
    int error = 0;          // CannotOpen, ReadError: the errno (EISDIR: a folder; EINVAL:
                            // a device, FIFO or socket)
    std::uint64_t size = 0; // TooLarge: the file's size, or what was read when it grew
};

// Far beyond any exercise text (a long story is some 20 KB). A larger file is refused with a
// message: loading 4 MB already keeps the window busy for seconds.
constexpr std::size_t kMaxExerciseTextBytes = 4 * 1024 * 1024;

// A file larger than maxBytes is refused, mostly without reading it (one that grows while it
// is read, after at most maxBytes). detail, if given, receives what is known of a failure.
ReadResult ReadFileBytes(const std::string& path, std::string& bytes, std::size_t maxBytes,
                         ReadDetail* detail = nullptr);

} // namespace merk::text
