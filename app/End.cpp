// The end button, and closing the window by its frame.
#include "app/MerkflunderU.h"

void TMerkflunderF::EndeBBClick() {
    StopFlag = true;
    QuitFlag = true;
    InsertRunningScore();
    SaveRecordsTable();
    close();
}
