#pragma once
// Opening an input file without ever waiting, and reading a whole file into memory, with the
// reason when it fails.
#include <cstddef>
#include <cstdint>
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

// Opens path (following links) for reading and returns the descriptor, or -1. Only a regular
// file is opened: a FIFO, device, socket or folder is refused, mostly before any open call
// (opening a FIFO would wait for a writer, a device may act on being opened), and the open
// itself cannot wait. size, if given, receives the file's size.
int OpenRegularFile(const std::string& path, std::uint64_t* size = nullptr);

// A file larger than maxBytes is refused, mostly without reading it (one that grows while it
// is read, after at most maxBytes).
ReadResult ReadFileBytes(const std::string& path, std::string& bytes, std::size_t maxBytes);
