#pragma once
// The window is designed for two Windows faces. They are drawn with the free faces of the
// same metrics, named directly: asking Qt for a face that is not installed costs a slow
// fallback search through fontconfig at start-up.
#include <QFont>

// "MS Sans Serif" -> "Liberation Sans", "Times New Roman" -> "Liberation Serif";
// any other name is used as it is.
QString FreeFace(const QString& designFace);

// The font of a control: face as designed, size in pixels.
QFont DesignFont(const QString& designFace, int pixels, bool bold = false, bool italic = false);
