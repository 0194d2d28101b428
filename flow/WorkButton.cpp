// The work button: one handler that dispatches on the exercise state, and the
// presentation of a fragment for memorising.
#include "app/MerkflunderU.h"
#include "flow/StateTable.h"
#include "kit/BitBtn.h"
#include "kit/Codepage.h"
#include "kit/Events.h"
#include "kit/Label.h"
#include "kit/Memo.h"

namespace merk {

// In the checking, finished and record-name states a click only counts as pressed.
void TMerkflunderF::WorkBBClick() {
    WorkPressed = true;
    Go(StateEvent::WorkClicked);
}

void TMerkflunderF::Go(StateEvent event) {
    const StateTransition* step = flow::FindTransition(ExerciseState, event);
    if (!step) return;
    ExerciseState = step->to;
    if (step->step) (this->*step->step)();
}

void TMerkflunderF::ShowFragment() {
    const std::string fragment = Fragment(FragmentIndex);
    // Still in StateReady: the change handler captures the fragment and the guard stays out.
    InOutM->setText(fragment);
    InOutM->setReadOnly(true);
    ShowHelp(app::HelpMemorise);
    WorkBB->setText("Schreiben");
    Go(StateEvent::FragmentShown);
    ++TaskNumber;
    AufgabeL->setCaption(QString("Aufgabe: %1").arg(TaskNumber));
    // A screen reader says the fragment at once (the focus stays on the work button), and the
    // whole instruction with the box, for as long as the fragment is shown: the writing phase
    // gives the box the length caption as its description.
    announce("Merke dir: " + kit::ToQt(fragment));
    InOutM->setAccessibleDescription(HilfeM->toPlainText());
    kit::PumpEvents();
    dokuBB->setEnabled(true);
}

} // namespace merk
