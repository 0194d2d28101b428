#include "kit/BitBtn.h"

#include "kit/Glyphs.h"
#include "kit/ZoomFactor.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace merk::kit {

namespace {
constexpr int kGlyphGap = 4;   // design pixels between the glyph and the caption
constexpr int kGlyphSide = 18; // the glyphs' width and height in design pixels
} // namespace

TBitBtn::TBitBtn(QWidget* parent, Kind kind) : QPushButton(parent), glyphGap_(kGlyphGap) {
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    switch (kind) {
    case Kind::Ok:
        setIcon(GlyphIcon(Glyph::Tick));
        setText("OK");
        defaultFlag_ = true;
        break;
    case Kind::Ignore:
        setIcon(GlyphIcon(Glyph::Runner));
        break;
    case Kind::Abort:
        setIcon(GlyphIcon(Glyph::Cross));
        break;
    case Kind::None:
        break;
    }
    if (kind != Kind::None) setIconSize(QSize(kGlyphSide, kGlyphSide));
    connect(this, &QPushButton::clicked, this, [this] {
        if (onClick) onClick();
    });
}

void TBitBtn::setDefaultFlag(bool on) {
    if (defaultFlag_ == on) return;
    defaultFlag_ = on;
    notifyState();
}

TBitBtn::LabelPlaces TBitBtn::labelPlaces() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const QSize glyph = icon().isNull() ? QSize() : iconSize();
    const int textWidth = text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(text());
    const int gap = glyph.isEmpty() || text().isEmpty() ? 0 : glyphGap_;
    const int width = glyph.width() + gap + textWidth;
    const int left = contents.x() + (contents.width() - width) / 2;
    const QRect glyphRect(left, contents.y() + (contents.height() - glyph.height()) / 2,
                          glyph.width(), glyph.height());
    const QRect captionRect(left + glyph.width() + gap, contents.y(), textWidth, contents.height());
    return {glyphRect, captionRect};
}

void TBitBtn::setZoom(double factor) {
    glyphGap_ = ScaledEdge(kGlyphGap, factor);
    if (!icon().isNull()) {
        const int side = ScaledEdge(kGlyphSide, factor);
        setIconSize(QSize(side, side));
    }
    update();
}

// Qt's own button puts only 2 pixels between icon and text; this draws the bevel and focus
// frame as the style does, and the glyph and caption 4 pixels apart. The glyph is pixel art:
// at another size each of its pixels becomes a square block, not a blur.
void TBitBtn::paintEvent(QPaintEvent* event) {
    if (icon().isNull()) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    const LabelPlaces places = labelPlaces();
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    const QSize art(kGlyphSide, kGlyphSide);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawPixmap(places.glyph, icon().pixmap(art, devicePixelRatio(), mode));
    if (!text().isEmpty())
        style()->drawItemText(&painter, places.caption,
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(),
                              isEnabled(), text(), QPalette::ButtonText);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void TBitBtn::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const auto held = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if (enter) {
        // Only plain Enter clicks. Qt's button would also click on Shift, Ctrl or Alt with
        // Enter while it is drawn as default, so Enter never reaches it.
        if (event->modifiers() & held)
            event->ignore();
        else
            click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void TBitBtn::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) notifyState();
}

void TBitBtn::showEvent(QShowEvent* event) {
    QPushButton::showEvent(event);
    notifyState();
}

void TBitBtn::hideEvent(QHideEvent* event) {
    QPushButton::hideEvent(event);
    notifyState();
}

void TBitBtn::notifyState() {
    if (onStateChange) onStateChange();
}

} // namespace merk::kit
