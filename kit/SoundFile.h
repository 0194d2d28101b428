#pragma once
// Decoding sound files with libsndfile, loaded when the first cue needs converting rather than
// at program start (as libcanberra is: the start never sounds). Without the library nothing
// converts, and such cues stay silent.
#include <string>

namespace merk::kit::soundfile {

// Decodes the sound file at source (any format libsndfile reads: WAV in every common coding,
// FLAC, Ogg Vorbis, ...) and writes it to the open file targetFd as 16-bit PCM WAV with the
// same rate and channels. False when the source cannot be decoded or the target not written.
bool ConvertToPcm16Wav(const std::string& source, int targetFd);

} // namespace merk::kit::soundfile
