#include "kit/Codepage.h"

#include "base/Encoding.h"

QString ToQt(const std::string& text) {
    QString out;
    out.reserve(qsizetype(text.size()));
    for (unsigned char b : text)
        out.append(QChar(char16_t(Windows1252ToCodePoint(b))));
    return out;
}

std::string FromQt(const QString& text) {
    return Utf16ToWindows1252(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                  std::size_t(text.size())));
}

bool IsWindows1252(const QString& text) {
    for (QChar c : text)
        if (CodePointToWindows1252(c.unicode()) < 0) return false;
    return true;
}
