#pragma once

#include "base/SafeSave.h"
#include "score/RecordTable.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace merk::score {

// The records file, relative to the working directory. Its folder is never created.
inline constexpr const char* kRecordsPath = "sub/Merkflunder.rek";
// The folder the records file is in, as the user is told of it, and the file's own name.
inline constexpr std::string_view kRecordsFolderName =
    std::string_view(kRecordsPath).substr(0, std::string_view(kRecordsPath).find('/'));
inline constexpr std::string_view kRecordsFileName =
    std::string_view(kRecordsPath).substr(kRecordsFolderName.size() + 1);

// The most LoadRecords reads of a file: far beyond the lines of typed names it needs, and
// small enough that a huge file costs no time at start-up.
inline constexpr std::size_t kMaxRecordsReadBytes = 1024 * 1024;

// How long a save waits for another program's save of the same file to end. A save holds the
// lock for milliseconds; one that holds it longer is taken to be stuck.
inline constexpr std::chrono::milliseconds kRecordsLockWait{5000};

// One result a run entered into its table, to be entered into the file's table at the end.
struct RecordEntry {
    std::int32_t points = 0;
    std::string name;
};

// Sets the defaults, then reads the file over them. Returns false when the file cannot be
// opened (missing, in a missing folder, no access, not a regular file, or a link the shared
// folder rule refuses; a FIFO, device, socket or folder is refused without waiting). Reads
// only up to the end of the last line it needs (kRecordsFileLines), and at most
// kMaxRecordsReadBytes. A read error part way, or the limit, counts as the end of the file:
// the complete lines before it are used, the line it broke off is dropped.
bool LoadRecords(const std::string& path, RecordTable& table);

// Start-up: creates the file with the default table when nothing is at path. A file that is
// there is never replaced, even one that cannot be read.
base::SaveResult CreateRecordsIfMissing(const std::string& path);

// The end button: under the file's lock, reads the table the file holds now, enters each of
// entries into it in order by InsertRecord's rule, and writes the result. Two windows on one
// folder therefore never undo each other's records. Without a change the file stays as it is
// (a missing one is created, as at start-up). saved, if given, receives the file's table.
base::SaveResult SaveRecordsMerged(const std::string& path, const std::vector<RecordEntry>& entries,
                                   RecordTable* saved = nullptr,
                                   std::chrono::milliseconds lockWait = kRecordsLockWait);

// Writes table as the file's whole content, under the same lock (for tools and tests).
base::SaveResult SaveRecords(const std::string& path, const RecordTable& table);

// Every save of the records file:
// - waits for the file's lock, an fcntl lock on the file itself: it leaves no file behind,
//   and it reaches the server on a network file system. After the lock is taken the file is
//   checked to be still the one at the name (a save before may have replaced it);
// - writes where creating or emptying the file would be allowed, and nowhere else: a link is
//   followed, but in a folder others may write to only one of the user's or the folder
//   owner's; a missing folder is never created;
// - leaves the old file or the complete new one (see WriteBeside); only a writable file in a
//   folder that takes no new file is overwritten in place;
// - in a folder with the set-group-ID bit makes a new file 0660, for the class's group.

} // namespace merk::score
