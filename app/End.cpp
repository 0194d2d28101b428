// The end button.
#include "app/MerkflunderU.h"

#include <QCoreApplication>
#include <QThread>

namespace merk {

void TMerkflunderF::EndeBBClick() {
    StopFlag = true;
    QuitFlag = true;
    InsertScoreAtEnd();
    SaveRecordsTable();
    // Ask the main event loop to end without hiding the window: it stays on the screen while
    // the waiting loops below this handler see QuitFlag and unwind, and the loop ends as soon
    // as control is back in it. With no event loop running (as in tests) there is nothing to
    // end, and exit() would make the next event loop return at once.
    if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
}

} // namespace merk
