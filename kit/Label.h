#pragma once
// Fixed-size text on the parent's colour, centred horizontally, starting at the
// top, never wrapped; a carriage return in the caption starts a new line.
// Optionally with a background colour of its own.
#include <QLabel>
#include <QPointer>
#include <functional>

namespace merk::kit {

class TLabel : public QLabel {
    Q_OBJECT
  public:
    explicit TLabel(QWidget* parent);

    void setCaption(const QString& caption);
    QString caption() const { return caption_; }
    void setFontColor(const QColor& color);
    QColor fontColor() const;
    void setColor(const QColor& color);
    QColor color() const;

    // Screen readers hear the caption behind this text ("Punkte: " and the bare number).
    void setSpokenPrefix(const QString& prefix);
    // While the label is not hidden, its caption is the accessible description of target: a
    // screen reader then says it together with the target (the box whose input it counts).
    void setDescribes(QWidget* target);

    void setVisible(bool visible) override;

    std::function<void()> onClick;

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void updateSpoken();
    QString caption_;
    QString spokenPrefix_;
    bool spoken_ = false;
    QPointer<QWidget> describes_;
};

} // namespace merk::kit
