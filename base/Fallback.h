#pragma once
// What a character becomes that Windows-1252 cannot hold. The rule keeps the cutting of a text
// as its author wrote it: no character ever becomes a separator (! # $ , . : ; ?) or a marker.
//
//   Unicode spaces (U+2000..U+2006, U+2008..U+200A, U+205F, U+3000) and the line and paragraph
//   separators U+2028, U+2029                                          -> blank
//   no-break spaces that Windows-1252 lacks (U+2007, U+202F)           -> no-break space (0xA0)
//   hyphens, dashes and the minus sign (U+2010, U+2011, U+2012, U+2015,
//   U+2212)                                                            -> "-"
//   primes (U+2032, U+2033)                                            -> ' and "
//   ligatures of word processors (U+FB00..U+FB06: ff fi fl ffi ffl st st,
//   U+0132, U+0133: IJ ij)                                             -> their letters
//   fullwidth digits and Latin letters (U+FF10..U+FF19, U+FF21..U+FF3A,
//   U+FF41..U+FF5A)                                                    -> 0..9, A..Z, a..z
//   invisible characters (zero-width space and joiners U+200B..U+200D,
//   direction marks U+200E, U+200F, word joiner U+2060, a byte-order
//   mark inside the text U+FEFF, variation selectors U+FE00..U+FE0F)   -> nothing
//   a combining accent (U+0300..U+036F) behind a letter with which
//   Windows-1252 has a precomposed letter ("u" + U+0308)               -> that letter ("ü")
//   any other combining accent                                         -> nothing
//   every other character (arrows, emoji, Greek, ...)                  -> kStandIn
#include <string_view>

namespace merk::base {

// Stands for any character without a Windows-1252 equivalent. Neither a separator nor a marker,
// and a key of the German keyboard, so that a child can still type a fragment that holds it.
constexpr char kStandIn = '_';

// The Windows-1252 text of a character that Windows-1252 cannot hold, by the table above:
// one or a few characters, or empty when the character is dropped. A combining accent gives empty:
// the caller first tries ComposeAccent with the letter before it.
std::string_view FallbackFor(char32_t code);

bool IsCombiningAccent(char32_t code);

// The precomposed Windows-1252 letter of base followed by the combining accent, or -1.
int ComposeAccent(unsigned char base, char32_t accent);

// The Unicode name of the characters of the table above and of a few common others, or an
// empty view.
std::string_view CharacterName(char32_t code);

} // namespace merk::base
