#include "kit/BitBtn.h"

#include "kit/Glyphs.h"

#include <QKeyEvent>

TBitBtn::TBitBtn(QWidget* parent, Kind kind) : QPushButton(parent) {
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
    if (kind != Kind::None) setIconSize(QSize(18, 18));
    connect(this, &QPushButton::clicked, this, [this] {
        if (onClick) onClick();
    });
}

void TBitBtn::setDefaultFlag(bool on) {
    if (defaultFlag_ == on) return;
    defaultFlag_ = on;
    notifyState();
}

void TBitBtn::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const auto held = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if (enter && !(event->modifiers() & held)) {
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
