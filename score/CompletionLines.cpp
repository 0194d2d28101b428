#include "score/CompletionLines.h"

#include <cstddef>

std::vector<std::string> CompletionLines(const RecordTable& records) {
    std::vector<std::string> lines = {" ",
                                      "Herzlichen Gl\xFC"
                                      "ckwunsch!", // "ü" in Windows-1252
                                      "Du hast jetzt den ganzen Text",
                                      "korrekt abgeschrieben!",
                                      " ",
                                      "bisherige Punkt-Rekorde:"};
    for (std::size_t rank = 0; rank < kRecordCount; ++rank)
        lines.push_back(std::to_string(rank + 1) + ". " + std::to_string(records.scores[rank]) +
                        " P.: " + records.names[rank]);
    return lines;
}
