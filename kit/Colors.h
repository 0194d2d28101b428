#pragma once
// The named colours the window uses.
#include <QColor>

namespace merk::kit {

// A colour the window-free layout gives by its red, green and blue (text/ViewLayout.h).
template <class AnyRgb> QColor ToQColor(const AnyRgb& c) {
    return QColor(c.red, c.green, c.blue);
}

inline const QColor clNavy{0, 0, 128};
inline const QColor clBlue{0, 0, 255};
inline const QColor clPurple{128, 0, 128};
inline const QColor clMaroon{128, 0, 0};
inline const QColor clYellow{255, 255, 0};
inline const QColor clSilver{192, 192, 192};
inline const QColor clRed{255, 0, 0};
inline const QColor clWhite{255, 255, 255};
inline const QColor clBlack{0, 0, 0};
inline const QColor clLime{0, 255, 0};

} // namespace merk::kit
