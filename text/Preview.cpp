/*
 * Turns a cut exercise text, its replaced characters and its hints into one string, either a
 * listing for people or JSON for programs. Both forms take the same three inputs and build the
 * string front to back, with helpers that append to it or return pieces. Fragments, display lines
 * and replacement results are converted from Windows-1252 to UTF-8 just as they are written out,
 * while hint texts go in unconverted and so must already be UTF-8. No state is kept between calls.
 */
#include "text/Preview.h"

#include "base/Encoding.h"
#include "base/Fallback.h"

#include <cstdio>

namespace merk::text {

namespace {

// Several bytes long in UTF-8, so it is repeated as a string; a count of single chars would not
// do.
constexpr std::string_view kVisibleBlank = "\u2423"; // ␣

std::string Repeat(std::string_view s, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i)
        out += s;
    return out;
}

} // namespace

std::string MarkEdgeBlanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    // Text of blanks alone, or none at all, has no first other character. It must leave here: npos
    // as a count would keep Repeat running. An empty text stays empty.
    if (first == std::string::npos) return Repeat(kVisibleBlank, text.size());
    // Behind the last character that is no blank. For "  a b " first is 2 and end is 5 of 6, which
    // gives "␣␣a b␣"; the blank inside stays as it is.
    const std::size_t end = text.find_last_not_of(' ') + 1;
    return Repeat(kVisibleBlank, first) + text.substr(first, end - first) +
           Repeat(kVisibleBlank, text.size() - end);
}

namespace {

void AppendNumbered(std::string& out, const char* title, const std::vector<std::string>& items) {
    out += title + std::string(": ") + std::to_string(items.size()) + '\n';
    for (std::size_t i = 0; i < items.size(); ++i) {
        char number[32];
        // Four places and two blanks make six columns, the same indent the replacement and hint
        // lines have. A number from 10000 on is not cut, it only shifts its line.
        std::snprintf(number, sizeof number, "%4zu  ", i + 1);
        const std::string& item = items[i];
        // The empty case is tested first because MarkEdgeBlanks would return nothing for it and
        // leave a bare number.
        out += number +
               (item.empty() ? kEmptyFragmentText : MarkEdgeBlanks(base::Windows1252ToUtf8(item)));
        out += '\n';
    }
}

void AppendJsonArray(std::string& out, const std::vector<std::string>& items) {
    out += '[';
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ", ";
        out += JsonString(base::Windows1252ToUtf8(items[i]));
    }
    out += ']';
}

// digits is the least width, filled with zeros, and never cuts: 0xA with 2 digits gives "0A",
// 0x1F600 with 4 gives "1F600".
std::string Hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// "U+2192" for a character, "0xF6" for a byte.
std::string CodeText(const base::ReplacedChar& r) {
    // A broken piece of UTF-16 can be a byte or a code unit, and only the size of the code tells
    // them apart: 0x41 is written "0x41", 0xD800 is written "U+D800".
    const bool byte = r.kind == base::ReplacedChar::Kind::ForeignByte ||
                      (r.kind == base::ReplacedChar::Kind::Broken && r.code < 0x100);
    return byte ? "0x" + Hex(unsigned(r.code), 2) : "U+" + Hex(unsigned(r.code), 4);
}

std::string KindName(base::ReplacedChar::Kind kind) {
    switch (kind) {
    case base::ReplacedChar::Kind::Replaced:
        return "replaced";
    case base::ReplacedChar::Kind::ForeignByte:
        return "foreign_byte";
    case base::ReplacedChar::Kind::Broken:
        return "broken";
    }
    // Reached only by a value outside the enumeration. Without a default label, a compiler can
    // warn when a new kind has no case.
    return {};
}

// What a replaced character became, for a person to read.
std::string BecameText(const base::ReplacedChar& r) {
    // Nothing and blanks get words, since they could not be seen between quotation marks. The
    // comparisons use the Windows-1252 bytes, so they must come before the conversion.
    if (r.became.empty()) return "entfernt";
    if (r.became == " ") return "Leerzeichen";
    if (r.became == "\xA0") return "geschütztes Leerzeichen";
    std::string out = "„" + base::Windows1252ToUtf8(r.became) + "“";
    if (base::IsCombiningAccent(r.code)) out = "mit dem Buchstaben davor " + out;
    if (r.kind == base::ReplacedChar::Kind::ForeignByte) out += " (als Windows-1252 gelesen)";
    return out;
}

std::string WhatItWas(const base::ReplacedChar& r) {
    std::string out = (r.kind == base::ReplacedChar::Kind::Replaced ? "" : "Byte ") + CodeText(r);
    // Takes back the word "Byte" set above when the broken piece is a code unit: "U+D800 (kein
    // UTF-16)" instead of "Byte U+D800".
    if (r.kind == base::ReplacedChar::Kind::Broken && r.code >= 0x100) out = CodeText(r);
    const std::string_view name = base::CharacterName(r.code);
    if (r.kind == base::ReplacedChar::Kind::Replaced && !name.empty())
        out += " " + std::string(name);
    if (r.kind == base::ReplacedChar::Kind::ForeignByte) out += " (kein UTF-8)";
    if (r.kind == base::ReplacedChar::Kind::Broken) out += " (kein UTF-16)";
    return out;
}

// These words go into the "kind" field of the JSON, so changing one changes what a program reading
// the output sees.
std::string HintKindName(HintKind kind) {
    switch (kind) {
    case HintKind::LineTooLong:
        return "line_too_long";
    case HintKind::Replaced:
        return "replaced";
    case HintKind::NoPunctuation:
        return "no_punctuation";
    case HintKind::MarkerStays:
        return "marker_stays";
    case HintKind::MarkerNoEffect:
        return "marker_no_effect";
    case HintKind::JoinAtLineEnd:
        return "join_at_line_end";
    case HintKind::EmptyFragment:
        return "empty_fragment";
    case HintKind::FragmentTooWide:
        return "fragment_too_wide";
    case HintKind::EndOfText:
        return "end_of_text";
    case HintKind::Untypeable:
        return "untypeable";
    case HintKind::Ellipsis:
        return "ellipsis";
    case HintKind::Keys:
        return "keys";
    case HintKind::NumberCut:
        return "number_cut";
    case HintKind::MisreadUtf8:
        return "misread_utf8";
    }
    return {};
}

void AppendHints(std::string& out, const std::vector<Hint>& hints) {
    if (hints.empty()) {
        out += "Hinweise: keine\n";
        return;
    }
    out += "Hinweise: " + std::to_string(hints.size()) + '\n';
    for (const Hint& hint : hints) {
        // Hint lines count from 0 and are raised by one here; the lines of replaced characters are
        // printed as they come.
        out += "      Zeile " + std::to_string(hint.line + 1) + ": " + hint.text;
        if (!hint.fixLabel.empty()) out += " → " + hint.fixLabel;
        out += '\n';
    }
}

} // namespace

std::string ReplacementListing(const std::vector<base::ReplacedChar>& replaced) {
    std::string out = "Ersetzte Zeichen: " + std::to_string(replaced.size()) + '\n';
    for (const base::ReplacedChar& r : replaced)
        out += "      Zeile " + std::to_string(r.line) + ", Spalte " + std::to_string(r.column) +
               ": " + WhatItWas(r) + " → " + BecameText(r) + '\n';
    return out;
}

std::string PreviewListing(const CutText& cut, const std::vector<base::ReplacedChar>& replaced,
                           const std::vector<Hint>& hints) {
    std::string out;
    AppendNumbered(out, "Anzeigezeilen", cut.displayLines);
    out += '\n';
    AppendNumbered(out, "Schnipsel", cut.fragments);
    if (cut.fragments.empty())
        out += "      (keine – Zeilen ohne Satzzeichen werden nur angezeigt, nicht geübt)\n";
    // The blank line belongs to the block, so that leaving out the replacements does not leave two
    // blank lines in a row.
    if (!replaced.empty()) out += '\n' + ReplacementListing(replaced);
    out += '\n';
    AppendHints(out, hints);
    return out;
}

std::string PreviewJson(const CutText& cut, const std::vector<base::ReplacedChar>& replaced,
                        const std::vector<Hint>& hints) {
    std::string out = "{\"display_lines\": ";
    AppendJsonArray(out, cut.displayLines);
    out += ", \"fragments\": ";
    AppendJsonArray(out, cut.fragments);
    out += ", \"replacements\": [";
    for (std::size_t i = 0; i < replaced.size(); ++i) {
        const base::ReplacedChar& r = replaced[i];
        if (i > 0) out += ", ";
        // Line and column go out unchanged here, but with one added for the hints below. Both must
        // keep their own rule, or the two lists would no longer count alike.
        out += "{\"line\": " + std::to_string(r.line) +
               ", \"column\": " + std::to_string(r.column) +
               ", \"code\": " + JsonString(CodeText(r)) +
               ", \"name\": " + JsonString(std::string(base::CharacterName(r.code))) +
               ", \"kind\": " + JsonString(KindName(r.kind)) +
               ", \"became\": " + JsonString(base::Windows1252ToUtf8(r.became)) + "}";
    }
    out += "], \"hints\": [";
    for (std::size_t i = 0; i < hints.size(); ++i) {
        const Hint& h = hints[i];
        if (i > 0) out += ", ";
        out += "{\"line\": " + std::to_string(h.line + 1) +
               ", \"column\": " + std::to_string(h.column + 1) +
               ", \"kind\": " + JsonString(HintKindName(h.kind)) +
               ", \"text\": " + JsonString(h.text) + ", \"fix\": " + JsonString(h.fixLabel) + "}";
    }
    out += "]}\n";
    return out;
}

// Escapes quotes, backslashes and control characters, which also keeps a line end inside a text
// from breaking the one-line output. All other bytes pass unchecked, so the caller must hand in
// valid UTF-8.
std::string JsonString(std::string_view utf8) {
    std::string out = "\"";
    for (const char c : utf8) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + '"';
}

} // namespace merk::text
