// The record table of the window and its file.
#include "app/MerkflunderU.h"
#include "kit/Log.h"
#include "score/RecordsFile.h"

void TMerkflunderF::LoadRecordsTable() {
    if (LoadRecords(kRecordsPath, Records)) return;
    qCDebug(lcMerkflunder) << "records file cannot be opened; saving the defaults";
    SaveRecordsTable();
}

// A failed save changes nothing on screen: the table stays in memory for this run only.
void TMerkflunderF::SaveRecordsTable() {
    if (!SaveRecords(kRecordsPath, Records))
        qCWarning(lcMerkflunder) << "records file could not be saved:" << kRecordsPath;
}

// Enters the running score under the player's name if it beats the third record.
void TMerkflunderF::InsertRunningScore() {
    InsertRecord(Records, Points, PlayerName);
}

// The end button right after the completion screen would enter the same score a second
// time; once the score has moved since, it is a new result and is entered.
void TMerkflunderF::InsertScoreAtEnd() {
    if (ScoreEnteredAtFinish != Points) InsertRunningScore();
}
