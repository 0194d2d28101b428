#pragma once
// A coloured rectangle with a raised one-pixel bevel that holds other controls. It draws the
// focus frame around the control in it that has the keyboard focus: a yellow band just outside
// the control's edge. The panels are dark (navy, blue, purple, maroon) and so is the edge of a
// focused control (the style draws it from the palette's dark highlight or the panel's colour),
// so the band stands out against both; no other look of a control is yellow around it (the
// default button's heavier frame among them).
#include <QFrame>

namespace merk::kit {

class TPanel : public QFrame {
    Q_OBJECT
  public:
    explicit TPanel(QWidget* parent);
    void setColor(const QColor& color);
    QColor color() const;
    // Draws the bevel and the focus frame at factor (kit/Zoom.h).
    void setZoom(double factor);

    // The colour of the focus frame, and its width in pixels.
    static const QColor kFocusColor;
    int focusBand() const { return focusBand_; }
    // Redraws the focus frame of the panels that hold old and now.
    static void focusMoved(QWidget* old, QWidget* now);

    // Lines a screen reader reads from the panel as its text, one by one (kit/Accessible.h),
    // for a panel whose cells say too little each; none by default.
    void setSpokenLines(const QStringList& lines);
    QString spokenText() const { return spokenText_; }

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QRect focusFrame(const QWidget* child) const;
    void updateFocusFrame(const QWidget* child);
    int focusBand_ = 3; // pixels
    QString spokenText_;
};

} // namespace merk::kit
