#pragma once
// The recovery copy of a workshop text that was not saved: where it lives, its name, what it
// holds, and which copies are left over from a workshop that ended without saving (a crash, a
// kill, a logout).
//
// The copies live in the user's state folder ($XDG_STATE_HOME/merkflunder), never beside the
// teacher's file. A copy's name comes from the file's path and from the workshop process that
// writes it, so two workshops never write over each other's copy. Its content is a short header
// of "Key=value" lines, an empty line, and then the text as UTF-8, its lines joined by LF:
//
//     Merkflunder-Wiederherstellung 1
//     Datei=/home/anna/Dokumente/Merkflunder/Merkflunder.txt
//     Zeit=2026-12-18T04:12:33Z
//     Prozess=<boot id> <process id> <start time in clock ticks>
//
//     Es war einmal ...
//
// Datei is empty for an untitled text; a backslash, CR and LF in it are written as \\, \r, \n.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace merk::werkstatt {

// A process, told apart from every other one, also across restarts of the computer.
struct ProcessStamp {
    std::string bootId;
    long pid = 0;
    std::uint64_t startTicks = 0;
    bool operator==(const ProcessStamp&) const = default;
};

// This process.
ProcessStamp ThisProcess();
// True when the process is still running on this computer.
bool IsRunning(const ProcessStamp& process);

struct RecoveryRecord {
    std::string path;    // the teacher's file (local bytes); empty for an untitled text
    std::time_t made{};  // when the copy was written
    ProcessStamp writer; // the workshop that wrote it
    std::string text;    // UTF-8, lines joined by LF
};

// The folder of the copies: $XDG_STATE_HOME/merkflunder, or ~/.local/state/merkflunder when that
// variable is unset, empty or not an absolute path. Empty without either.
std::string RecoveryFolder(const char* xdgStateHome, const std::string& home);

// The copy's file name for the file at path (empty: an untitled text), written by writer.
std::string RecoveryFileName(const std::string& path, const ProcessStamp& writer);

std::string FormatRecoveryRecord(const RecoveryRecord& record);
// Nothing when the bytes are no recovery copy.
std::optional<RecoveryRecord> ParseRecoveryRecord(const std::string& bytes);

// A copy found in the folder, and its file.
struct FoundCopy {
    std::string file;
    RecoveryRecord record;
};
// The copies in folder for the file at path (empty: untitled texts) whose workshop is no longer
// running, newest first.
std::vector<FoundCopy> LeftOverCopies(const std::string& folder, const std::string& path);

// A time as a German reader expects it: "18.12.2026 um 05:12 Uhr".
std::string GermanDateTime(const std::tm& local);

} // namespace merk::werkstatt
