#include "kit/Codepage.h"

#include "text/Encoding.h"

QString ToQt(const std::string& text) {
    QString out;
    out.reserve(qsizetype(text.size()));
    for (unsigned char b : text) out.append(QChar(char16_t(Windows1252ToCodePoint(b))));
    return out;
}

std::string FromQt(const QString& text) {
    std::string out;
    out.reserve(std::size_t(text.size()));
    for (QChar c : text) {
        const int b = CodePointToWindows1252(c.unicode());
        out.push_back(b < 0 ? '?' : char(b));
    }
    return out;
}

bool IsWindows1252(const QString& text) {
    for (QChar c : text)
        if (CodePointToWindows1252(c.unicode()) < 0) return false;
    return true;
}
