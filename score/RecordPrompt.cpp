// The record-name prompt, and the completion screen with the record list.
#include "app/MerkflunderU.h"
#include "kit/BitBtn.h"
#include "kit/Codepage.h"
#include "kit/Colors.h"
#include "kit/Events.h"
#include "kit/Memo.h"
#include "kit/Picture.h"
#include "kit/Zoom.h"
#include "score/CompletionLines.h"

namespace merk {

bool TMerkflunderF::InputAllowed(const QString& input) const {
    if (!kit::IsWindows1252(input)) return false;
    // The records file cannot hold code 254 ("þ"), so a name never takes it.
    return ExerciseState != StateRecordName || !input.contains(QChar(0xFE));
}

void TMerkflunderF::EnterRecordName() {
    WorkPressed = false;
    const QColor helpFontColor = HilfeM->fontColor();
    const QColor helpColor = HilfeM->color();
    HilfeM->setColor(kit::clLime);
    ShowHelp(app::HelpRecordName);
    textM->hide();
    dokuM->hide();
    PlayCue(CueRecordName);
    jpgI->show();
    PlayerName = "SpielerName?";
    Go(StateEvent::RecordBeaten);
    InOutM->setText(PlayerName); // runs the change handler, which sets NameTyped
    InOutM->setReadOnly(false);
    InOutM->selectAllSilently();
    // The prompt may open after a mouse click on "Prüfen", which leaves the focus on the work
    // button: the name must go into the box, where the first key replaces the preset name.
    InOutM->setFocus();
    AnnounceHelp();

    kit::PumpEvents();
    while (!MustQuit() && !NameTyped)
        kit::WaitForEvents();
    if (NameTyped) {
        WorkBB->setEnabled(true);
        WorkBB->setDefaultFlag(true);
    }
    kit::PumpEvents();
    while (!MustQuit() && !WorkPressed)
        kit::WaitForEvents();
    if (!WorkPressed) return; // the program ends

    Go(StateEvent::NameEntered);
    PlayerName = InOutM->text();
    textM->show();
    WorkBBClick();
    HilfeM->setFontColor(helpFontColor);
    jpgI->hide();
    HilfeM->setColor(helpColor); // the help box gets its usual background back
}

void TMerkflunderF::ShowFinish() {
    dokuM->hide();
    InsertRunningScore();
    ScoreEnteredAtFinish = Points;
    textM->show();
    InOutM->setText("F e r t i g !");
    StopFlag = true;
    textM->clearSilently();
    textM->setColor(kit::clRed);
    textM->setFontColor(kit::clYellow);
    QFont font = kit::DesignFontOf(textM);
    font.setPixelSize(32); // 24 points
    kit::SetDesignFont(textM, font);
    textM->setLines(score::CompletionLines(Records));
    announce(kit::ToQt(score::CompletionAnnouncement(Records)));
    kit::PumpEvents();
}

} // namespace merk
