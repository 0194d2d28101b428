// The start-up sequence, run once when the window first takes the focus.
#include "app/MerkflunderU.h"
#include "kit/BitBtn.h"
#include "kit/Clipboard.h"
#include "kit/Label.h"
#include "kit/Memo.h"
#include "kit/Panel.h"

#include <chrono>

namespace merk {

namespace {
const char* const kMakerName = "brumsel";
const char* const kVersion = "v. 1.03 - ix/mmxii";
const char* const kWebAddress = "merkflunder.example";
} // namespace

// Puts the run into its starting state. The handlers are already connected by then, and the event
// loop delivers the activation.
void TMerkflunderF::FormActivate() {
    versionsL->setCaption(QString(kMakerName) + '\r' + kVersion);
    wwwL->setCaption(QString("Freeware") + '\r' + kWebAddress);
    // The cast keeps the low 32 bits of the clock count, the ones that change fastest. A test that
    // wants repeatable digits must call SeedRandomDigits after this, or its seed is lost.
    random_.seed(
        std::uint32_t(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    ShowHelp(app::HelpLoadFirst);
    TextLoadBB->setFocus();
    WorkBB->setEnabled(false);
    LoadDoc();
    LoadRecordsTable();
    SoundOn = false;
    LoadPicture();
    TextLoadBB->setDefaultFlag(true);
    QuitFlag = false;
    // Text copied before the start would otherwise still be there when the writing phase begins.
    kit::EmptyClipboard();
    titelP->setColor(QColor(0, 0, 193));
    TextP->setColor(QColor(0, 0, 193));
    HilfeM->setColor(QColor(255, 223, 223));
    // Reads the colour set one line above, so the two must stay in this order.
    WidmungsM->setColor(HilfeM->color());
    WidmungsP->hide();
    // A hidden widget keeps its stacking place, so titelLClick only has to switch visibility.
    WidmungsP->raise();
    PunkteP->setColor(QColor(207, 0, 207));
    PunkteP->hide();
    Points = 0;
    TaskNumber = 0;
    AufgabeL->setCaption("Aufgabe: 0");
    ErrorCount = 0;
    FehlerL->setCaption("Fehler: 0");
    dokuM->setColor(QColor(254, 223, 254));
    BuildCorrectionGrid();
    NameTyped = false;
}

} // namespace merk
