// The record table of the window and its file.
#include "app/MerkflunderU.h"
#include "score/RecordsFile.h"

void TMerkflunderF::LoadRecordsTable() {
    if (!LoadRecords(kRecordsPath, Records)) SaveRecords(kRecordsPath, Records);
}

void TMerkflunderF::SaveRecordsTable() { SaveRecords(kRecordsPath, Records); }

// Enters the running score under the player's name if it beats the third record. A score
// that the completion screen already entered is not entered again by the end button.
void TMerkflunderF::InsertRunningScore() {
    if (Points == EnteredPoints) return;
    const RecordTable before = Records;
    InsertRecord(Records, Points, PlayerName);
    if (Records != before) EnteredPoints = Points;
}
