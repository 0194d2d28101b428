#include "base/Keyboard.h"

#include "base/Encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace merk::base {

namespace {

std::string Shown(char c) {
    return Windows1252ToUtf8(std::string(1, c));
}

// A few rows of the generated table against the German layout as it is printed on the keys.
TEST(Keyboard, TableTypesAsTheGermanLayout) {
    struct Row {
        char c;
        KeyPress first, second;
    };
    // clang-format off
    const Row rows[] = {
        {'a', {"AC01", Level::Plain}, {}},
        {'Z', {"AD06", Level::Shift}, {}},      // QWERTZ: Z where QWERTY has Y
        {'y', {"AB01", Level::Plain}, {}},
        {'\xDF', {"AE11", Level::Plain}, {}},   // ß
        {'\xD6', {"AC10", Level::Shift}, {}},   // Ö
        {'?', {"AE11", Level::Shift}, {}},
        {'@', {"AD01", Level::AltGr}, {}},
        {'\x80', {"AD03", Level::AltGr}, {}},   // €
        {'\x84', {"AB04", Level::AltGr}, {}},   // „
        {'\x97', {"AB10", Level::AltGrShift}, {}}, // —
        {'\xE9', {"AE12", Level::Plain}, {"AD03", Level::Plain}},  // é: ´ and then e
        {'\xC8', {"AE12", Level::Shift}, {"AD03", Level::Shift}},  // È: ` and then E
        {'^', {"TLDE", Level::Plain}, {"SPCE", Level::Plain}},
        {'\x8A', {"AC11", Level::AltGrShift}, {"AC02", Level::Shift}}, // Š: caron and then S
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(Shown(row.c));
        const TypingWay& way = TypingWayOf(row.c);
        ASSERT_TRUE(way.first.key);
        EXPECT_STREQ(way.first.key, row.first.key);
        EXPECT_EQ(way.first.level, row.first.level);
        EXPECT_EQ(way.second.key == nullptr, row.second.key == nullptr);
        if (way.second.key && row.second.key) {
            EXPECT_STREQ(way.second.key, row.second.key);
            EXPECT_EQ(way.second.level, row.second.level);
        }
    }
}

// Characters that no key of the layout types, by its own key caps and dead keys: the control
// characters, the blanks that are no space, the bullet, and letters with a tilde (the German
// layout has no dead tilde).
TEST(Keyboard, SomeCharactersCannotBeTyped) {
    for (const char c : std::string("\x01\t\x1A\x7F\x81\xA0\xAD\x95\x8C\x89\x86\xBE\xF1")) {
        SCOPED_TRACE(Shown(c));
        EXPECT_FALSE(IsTypeable(c));
        EXPECT_TRUE(KeysFor(c).empty());
    }
}

// Every character a child cannot type has a replacement, unless it shows nothing; what
// replaces it is typed without help and cuts nowhere the character did not.
TEST(Keyboard, ReplacementsAreTypeableAndCutNothing) {
    for (int byte = 0; byte < 256; ++byte) {
        const char c = char(byte);
        SCOPED_TRACE(byte);
        const std::string_view replacement = ReplacementFor(c);
        if (IsTypeable(c)) {
            EXPECT_TRUE(replacement.empty());
            continue;
        }
        const bool showsNothing = (byte < 0x20 && c != '\t') || byte == 0x7F || byte == 0xAD ||
                                  (byte >= 0x80 && byte < 0xA0 && Windows1252ToCodePoint(c) < 0xA0);
        EXPECT_EQ(replacement.empty(), showsNothing);
        for (const char r : replacement) {
            EXPECT_TRUE(IsTypeable(r)) << Shown(r);
            EXPECT_EQ(std::string_view("!#$,.:;?").find(r), std::string_view::npos) << r;
        }
    }
}

TEST(Keyboard, KeyHintsNameTheKeysNotPrintedOnTheCaps) {
    struct Row {
        char c;
        const char* keys; // nullptr: no hint needed
    };
    // clang-format off
    const Row rows[] = {
        {'\x96', "AltGr+Strich"},              // –
        {'\x97', "AltGr+Umschalt+Strich"},     // —
        {'\x85', "AltGr+Punkt"},               // …
        {'\x92', "AltGr+#"},                   // ’
        {'\x82', "AltGr+Umschalt+V"},          // ‚
        {'\x91', "AltGr+Umschalt+B"},          // ‘
        {'\xBB', "AltGr+Y"},                   // »
        {'\xE9', "´ und dann E"},              // é
        {'\xC8', "Umschalt+´ und dann Umschalt+E"}, // È
        {'\xE7', "AltGr+´ und dann C"},        // ç
        {'^', "^ und dann Leertaste"},
        {'\xB4', "´ und dann ´"},
        // Printed on the caps, or no modifier but Shift: no hint.
        {'@', nullptr}, {'\x80', nullptr}, {'{', nullptr}, {'\xB5', nullptr}, {'a', nullptr},
        {'\xC4', nullptr}, {'"', nullptr}, {'\xA7', nullptr},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(Shown(row.c));
        EXPECT_EQ(NeedsKeyHint(row.c), row.keys != nullptr);
        if (row.keys) {
            EXPECT_EQ(KeysFor(row.c), row.keys);
        }
    }
}

// The exercise takes a blank for the two characters that look like one; nothing else.
TEST(Keyboard, ABlankIsAcceptedForTabAndNoBreakSpaceOnly) {
    for (int byte = 0; byte < 256; ++byte) {
        const char c = char(byte);
        EXPECT_EQ(AcceptedInstead(c), c == '\t' || c == '\xA0' ? ' ' : '\0') << byte;
    }
}

} // namespace

} // namespace merk::base
