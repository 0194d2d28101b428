#pragma once
// What the exercise makes of the characters of a text that is saved as UTF-8: each character
// that Windows-1252 cannot hold is replaced when the exercise reads the file. The text workshop
// shows these replacements as hints and maps places in the exercise's lines back to the editor.
#include <string>
#include <string_view>
#include <vector>

namespace merk::text {

// The Windows-1252 text the exercise reads for one character (its own byte, or a replacement;
// nothing for a soft hyphen, which the exercise drops).
std::string ExerciseFormOf(char32_t code);

struct ReplacedCharacter {
    std::size_t column;      // index of the character in the line, counted in characters
    char32_t code;           // the character
    std::string original;    // the character, UTF-8; a composed accent with its letter before it
    std::string replacement; // what the exercise shows instead, UTF-8; empty when dropped
    bool composed = false;   // a combining accent that became one letter with the one before
};

// The characters of a UTF-8 line that the exercise replaces, in line order, by the exercise's
// own decoding of the line as a line of a UTF-8 file.
std::vector<ReplacedCharacter> ReplacedCharacters(std::string_view utf8Line);

// A character that no key of the German keyboard types (base/Keyboard.h): a tab, a no-break
// space, a soft hyphen, a control character, and the few others such as "•", "Œ" or "‰". The
// workshop names it and offers to replace it by what a child types instead.
struct UntypeableCharacter {
    std::size_t column;      // index of the character in the line, counted in characters
    char32_t code;           // the character
    std::string name;        // German, starting with a capital letter, or the character quoted
    std::string replacement; // UTF-8, fitted to its place: a leading blank only behind a word, a
                             // control character between two words a blank, else nothing
};

// The untypeable characters of a UTF-8 line, in line order. A Ctrl-Z is none of them: it ends
// the line or the text for the exercise, so that the child never meets it.
std::vector<UntypeableCharacter> UntypeableCharacters(std::string_view utf8Line);
bool IsUntypeable(char32_t code);

// A character that shows nothing between quotes (blanks, line separators, invisible and
// control characters): a hint names it by its code.
bool IsInvisible(char32_t code);

// "U+2028"
std::string CodeName(char32_t code);

} // namespace merk::text
