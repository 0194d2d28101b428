#pragma once
// Telling the user why a file could not be read or saved: what happened, then what to do, one
// table for the exercise, the workshop and the tools. The system's own message appears only
// after "Grund:", for an error the table does not know. Every text is Windows-1252.
#include "base/SafeSave.h"
#include "text/FileBytes.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace merk::text {

// Why a save failed. folderName is the folder the file was to be saved in, as the user knows
// it ("sub").
std::string SaveProblemText(const base::SaveResult& result, std::string_view folderName);

// Why a file could not be read, speaking of it as "sie", to follow a sentence that names it.
// maxBytes is the limit the read had.
std::string ReadProblemText(ReadResult result, const ReadDetail& detail, std::uint64_t maxBytes);

// "ist 4,1 MB groß; die Übung liest höchstens 4,0 MB.", and what to do: a size over the limit,
// to follow the text's subject. In MB of 1024 × 1024 bytes with one decimal, the size rounded
// up and the limit down, so that the size never shows as small as the limit.
std::string OverLimitText(std::uint64_t size, std::uint64_t limit);

} // namespace merk::text
