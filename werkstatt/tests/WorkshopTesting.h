#pragma once
// Helpers for the workshop's window tests: files read and written as another program would,
// typing key by key, and answering the window's dialogs from queued events.
#include <QAbstractButton>
#include <QApplication>
#include <QByteArray>
#include <QEventLoop>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>

namespace workshoptest {

inline QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

inline void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
}

// Types text key by key: Return for a line break, other characters as key events with text
// (QTest::keyClicks cannot send characters beyond ASCII).
inline void Type(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c == u'\n')
            QTest::keyClick(widget, Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Acts on the next dialog of type Dialog that shows: the action runs from a queued event, once
// the dialog's own loop runs. For a dialog that comes from a later event (a change on disk),
// wait() runs the event loop until the action has run, for at most ten seconds.
template <class Dialog> class OnNext : public QObject {
  public:
    explicit OnNext(std::function<void(Dialog*)> act) : act_(std::move(act)) {
        qApp->installEventFilter(this);
    }
    ~OnNext() override { qApp->removeEventFilter(this); }
    bool shown() const { return shown_; }
    bool wait() {
        if (done_) return true;
        QEventLoop loop;
        loop_ = &loop;
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        loop_ = nullptr;
        return done_;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<Dialog*>(watched);
        if (shown_ || event->type() != QEvent::Show || !dialog || !dialog->isWindow()) return false;
        shown_ = true;
        QTimer::singleShot(0, this, [this, guard = QPointer<Dialog>(dialog)] {
            if (guard) act_(guard);
            done_ = true;
            if (loop_) loop_->quit();
        });
        return false;
    }

  private:
    std::function<void(Dialog*)> act_;
    bool shown_ = false;
    bool done_ = false;
    QEventLoop* loop_ = nullptr;
};

// Clicks the button with the given text in the next message box (no text: its first button)
// and keeps the box's text.
class NextBox : public OnNext<QMessageBox> {
  public:
    explicit NextBox(QString button = {})
        : OnNext([this, button](QMessageBox* box) { answer(box, button); }) {}
    QString text() const { return text_; }

  private:
    void answer(QMessageBox* box, const QString& button) {
        text_ = box->text();
        for (QAbstractButton* b : box->buttons()) {
            // The buttons carry accelerators ("&Speichern"); the test names them without.
            if (!button.isEmpty() && QString(b->text()).remove(u'&') != button) continue;
            b->click();
            return;
        }
        qFatal("the box has no button %s: %s", qPrintable(button), qPrintable(text_));
    }
    QString text_;
};

} // namespace workshoptest
