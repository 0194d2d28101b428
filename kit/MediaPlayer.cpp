#include "kit/MediaPlayer.h"
#include "base/RegularFile.h"
#include "kit/Canberra.h"
#include "kit/CueCache.h"

#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace merk::kit {

namespace fs = std::filesystem;

namespace {

// The program's file names use Windows separators; the bytes are taken as they are.
fs::path nativePath(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return fs::path(path);
}

// Opening it here, without waiting, also keeps a FIFO or device from the sound service.
bool playableFile(const fs::path& path) {
    const int fd = base::OpenRegularFile(path.string());
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

} // namespace

TMediaPlayer::TMediaPlayer(QObject* parent) : QObject(parent) {}

TMediaPlayer::~TMediaPlayer() {
    if (context_) canberra::ContextDestroy(context_);
}

void TMediaPlayer::setFileName(const std::string& path) {
    fileName_ = path;
}

bool TMediaPlayer::open() {
    if (cueId_ != 0) {
        if (context_) canberra::ContextCancel(context_, cueId_);
        cancelledCueId_ = cueId_;
        cueId_ = 0;
    }
    openedPath_.clear();
    const fs::path path = nativePath(fileName_);
    if (!playableFile(path)) return false;
    std::error_code error;
    const std::string absolute = fs::absolute(path, error).lexically_normal().string();
    if (error) return false;
    // A format libcanberra cannot play is converted here, once for each version of the file.
    openedPath_ = PlayableCuePath(absolute);
    openContext();
    return !openedPath_.empty();
}

void TMediaPlayer::play() {
    if (openedPath_.empty()) return;
    ++playRequests_;
    lastFileName_ = openedPath_;
    cueId_ = nextCueId_++;
    if (!context_) {
        lastPlayResult_ = contextError_;
        return;
    }
    lastPlayResult_ =
        canberra::ContextPlayFile(context_, cueId_, openedPath_.c_str(), "Merkflunder");
}

// Created at the first open. Without a sound service this fails at once, and later cues do not
// try again, so that each stays as quick as the first.
void TMediaPlayer::openContext() {
    if (context_ || contextError_ != 0) return;
    ca_context* c = nullptr;
    int result = canberra::ContextCreate(&c);
    if (result == CA_SUCCESS) {
        canberra::ContextChangeApplicationName(c, "Merkflunder");
        result = canberra::ContextOpen(c);
    }
    if (result != CA_SUCCESS) {
        if (c) canberra::ContextDestroy(c);
        contextError_ = result;
        return;
    }
    context_ = c;
}

} // namespace merk::kit
