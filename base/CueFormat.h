#pragma once
// Which cue files the sound service plays as they are, and where a converted copy is kept.
#include <cstdint>
#include <string>
#include <string_view>

namespace merk::base {

// True for a RIFF WAVE file whose format chunk says plain PCM (format tag 1) with 8 or 16 bits
// a sample and one or two channels: what libcanberra plays itself. head is the start of the
// file; the format chunk must lie within it. Everything else (24- and 32-bit PCM, float,
// ADPCM, mu-law, A-law, the extensible header, FLAC or Ogg under a .wav name) is converted.
bool IsPlainPcmWav(std::string_view head);

// What tells one version of a cue file from another: a replaced file has another size,
// modification time or inode.
struct CueFileVersion {
    std::string absolutePath;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::uint64_t inode = 0;
};

// File name of the converted copy: "PATHHASH-VERSIONHASH.wav" in hex. All versions of one path
// share the part before the "-", so older copies can be found and removed.
std::string ConvertedCueName(const CueFileVersion& version);
std::string ConvertedCuePrefix(const std::string& absolutePath);

} // namespace merk::base
