#pragma once
// A bar above the text that tells something worth more than the status bar: a message in words
// and a button that closes the bar. A new message replaces the one shown.
#include <QFrame>

class QLabel;

namespace merk::werkstatt {

class InfoBar : public QFrame {
    Q_OBJECT
  public:
    explicit InfoBar(QWidget* parent = nullptr);

    void showMessage(const QString& text);
    QString text() const;

  private:
    QLabel* text_;
};

} // namespace merk::werkstatt
