#pragma once
// Windows-1252, the program's text encoding, and UTF-8, which newer editors write.
#include <string>
#include <string_view>

// The contents of an exercise or documentation file as Windows-1252. A file that starts with
// the UTF-8 byte-order mark, or that is valid UTF-8 and holds at least one multi-byte
// sequence, is taken as UTF-8 and converted (mark dropped). Every other file is returned as is.
std::string DecodeTextFile(std::string_view bytes);

// UTF-8 to Windows-1252. A character that Windows-1252 cannot hold becomes "?", and so does
// each ill-formed piece of input (one "?" for the longest start of a sequence that went wrong,
// or for a byte that starts none). Overlong forms, surrogates and code points above U+10FFFF
// are ill-formed.
std::string Utf8ToWindows1252(std::string_view utf8);

// Windows-1252 to UTF-8; every byte has a character, so this never loses anything.
std::string Windows1252ToUtf8(std::string_view text);

// The character of a Windows-1252 byte. The five bytes that Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) give the C1 control of the same number, as Windows does.
char32_t Windows1252ToCodePoint(unsigned char byte);

// The Windows-1252 byte of a character, or -1 when there is none.
int CodePointToWindows1252(char32_t code);
