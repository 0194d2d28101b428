/*
 * Cuts the raw text at its paragraph separators and converts each piece by itself; n separators
 * give n + 1 lines, so empty text yields one empty line.
 */
#include "werkstatt/EditorLines.h"

#include <QStringView>

namespace merk::werkstatt {

std::vector<std::string> Utf8Lines(const QString& raw) {
    std::vector<std::string> lines;
    qsizetype from = 0;
    for (;;) {
        const qsizetype stop = raw.indexOf(QChar::ParagraphSeparator, from);
        const QStringView line = QStringView(raw).mid(from, stop < 0 ? -1 : stop - from);
        lines.push_back(line.toUtf8().toStdString());
        if (stop < 0) break;
        from = stop + 1;
    }
    return lines;
}

} // namespace merk::werkstatt
