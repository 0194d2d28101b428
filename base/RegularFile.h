#pragma once
// Opening an input file without ever waiting.
#include <cstdint>
#include <string>

namespace merk::base {

// Opens path (following links) for reading and returns the descriptor, or -1. Only a regular
// file is opened: a FIFO, device, socket or folder is refused, mostly before any open call
// (opening a FIFO would wait for a writer, a device may act on being opened), and the open
// itself cannot wait. size, if given, receives the file's size. Without followLinks a link at
// path is refused too. A refusal sets errno: the open's own, EISDIR for a folder, EINVAL for
// anything else that is not a regular file.
int OpenRegularFile(const std::string& path, std::uint64_t* size = nullptr,
                    bool followLinks = true);

} // namespace merk::base
