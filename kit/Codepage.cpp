/*
 * Maps text one character at a time between Windows-1252 bytes and UTF-16 through base/Encoding.h.
 */
#include "kit/Codepage.h"

#include "base/Encoding.h"

namespace merk::kit {

QString ToQt(const std::string& text) {
    QString out;
    out.reserve(qsizetype(text.size()));
    // A plain char may be signed, which would turn byte 0xE4 into a negative number.
    for (unsigned char b : text)
        out.append(QChar(char16_t(base::Windows1252ToCodePoint(b))));
    return out;
}

std::string FromQt(const QString& text) {
    return base::Utf16ToWindows1252(std::u16string_view(
        reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())));
}

bool IsWindows1252(const QString& text) {
    for (QChar c : text)
        if (base::CodePointToWindows1252(c.unicode()) < 0) return false;
    return true;
}

} // namespace merk::kit
