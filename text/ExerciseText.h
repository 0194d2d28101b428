#pragma once
// The one reader of an exercise text, shared by the exercise, the preview tool and the
// workshop: bytes in, the encoding they were read in, the lines as the exercise cuts them and
// what was replaced on the way.
#include "base/Encoding.h"

#include <string>
#include <string_view>
#include <vector>

namespace merk::text {

// The exercise text the exercise loads and the workshop opens when no file is named.
inline constexpr const char* kExerciseFileName = "Merkflunder.txt";

// The filter of the dialogs that choose an exercise text.
inline constexpr const char* kTextFileFilter = "nur Text (*.txt)";

struct ExerciseText {
    base::TextEncoding encoding = base::TextEncoding::Windows1252;
    std::vector<std::string> lines;           // Windows-1252, as ReadTextLines splits them
    std::vector<base::ReplacedChar> replaced; // as DecodeTextFileReporting reports them
};

// Decodes the bytes by the rule of base/Encoding.h and splits the text into lines.
ExerciseText ReadExerciseText(std::string_view bytes);

// "Windows-1252", "UTF-8", "UTF-8 mit BOM", "UTF-16 LE" or "UTF-16 BE".
std::string EncodingName(base::TextEncoding encoding);

} // namespace merk::text
