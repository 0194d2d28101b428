#pragma once

#include "score/RecordTable.h"

#include <string>

// The records file, relative to the working directory. Its folder is never created.
inline constexpr const char* kRecordsPath = "sub/Merkflunder.rek";

// Sets the defaults, then reads the file over them. Returns false when the file cannot be
// opened (missing, in a missing folder, no access, or not a regular file); the caller then
// saves the defaults. A read error part way counts as the end of the file: the complete lines
// before it are used, the line it broke off is dropped.
bool LoadRecords(const std::string& path, RecordTable& table);

// Replaces the file as a whole: writes a new file next to it, flushes it to the disk and renames
// it over the old one. On any failure the new file is removed, the old one stays byte for byte,
// and the result is false. Fails when the folder is missing.
bool SaveRecords(const std::string& path, const RecordTable& table);
