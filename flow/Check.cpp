// The check of the input against the fragment, byte for byte.
#include "app/MerkflunderU.h"
#include "flow/Amounts.h"
#include "flow/CorrectionWindow.h"
#include "kit/BitBtn.h"
#include "kit/Codepage.h"
#include "kit/Label.h"
#include "kit/Memo.h"
#include "kit/Panel.h"

namespace merk {

void TMerkflunderF::CheckInput() {
    ++CheckCount;
    if (FragmentCount == 0) return;
    const std::string F = Fragment(FragmentIndex);
    InOutM->setReadOnly(true);
    const std::string I = CurrentInput;
    Go(StateEvent::CheckStarted);
    if (flow::TypedRight(F, I))
        RightAnswer(F);
    else
        WrongAnswer(F, I);
}

void TMerkflunderF::RightAnswer(const std::string& F) {
    WorkBB->setText("Fortsetzen");
    AddPoints(flow::RewardAmount(int(F.size()), RandomDigit()));
    if (score::BeatsLowestRecord(Records, Points) && !NameTyped) EnterRecordName();
    if (FragmentIndex + 1 < schnipsM->lineCount()) {
        Go(StateEvent::RightNotLast);
        ShowHelp(app::HelpRight);
        AnnounceHelp();
        ++FragmentIndex;
        textM->show();
        PlayCue(CueRight);
    } else {
        Go(StateEvent::RightLast);
        ShowHelp(app::HelpFinished);
        WorkBB->setEnabled(false);
        TextLoadBB->setEnabled(true);
        PlayCue(CueCompleted);
        ShowFinish();
        // Last: disabling the work button may have moved the focus, which a screen reader
        // says first, cutting off whatever it was saying.
        AnnounceHelp();
    }
}

// The state is StateWrong from the first step on, so a click on "Schreiben" during the grid or
// the penalty starts the next writing phase nested in here; the check then finishes
// with its own copies F and I.
void TMerkflunderF::WrongAnswer(const std::string& F, const std::string& I) {
    Go(StateEvent::Wrong);
    ShowHelp(app::HelpWrong);
    textM->show();
    KorrekturP->show();
    WorkBB->setText("Schreiben");
    WorkBB->setFocus();
    WorkBB->setDefaultFlag(true);
    AnnounceHelp(); // after the focus moved: a screen reader says the button, then the message
    announce(kit::ToQt(flow::MistakeText(F, I)));
    PlayCue(CueWrong);
    ++ErrorCount;
    FehlerL->setCaption(QString("Fehler: %1").arg(ErrorCount));
    FillCorrectionGrid(F, I);
    AddPoints(flow::PenaltyAmount(int(F.size()), RandomDigit()));
}

} // namespace merk
