#pragma once
// Reading a whole file into memory, with the reason when it fails.
#include <cstddef>
#include <string>

enum class ReadResult {
    Ok,
    CannotOpen, // missing, no access, or not a regular file
    ReadError,  // opened, but reading failed part way
    TooLarge,   // larger than the limit given
};

// Far beyond any exercise text (a long story is some 20 KB). A larger file is refused with a
// message: loading 4 MB already keeps the window busy for seconds.
constexpr std::size_t kMaxExerciseTextBytes = 4 * 1024 * 1024;

ReadResult ReadFileBytes(const std::string& path, std::string& bytes, std::size_t maxBytes);
