#pragma once
// Helpers for the window tests of either program: a fresh working folder per test, typing key by
// key, queued steps for code that runs a waiting loop, actions at a state inside such a loop
// (When, from testsupport/Watch.h), and a watchdog so that a broken loop fails the test instead
// of hanging the run. testsupport/Harness.h adds the exercise's window, the workshop's tests
// their own in werkstatt/tests/WorkshopTesting.h.
#include "kit/Codepage.h"
#include "testsupport/CaseLabel.h"
#include "testsupport/Files.h"
#include "testsupport/Watch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>

namespace merk::harness {

// A temporary working folder with a "sub" folder; the current directory while it lives.
class WorkFolder {
  public:
    WorkFolder() : old_(QDir::currentPath()) {
        QDir(dir_.path()).mkdir("sub");
        QDir::setCurrent(dir_.path());
    }
    ~WorkFolder() { QDir::setCurrent(old_); }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    QString path(const QString& name = {}) const { return dir_.filePath(name); }

    // Writes bytes (Windows-1252 or anything else) to a file in the folder.
    void write(const QString& name, const std::string& bytes) const {
        WriteAll(path(name), QByteArray::fromStdString(bytes));
    }
    // Writes UTF-8 source text converted to Windows-1252.
    void writeText(const QString& name, const QString& text) const {
        write(name, kit::FromQt(text));
    }
    // Copies the demo cues and picture into sub/.
    void copyDemoMedia() const {
        for (const char* f : {"o-oh.wav", "bip.wav", "hahn.wav", "tusch.wav", "hex.jpg"})
            QFile::copy(QString(MERK_SOURCE_DIR "/demo/sub/") + f, path(QString("sub/") + f));
    }

  private:
    QString old_;
    QTemporaryDir dir_;
};

// Types text (given as Qt string, so umlauts are fine) into a widget, key by key: a line break
// as Return, letters and digits of ASCII with their key, every other character as a key event
// that carries only its text (QTest::keyClicks cannot send characters beyond ASCII).
inline void Type(QWidget* w, const QString& text) {
    for (QChar c : text) {
        if (c == u'\n') {
            QTest::keyClick(w, Qt::Key_Return);
            continue;
        }
        const bool ascii = c.isLetterOrNumber() && c.unicode() < 128;
        const int key = ascii ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key(key), QString(c), {});
        QTest::sendKeyEvent(QTest::Release, w, Qt::Key(key), QString(c), {});
    }
}

// Runs f from the event loop as soon as control gets there: use it to script what happens
// inside a waiting loop before the click that starts the loop.
inline void Later(std::function<void()> f) {
    QTimer::singleShot(0, std::move(f));
}

// Fails the whole run if a test hangs in a waiting loop.
class Watchdog {
  public:
    explicit Watchdog(int seconds = 60) {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [] { qFatal("watchdog: test hangs"); });
        timer_.start(seconds * 1000);
    }

  private:
    QTimer timer_;
};

} // namespace merk::harness
