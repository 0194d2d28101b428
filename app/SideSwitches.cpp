// The title label's dedication panel and the version label's switch.
#include "app/MerkflunderU.h"
#include "kit/BitBtn.h"
#include "kit/Panel.h"

namespace merk {

void TMerkflunderF::titelLClick() {
    WidmungsP->setVisible(!WidmungsP->isVisible());
}

void TMerkflunderF::versionsLClick() {
    WorkBB->setEnabled(true);
}

} // namespace merk
