#pragma once
// Helpers for window tests: a fresh working folder per test, the real window started in
// it, typing umlauts key by key, queued clicks for code that runs a waiting loop, actions at
// a state inside such a loop (When, from testsupport/Watch.h), and a watchdog so that a broken
// loop fails the test instead of hanging the run.
#include "app/MerkflunderU.h"
#include "kit/BitBtn.h"
#include "kit/Codepage.h"
#include "kit/Label.h"
#include "kit/Memo.h"
#include "kit/Panel.h"
#include "testsupport/CaseLabel.h"
#include "testsupport/Files.h"
#include "testsupport/Texts.h"
#include "testsupport/Watch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace harness {

// A temporary working folder with a "sub" folder; the current directory while it lives.
class WorkFolder {
  public:
    WorkFolder() : old_(QDir::currentPath()) {
        QDir(dir_.path()).mkdir("sub");
        QDir::setCurrent(dir_.path());
    }
    ~WorkFolder() { QDir::setCurrent(old_); }
    QString path(const QString& name = {}) const { return dir_.filePath(name); }

    // Writes bytes (Windows-1252 or anything else) to a file in the folder.
    void write(const QString& name, const std::string& bytes) const {
        QFile f(path(name));
        if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(name));
        f.write(bytes.data(), qint64(bytes.size()));
    }
    // Writes UTF-8 source text converted to Windows-1252.
    void writeText(const QString& name, const QString& text) const { write(name, FromQt(text)); }
    // Copies the demo cues and picture into sub/.
    void copyDemoMedia() const {
        for (const char* f : {"o-oh.wav", "bip.wav", "hahn.wav", "tusch.wav", "hex.jpg"})
            QFile::copy(QString(MERK_SOURCE_DIR "/demo/sub/") + f, path(QString("sub/") + f));
    }

  private:
    QString old_;
    QTemporaryDir dir_;
};

// Starts the real window in the current folder and waits for its start-up sequence.
inline std::unique_ptr<TMerkflunderF> StartWindow() {
    auto w = std::make_unique<TMerkflunderF>();
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w.get())) qFatal("window did not become active");
    return w;
}

// Types text (given as Qt string, so umlauts are fine) into a widget, key by key.
inline void Type(QWidget* w, const QString& text) {
    for (QChar c : text) {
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

// Program text of a memo or label as Qt string, for readable comparisons.
inline QString Text(const TMemo* m) {
    return ToQt(m->text());
}

} // namespace harness
