#pragma once
// The lines of the completion screen: congratulations and the records.
#include "score/RecordTable.h"

#include <string>
#include <vector>

// Windows-1252 lines, one per line of the text view; a line of one blank keeps a gap.
std::vector<std::string> CompletionLines(const RecordTable& records);
