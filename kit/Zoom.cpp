#include "kit/Zoom.h"

#include "kit/BitBtn.h"
#include "kit/Form.h"
#include "kit/Memo.h"
#include "kit/Panel.h"
#include "kit/Picture.h"
#include "kit/ZoomFactor.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QScreen>
#include <QVariant>

namespace merk::kit {

namespace {

const char* const kPlace = "merkDesignPlace";
const char* const kFont = "merkDesignFont";

QRect Scaled(const QRect& design, double factor) {
    const int left = ScaledEdge(design.left(), factor);
    const int top = ScaledEdge(design.top(), factor);
    const int right = ScaledEdge(design.left() + design.width(), factor);
    const int bottom = ScaledEdge(design.top() + design.height(), factor);
    return {left, top, right - left, bottom - top};
}

// Text that stands for the window's texts when widths are compared: German letters, capitals,
// digits and punctuation.
const QString kSampleText = QString::fromUtf8(
    "Merke dir den Teilsatz, der im gelben Fenster steht (mit allen Satzzeichen!) und klicke "
    "auf \"Schreiben\". Größe, Übung, Ärger: 0123456789 zu viel? ÄÖÜäöüß");

// Fonts come in whole pixels only, and a font's text is not exactly as wide as its size says
// (small sizes are drawn a little wider or narrower). The spacing after each character makes
// up the difference: a line of text is as wide at the factor as the factor makes it, and wraps
// where it wraps at factor 1. Texts differ a little in how much they grow (their letters do),
// so the spacing errs on the narrow side by more than that: a line that just fits at factor 1
// still fits.
QFont Scaled(const QFont& design, double factor) {
    QFont font = design;
    if (design.pixelSize() <= 0) return font;
    font.setPixelSize(ScaledFontPixels(design.pixelSize(), factor));
    if (factor == 1.0) return font;
    constexpr double kNarrowSide = 0.995;
    const double wanted =
        QFontMetricsF(design).horizontalAdvance(kSampleText) * factor * kNarrowSide;
    const double drawn = QFontMetricsF(font).horizontalAdvance(kSampleText);
    if (drawn > 0) font.setLetterSpacing(QFont::PercentageSpacing, 100.0 * wanted / drawn);
    return font;
}

const TForm* FormOf(const QWidget* control) {
    return control ? qobject_cast<const TForm*>(control->window()) : nullptr;
}

void ApplyPlace(QWidget* control, const QRect& design, double factor) {
    QRect place = Scaled(design, factor);
    if (const TForm* form = FormOf(control); form && control->parentWidget() == form)
        place.translate(form->contentOrigin());
    if (control->geometry() != place) control->setGeometry(place);
}

void ApplyFont(QWidget* control, const QFont& design, double factor) {
    const QFont font = Scaled(design, factor);
    if (!control->testAttribute(Qt::WA_SetFont) || control->font() != font) control->setFont(font);
}

// The parts of the kit's controls that are drawn beside their place and font.
void ApplyDrawing(QWidget* control, double factor) {
    if (auto* button = qobject_cast<TBitBtn*>(control)) button->setZoom(factor);
    if (auto* memo = qobject_cast<TMemo*>(control)) memo->setZoom(factor);
    if (auto* panel = qobject_cast<TPanel*>(control)) panel->setZoom(factor);
    if (auto* image = qobject_cast<TImage*>(control)) image->setZoom(factor);
}

} // namespace

void SetPlace(QWidget* control, const QRect& design) {
    control->setProperty(kPlace, design);
    const double factor = ZoomOf(control);
    ApplyPlace(control, design, factor);
    ApplyDrawing(control, factor);
}

QRect PlaceOf(const QWidget* control) {
    const QVariant place = control->property(kPlace);
    return place.isValid() ? place.toRect() : control->geometry();
}

void SetDesignFont(QWidget* control, const QFont& design) {
    control->setProperty(kFont, design);
    ApplyFont(control, design, ZoomOf(control));
}

QFont DesignFontOf(const QWidget* control) {
    const QVariant font = control->property(kFont);
    return font.isValid() ? font.value<QFont>() : control->font();
}

double ZoomOf(const QWidget* control) {
    const TForm* form = FormOf(control);
    return form ? form->zoom() : 1.0;
}

void ApplyZoom(TForm* window) {
    const double factor = window->zoom();
    if (const QVariant font = window->property(kFont); font.isValid())
        ApplyFont(window, font.value<QFont>(), factor);
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (const QVariant place = control->property(kPlace); place.isValid())
            ApplyPlace(control, place.toRect(), factor);
        if (const QVariant font = control->property(kFont); font.isValid())
            ApplyFont(control, font.value<QFont>(), factor);
        ApplyDrawing(control, factor);
    }
}

double DesktopTextPixels() {
    const QFont font = QApplication::font();
    if (font.pixelSize() > 0) return font.pixelSize();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return font.pointSizeF() * (screen ? screen->logicalDotsPerInchY() : 96.0) / 72.0;
}

} // namespace merk::kit
