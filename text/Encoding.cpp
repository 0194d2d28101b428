/*
 * Tells UTF-8 from Windows-1252 in a file's bytes and converts between the two. All reading of
 * UTF-8 goes through one decoder, which gives a code point and the number of bytes to step over,
 * so the test of a file and its conversion agree on what is well formed. One table serves both
 * directions between single bytes and code points. Nothing is kept between calls.
 */
#include "text/Encoding.h"

#include <array>

namespace {

// Characters of the bytes 0x80 to 0x9F; all other bytes are their own code point.
constexpr std::array<char32_t, 32> kHighCodes = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// length is at least 1 even when valid is false, so a loop that steps by it always ends.
struct Decoded {
    char32_t code;
    std::size_t length; // bytes taken; for an ill-formed piece, those to skip
    bool valid;
};

// Decodes the UTF-8 sequence that starts at text[at]. The accepted ranges of the second byte
// exclude overlong forms, surrogates and code points above U+10FFFF.
Decoded DecodeAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {lead, 1, true};
    std::size_t more = 0;
    char32_t code = 0;
    // Bounds for the next byte. Some lead bytes narrow them for the second byte only, so the loop
    // below resets them after each accepted byte.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        code = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        code = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {0, 1, false};
    }
    for (std::size_t k = 1; k <= more; ++k) {
        // k counts the bytes accepted so far, lead included, and the offending byte is not among
        // them. E2 82 41 thus gives one "?" for two bytes, and the 41 is then read as "A".
        if (at + k >= text.size()) return {0, k, false};
        const auto next = static_cast<unsigned char>(text[at + k]);
        if (next < low || next > high) return {0, k, false};
        code = (code << 6) | (next & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return {code, more + 1, true};
}

bool IsUtf8WithMultiByte(std::string_view text) {
    bool multiByte = false;
    for (std::size_t at = 0; at < text.size();) {
        const Decoded d = DecodeAt(text, at);
        if (!d.valid) return false;
        multiByte = multiByte || d.length > 1;
        at += d.length;
    }
    return multiByte;
}

// The code is split into groups of six bits from the right: U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(char(code));
    } else if (code < 0x800) {
        out.push_back(char(0xC0 | (code >> 6)));
        out.push_back(char(0x80 | (code & 0x3F)));
    } else {
        // Every Windows-1252 character lies in the Basic Multilingual Plane.
        out.push_back(char(0xE0 | (code >> 12)));
        out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(char(0x80 | (code & 0x3F)));
    }
}

} // namespace

char32_t Windows1252ToCodePoint(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kHighCodes[byte - 0x80] : byte;
}

int CodePointToWindows1252(char32_t code) {
    // 0x80 to 0x9F must go through the table: U+0081 is found there, but U+0080 is not and gives
    // -1.
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return int(code);
    for (std::size_t i = 0; i < kHighCodes.size(); ++i)
        if (kHighCodes[i] == code) return int(0x80 + i);
    return -1;
}

std::string Utf8ToWindows1252(std::string_view utf8) {
    std::string out;
    // Each step takes at least one byte and adds exactly one, so the result never outgrows this.
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const Decoded d = DecodeAt(utf8, at);
        const int byte = d.valid ? CodePointToWindows1252(d.code) : -1;
        out.push_back(byte < 0 ? '?' : char(byte));
        at += d.length;
    }
    return out;
}

std::string Windows1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        AppendUtf8(out, Windows1252ToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::string DecodeTextFile(std::string_view bytes) {
    // The mark alone settles the encoding: ill-formed pieces behind it become "?" instead of
    // making the file count as Windows-1252.
    if (bytes.starts_with(kByteOrderMark))
        return Utf8ToWindows1252(bytes.substr(kByteOrderMark.size()));
    // Without a mark, a single ill-formed byte keeps the whole file unconverted. Pure ASCII also
    // ends up below, as it is the same in both encodings.
    if (IsUtf8WithMultiByte(bytes)) return Utf8ToWindows1252(bytes);
    return std::string(bytes);
}
