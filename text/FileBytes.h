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

ReadResult ReadFileBytes(const std::string& path, std::string& bytes, std::size_t maxBytes);
