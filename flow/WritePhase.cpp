// The writing phase: the child types the fragment from memory while a label counts
// the characters still missing or in excess, and the input guard empties the box on
// any jump of two or more characters.
#include "app/MerkflunderU.h"
#include "flow/InputGuard.h"
#include "flow/LengthCaption.h"
#include "kit/BitBtn.h"
#include "kit/Clipboard.h"
#include "kit/Codepage.h"
#include "kit/Events.h"
#include "kit/Label.h"
#include "kit/Memo.h"
#include "kit/Panel.h"
#include "kit/Picture.h"
#include "kit/Zoom.h"

namespace merk {

void TMerkflunderF::ShowLengthFeedback(int d) {
    if (!flow::LengthFeedbackApplies(d)) return; // far off: label and button stay as they are
    const bool match = d == 0;
    DiffL->setCaption(kit::ToQt(flow::LengthCaption(d)));
    QFont font = kit::DesignFontOf(DiffL);
    font.setBold(match);
    kit::SetDesignFont(DiffL, font);
    WorkBB->setDefaultFlag(match);
    WorkBB->setEnabled(match);
    if (match) Go(StateEvent::LengthMatched);
}

void TMerkflunderF::WritePhase() {
    const int L = int(Fragment(FragmentIndex).size());
    PunkteP->show();
    // The box is emptied (or its kept input selected) and takes the focus before the work button
    // is disabled: the focus goes from the button straight to the box. Disabled first, the
    // button would hand it to the help box on the way, and a screen reader that hears two focus
    // changes in a few milliseconds drops the second.
    if (ExerciseState == StateShown)
        InOutM->clearSilently();
    else
        InOutM->selectAllSilently();
    InOutM->setReadOnly(false);
    InOutM->setFocus();
    WorkBB->setEnabled(false);
    ShowHelp(kit::ClipboardHasText() ? app::HelpClipboardRebuke : app::HelpWrite);
    textM->hide();
    WorkBB->setText("Prüfen");
    kit::EmptyClipboard();
    if (score::BeatsLowestRecord(Records, Points)) jpgI->show();
    KorrekturP->hide();
    WorkPressed = false;
    TrackedInputLength = int(InOutM->text().size());
    DiffL->show();
    announce(QString("Schreibe jetzt. %1 Zeichen.").arg(L));
    const int checks = CheckCount;
    // Each pass brings label and button up to date, then sleeps until the next event.
    for (bool first = true;; first = false) {
        ShowLengthFeedback(L - int(InOutM->text().size()));
        if (first)
            kit::PumpEvents();
        else
            kit::WaitForEvents();
        const bool checked = WorkPressed && (L == TrackedInputLength || CheckCount != checks);
        if (MustQuit() || checked || StopFlag) break;
    }
    jpgI->hide();
}

bool TMerkflunderF::Writing() const {
    return ExerciseState >= StateShown && ExerciseState <= StateMatched && !InOutM->isReadOnly();
}

void TMerkflunderF::F1KeyPress() {
    announce(Writing() ? DiffL->caption() : HilfeM->toPlainText());
}

void TMerkflunderF::InOutMChange() {
    if (ExerciseState == StateRecordName) {
        NameTyped = true;
        return;
    }
    CurrentInput = InOutM->text();
    if (ExerciseState < StateShown || ExerciseState > StateChecking) return;
    const int n = int(CurrentInput.size());
    if (flow::IsInputJump(TrackedInputLength, n))
        RestartInput();
    else
        TrackedInputLength = n;
}

// A paste the box refuses (a line break or a character Windows-1252 cannot hold in it) is a
// jump all the same when it brings two or more characters; a single character is a typo.
void TMerkflunderF::InOutMRefused(const QString& input) {
    if (ExerciseState < StateShown || ExerciseState > StateChecking) return;
    // Taken, it would have grown the input by that many characters at once.
    const int refused = int(input.toUcs4().size());
    if (flow::IsInputJump(TrackedInputLength, TrackedInputLength + refused)) RestartInput();
}

// Starts the input again from an empty box.
void TMerkflunderF::RestartInput() {
    TrackedInputLength = 0;
    InOutM->setText("");
    WorkBB->setEnabled(false);
}

} // namespace merk
