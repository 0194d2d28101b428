#pragma once
// Cue files in formats that libcanberra cannot play are converted once to 16-bit PCM WAV and
// kept in a per-user cache folder, keyed by the cue's absolute path, size, modification time
// and inode, so that a replaced cue file is converted again.
#include <string>

namespace merk::kit {

// The folder of converted cues: $XDG_CACHE_HOME/merkflunder, else ~/.cache/merkflunder, else
// $XDG_RUNTIME_DIR/merkflunder; empty when none of these can be named.
std::string CueCacheFolder();

// The file to hand to libcanberra for the cue at absolutePath: the file itself when libcanberra
// plays it, else its converted copy (made now if there is none for this version of the file).
// When the file cannot be converted it is returned as it is, for libcanberra to refuse.
std::string PlayableCuePath(const std::string& absolutePath);

} // namespace merk::kit
