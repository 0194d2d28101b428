#pragma once
// Windows-1252, the program's text encoding, and the encodings that newer editors write:
// UTF-8 and UTF-16 with a byte-order mark.
#include <string>
#include <string_view>
#include <vector>

namespace merk::base {

// A file's encoding. A file with a byte-order mark keeps it when the workshop writes it back;
// the UTF-16 flavours are only read with their mark.
enum class TextEncoding { Windows1252, Utf8, Utf8WithBom, Utf16LE, Utf16BE };

// The longest line the exercise is made for: its cutting keeps places in a line in 8 bits.
// Longer lines are read and cut all the same, but a text should not hold them.
inline constexpr std::size_t kLongestLine = 254;

// The soft hyphen (U+00AD, the same byte in Windows-1252): it shows only where a word breaks at
// a line end, and no key types it. The exercise drops it when it reads a file.
inline constexpr char32_t kSoftHyphen = 0xAD;

// The byte-order marks that name a file's encoding at its start.
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
inline constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
inline constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// A character that stands in the program's text otherwise than it stood in the file.
struct ReplacedChar {
    enum class Kind {
        Replaced,    // Windows-1252 cannot hold it: replaced by the rule of base/Fallback.h
        ForeignByte, // a byte of a UTF-8 file that is no part of valid UTF-8: read as Windows-1252
        Broken,      // an unpaired UTF-16 surrogate or a lone last byte: became kStandIn
    };
    Kind kind;
    std::size_t line, column; // from 1; a line ends at LF, a column counts characters of the file
    char32_t code;            // the character, or the broken byte or code unit
    std::string became;       // Windows-1252; empty when the character was dropped
};

struct DecodedText {
    std::string text; // Windows-1252
    TextEncoding encoding = TextEncoding::Windows1252;
    std::vector<ReplacedChar> replaced;
};

// The contents of an exercise or documentation file as Windows-1252:
// - a file that starts with the UTF-16 byte-order mark (LE or BE) is UTF-16 (mark dropped);
// - a file that starts with the UTF-8 byte-order mark, or that is valid UTF-8 and holds at
//   least one multi-byte sequence, is UTF-8 (mark dropped); a byte that is no part of valid
//   UTF-8 counts as the Windows-1252 character of that byte;
// - every other file is Windows-1252 byte for byte.
// A decoded character that Windows-1252 cannot hold follows the rule of base/Fallback.h, so
// no character becomes a separator or a marker that was none in the file.
DecodedText DecodeTextFileReporting(std::string_view bytes);
// The same, only the text.
std::string DecodeTextFile(std::string_view bytes);
// Only the encoding that the rule above reads the bytes in.
TextEncoding DetectTextEncoding(std::string_view bytes);

// UTF-8 to Windows-1252 by the rule above (without byte-order mark handling).
std::string Utf8ToWindows1252(std::string_view utf8);
// UTF-16 code units to Windows-1252 by the same rule.
std::string Utf16ToWindows1252(std::u16string_view utf16);

// UTF-16 bytes (without byte-order mark) to UTF-8, every character kept; an unpaired surrogate
// or a lone last byte gives U+FFFD, so that the result is valid UTF-8.
std::string Utf16BytesToUtf8(std::string_view bytes, bool bigEndian);

// Appends the UTF-8 bytes of any Unicode character.
void AppendUtf8(std::string& out, char32_t code);

// The UTF-8 sequence that starts at text[at]: its character and length. An ill-formed one
// (overlong, a surrogate, beyond U+10FFFF, cut short) is not valid; its length is then the
// number of bytes that belong to no character.
struct Utf8Sequence {
    char32_t code;
    std::size_t length;
    bool valid;
};
Utf8Sequence DecodeUtf8At(std::string_view text, std::size_t at);

// The characters of a UTF-8 text (as Qt writes it); each byte that starts no valid sequence
// gives U+FFFD.
std::vector<char32_t> CodePoints(std::string_view utf8);

// UTF-8 to the bytes of UTF-16 (without byte-order mark), little- or big-endian.
std::string Utf8ToUtf16Bytes(std::string_view utf8, bool bigEndian);

// Windows-1252 to UTF-8; every byte has a character, so this never loses anything.
std::string Windows1252ToUtf8(std::string_view text);

// The character of a Windows-1252 byte. The five bytes that Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) give the C1 control of the same number, as Windows does.
char32_t Windows1252ToCodePoint(unsigned char byte);

// The Windows-1252 byte of a character, or -1 when there is none.
int CodePointToWindows1252(char32_t code);

// True for U+00A0 to U+00FF but the soft hyphen: Windows-1252 holds them at their own code, and
// the exercise reads them as they are (a soft hyphen it drops). The letters of German texts.
constexpr bool IsLatin1AsIs(char32_t code) {
    return code >= 0xA0 && code <= 0xFF && code != kSoftHyphen;
}

} // namespace merk::base
