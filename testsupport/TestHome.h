#pragma once
// A home of its own for a test program: while it lives, HOME and every XDG folder point into a
// temporary folder, and QStandardPaths answers with its test folders below that home. Whatever
// a test makes the program write without naming a place (recent files, the word list, the
// history of Qt's dialogs, caches) lands there and goes with it, never in the user's files.
// Made before the application object, so that Qt and every library read the new folders.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

namespace merk::harness {

class TestHome {
  public:
    TestHome() : dir_(QDir::tempPath() + "/merkflunder-test-home-XXXXXX") {
        if (!dir_.isValid()) qFatal("TestHome: no temporary folder");
        keepSoundServer();
        point("HOME", "");
        point("XDG_CONFIG_HOME", "/.config");
        point("XDG_DATA_HOME", "/.local/share");
        point("XDG_STATE_HOME", "/.local/state");
        point("XDG_CACHE_HOME", "/.cache");
        point("XDG_RUNTIME_DIR", "/runtime");
        // Qt takes a runtime folder only when no one else may enter it.
        QFile::setPermissions(dir_.filePath("runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QStandardPaths::setTestModeEnabled(true);
    }
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    QString path() const { return dir_.path(); }

  private:
    // Sets the variable to a folder below the home, made now.
    void point(const char* variable, const QString& below) {
        const QString folder = dir_.path() + below;
        if (!QDir().mkpath(folder)) qFatal("TestHome: cannot make %s", qPrintable(folder));
        qputenv(variable, QFile::encodeName(folder));
    }

    // The sound server listens in the session's runtime folder, which moves with the home: the
    // sound library is told where it was, so that the tests still reach it.
    static void keepSoundServer() {
        const QString socket = qEnvironmentVariable("XDG_RUNTIME_DIR") + "/pulse/native";
        if (!qEnvironmentVariableIsSet("PULSE_SERVER") &&
            qEnvironmentVariableIsSet("XDG_RUNTIME_DIR") && QFileInfo::exists(socket))
            qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(socket));
    }

    QTemporaryDir dir_;
};

} // namespace merk::harness
