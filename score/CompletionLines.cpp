#include "score/CompletionLines.h"

#include <cstddef>

namespace merk::score {

namespace {

// The lines above the records; a line of one blank keeps a gap.
const char* const kHead[] = {
    " ",
    ("Herzlichen Gl\xFC"
     "ckwunsch!"), // "ü" in Windows-1252; the brackets keep the two halves one line
    "Du hast jetzt den ganzen Text",
    "korrekt abgeschrieben!",
    " ",
    "bisherige Punkt-Rekorde:"};

std::string RecordLine(const RecordTable& records, std::size_t rank, const char* points) {
    return std::to_string(rank + 1) + ". " + std::to_string(records.scores[rank]) + points +
           records.names[rank];
}

} // namespace

std::vector<std::string> CompletionLines(const RecordTable& records) {
    std::vector<std::string> lines(std::begin(kHead), std::end(kHead));
    for (std::size_t rank = 0; rank < kRecordCount; ++rank)
        lines.push_back(RecordLine(records, rank, " P.: "));
    return lines;
}

std::string CompletionAnnouncement(const RecordTable& records) {
    std::string said = "Fertig!";
    for (const char* line : kHead)
        if (std::string(line) != " ") said += std::string(" ") + line;
    for (std::size_t rank = 0; rank < kRecordCount; ++rank)
        said += (rank ? ", " : " ") + RecordLine(records, rank, " Punkte: ");
    return said + ".";
}

} // namespace merk::score
