/*
 * Paints a bevelled rectangle and a band around the direct child that has the keyboard focus. The
 * focused control is not stored: paintEvent asks the application for it, and the other methods
 * only schedule repaints. focusMoved does so when the focus changes, and the event filter,
 * installed on child widgets as they are added, when the focused one changes its geometry or
 * visibility.
 */
#include "kit/Panel.h"

#include "kit/ZoomFactor.h"

#include <QApplication>
#include <QChildEvent>
#include <QPainter>

#include <algorithm>

namespace merk::kit {

namespace {
constexpr int kFocusBand = 3; // design pixels of the focus frame's width
} // namespace

const QColor TPanel::kFocusColor{255, 255, 0};

TPanel::TPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
}

void TPanel::setColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

QColor TPanel::color() const {
    return palette().color(QPalette::Window);
}

void TPanel::setZoom(double factor) {
    setLineWidth(std::max(1, ScaledEdge(1, factor)));
    // The band does not get thinner than 3 pixels: should ScaledEdge give 2 at a small factor, 3
    // is kept.
    focusBand_ = std::max(kFocusBand, ScaledEdge(kFocusBand, factor));
}

void TPanel::setSpokenLines(const QStringList& lines) {
    spokenText_ = lines.join(u'\n');
}

void TPanel::focusMoved(QWidget* old, QWidget* now) {
    for (QWidget* control : {old, now})
        if (auto* panel = control ? qobject_cast<TPanel*>(control->parentWidget()) : nullptr)
            panel->updateFocusFrame(control);
}

QRect TPanel::focusFrame(const QWidget* child) const {
    const int b = focusBand_;
    return child->geometry().adjusted(-b, -b, b, b);
}

void TPanel::updateFocusFrame(const QWidget* child) {
    update(focusFrame(child));
}

// A control that moves, resizes, shows or hides takes its focus frame along.
bool TPanel::event(QEvent* event) {
    if (event->type() == QEvent::ChildAdded)
        if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            child->installEventFilter(this);
    return QFrame::event(event);
}

bool TPanel::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        // Repaints the whole panel, because after a move the control's geometry no longer tells
        // where the old band was.
        if (watched == QApplication::focusWidget()) update();
        break;
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

void TPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QWidget* focused = QApplication::focusWidget();
    if (!focused || focused->parentWidget() != this || !focused->isVisible()) return;
    // The frame as four strips around the control: top, bottom, left, right.
    QPainter painter(this);
    // With a band of 3, a control at (10, 10) of 20 by 20 has its outer frame at (7, 7), 26 by 26.
    // bottom() is the last row inside, here 29, so the lower strip starts at 30 and is 32 - 29 = 3
    // high.
    const QRect in = focused->geometry();
    const QRect out = focusFrame(focused);
    painter.fillRect(QRect(out.left(), out.top(), out.width(), in.top() - out.top()), kFocusColor);
    painter.fillRect(QRect(out.left(), in.bottom() + 1, out.width(), out.bottom() - in.bottom()),
                     kFocusColor);
    painter.fillRect(QRect(out.left(), in.top(), in.left() - out.left(), in.height()), kFocusColor);
    painter.fillRect(QRect(in.right() + 1, in.top(), out.right() - in.right(), in.height()),
                     kFocusColor);
}

} // namespace merk::kit
