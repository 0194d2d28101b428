// The record table of the window and its file.
#include "app/MerkflunderU.h"
#include "kit/Log.h"
#include "kit/MessageBox.h"
#include "score/RecordsFile.h"
#include "text/FileMessages.h"

namespace merk {

// A missing file is created with the defaults; one that is there but cannot be read is left
// alone, so that a file the program cannot read now is not lost.
void TMerkflunderF::LoadRecordsTable() {
    if (score::LoadRecords(score::kRecordsPath, Records)) return;
    qCDebug(kit::lcMerkflunder) << "records file cannot be read; creating it if it is missing";
    if (!score::CreateRecordsIfMissing(score::kRecordsPath))
        qCDebug(kit::lcMerkflunder) << "records file could not be created:" << score::kRecordsPath;
}

// Enters this run's records into the table on disk, which another window may have changed
// since start-up. A failure that loses a record of this run is told before the program ends.
void TMerkflunderF::SaveRecordsTable() {
    const base::SaveResult result = score::SaveRecordsMerged(score::kRecordsPath, RecordsEntered);
    if (result.ok()) return;
    qCWarning(kit::lcMerkflunder) << "records file could not be saved:" << score::kRecordsPath;
    if (RecordsEntered.empty()) return;
    kit::ShowWarning(this, std::string("Die Rekorde konnten nicht gespeichert werden: ") +
                               score::kRecordsPath + "\n" +
                               text::SaveProblemText(result, score::kRecordsFolderName));
}

// Enters the running score under the player's name if it beats the lowest record.
void TMerkflunderF::InsertRunningScore() {
    if (!score::BeatsLowestRecord(Records, Points)) return;
    score::InsertRecord(Records, Points, PlayerName);
    RecordsEntered.push_back({Points, PlayerName});
}

// The end button right after the completion screen would enter the same score a second
// time; once the score has moved since, it is a new result and is entered.
void TMerkflunderF::InsertScoreAtEnd() {
    if (ScoreEnteredAtFinish != Points) InsertRunningScore();
}

} // namespace merk
