#include "text/Preview.h"

#include "base/Encoding.h"
#include "base/Fallback.h"

#include <cstdio>

namespace {

constexpr std::size_t kMaxLineLength = 254;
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
    if (first == std::string::npos) return Repeat(kVisibleBlank, text.size());
    const std::size_t end = text.find_last_not_of(' ') + 1;
    return Repeat(kVisibleBlank, first) + text.substr(first, end - first) +
           Repeat(kVisibleBlank, text.size() - end);
}

namespace {

void AppendNumbered(std::string& out, const char* title, const std::vector<std::string>& items) {
    out += title + std::string(": ") + std::to_string(items.size()) + '\n';
    for (std::size_t i = 0; i < items.size(); ++i) {
        char number[32];
        std::snprintf(number, sizeof number, "%4zu  ", i + 1);
        const std::string& item = items[i];
        out +=
            number + (item.empty() ? kEmptyFragmentText : MarkEdgeBlanks(Windows1252ToUtf8(item)));
        out += '\n';
    }
}

void AppendJsonArray(std::string& out, const std::vector<std::string>& items) {
    out += '[';
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ", ";
        out += JsonString(Windows1252ToUtf8(items[i]));
    }
    out += ']';
}

// Where a two- or three-byte UTF-8 sequence for a Windows-1252 character beyond ASCII starts in
// line, or npos. length and meant tell the sequence's length and the character it spells.
std::size_t FindMisreadUtf8(std::string_view line, std::size_t& length, char& meant) {
    for (std::size_t at = 0; at < line.size(); ++at) {
        const auto lead = static_cast<unsigned char>(line[at]);
        length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : 0;
        if (length == 0 || at + length > line.size()) continue;
        char32_t code = lead & (length == 2 ? 0x1F : 0x0F);
        bool continued = true;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(line[at + k]);
            continued = continued && (next & 0xC0) == 0x80;
            code = code << 6 | (next & 0x3F);
        }
        if (!continued || (length == 3 && code < 0x800)) continue;
        const int byte = CodePointToWindows1252(code);
        if (byte >= 0x80) {
            meant = static_cast<char>(byte);
            return at;
        }
    }
    return std::string_view::npos;
}

std::string Hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// "U+2192" for a character, "0xF6" for a byte.
std::string CodeText(const ReplacedChar& r) {
    const bool byte = r.kind == ReplacedChar::Kind::ForeignByte ||
                      (r.kind == ReplacedChar::Kind::Broken && r.code < 0x100);
    return byte ? "0x" + Hex(unsigned(r.code), 2) : "U+" + Hex(unsigned(r.code), 4);
}

std::string KindName(ReplacedChar::Kind kind) {
    switch (kind) {
    case ReplacedChar::Kind::Replaced:
        return "replaced";
    case ReplacedChar::Kind::ForeignByte:
        return "foreign_byte";
    case ReplacedChar::Kind::Broken:
        return "broken";
    }
    return {};
}

// What a replaced character became, for a person to read.
std::string BecameText(const ReplacedChar& r) {
    if (r.became.empty()) return "entfernt";
    if (r.became == " ") return "Leerzeichen";
    if (r.became == "\xA0") return "geschütztes Leerzeichen";
    std::string out = "„" + Windows1252ToUtf8(r.became) + "“";
    if (IsCombiningAccent(r.code)) out = "mit dem Buchstaben davor " + out;
    if (r.kind == ReplacedChar::Kind::ForeignByte) out += " (als Windows-1252 gelesen)";
    return out;
}

std::string WhatItWas(const ReplacedChar& r) {
    std::string out = (r.kind == ReplacedChar::Kind::Replaced ? "" : "Byte ") + CodeText(r);
    if (r.kind == ReplacedChar::Kind::Broken && r.code >= 0x100) out = CodeText(r);
    const std::string_view name = CharacterName(r.code);
    if (r.kind == ReplacedChar::Kind::Replaced && !name.empty()) out += " " + std::string(name);
    if (r.kind == ReplacedChar::Kind::ForeignByte) out += " (kein UTF-8)";
    if (r.kind == ReplacedChar::Kind::Broken) out += " (kein UTF-16)";
    return out;
}

} // namespace

std::string ReplacementListing(const std::vector<ReplacedChar>& replaced) {
    std::string out = "Ersetzte Zeichen: " + std::to_string(replaced.size()) + '\n';
    for (const ReplacedChar& r : replaced)
        out += "      Zeile " + std::to_string(r.line) + ", Spalte " + std::to_string(r.column) +
               ": " + WhatItWas(r) + " → " + BecameText(r) + '\n';
    return out;
}

std::string PreviewListing(const CutText& cut, const std::vector<ReplacedChar>& replaced) {
    std::string out;
    AppendNumbered(out, "Anzeigezeilen", cut.displayLines);
    out += '\n';
    AppendNumbered(out, "Schnipsel", cut.fragments);
    if (cut.fragments.empty())
        out += "      (keine – Zeilen ohne Satzzeichen werden nur angezeigt, nicht geübt)\n";
    if (!replaced.empty()) out += '\n' + ReplacementListing(replaced);
    return out;
}

std::string PreviewJson(const CutText& cut, const std::vector<ReplacedChar>& replaced) {
    std::string out = "{\"display_lines\": ";
    AppendJsonArray(out, cut.displayLines);
    out += ", \"fragments\": ";
    AppendJsonArray(out, cut.fragments);
    out += ", \"replacements\": [";
    for (std::size_t i = 0; i < replaced.size(); ++i) {
        const ReplacedChar& r = replaced[i];
        if (i > 0) out += ", ";
        out += "{\"line\": " + std::to_string(r.line) +
               ", \"column\": " + std::to_string(r.column) +
               ", \"code\": " + JsonString(CodeText(r)) +
               ", \"name\": " + JsonString(std::string(CharacterName(r.code))) +
               ", \"kind\": " + JsonString(KindName(r.kind)) +
               ", \"became\": " + JsonString(Windows1252ToUtf8(r.became)) + "}";
    }
    out += "]}\n";
    return out;
}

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

std::vector<std::string> TextWarnings(const std::vector<std::string>& lines) {
    std::vector<std::string> warnings;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::string where = "Zeile " + std::to_string(i + 1);
        if (line.size() > kMaxLineLength)
            warnings.push_back(where + " hat " + std::to_string(line.size()) +
                               " Zeichen; eine Zeile sollte höchstens 254 Zeichen haben.");
        std::size_t length = 0;
        char meant = 0;
        const std::size_t at = FindMisreadUtf8(line, length, meant);
        if (at != std::string_view::npos)
            warnings.push_back(where + ": „" + Windows1252ToUtf8(line.substr(at, length)) +
                               "“ sieht nach falsch gelesenem UTF-8 aus; gemeint ist wohl „" +
                               Windows1252ToUtf8(std::string(1, meant)) + "“.");
    }
    return warnings;
}
