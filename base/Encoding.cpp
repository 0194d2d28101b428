#include "base/Encoding.h"

#include "base/Fallback.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace merk::base {

namespace {

// Characters of the bytes 0x80 to 0x9F; all other bytes are their own code point.
constexpr std::array<char32_t, 32> kHighCodes = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

// The accepted ranges of the second byte exclude overlong forms, surrogates and code points
// above U+10FFFF.
Utf8Sequence DecodeUtf8At(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {lead, 1, true};
    // Two bytes, the length of every letter of Western languages: tested first.
    if (lead >= 0xC2 && lead <= 0xDF && at + 1 < text.size()) {
        const auto next = static_cast<unsigned char>(text[at + 1]);
        if (next >= 0x80 && next <= 0xBF)
            return {char32_t(lead & 0x1F) << 6 | (next & 0x3F), 2, true};
    }
    std::size_t more = 0;
    char32_t code = 0;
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
        if (at + k >= text.size()) return {0, k, false};
        const auto next = static_cast<unsigned char>(text[at + k]);
        if (next < low || next > high) return {0, k, false};
        code = (code << 6) | (next & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return {code, more + 1, true};
}

namespace {

// Index of the first byte at or after from that is not ASCII, or text.size(). Most of an
// exercise text is ASCII, so eight bytes are tested at a time.
std::size_t AsciiRunEnd(std::string_view text, std::size_t from) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    for (std::uint64_t block = 0; from + 8 <= text.size(); from += 8) {
        std::memcpy(&block, text.data() + from, 8);
        if (block & kHighBits) break;
    }
    while (from < text.size() && static_cast<unsigned char>(text[from]) < 0x80)
        ++from;
    return from;
}

bool IsUtf8WithMultiByte(std::string_view text) {
    bool multiByte = false;
    for (std::size_t at = AsciiRunEnd(text, 0); at < text.size(); at = AsciiRunEnd(text, at)) {
        const Utf8Sequence d = DecodeUtf8At(text, at);
        if (!d.valid) return false;
        multiByte = true; // a valid sequence that is not ASCII has more than one byte
        at += d.length;
    }
    return multiByte;
}

// Collects the Windows-1252 text of decoded characters, and, when asked, what was replaced
// and where.
class Sink {
  public:
    Sink(std::string& out, std::vector<ReplacedChar>* replaced) : out_(out), replaced_(replaced) {}

    // A file's soft hyphens are dropped: they do not show, and no key types them. A plain
    // conversion of a string keeps them (the workshop writes them back).
    void dropSoftHyphens() { dropSoftHyphens_ = true; }

    void character(char32_t code) {
        if (IsLatin1AsIs(code)) { // by far the most common case
            out_.push_back(char(code));
            ++column_;
            return;
        }
        const int byte = CodePointToWindows1252(code);
        if (code == kSoftHyphen && dropSoftHyphens_) {
            note(ReplacedChar::Kind::Replaced, code, {});
        } else if (byte >= 0) {
            out_.push_back(char(byte));
        } else if (IsCombiningAccent(code) && !out_.empty() &&
                   ComposeAccent(static_cast<unsigned char>(out_.back()), code) >= 0) {
            out_.back() = char(ComposeAccent(static_cast<unsigned char>(out_.back()), code));
            note(ReplacedChar::Kind::Replaced, code, std::string(1, out_.back()));
        } else {
            const std::string_view becomes = FallbackFor(code);
            out_.append(becomes);
            note(ReplacedChar::Kind::Replaced, code, std::string(becomes));
        }
        advance(code);
    }

    // Bytes that each are their own Windows-1252 character, none of them a soft hyphen (such
    // as ASCII): taken whole, which is what character() does byte by byte.
    void ownBytes(std::string_view run) {
        out_.append(run);
        if (!replaced_) return; // the place is needed only for the report
        const std::size_t lastBreak = run.rfind('\n');
        if (lastBreak == std::string_view::npos) {
            column_ += run.size();
            return;
        }
        line_ += std::size_t(std::count(run.begin(), run.end(), '\n'));
        column_ = run.size() - lastBreak; // the characters behind the break, plus one
    }

    void foreignByte(unsigned char byte) {
        out_.push_back(char(byte));
        note(ReplacedChar::Kind::ForeignByte, byte, std::string(1, char(byte)));
        advance(byte);
    }

    void broken(char32_t unit) {
        out_.push_back(kStandIn);
        note(ReplacedChar::Kind::Broken, unit, std::string(1, kStandIn));
        advance(unit);
    }

  private:
    void note(ReplacedChar::Kind kind, char32_t code, std::string became) {
        if (replaced_) replaced_->push_back({kind, line_, column_, code, std::move(became)});
    }
    void advance(char32_t code) {
        if (code == '\n') {
            ++line_;
            column_ = 1;
        } else {
            ++column_;
        }
    }

    std::string& out_;
    std::vector<ReplacedChar>* replaced_;
    std::size_t line_ = 1, column_ = 1;
    bool dropSoftHyphens_ = false;
};

// A byte that starts no valid sequence is taken alone, and decoding goes on behind it.
void DecodeUtf8(std::string_view utf8, Sink& sink) {
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t asciiEnd = AsciiRunEnd(utf8, at);
        sink.ownBytes(utf8.substr(at, asciiEnd - at));
        at = asciiEnd;
        if (at == utf8.size()) break;
        const Utf8Sequence d = DecodeUtf8At(utf8, at);
        if (d.valid) {
            sink.character(d.code);
            at += d.length;
        } else {
            sink.foreignByte(static_cast<unsigned char>(utf8[at]));
            ++at;
        }
    }
}

bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

template <class Units, class AnySink>
void DecodeUtf16(std::size_t count, Units unitAt, AnySink& sink) {
    for (std::size_t i = 0; i < count; ++i) {
        const char32_t unit = unitAt(i);
        if (IsHighSurrogate(unit) && i + 1 < count && IsLowSurrogate(unitAt(i + 1))) {
            sink.character(0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 1) - 0xDC00));
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            sink.broken(unit);
        } else {
            sink.character(unit);
        }
    }
}

// Collects decoded characters as UTF-8, every one kept; a broken unit gives U+FFFD.
struct Utf8Sink {
    std::string& out;
    void character(char32_t code) { AppendUtf8(out, code); }
    void broken(char32_t) { AppendUtf8(out, 0xFFFD); }
};

// Bytes of a UTF-16 file behind its byte-order mark; a lone last byte is broken.
template <class AnySink>
void DecodeUtf16Bytes(std::string_view bytes, bool bigEndian, AnySink& sink) {
    const auto byteAt = [bytes](std::size_t i) {
        return char32_t(static_cast<unsigned char>(bytes[i]));
    };
    DecodeUtf16(
        bytes.size() / 2,
        [&](std::size_t i) {
            return bigEndian ? byteAt(2 * i) << 8 | byteAt(2 * i + 1)
                             : byteAt(2 * i + 1) << 8 | byteAt(2 * i);
        },
        sink);
    if (bytes.size() % 2 != 0) sink.broken(byteAt(bytes.size() - 1));
}

} // namespace

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(char(code));
    } else if (code < 0x800) {
        out.push_back(char(0xC0 | (code >> 6)));
        out.push_back(char(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(char(0xE0 | (code >> 12)));
        out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(char(0x80 | (code & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (code >> 18)));
        out.push_back(char(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(char(0x80 | (code & 0x3F)));
    }
}

char32_t Windows1252ToCodePoint(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kHighCodes[byte - 0x80] : byte;
}

int CodePointToWindows1252(char32_t code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return int(code);
    for (std::size_t i = 0; i < kHighCodes.size(); ++i)
        if (kHighCodes[i] == code) return int(0x80 + i);
    return -1;
}

std::string Utf8ToWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    Sink sink(out, nullptr);
    DecodeUtf8(utf8, sink);
    return out;
}

std::string Utf16ToWindows1252(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    Sink sink(out, nullptr);
    DecodeUtf16(
        utf16.size(), [utf16](std::size_t i) { return char32_t(utf16[i]); }, sink);
    return out;
}

std::string Utf16BytesToUtf8(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    Utf8Sink sink{out};
    DecodeUtf16Bytes(bytes, bigEndian, sink);
    return out;
}

std::vector<char32_t> CodePoints(std::string_view utf8) {
    std::vector<char32_t> codes;
    codes.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Sequence d = DecodeUtf8At(utf8, at);
        codes.push_back(d.valid ? d.code : 0xFFFD);
        at += d.valid ? d.length : 1;
    }
    return codes;
}

std::string Utf8ToUtf16Bytes(std::string_view utf8, bool bigEndian) {
    std::string bytes;
    bytes.reserve(2 * utf8.size());
    const auto unit = [&](char32_t u) {
        const char high = char(u >> 8), low = char(u & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    };
    for (const char32_t code : CodePoints(utf8)) {
        if (code < 0x10000) {
            unit(code);
        } else {
            unit(0xD800 + ((code - 0x10000) >> 10));
            unit(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
    }
    return bytes;
}

std::string Windows1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        AppendUtf8(out, Windows1252ToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

namespace {

// Every Windows-1252 byte but the soft hyphen is its own character in the text, so the runs
// between soft hyphens are taken whole.
void DecodeWindows1252(std::string_view bytes, Sink& sink) {
    for (std::size_t at = 0;;) {
        const std::size_t hyphen = std::min(bytes.find(char(kSoftHyphen), at), bytes.size());
        sink.ownBytes(bytes.substr(at, hyphen - at));
        if (hyphen == bytes.size()) return;
        sink.character(Windows1252ToCodePoint(static_cast<unsigned char>(bytes[hyphen])));
        at = hyphen + 1;
    }
}

DecodedText Decode(std::string_view bytes, bool report) {
    DecodedText decoded;
    Sink sink(decoded.text, report ? &decoded.replaced : nullptr);
    sink.dropSoftHyphens();
    decoded.text.reserve(bytes.size());
    decoded.encoding = DetectTextEncoding(bytes);
    switch (decoded.encoding) {
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
        DecodeUtf16Bytes(bytes.substr(2), decoded.encoding == TextEncoding::Utf16BE, sink);
        break;
    case TextEncoding::Utf8WithBom:
        bytes.remove_prefix(kUtf8Mark.size());
        DecodeUtf8(bytes, sink);
        break;
    case TextEncoding::Utf8:
        DecodeUtf8(bytes, sink);
        break;
    case TextEncoding::Windows1252:
        DecodeWindows1252(bytes, sink);
        break;
    }
    return decoded;
}

} // namespace

DecodedText DecodeTextFileReporting(std::string_view bytes) {
    return Decode(bytes, true);
}

std::string DecodeTextFile(std::string_view bytes) {
    return Decode(bytes, false).text;
}

TextEncoding DetectTextEncoding(std::string_view bytes) {
    if (bytes.starts_with(kUtf16LeMark)) return TextEncoding::Utf16LE;
    if (bytes.starts_with(kUtf16BeMark)) return TextEncoding::Utf16BE;
    if (bytes.starts_with(kUtf8Mark)) return TextEncoding::Utf8WithBom;
    if (IsUtf8WithMultiByte(bytes)) return TextEncoding::Utf8;
    return TextEncoding::Windows1252;
}

} // namespace merk::base
