#pragma once
// The lines of the completion screen: congratulations and the records.
#include "score/RecordTable.h"

#include <string>
#include <vector>

namespace merk::score {

// Windows-1252 lines, one per line of the text view; a line of one blank keeps a gap.
std::vector<std::string> CompletionLines(const RecordTable& records);

// The completion screen as one announcement for a screen reader (Windows-1252), read as words:
// "Fertig!" (the input box's "F e r t i g !"), the congratulations, and the records with
// "Punkte" for the screen's "P.", separated by commas and ended by a full stop.
std::string CompletionAnnouncement(const RecordTable& records);

} // namespace merk::score
