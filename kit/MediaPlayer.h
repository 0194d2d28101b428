#pragma once

#include <QObject>
#include <cstdint>
#include <string>

struct ca_context;

namespace merk::kit {

// Plays one sound file at a time through the desktop's sound service and never waits for it.
// Failures of the sound service are silent: a cue that cannot sound simply does not.
class TMediaPlayer : public QObject {
    Q_OBJECT

  public:
    explicit TMediaPlayer(QObject* parent = nullptr);
    ~TMediaPlayer() override;

    // Path relative to the working directory; '\' counts as a folder separator.
    void setFileName(const std::string& path);
    const std::string& fileName() const { return fileName_; }

    // Stops the cue still playing, then tells whether the file can be handed to the sound
    // service: it exists, is a regular file and is readable. A file that the sound service
    // cannot play as it is (anything but 8- or 16-bit PCM WAV) is converted to 16-bit PCM WAV
    // on its first open; the copy is kept in the user's cache folder (kit/CueCache.h).
    bool open();
    // Starts the file opened last and returns at once. Does nothing unless open() succeeded.
    void play();

    // For tests: absolute path handed to the sound service by the last play request (the
    // converted copy where there is one), number of play requests made,
    // the sound service's answer to the last one (0 = started), and the cue ids.
    const std::string& lastFileName() const { return lastFileName_; }
    int playRequests() const { return playRequests_; }
    int lastPlayResult() const { return lastPlayResult_; }
    std::uint32_t cueId() const { return cueId_; }
    std::uint32_t cancelledCueId() const { return cancelledCueId_; }

  private:
    void openContext();

    ca_context* context_ = nullptr;
    int contextError_ = 0; // non-zero once the sound service was found missing
    std::string fileName_;
    std::string openedPath_;
    std::string lastFileName_;
    int playRequests_ = 0;
    int lastPlayResult_ = 0;
    std::uint32_t cueId_ = 0; // id of the cue handed over last, 0 = none since the last open
    std::uint32_t cancelledCueId_ = 0;
    std::uint32_t nextCueId_ = 1;
};

} // namespace merk::kit
