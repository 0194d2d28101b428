#pragma once

#include "score/RecordTable.h"

#include <cstddef>
#include <string>

// The records file, relative to the working directory. Its folder is never created.
inline constexpr const char* kRecordsPath = "sub/Merkflunder.rek";

// The most LoadRecords reads of a file: far beyond six lines of typed names, and small enough
// that a huge file costs no time at start-up.
inline constexpr std::size_t kMaxRecordsReadBytes = 1024 * 1024;

// Sets the defaults, then reads the file over them. Returns false when the file cannot be
// opened (missing, in a missing folder, no access, or not a regular file: a FIFO, device,
// socket or folder is refused without waiting); the caller then saves the defaults. Reads
// only up to the end of the sixth line, and at most kMaxRecordsReadBytes. A read error part
// way, or the limit, counts as the end of the file: the complete lines before it are used,
// the line it broke off is dropped.
bool LoadRecords(const std::string& path, RecordTable& table);

// Writes the table where creating or emptying the file would be allowed, and nowhere else:
// see ReplaceFile. A reader finds the old file or the complete new one; on any failure the
// old one stays byte for byte and the result is false. Fails when the folder is missing.
bool SaveRecords(const std::string& path, const RecordTable& table);
