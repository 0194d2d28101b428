#pragma once
// Fixed-size text on the parent's colour, centred horizontally, starting at the
// top, never wrapped; a carriage return in the caption starts a new line.
// Optionally with a background colour of its own.
#include <QLabel>
#include <functional>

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

    std::function<void()> onClick;

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QString caption_;
};
