// The help box and its numbered messages.
#include "app/HelpMessages.h"
#include "app/MerkflunderU.h"
#include "kit/Memo.h"

namespace merk {

void TMerkflunderF::ShowHelp(int code) {
    HilfeM->clear();
    if (const char* message = app::HelpMessage(code))
        HilfeM->setPlainText(QString::fromUtf8(message));
}

void TMerkflunderF::AnnounceHelp() {
    announce(HilfeM->toPlainText());
}

} // namespace merk
