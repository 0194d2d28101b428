/*
 * Converts a sound file to 16-bit WAV through libsndfile functions looked up at run time.
 * ConvertToPcm16Wav takes the shared function table, which the first call loads, opens source and
 * target, and has CopyFrames pass blocks of samples between them.
 */
#include "kit/SoundFile.h"

#include "kit/LateLibrary.h"

#include <sndfile.h>
#include <vector>

namespace merk::kit::soundfile {
namespace {

// The pointer types come from the declarations in sndfile.h; decltype does not evaluate its
// operand, so nothing here has to be linked against the library.
struct Functions {
    decltype(&sf_open) open = nullptr;
    decltype(&sf_open_fd) openFd = nullptr;
    decltype(&sf_readf_short) readShorts = nullptr;
    decltype(&sf_writef_short) writeShorts = nullptr;
    decltype(&sf_command) command = nullptr;
    decltype(&sf_close) close = nullptr;

    bool complete() const {
        return open && openFd && readShorts && writeShorts && command && close;
    }
};

Functions Load() {
    void* library = latelibrary::Open("libsndfile.so.1");
    if (!library) return {};
    Functions f;
    latelibrary::Resolve(library, f.open, "sf_open");
    latelibrary::Resolve(library, f.openFd, "sf_open_fd");
    latelibrary::Resolve(library, f.readShorts, "sf_readf_short");
    latelibrary::Resolve(library, f.writeShorts, "sf_writef_short");
    latelibrary::Resolve(library, f.command, "sf_command");
    latelibrary::Resolve(library, f.close, "sf_close");
    // A table lacking even one function is dropped whole, so one check covers every later call.
    return f.complete() ? f : Functions{};
}

const Functions& Get() {
    // Initialised once; a failed load is kept as well and not tried again.
    static const Functions functions = Load();
    return functions;
}

// Copies every frame; false when a read fails or a write falls short.
bool CopyFrames(const Functions& f, SNDFILE* in, SNDFILE* out, int channels) {
    // A frame holds one sample per channel: for stereo the buffer takes 8192 shorts.
    constexpr sf_count_t kFrames = 4096;
    std::vector<short> buffer(std::size_t(kFrames) * std::size_t(channels));
    for (;;) {
        const sf_count_t read = f.readShorts(in, buffer.data(), kFrames);
        if (read < 0) return false;
        if (read == 0) return true;
        if (f.writeShorts(out, buffer.data(), read) != read) return false;
    }
}

} // namespace

bool ConvertToPcm16Wav(const std::string& source, int targetFd) {
    const Functions& f = Get();
    if (!f.complete()) return false;
    SF_INFO from{};
    SNDFILE* in = f.open(source.c_str(), SFM_READ, &from);
    if (!in) return false;
    // Float samples beyond full scale are clipped rather than wrapped around.
    f.command(in, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    SF_INFO to{};
    to.samplerate = from.samplerate;
    to.channels = from.channels;
    to.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    // SF_FALSE leaves targetFd open after the close below; it stays the caller's.
    SNDFILE* out = f.openFd(targetFd, SFM_WRITE, &to, SF_FALSE);
    // A source without frames counts as a failure.
    bool ok = out != nullptr && from.frames > 0 && CopyFrames(f, in, out, from.channels);
    if (out && f.close(out) != 0) ok = false;
    f.close(in);
    return ok;
}

} // namespace merk::kit::soundfile
