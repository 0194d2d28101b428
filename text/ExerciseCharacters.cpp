#include "text/ExerciseCharacters.h"

#include "base/Encoding.h"
#include "base/Fallback.h"
#include "base/Keyboard.h"

#include <algorithm>
#include <cstdio>

namespace merk::text {

namespace {

std::string Utf8Of(char32_t code) {
    std::string out;
    base::AppendUtf8(out, code);
    return out;
}

// True when the exercise reads each character of the UTF-8 text as it is: ASCII, and U+00A0 to
// U+00FF but the soft hyphen, which Windows-1252 holds at the same code. Most lines of a German
// text are such, and need not be decoded to find what the exercise replaces.
bool ReadAsIs(std::string_view utf8) {
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        if (lead < 0x80) continue;
        if (at + 1 == utf8.size()) return false;
        const auto next = static_cast<unsigned char>(utf8[++at]);
        // Two-byte sequences from C2 A0 (U+00A0) to C3 BF (U+00FF).
        if (lead < 0xC2 || lead > 0xC3 || next < 0x80 || next > 0xBF) return false;
        if (!base::IsLatin1AsIs(char32_t(lead & 0x1F) << 6 | (next & 0x3F))) return false;
    }
    return true;
}

} // namespace

std::string ExerciseFormOf(char32_t code) {
    if (code == base::kSoftHyphen) return {}; // dropped when the exercise reads a file
    const int byte = base::CodePointToWindows1252(code);
    if (byte >= 0) return std::string(1, char(byte));
    // The exercise's own conversion decides the replacement.
    return base::Utf8ToWindows1252(Utf8Of(code));
}

std::vector<ReplacedCharacter> ReplacedCharacters(std::string_view utf8Line) {
    std::vector<ReplacedCharacter> replaced;
    if (ReadAsIs(utf8Line)) return replaced;
    const std::vector<char32_t> codes = base::CodePoints(utf8Line);
    // As the second line of a file, so that a U+FEFF at the start of the line is no
    // byte-order mark, which it is not in the middle of a file either.
    const std::string bytes = "\n" + std::string(utf8Line);
    for (const base::ReplacedChar& r : base::DecodeTextFileReporting(bytes).replaced) {
        if (r.kind != base::ReplacedChar::Kind::Replaced || r.line != 2) continue;
        const std::size_t column = r.column - 1;
        ReplacedCharacter character{column, r.code, Utf8Of(r.code),
                                    base::Windows1252ToUtf8(r.became)};
        // A composed accent reports the letter it made; the letter itself was the one before.
        if (base::IsCombiningAccent(r.code) && !r.became.empty() && column > 0) {
            character.original = Utf8Of(codes[column - 1]) + character.original;
            character.composed = true;
        }
        replaced.push_back(std::move(character));
    }
    return replaced;
}

namespace {

constexpr char32_t kTab = 0x09, kCtrlZ = 0x1A, kNoBreakSpace = 0xA0, kFigureSpace = 0x2007,
                   kNarrowNoBreakSpace = 0x202F;

bool IsControl(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

// The Windows-1252 character the exercise reads for a character that is not a control
// character, or nothing when the exercise reads none or more than one.
std::string_view ReadAs(char32_t code, char& byte) {
    const int own = base::CodePointToWindows1252(code);
    if (own >= 0) {
        byte = char(own);
        return std::string_view(&byte, 1);
    }
    return base::FallbackFor(code);
}

// Blanks and what the exercise makes a blank or a no-break space.
bool LooksBlank(char32_t code) {
    if (code == ' ' || code == kTab || code == kNoBreakSpace) return true;
    if (code < 0x100 || base::IsCombiningAccent(code)) return false;
    const std::string_view read = base::FallbackFor(code);
    return read == " " || read == "\xA0";
}

// Shows nothing and takes no room: what lies on either side meets.
bool ShowsNothing(char32_t code) {
    return (IsControl(code) && code != kTab) || code == base::kSoftHyphen;
}

std::string Named(char32_t code) {
    switch (code) {
    case kTab:
        return "Tabulator";
    case kNoBreakSpace:
        return "Geschütztes Leerzeichen";
    case kNarrowNoBreakSpace:
        return "Schmales geschütztes Leerzeichen";
    case kFigureSpace:
        return "Geschütztes Ziffernleerzeichen";
    case base::kSoftHyphen:
        return "Bedingter Trennstrich";
    default:
        break;
    }
    if (IsControl(code)) return "Steuerzeichen " + CodeName(code);
    return "„" + Utf8Of(code) + "“";
}

// What replaces the character at index i of the line's characters. A control character between
// two words parts them by a blank (the first of a run of them; the others go), since the
// program that put it there showed them apart.
std::string ReplacementAt(const std::vector<char32_t>& codes, std::size_t i) {
    const char32_t code = codes[i];
    if (ShowsNothing(code)) {
        if (code == base::kSoftHyphen || (i > 0 && ShowsNothing(codes[i - 1]))) return {};
        std::size_t after = i + 1;
        while (after < codes.size() && ShowsNothing(codes[after]))
            ++after;
        const bool between =
            i > 0 && after < codes.size() && !LooksBlank(codes[i - 1]) && !LooksBlank(codes[after]);
        return between ? " " : "";
    }
    char byte = 0;
    const std::string_view read = ReadAs(code, byte);
    if (read.size() != 1) return {};
    std::string_view replacement = base::ReplacementFor(read[0]);
    // A leading blank parts the replacement from the word before it ("5‰" → "5 Promille").
    if (replacement.starts_with(' ') && (i == 0 || LooksBlank(codes[i - 1])))
        replacement.remove_prefix(1);
    return base::Windows1252ToUtf8(replacement);
}

// True when every character of the UTF-8 text is typeable and lies in ASCII or in U+00A0 to
// U+00FF, which Windows-1252 holds at the same code: most lines of a German text, which then
// need not be decoded to find an untypeable character.
bool TypeableLatin1(std::string_view utf8) {
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        if (lead < 0x80) {
            if (!base::IsTypeable(char(lead))) return false;
            continue;
        }
        if (lead < 0xC2 || lead > 0xC3 || at + 1 == utf8.size()) return false;
        const auto next = static_cast<unsigned char>(utf8[++at]);
        const char32_t code = char32_t(lead & 0x1F) << 6 | (next & 0x3F);
        if (next < 0x80 || next > 0xBF || code < 0xA0 || !base::IsTypeable(char(code)))
            return false;
    }
    return true;
}

} // namespace

bool IsUntypeable(char32_t code) {
    if (code == kCtrlZ) return false;
    // The soft hyphen is dropped when the exercise reads the file, and typed by no key either.
    if (IsControl(code) || code == base::kSoftHyphen) return true;
    char byte = 0;
    const std::string_view read = ReadAs(code, byte);
    return std::any_of(read.begin(), read.end(), [](char c) { return !base::IsTypeable(c); });
}

std::vector<UntypeableCharacter> UntypeableCharacters(std::string_view utf8Line) {
    std::vector<UntypeableCharacter> found;
    if (TypeableLatin1(utf8Line)) return found;
    const std::vector<char32_t> codes = base::CodePoints(utf8Line);
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (IsUntypeable(codes[i]))
            found.push_back({i, codes[i], Named(codes[i]), ReplacementAt(codes, i)});
    return found;
}

bool IsInvisible(char32_t code) {
    return code <= 0x20 || (code >= 0x7F && code <= 0xA0) || code == base::kSoftHyphen ||
           code == 0x034F || code == 0x180E || (code >= 0x2000 && code <= 0x200F) ||
           (code >= 0x2028 && code <= 0x202F) || (code >= 0x205F && code <= 0x206F) ||
           code == 0x3000 || (code >= 0xFE00 && code <= 0xFE0F) || code == 0xFEFF ||
           (code >= 0xFFF0 && code <= 0xFFF8) || (code >= 0xE0000 && code <= 0xE0FFF);
}

std::string CodeName(char32_t code) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", unsigned(code));
    return name;
}

} // namespace merk::text
