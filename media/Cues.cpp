// Sound cues, the sound switch and the record picture.
#include "app/MerkflunderU.h"
#include "kit/Events.h"
#include "kit/Log.h"
#include "kit/MediaPlayer.h"
#include "kit/Panel.h"
#include "kit/Picture.h"
#include "kit/Zoom.h"

#include <sys/stat.h>

namespace merk {

namespace {

const char* CueFileName(std::uint8_t kind) {
    switch (kind) {
    case CueWrong:
        return "o-oh.wav"; // wrong input
    case CueRight:
        return "bip.wav"; // right input, fragments remain
    case CueCompleted:
        return "hahn.wav"; // text completed
    case CueRecordName:
        return "tusch.wav"; // record-name prompt
    default:
        return "";
    }
}

bool IsFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

void TMerkflunderF::CreateMediaControls() {
    jpgI = new kit::TImage(TextP);
    kit::SetPlace(jpgI, {24, 16, 561, 329});
    jpgI->hide();
    jpgI->lower();
    TonMP = new kit::TMediaPlayer(this);
}

void TMerkflunderF::LoadPicture() {
    jpgI->loadFromFile("sub/hex.jpg");
}

void TMerkflunderF::PlayCue(std::uint8_t kind) {
    if (SoundOn) {
        // An unknown kind gives the folder itself, which is no file and plays nothing.
        const std::string path = std::string("sub/") + CueFileName(kind);
        if (!IsFile(path)) {
            qCDebug(kit::lcMerkflunder) << "no cue file" << path.c_str();
        } else {
            TonMP->setFileName(path);
            if (TonMP->open())
                TonMP->play();
            else
                qCDebug(kit::lcMerkflunder) << "cue file cannot be played:" << path.c_str();
        }
    }
    kit::PumpEvents();
}

void TMerkflunderF::wwwLClick() {
    SoundOn = !SoundOn;
}

} // namespace merk
