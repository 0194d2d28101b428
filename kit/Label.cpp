/*
 * Shows a caption as plain text and keeps two accessibility strings in step with it. The setters
 * for caption, prefix, described widget and visibility end in updateSpoken, which derives the
 * label's accessible name and the target's description from the text on show. Colours live in the
 * palette, where the getters read them back.
 */
#include "kit/Label.h"

#include <QMouseEvent>

namespace merk::kit {

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setWordWrap(false);
    setTextFormat(Qt::PlainText);
}

void TLabel::setCaption(const QString& caption) {
    caption_ = caption;
    QString shown = caption;
    // The pair goes first: with lone carriage returns replaced before it, "A\r\nB" would become
    // "A\n\nB" and show an empty line between.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setText(shown);
    updateSpoken();
}

void TLabel::setSpokenPrefix(const QString& prefix) {
    spokenPrefix_ = prefix;
    spoken_ = true;
    updateSpoken();
}

void TLabel::setDescribes(QWidget* target) {
    describes_ = target;
    updateSpoken();
}

void TLabel::setVisible(bool visible) {
    QLabel::setVisible(visible);
    updateSpoken();
}

// Names and descriptions are set only when they change: each change is an event that goes to
// every listening screen reader, and the writing loop sets the same caption on every pass.
void TLabel::updateSpoken() {
    if (spoken_) {
        const QString name = spokenPrefix_ + text();
        if (accessibleName() != name) setAccessibleName(name);
    }
    if (describes_) {
        // isHidden stays false while only a parent is hidden, so the description survives that; a
        // label hidden itself clears it.
        const QString description = isHidden() ? QString() : text();
        if (describes_->accessibleDescription() != description)
            describes_->setAccessibleDescription(description);
    }
}

void TLabel::setFontColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

QColor TLabel::fontColor() const {
    return palette().color(QPalette::WindowText);
}

void TLabel::setColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    setAutoFillBackground(true);
}

QColor TLabel::color() const {
    return palette().color(QPalette::Window);
}

void TLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        onClick)
        onClick();
}

} // namespace merk::kit
