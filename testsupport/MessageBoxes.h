#pragma once
// Answering a program's message boxes and dialogs in window tests, through their buttons. A box
// runs its own event loop, so the answer comes from there: OnNext and NextBox act on the next
// dialog that shows while they live, AnswerMessageBox on the next modal message box however long
// the test runs.
#include "testsupport/Watch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>

namespace merk::harness {

// Clicks the box's button with the text (accelerators left out: "Speichern" for "&Speichern"),
// or its first button when the text is empty. False when it has no such button.
inline bool ClickButton(QMessageBox* box, const QString& button) {
    for (QAbstractButton* b : box->buttons())
        if (button.isEmpty() || QString(b->text()).remove(u'&') == button) {
            QTest::mouseClick(b, Qt::LeftButton);
            return true;
        }
    return false;
}

// When the next modal message box opens, stores its text in shown and clicks its button with
// the given text (its first button when none is given).
inline void AnswerMessageBox(QString* shown, const QString& button = {}) {
    When([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
         [shown, button] {
             auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
             if (shown) *shown = box->text();
             ClickButton(box, button);
         });
}

// Acts on the next dialog of type Dialog that shows while this lives: the action runs from a
// queued event, once the dialog's own loop runs. For a dialog that comes from a later event (a
// change on disk), wait() runs the event loop until the action has run, for at most ten seconds.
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
// and keeps the box's text. A box without that button ends the run.
class NextBox : public OnNext<QMessageBox> {
  public:
    explicit NextBox(QString button = {})
        : OnNext([this, button](QMessageBox* box) {
              text_ = box->text();
              if (!ClickButton(box, button))
                  qFatal("the box has no button %s: %s", qPrintable(button), qPrintable(text_));
          }) {}
    QString text() const { return text_; }

  private:
    QString text_;
};

} // namespace merk::harness
