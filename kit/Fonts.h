#pragma once
// The window is designed for two Windows faces. They are drawn with the free faces of the
// same metrics, named directly: asking Qt for a face that is not installed costs a slow
// fallback search through fontconfig at start-up.
#include <QFont>

namespace merk::kit {

// The font of a control, face as designed, size in pixels: "MS Sans Serif" is drawn with
// "Liberation Sans", "Times New Roman" with "Liberation Serif", any other face as named.
QFont DesignFont(const QString& designFace, int pixels, bool bold = false, bool italic = false);

} // namespace merk::kit
