/*
 * Decides from the first bytes of a cue file whether its format is plain enough, and builds the
 * file names of converted copies from hashes. The two parts share no state. The check walks the
 * RIFF chunks up to the format chunk, while the naming passes path, size, time and inode through
 * one running hash, so changing their order changes every name.
 */
#include "base/CueFormat.h"

#include <cstdio>

namespace merk::base {

namespace {

std::uint32_t LittleEndian(std::string_view bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + std::size_t(i)]);
    return value;
}

// 64-bit FNV-1a, continued from hash.
std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t hash = 0xcbf29ce484222325ull) {
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::uint64_t Fnv1a(std::uint64_t value, std::uint64_t hash) {
    // Hashes the value's bytes as they lie in memory, so the result depends on the machine's byte
    // order.
    const std::string_view bytes(reinterpret_cast<const char*>(&value), sizeof value);
    return Fnv1a(bytes, hash);
}

std::string Hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

} // namespace

bool IsPlainPcmWav(std::string_view head) {
    if (head.size() < 12 || head.substr(0, 4) != "RIFF" || head.substr(8, 4) != "WAVE")
        return false;
    // Chunks follow one another, each an id, a 32-bit length and its data padded to even length.
    for (std::size_t at = 12; at + 8 <= head.size();) {
        // Kept in 64 bits so that the sum below cannot wrap in 32 bits.
        const std::uint64_t length = LittleEndian(head, at + 4, 4);
        if (head.substr(at, 4) == "fmt ") {
            if (length < 16 || at + 24 > head.size()) return false;
            const auto format = LittleEndian(head, at + 8, 2);
            const auto channels = LittleEndian(head, at + 10, 2);
            const auto bits = LittleEndian(head, at + 22, 2);
            return format == 1 && (channels == 1 || channels == 2) && (bits == 8 || bits == 16);
        }
        // A chunk at 12 with length 5 takes 8 + 5 + 1 bytes, so the next starts at 26.
        at += 8 + length + (length & 1);
    }
    return false;
}

std::string ConvertedCuePrefix(const std::string& absolutePath) {
    return Hex(Fnv1a(absolutePath)) + "-";
}

std::string ConvertedCueName(const CueFileVersion& version) {
    std::uint64_t hash = Fnv1a(version.absolutePath);
    hash = Fnv1a(version.size, hash);
    hash = Fnv1a(static_cast<std::uint64_t>(version.modifiedNs), hash);
    hash = Fnv1a(version.inode, hash);
    return ConvertedCuePrefix(version.absolutePath) + Hex(hash) + ".wav";
}

} // namespace merk::base
