#pragma once
// Helpers for the workshop's window tests: a window in a working folder of its own, files read
// and written as another program would, typing key by key, and answering the window's dialogs
// from queued events.
#include "kit/Application.h"
#include "testsupport/TestMain.h"
#include "testsupport/Watch.h"
#include "werkstatt/TextEditor.h"
#include "werkstatt/WorkshopSetup.h"
#include "werkstatt/WorkshopWindow.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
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

// The cells of a table's column, top to bottom.
inline QStringList Column(QAbstractItemModel* model, int column) {
    QStringList cells;
    for (int row = 0; row < model->rowCount(); ++row)
        cells << model->index(row, column).data().toString();
    return cells;
}

// A test class's window, shown in a new temporary working folder for each test function: init()
// calls enterFolder() and startWindow(), cleanup() closeWindow() and leaveFolder().
class WorkshopFixture {
  protected:
    void enterFolder() {
        dir_ = std::make_unique<QTemporaryDir>();
        oldDir_ = QDir::currentPath();
        QDir::setCurrent(dir_->path());
    }
    void leaveFolder() {
        QDir::setCurrent(oldDir_);
        dir_.reset();
    }
    void startWindow() {
        window_ = std::make_unique<WorkshopWindow>();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    // Unsaved changes are dropped: closing does not ask.
    void closeWindow() {
        if (!window_) return;
        editor()->document()->setModified(false);
        window_.reset();
    }

    TextEditor* editor() const { return window_->findChild<TextEditor*>("editor"); }
    QTableView* table(const char* name) const { return window_->findChild<QTableView*>(name); }
    QString path(const QString& name) const { return dir_->filePath(name); }
    void trigger(const char* action) const { window_->findChild<QAction*>(action)->trigger(); }
    // Waits until the views show the text: they are worked out on a thread of their own.
    void settle() const {
        harness::WaitFor([this] { return !window_->updatePending(); });
    }

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<WorkshopWindow> window_;

  private:
    QString oldDir_;
};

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

// The main of a workshop window test: the test class in the workshop's application, in a home
// of its own.
#define MERK_WORKSHOP_TEST_MAIN(Test)                                                              \
    int main(int argc, char** argv) {                                                              \
        return harness::RunWindowTest<Test, TApplication>(argc, argv, SetUpWorkshopApplication);   \
    }
