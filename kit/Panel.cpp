#include "kit/Panel.h"

#include "kit/ZoomFactor.h"

#include <algorithm>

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
}
