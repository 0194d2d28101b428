#include "flow/CorrectionWindow.h"

#include "base/Keyboard.h"

#include <cstddef>
#include <optional>

namespace merk::flow {

bool TypedAs(char fragmentChar, char typedChar) {
    return fragmentChar == typedChar ||
           (typedChar != '\0' && base::AcceptedInstead(fragmentChar) == typedChar);
}

bool TypedRight(const std::string& fragment, const std::string& input) {
    return input.size() == fragment.size() &&
           FirstDifference(fragment, input) == int(fragment.size()) + 1;
}

int FirstDifference(const std::string& fragment, const std::string& input) {
    std::size_t i = 0;
    while (i < fragment.size() && i < input.size() && TypedAs(fragment[i], input[i]))
        ++i;
    return int(i) + 1;
}

int GridWindowStart(int firstDifference) {
    return firstDifference > 40 ? firstDifference - 20 : 1;
}

namespace {

// The case of a Windows-1252 letter that has both: A-Z, a-z and the accented Latin-1 letters
// from À to Þ and from à to þ (but × and ÷). Nothing for any other character.
enum class LetterCase { Lower, Upper };
std::optional<LetterCase> CaseOf(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return LetterCase::Upper;
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return LetterCase::Lower;
    return std::nullopt;
}

unsigned char Lowered(unsigned char c) {
    return CaseOf(c) == LetterCase::Upper ? c + 0x20 : c;
}

bool IsBlankLike(char c) {
    return c == ' ' || c == '\xA0' || c == '\t';
}

// "„a“", or "Leerzeichen"; with its case when the other character is the same letter.
std::string Spoken(char c, char other) {
    if (IsBlankLike(c)) return "Leerzeichen";
    const std::string quoted = std::string("\x84") + c + "\x93"; // „c“
    const auto letterCase = CaseOf(static_cast<unsigned char>(c));
    if (!letterCase || c == other ||
        Lowered(static_cast<unsigned char>(c)) != Lowered(static_cast<unsigned char>(other)))
        return quoted;
    return (letterCase == LetterCase::Upper ? "gro\xDF"
                                              "es "
                                            : "kleines ") +
           quoted; // "großes"
}

} // namespace

std::string MistakeText(const std::string& fragment, const std::string& input) {
    const int p = FirstDifference(fragment, input);
    const bool typed = p <= int(input.size()), wanted = p <= int(fragment.size());
    if (!typed && !wanted) return {};
    std::string text = "Fehler ab Zeichen " + std::to_string(p) + ": ";
    const char in = typed ? input[std::size_t(p - 1)] : 0;
    const char fr = wanted ? fragment[std::size_t(p - 1)] : 0;
    if (typed && wanted) return text + Spoken(in, fr) + " statt " + Spoken(fr, in);
    if (wanted) return text + Spoken(fr, fr) + " fehlt";
    return text + Spoken(in, in) + " zu viel";
}

} // namespace merk::flow
