#pragma once
// A coloured rectangle with a raised one-pixel bevel that holds other controls.
#include <QFrame>

class TPanel : public QFrame {
    Q_OBJECT
  public:
    explicit TPanel(QWidget* parent);
    void setColor(const QColor& color);
    QColor color() const;
    // Draws the bevel at factor (kit/Zoom.h).
    void setZoom(double factor);
};
