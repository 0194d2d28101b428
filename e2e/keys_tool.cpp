// The German keyboard table for the end-to-end tests, which type through X as a child does:
//   keys TEXT         the key presses that type TEXT (UTF-8), one a line: the modifiers as
//                     xdotool names them and the key by its XKB name ("shift+AD03",
//                     "ISO_Level3_Shift+AB04"; a dead key's press and the next one)
//   typeable-text     an exercise text (UTF-8) with every character the table calls typeable,
//                     in fragments of a few characters typed the same way ("éáíóú!"; the blank
//                     in "a b!"), but "#" and "$", which are the markers
//   untypeable-text   an exercise text with each character a child cannot type between two
//                     letters, a few to a fragment ("a•bŒc‰d."), but the line end, Ctrl-Z and
//                     NUL
// Exits with 1 when TEXT holds a character the table cannot type.
#include "base/Encoding.h"
#include "base/Keyboard.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace merk {

namespace {

std::string PressName(const base::KeyPress& press) {
    std::string name;
    if (press.level == base::Level::AltGr || press.level == base::Level::AltGrShift)
        name += "ISO_Level3_Shift+";
    if (press.level == base::Level::Shift || press.level == base::Level::AltGrShift)
        name += "shift+";
    return name + press.key;
}

int Keys(std::string_view utf8) {
    for (const char c : base::Utf8ToWindows1252(utf8)) {
        const base::TypingWay& way = base::TypingWayOf(c);
        if (!way.first.key) {
            std::fprintf(stderr, "keys_tool: no key types byte 0x%02X\n", unsigned(c) & 0xFF);
            return 1;
        }
        std::printf("%s\n", PressName(way.first).c_str());
        if (way.second.key) std::printf("%s\n", PressName(way.second).c_str());
    }
    return 0;
}

// Fragments joined into lines of about 60 characters, each line ending in a line end.
std::string Lines(const std::vector<std::string>& fragments) {
    std::string text, line;
    for (const std::string& fragment : fragments) {
        if (!line.empty() && line.size() + fragment.size() > 60) {
            text += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + fragment;
    }
    return text + line + "\n";
}

// Characters typed the same way (one press or a dead key first, with the same modifiers) are
// put together, a few to a fragment: a fragment the check finds wrong points at one way of
// typing, and the exercise has a few dozen fragments, not two hundred.
int TypeableText() {
    constexpr std::size_t kPerFragment = 8;
    std::vector<std::string> fragments = {"a b!"};
    for (const bool dead : {false, true})
        for (const base::Level level : {base::Level::Plain, base::Level::Shift, base::Level::AltGr,
                                        base::Level::AltGrShift}) {
            std::string word;
            for (int byte = 0x21; byte < 0x100; ++byte) {
                const char c = char(byte);
                const base::TypingWay& way = base::TypingWayOf(c);
                if (!way.first.key || c == '#' || c == '$' || way.first.level != level ||
                    (way.second.key != nullptr) != dead)
                    continue;
                word += c;
                if (word.size() == kPerFragment) {
                    fragments.push_back(base::Windows1252ToUtf8(word) + "!");
                    word.clear();
                }
            }
            if (!word.empty()) fragments.push_back(base::Windows1252ToUtf8(word) + "!");
        }
    std::fputs(Lines(fragments).c_str(), stdout);
    return 0;
}

// Each untypeable character between two letters, six to a word and a fragment ("a•bŒc...g.").
int UntypeableText() {
    constexpr std::size_t kPerFragment = 6;
    std::vector<std::string> fragments;
    std::string word = "a";
    for (int byte = 1; byte < 0x100; ++byte) {
        const char c = char(byte);
        if (base::IsTypeable(c) || c == '\n' || c == '\r' || c == '\x1A') continue;
        word += base::Windows1252ToUtf8(std::string(1, c)) + char('a' + word.size() % 26);
        if (base::CodePoints(word).size() / 2 == kPerFragment) {
            fragments.push_back(word + ".");
            word.assign(1, 'a'); // not = "a": GCC 12 warns of an overlap that is not there
        }
    }
    if (word.size() > 1) fragments.push_back(word + ".");
    std::fputs(Lines(fragments).c_str(), stdout);
    return 0;
}

} // namespace

} // namespace merk

int main(int argc, char** argv) {
    using namespace merk;
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "keys" && argc == 3) return Keys(argv[2]);
    if (command == "typeable-text" && argc == 2) return TypeableText();
    if (command == "untypeable-text" && argc == 2) return UntypeableText();
    std::fprintf(stderr, "usage: keys_tool keys TEXT | typeable-text | untypeable-text\n");
    return 2;
}
