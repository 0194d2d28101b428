/*
 * Joins decoding and line splitting into one step, so that the lines, the encoding and the list of
 * replaced characters come from the same pass over the bytes.
 */
#include "text/ExerciseText.h"

#include "text/TextLines.h"

namespace merk::text {

ExerciseText ReadExerciseText(std::string_view bytes) {
    base::DecodedText decoded = base::DecodeTextFileReporting(bytes);
    return {decoded.encoding, ReadTextLines(decoded.text), std::move(decoded.replaced)};
}

std::string EncodingName(base::TextEncoding encoding) {
    switch (encoding) {
    case base::TextEncoding::Utf8:
        return "UTF-8";
    case base::TextEncoding::Utf8WithBom:
        return "UTF-8 mit BOM";
    case base::TextEncoding::Utf16LE:
        return "UTF-16 LE";
    case base::TextEncoding::Utf16BE:
        return "UTF-16 BE";
    // Leaves the switch for the final return, which also serves any value without a case.
    case base::TextEncoding::Windows1252:
        break;
    }
    return "Windows-1252";
}

} // namespace merk::text
