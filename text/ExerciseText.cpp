#include "text/ExerciseText.h"

#include "text/TextLines.h"

ExerciseText ReadExerciseText(std::string_view bytes) {
    DecodedText decoded = DecodeTextFileReporting(bytes);
    return {decoded.encoding, ReadTextLines(decoded.text), std::move(decoded.replaced)};
}

std::string EncodingName(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8:
        return "UTF-8";
    case TextEncoding::Utf8WithBom:
        return "UTF-8 mit BOM";
    case TextEncoding::Utf16LE:
        return "UTF-16 LE";
    case TextEncoding::Utf16BE:
        return "UTF-16 BE";
    case TextEncoding::Windows1252:
        break;
    }
    return "Windows-1252";
}
