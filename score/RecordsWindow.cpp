// The record table of the window and its file.
#include "app/MerkflunderU.h"
#include "score/RecordsFile.h"

void TMerkflunderF::LoadRecordsTable() {
    if (!LoadRecords(kRecordsPath, Records)) SaveRecords(kRecordsPath, Records);
}

void TMerkflunderF::SaveRecordsTable() { SaveRecords(kRecordsPath, Records); }

// Enters the running score under the player's name if it beats the third record.
void TMerkflunderF::InsertRunningScore() { InsertRecord(Records, Points, PlayerName); }

// The end button right after the completion screen would enter the same score a second
// time; once the score has moved since, it is a new result and is entered.
void TMerkflunderF::InsertScoreAtEnd() {
    if (ScoreEnteredAtFinish != Points) InsertRunningScore();
}
