#pragma once
// Keeps a recovery copy of the workshop's text while it holds changes that are not saved, so
// that a crash, a kill or a logout loses at most the last seconds of typing. The copy is written
// a few seconds after typing pauses, and at least every half minute while typing goes on, on a
// thread of its own and by the safe save; it goes when the text is saved, reloaded, replaced by
// another or undone back to the file's, and when the window closes with its changes dropped.
// Its place and content: werkstatt/RecoveryFile.h.
#include "base/SafeSave.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <ctime>
#include <optional>
#include <string>
#include <thread>

namespace merk::werkstatt {

class TextEditor;
class WorkshopDocument;

class RecoveryCopy : public QObject {
    Q_OBJECT
  public:
    // The pause after typing, and the longest time typing goes on without a copy. The pause
    // can be set by MERKFLUNDER_RECOVERY_PAUSE_MS (for tests of the whole program).
    static constexpr int kPauseMs = 3000;
    static constexpr int kLongestMs = 30000;

    RecoveryCopy(WorkshopDocument* document, TextEditor* editor, QObject* parent = nullptr);
    // Waits for a copy being written; the copy stays.
    ~RecoveryCopy() override;

    void setIntervals(int pauseMs, int longestMs);

    // Writes the copy now, on this thread, if the text holds unsaved changes; false when that
    // failed.
    bool writeNow();
    // Removes the copy: the text is saved, or its changes are dropped.
    void discard();
    // The copy as written last; empty when there is none.
    QString copyFile() const { return copyFile_; }

    // The folder of every copy ($XDG_STATE_HOME/merkflunder).
    static QString folder();
    // What a copy names its text by: the file's path without links (local bytes), or its
    // absolute path while the file is missing; empty for an untitled text.
    static std::string keyOf(const QString& path);

    // From now on SIGTERM, SIGHUP and SIGINT write every window's copy at once and end the
    // program; the copies are also written when the program is ended by exit() from within
    // (Qt does so when the connection to the X server breaks), and when the session manager asks
    // the program to keep its data at logout. Call once, after the application object exists.
    static void writeAtEnd();

  signals:
    void written(const QString& file);
    // Told once, until a copy is written again.
    void writeFailed(const QString& file, const base::SaveResult& result);

  private:
    struct Written {
        QString file;
        base::SaveResult result;
    };
    static Written write(const QString& folder, const std::string& key, const QString& rawText,
                         std::time_t made);
    static void writeAll();
    void edited();
    void writeSoon();
    void finishWrite();
    void took(const Written& done);

    WorkshopDocument* document_;
    TextEditor* editor_;
    QTimer pause_;
    QTimer longest_;
    std::thread writer_;
    std::optional<Written> result_; // the writer's, taken by finishWrite
    bool again_ = false;            // a copy was due while the writer was busy
    bool failureTold_ = false;
    QString copyFile_;
};

} // namespace merk::werkstatt
