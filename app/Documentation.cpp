// The documentation view and its button.
#include "app/HelpMessages.h"
#include "app/MerkflunderU.h"
#include "base/Encoding.h"
#include "kit/BitBtn.h"
#include "kit/Memo.h"
#include "text/FileBytes.h"
#include "text/TextLines.h"

namespace merk {

namespace {
const char* const kDocFile = "Merkflunder.dok";
// Larger files give the failure text rather than a view that takes ages to fill.
constexpr std::size_t kMaxDocBytes = 4 * 1024 * 1024;
} // namespace

void TMerkflunderF::LoadDoc() {
    dokuM->clearSilently();
    std::string bytes;
    if (text::ReadFileBytes(kDocFile, bytes, kMaxDocBytes) == text::ReadResult::Ok) {
        dokuM->setLines(text::SplitDocLines(base::DecodeTextFile(bytes)));
    } else {
        dokuM->setPlainText(QString::fromUtf8(app::kNoDocumentation));
        PlayCue(CueWrong);
    }
    dokuM->show();
}

void TMerkflunderF::dokuBBClick() {
    if (dokuM->isVisible()) {
        dokuM->hide();
        dokuBB->setText("Doku-Text zeigen");
        dokuBB->setEnabled(false);
    } else {
        dokuM->show();
        dokuBB->setText("Doku-Text verbergen");
    }
}

} // namespace merk
