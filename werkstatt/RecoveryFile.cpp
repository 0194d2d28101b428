/*
 * Names, formats, parses and finds the recovery copies of unsaved texts. A copy's name has one
 * part that depends on the path alone and one that depends on the writing process, so
 * LeftOverCopies can search by path without knowing who wrote a copy. FormatRecoveryRecord and
 * ParseRecoveryRecord are a pair: a change to the header in one needs the same change in the
 * other. Processes are recognised through /proc, and a copy whose writer still runs is left out of
 * the search, this process's own copies included.
 */
#include "werkstatt/RecoveryFile.h"

#include "text/FileBytes.h"
#include "werkstatt/DiskStamp.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include <dirent.h>
#include <unistd.h>

namespace merk::werkstatt {

namespace {

// ParseRecoveryRecord compares this line exactly: after a change to it, copies already on disk are
// no longer recognised.
constexpr std::string_view kFirstLine = "Merkflunder-Wiederherstellung 1";
constexpr std::string_view kSuffix = ".wiederherstellung";
// The part of a file's own name that goes into its copy's name; the hash of the whole path
// tells copies apart.
constexpr std::size_t kNameBytes = 80;
// A copy holds what the editor held, which may be more than an exercise text.
constexpr std::size_t kMaxCopyBytes = 256 * 1024 * 1024;

std::string FirstLineOf(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// The start time of a process in clock ticks since boot (field 22 of /proc/PID/stat); 0 when
// there is no such process.
std::uint64_t StartTicksOf(long pid) {
    // The line is empty when the process is gone; the search for the parenthesis then fails and
    // the result is 0.
    const std::string line = FirstLineOf(("/proc/" + std::to_string(pid) + "/stat").c_str());
    // The program name in parentheses may hold blanks: the fields count from its end.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    // The first field after the parenthesis is number 3, so the twentieth one read is number 22.
    for (int number = 3; number <= 22 && fields >> field; ++number)
        if (number == 22) return std::strtoull(field.c_str(), nullptr, 10);
    return 0;
}

// Never destroyed: the workshop's exit handler writes copies after other statics are gone.
const std::string& BootId() {
    static const auto* id = new std::string(FirstLineOf("/proc/sys/kernel/random/boot_id"));
    return *id;
}

// The lowest digits of value, padded with zeros: Hex(0xabc, 12) gives "000000000abc". The buffer
// holds 16 digits and the final null, so digits may be at most 16.
std::string Hex(std::uint64_t value, int digits) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return std::string(text + 16 - digits);
}

// The last part of path, cut to at most kNameBytes without splitting a UTF-8 character.
std::string ShortName(const std::string& path) {
    if (path.empty()) return "Unbenannt";
    // Without a slash rfind gives npos, and npos + 1 wraps to 0: the whole path is the name.
    std::string name = path.substr(path.rfind('/') + 1);
    if (name.size() <= kNameBytes) return name;
    std::size_t cut = kNameBytes;
    // name[cut] is the first byte to be dropped. If it continues a character, the cut moves back
    // to that character's start: with 79 ASCII letters and then a two-byte "ü", cut goes from 80
    // to 79 and the "ü" is left out whole.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;
    return name.substr(0, cut);
}

// Used both for naming a copy and for finding it again, so it must depend on nothing but the path.
std::string NamePrefix(const std::string& path) {
    return ShortName(path) + "." + Hex(BytesHash(path), 16) + ".";
}

// Keeps a path on one header line. A raw line feed would split the Datei line, and two in a row
// would end the header early.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

// Undoes Escaped. A backslash at the very end or before an unknown character makes the whole value
// invalid, rather than yielding a path that differs from the one written.
std::optional<std::string> Unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
        case '\\':
            out += '\\';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

std::string UtcText(std::time_t time) {
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::optional<std::time_t> ParseUtc(const std::string& text) {
    std::tm utc{};
    const char* end = ::strptime(text.c_str(), "%Y-%m-%dT%H:%M:%SZ", &utc);
    // strptime returns where it stopped reading: null means no match, and anything left after the
    // Z is refused too.
    if (!end || *end) return std::nullopt;
    // timegm reads the fields as UTC, matching gmtime_r in UtcText; mktime would shift the time by
    // the local zone.
    return ::timegm(&utc);
}

std::optional<ProcessStamp> ParseProcess(const std::string& text) {
    std::istringstream in(text);
    ProcessStamp process;
    if (!(in >> process.bootId >> process.pid >> process.startTicks)) return std::nullopt;
    return process;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

} // namespace

ProcessStamp ThisProcess() {
    const long pid = long(::getpid());
    return {BootId(), pid, StartTicksOf(pid)};
}

// A process id alone is not enough, as the system reuses ids: after a restart the boot id differs,
// and within one boot a later process with the same id has another start time.
bool IsRunning(const ProcessStamp& process) {
    return process.bootId == BootId() && process.pid > 0 &&
           StartTicksOf(process.pid) == process.startTicks;
}

std::string RecoveryFolder(const char* xdgStateHome, const std::string& home) {
    // A relative path in an XDG variable is invalid and ignored.
    if (xdgStateHome && xdgStateHome[0] == '/') return std::string(xdgStateHome) + "/merkflunder";
    if (home.empty()) return {};
    return home + "/.local/state/merkflunder";
}

// The same path and process give the same name each time, so a workshop's newer copy takes the
// place of its older one. The longest name is 80 + 1 + 16 + 1 + 12 + 18 = 128 bytes, within the
// usual limit of 255.
std::string RecoveryFileName(const std::string& path, const ProcessStamp& writer) {
    const std::string process =
        writer.bootId + " " + std::to_string(writer.pid) + " " + std::to_string(writer.startTicks);
    return NamePrefix(path) + Hex(BytesHash(process), 12) + std::string(kSuffix);
}

std::string FormatRecoveryRecord(const RecoveryRecord& record) {
    std::string bytes(kFirstLine);
    bytes += "\nDatei=" + Escaped(record.path);
    bytes += "\nZeit=" + UtcText(record.made);
    bytes += "\nProzess=" + record.writer.bootId + " " + std::to_string(record.writer.pid) + " " +
             std::to_string(record.writer.startTicks);
    bytes += "\n\n";
    // The text goes in unescaped; it may hold empty lines, since only the first one in the file
    // ends the header.
    return bytes + record.text;
}

std::optional<RecoveryRecord> ParseRecoveryRecord(const std::string& bytes) {
    // For a text that itself starts with a line feed the file holds three in a row; the first two
    // are taken here and the third stays with the text.
    const std::size_t headerEnd = bytes.find("\n\n");
    if (headerEnd == std::string::npos) return std::nullopt;
    std::istringstream header(bytes.substr(0, headerEnd));
    std::string line;
    if (!std::getline(header, line) || line != kFirstLine) return std::nullopt;
    RecoveryRecord record;
    bool hasPath = false, hasTime = false, hasWriter = false;
    while (std::getline(header, line)) {
        // Only the first equals sign separates, so a path may contain others.
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) return std::nullopt;
        const std::string key = line.substr(0, equals), value = line.substr(equals + 1);
        if (key == "Datei") {
            const auto path = Unescaped(value);
            if (!path) return std::nullopt;
            record.path = *path;
            hasPath = true;
        } else if (key == "Zeit") {
            const auto made = ParseUtc(value);
            if (!made) return std::nullopt;
            record.made = *made;
            hasTime = true;
        } else if (key == "Prozess") {
            const auto writer = ParseProcess(value);
            if (!writer) return std::nullopt;
            record.writer = *writer;
            hasWriter = true;
        } // a later version may add keys
    }
    // Flags, not a test for empty values: an empty Datei is valid and means an untitled text.
    if (!hasPath || !hasTime || !hasWriter) return std::nullopt;
    record.text = bytes.substr(headerEnd + 2);
    return record;
}

std::vector<FoundCopy> LeftOverCopies(const std::string& folder, const std::string& path) {
    std::vector<FoundCopy> found;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    // A folder that cannot be opened, for instance because no copy was ever written, counts as one
    // without copies.
    if (!dir) return found;
    const std::string prefix = NamePrefix(path);
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        // The name is checked first, so that files belonging to other texts are not read at all.
        if (!name.starts_with(prefix) || !EndsWith(name, kSuffix)) continue;
        const std::string file = folder + "/" + std::string(name);
        std::string bytes;
        if (text::ReadFileBytes(file, bytes, kMaxCopyBytes) != text::ReadResult::Ok) continue;
        std::optional<RecoveryRecord> record = ParseRecoveryRecord(bytes);
        // Another path with the same hash, or a workshop still at work on its text.
        if (!record || record->path != path || IsRunning(record->writer)) continue;
        found.push_back({file, std::move(*record)});
    }
    std::sort(found.begin(), found.end(),
              [](const FoundCopy& a, const FoundCopy& b) { return a.record.made > b.record.made; });
    return found;
}

std::string GermanDateTime(const std::tm& local) {
    char text[40];
    std::strftime(text, sizeof text, "%d.%m.%Y um %H:%M Uhr", &local);
    return text;
}

} // namespace merk::werkstatt
