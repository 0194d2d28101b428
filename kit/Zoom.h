#pragma once
// The window is designed in pixels at 96 dpi, at factor 1. Its controls get their places and
// fonts in those design units through the functions here, and keep them: the window draws the
// whole design at its zoom factor (TForm), and this is the one place where design units become
// pixels on the screen. Nothing reflows: the same window is drawn larger or smaller.
//
// What scales: every place (left, top, width, height), every font size, the grid cells, the
// buttons' glyphs and the gap beside them, the picture, the panels' bevels and focus frames, and
// the memos' text margins and scroll bars, so that a line wraps where it wraps at factor 1.
#include <QFont>
#include <QPoint>
#include <QRect>

class QWidget;

namespace merk::kit {

class TForm;

// Places control at design, in its parent's design coordinates.
void SetPlace(QWidget* control, const QRect& design);
// The design place of control; for a control placed otherwise, its geometry.
QRect PlaceOf(const QWidget* control);

// Gives control a font whose size is in design pixels.
void SetDesignFont(QWidget* control, const QFont& design);
// The design font of control; for a control given none, its font.
QFont DesignFontOf(const QWidget* control);

// The factor control is drawn at: its window's, or 1 outside a zoomed window.
double ZoomOf(const QWidget* control);

// Draws every control under window, and window's own font, at the window's factor; its direct
// children stand where the window puts the design's top left corner (TForm::contentOrigin).
void ApplyZoom(TForm* window);

// The size of the desktop's default text in pixels, which the window's start factor follows.
double DesktopTextPixels();

} // namespace merk::kit
