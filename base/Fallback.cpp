/*
 * Turns a character that Windows-1252 lacks into a short Windows-1252 text, joins a letter and a
 * combining accent into one byte, and gives characters their names. FallbackFor tries fixed
 * ranges, then the tables, and ends at kStandIn. It sees a single character without its
 * neighbours, so an accent comes out empty there; ComposeAccent, which is also given the letter,
 * must be asked first or the accent is lost. The tables are constant and no call leaves state
 * behind, so the returned views stay valid.
 */
#include "base/Fallback.h"

#include <array>

namespace merk::base {

namespace {

// Both ends belong to the range; a single character has first equal to last.
struct Entry {
    char32_t first, last; // a range of code points
    // Windows-1252 bytes, not UTF-8. Empty means that the character is dropped.
    std::string_view becomes;
};

// clang-format off
constexpr std::array<Entry, 23> kTable = {{
    {0x0132, 0x0132, "IJ"},
    {0x0133, 0x0133, "ij"},
    {0x2000, 0x2006, " "},
    {0x2007, 0x2007, "\xA0"},
    {0x2008, 0x200A, " "},
    {0x200B, 0x200F, ""},
    {0x2010, 0x2012, "-"},
    {0x2015, 0x2015, "-"},
    {0x2028, 0x2029, " "},
    {0x202F, 0x202F, "\xA0"},
    {0x2032, 0x2032, "'"},
    {0x2033, 0x2033, "\""},
    {0x205F, 0x205F, " "},
    {0x2060, 0x2060, ""},
    {0x2212, 0x2212, "-"},
    {0x3000, 0x3000, " "},
    {0xFB00, 0xFB00, "ff"},
    {0xFB01, 0xFB01, "fi"},
    {0xFB02, 0xFB02, "fl"},
    {0xFB03, 0xFB03, "ffi"},
    {0xFB04, 0xFB04, "ffl"},
    {0xFB05, 0xFB06, "st"},
}};

// Fullwidth digits and Latin letters (U+FF10..U+FF19, U+FF21..U+FF3A, U+FF41..U+FF5A).
constexpr std::string_view kDigits = "0123456789";
// Indexed by the distance from U+FF21, so the letters must stay in code order: U+FF23 is 2 further
// on and gives "C".
constexpr std::string_view kCapitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kSmall = "abcdefghijklmnopqrstuvwxyz";

// Variation selectors and a byte-order mark inside the text: invisible, dropped.
constexpr std::array<Entry, 2> kInvisible = {{
    {0xFE00, 0xFE0F, ""},
    {0xFEFF, 0xFEFF, ""},
}};

// For each combining accent, the letters it composes with and the Windows-1252 letters they give.
struct Accent {
    char32_t mark;
    // Parallel strings: letters[i] is bases[i] with the mark, so both need the same length and
    // order.
    std::string_view bases, letters;
};
constexpr std::array<Accent, 8> kAccents = {{
    {0x0300, "AEIOUaeiou",   "\xC0\xC8\xCC\xD2\xD9\xE0\xE8\xEC\xF2\xF9"},
    {0x0301, "AEIOUYaeiouy", "\xC1\xC9\xCD\xD3\xDA\xDD\xE1\xE9\xED\xF3\xFA\xFD"},
    {0x0302, "AEIOUaeiou",   "\xC2\xCA\xCE\xD4\xDB\xE2\xEA\xEE\xF4\xFB"},
    {0x0303, "ANOano",       "\xC3\xD1\xD5\xE3\xF1\xF5"},
    {0x0308, "AEIOUYaeiouy", "\xC4\xCB\xCF\xD6\xDC\x9F\xE4\xEB\xEF\xF6\xFC\xFF"},
    {0x030A, "Aa",           "\xC5\xE5"},
    {0x030C, "SZsz",         "\x8A\x8E\x9A\x9E"},
    {0x0327, "Cc",           "\xC7\xE7"},
}};

struct Name {
    char32_t code;
    std::string_view name;
};
// Searched from front to back for the exact code, so the order is free. An entry here changes no
// conversion.
constexpr std::array<Name, 52> kNames = {{
    {0x0132, "LATIN CAPITAL LIGATURE IJ"},   {0x0133, "LATIN SMALL LIGATURE IJ"},
    {0x0300, "COMBINING GRAVE ACCENT"},      {0x0301, "COMBINING ACUTE ACCENT"},
    {0x0302, "COMBINING CIRCUMFLEX ACCENT"}, {0x0303, "COMBINING TILDE"},
    {0x0308, "COMBINING DIAERESIS"},         {0x030A, "COMBINING RING ABOVE"},
    {0x030C, "COMBINING CARON"},             {0x0327, "COMBINING CEDILLA"},
    {0x2000, "EN QUAD"},                     {0x2001, "EM QUAD"},
    {0x2002, "EN SPACE"},                    {0x2003, "EM SPACE"},
    {0x2004, "THREE-PER-EM SPACE"},          {0x2005, "FOUR-PER-EM SPACE"},
    {0x2006, "SIX-PER-EM SPACE"},            {0x2007, "FIGURE SPACE"},
    {0x2008, "PUNCTUATION SPACE"},           {0x2009, "THIN SPACE"},
    {0x200A, "HAIR SPACE"},                  {0x200B, "ZERO WIDTH SPACE"},
    {0x200C, "ZERO WIDTH NON-JOINER"},       {0x200D, "ZERO WIDTH JOINER"},
    {0x200E, "LEFT-TO-RIGHT MARK"},          {0x200F, "RIGHT-TO-LEFT MARK"},
    {0x2010, "HYPHEN"},                      {0x2011, "NON-BREAKING HYPHEN"},
    {0x2012, "FIGURE DASH"},                 {0x2015, "HORIZONTAL BAR"},
    {0x2028, "LINE SEPARATOR"},              {0x2029, "PARAGRAPH SEPARATOR"},
    {0x202F, "NARROW NO-BREAK SPACE"},       {0x2032, "PRIME"},
    {0x2033, "DOUBLE PRIME"},                {0x205F, "MEDIUM MATHEMATICAL SPACE"},
    {0x2060, "WORD JOINER"},                 {0x2190, "LEFTWARDS ARROW"},
    {0x2192, "RIGHTWARDS ARROW"},            {0x2212, "MINUS SIGN"},
    {0x2713, "CHECK MARK"},                  {0x3000, "IDEOGRAPHIC SPACE"},
    {0xFE0F, "VARIATION SELECTOR-16"},       {0xFEFF, "ZERO WIDTH NO-BREAK SPACE"},
    {0xFB00, "LATIN SMALL LIGATURE FF"},     {0xFB01, "LATIN SMALL LIGATURE FI"},
    {0xFB02, "LATIN SMALL LIGATURE FL"},     {0xFB03, "LATIN SMALL LIGATURE FFI"},
    {0xFB04, "LATIN SMALL LIGATURE FFL"},    {0xFB05, "LATIN SMALL LIGATURE LONG S T"},
    {0xFB06, "LATIN SMALL LIGATURE ST"},
    {0x1F600, "GRINNING FACE"},
}};
// clang-format on

template <class Table> const Entry* Find(const Table& table, char32_t code) {
    for (const Entry& e : table)
        if (code >= e.first && code <= e.last) return &e;
    // Null means no entry, unlike an entry with an empty text: U+200B is found and dropped, U+2192
    // is not found and ends as kStandIn.
    return nullptr;
}

} // namespace

std::string_view FallbackFor(char32_t code) {
    // Must come before the final return, or an accent that found no letter would show as kStandIn.
    if (IsCombiningAccent(code)) return {};
    // The three ranges leave out fullwidth punctuation: U+FF0C, a fullwidth comma, ends as
    // kStandIn and so never turns into a separator.
    if (code >= 0xFF10 && code <= 0xFF19) return kDigits.substr(code - 0xFF10, 1);
    if (code >= 0xFF21 && code <= 0xFF3A) return kCapitals.substr(code - 0xFF21, 1);
    if (code >= 0xFF41 && code <= 0xFF5A) return kSmall.substr(code - 0xFF41, 1);
    if (const Entry* e = Find(kTable, code)) return e->becomes;
    if (const Entry* e = Find(kInvisible, code)) return e->becomes;
    return std::string_view(&kStandIn, 1);
}

bool IsCombiningAccent(char32_t code) {
    // Wider than kAccents: U+0323 counts as an accent here though it composes with nothing.
    return code >= 0x0300 && code <= 0x036F;
}

int ComposeAccent(unsigned char base, char32_t accent) {
    for (const Accent& a : kAccents) {
        if (a.mark != accent) continue;
        const std::size_t at = a.bases.find(char(base));
        // For "u" and U+0308 the position is 10, which gives 0xFC. The cast keeps bytes from 0x80
        // up positive; where char is signed, 0xFF (y with U+0308) would otherwise equal the -1 for
        // no letter.
        return at == std::string_view::npos ? -1 : static_cast<unsigned char>(a.letters[at]);
    }
    return -1;
}

std::string_view CharacterName(char32_t code) {
    for (const Name& n : kNames)
        if (n.code == code) return n.name;
    // Fullwidth letters, for one, have a fallback but no name, so a caller must be ready for an
    // empty view.
    return {};
}

} // namespace merk::base
