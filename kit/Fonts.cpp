/*
 * Builds a control's font from its designed face, swapping two Windows faces for free ones.
 */
#include "kit/Fonts.h"

namespace merk::kit {

namespace {

QString FreeFace(const QString& designFace) {
    if (designFace == QLatin1String("MS Sans Serif")) return QStringLiteral("Liberation Sans");
    if (designFace == QLatin1String("Times New Roman")) return QStringLiteral("Liberation Serif");
    return designFace;
}

} // namespace

QFont DesignFont(const QString& designFace, int pixels, bool bold, bool italic) {
    QFont font(FreeFace(designFace));
    // A size in pixels, unlike one in points, does not change with the screen's DPI.
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

} // namespace merk::kit
