#include "base/Keyboard.h"

#include "base/Encoding.h"

#include <algorithm>

namespace merk::base {

namespace {

// What a child types instead of a character that no key types. Characters missing here get
// nothing: the control characters and the soft hyphen, which do not show.
struct Replacement {
    char character;
    std::string_view becomes;
};
// clang-format off
constexpr Replacement kReplacements[] = {
    {'\t', " "},                // tab
    {'\xA0', " "},              // no-break space
    {'\x83', "f"},              // ƒ
    {'\x86', "+"},              // †
    {'\x87', "+"},              // ‡
    {'\x88', "^"},              // ˆ
    {'\x89', " Promille"},      // ‰
    {'\x8C', "Oe"},             // Œ
    {'\x95', "-"},              // •
    {'\x98', "~"},              // ˜
    {'\x9C', "oe"},             // œ
    {'\xA6', "|"},              // ¦
    {'\xBE', " 3/4"},           // ¾
    {'\xC3', "A"},              // Ã
    {'\xD1', "N"},              // Ñ
    {'\xD5', "O"},              // Õ
    {'\xE3', "a"},              // ã
    {'\xF1', "n"},              // ñ
    {'\xF5', "o"},              // õ
};
// clang-format on

// The characters a German key cap shows at AltGr: a child finds them without help.
constexpr std::string_view kPrintedAtAltGr = "\xB2\xB3{[]}\\@\x80~|\xB5";

const KeyCap* CapOf(const char* key) {
    const auto found = std::find_if(kKeyCaps.begin(), kKeyCaps.end(), [key](const KeyCap& cap) {
        return std::string_view(cap.key) == key;
    });
    return found == kKeyCaps.end() ? nullptr : &*found;
}

// A key by what its cap shows: a letter as printed (capital), punctuation by its word.
std::string KeyName(const char* key) {
    const KeyCap* cap = CapOf(key);
    if (!cap) return key;
    switch (cap->plain) {
    case ' ':
        return "Leertaste";
    case ',':
        return "Komma";
    case '.':
        return "Punkt";
    case '-':
        return "Strich";
    default:
        break;
    }
    char32_t shown = cap->plain;
    if ((shown >= 'a' && shown <= 'z') || shown == 0xE4 || shown == 0xF6 || shown == 0xFC)
        shown -= 0x20;
    std::string name;
    AppendUtf8(name, shown);
    return name;
}

std::string PressName(const KeyPress& press) {
    std::string name;
    if (press.level == Level::AltGr || press.level == Level::AltGrShift) name += "AltGr+";
    if (press.level == Level::Shift || press.level == Level::AltGrShift) name += "Umschalt+";
    return name + KeyName(press.key);
}

} // namespace

const TypingWay& TypingWayOf(char c) {
    return kTypingWays[static_cast<unsigned char>(c)];
}

bool IsTypeable(char c) {
    return TypingWayOf(c).first.key != nullptr;
}

bool NeedsKeyHint(char c) {
    const TypingWay& way = TypingWayOf(c);
    if (!way.first.key) return false;
    if (way.second.key) return true;
    const bool altGr = way.first.level == Level::AltGr || way.first.level == Level::AltGrShift;
    return altGr && kPrintedAtAltGr.find(c) == std::string_view::npos;
}

std::string KeysFor(char c) {
    const TypingWay& way = TypingWayOf(c);
    if (!way.first.key) return {};
    std::string keys = PressName(way.first);
    if (way.second.key) keys += " und dann " + PressName(way.second);
    return keys;
}

std::string_view ReplacementFor(char c) {
    for (const Replacement& r : kReplacements)
        if (r.character == c) return r.becomes;
    return {};
}

char AcceptedInstead(char c) {
    return !IsTypeable(c) && ReplacementFor(c) == " " ? ' ' : '\0';
}

} // namespace merk::base
