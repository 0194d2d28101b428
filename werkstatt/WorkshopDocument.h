#pragma once
// The file behind the workshop's text: which file it is, reading and writing it, the encoding a
// save writes, and watching it for other programs. Its rules: a file the workshop did not read
// or create is never written, a file that changed since it was read or saved is not replaced
// without asking, and a text the exercise could not open is not saved.
//
// It shows nothing. What the teacher must decide comes to one ask callback; what happened goes
// out by signals. The window answers with message boxes and shows the messages.
#include "base/SafeSave.h"
#include "text/TextFile.h"
#include "werkstatt/DiskStamp.h"
#include "werkstatt/FileWatch.h"

#include <QObject>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QTextDocument;

namespace merk::werkstatt {

class WorkshopDocument : public QObject {
    Q_OBJECT
  public:
    // A question before a file operation goes on.
    struct Question {
        enum Kind {
            SaveAsUtf8,      // the text has characters the file's Windows-1252 lacks (example)
            ChangedOnDisk,   // another program changed or made the file (change)
            ReplaceNewcomer, // a file took the name between the look and the save
        };
        Kind kind;
        QString path = {};                    // the file; empty while untitled
        DiskChange change = DiskChange::None; // ChangedOnDisk
        bool saving = false;                  // ChangedOnDisk: asked before a save, not while open
        std::string example = {};             // SaveAsUtf8: the first such character (UTF-8)
    };
    // GoOn: save as UTF-8, keep my version, replace. Reload: show the file's text instead.
    enum class Answer { GoOn, Reload, Cancel };
    using Ask = std::function<Answer(const Question&)>;
    // Puts lines (UTF-8) into the editor as its whole text, with a fresh undo history.
    using Show = std::function<void(const std::vector<std::string>& lines)>;

    // Why a text was not saved before anything was written.
    enum class SaveRefusal { RecordsFile, TooLarge };

    // text is the editor's document: saves write its text, and it tells whether the text differs
    // from the file. show puts a file's lines into it.
    WorkshopDocument(QTextDocument* text, Show show, QObject* parent = nullptr);

    // Without an ask callback every question is answered Cancel.
    void setAsk(Ask ask) { ask_ = std::move(ask); }

    // Opens path. A name with nothing under it starts a new, empty text under that name, which
    // the first save creates. A file that cannot be read, or is no plain text, keeps the text
    // and its file as they were (openFailed or notPlainText tells why): the result is false.
    bool open(const QString& path);
    // An untitled text: saved only under a name chosen then.
    void newText();
    // Saves to the file; the text must have one.
    bool save();
    // Saves to path (absolute), chosen by the teacher, who has agreed to replace what is there.
    bool saveAs(const QString& path);
    // True when the file does not hold the text shown: untitled, a new name, changed in the
    // window, or changed on disk since it was read or saved.
    bool needsSave();

    QString path() const { return path_; } // empty while untitled
    bool isUntitled() const { return path_.isEmpty(); }
    // A name with no file under it yet.
    bool isNewFile() const { return !path_.isEmpty() && !watch_.known().exists; }
    bool isModified() const;
    // The file as read or saved last, shared with the views' worker: replaced, never changed.
    std::shared_ptr<const text::TextFile> file() const { return file_; }
    // The encoding the next save writes, and the text as the bytes a save in encoding writes.
    text::SaveEncoding saveEncoding() const;
    std::string bytesIn(base::TextEncoding encoding) const;

    // While the window shows a dialog, the watch's reports wait; one look follows.
    [[nodiscard]] FileWatch::Hold holdReports() { return FileWatch::Hold(watch_); }

  signals:
    // A file or a new text is in the editor now: the path, the encoding, whether the file
    // exists, may all have changed.
    void loaded();
    // The text was written to path, which is the file now.
    void saved(const QString& path);
    // Another program deleted or renamed the file while it was open: the text is only in the
    // window now, and the next save writes the file anew.
    void removedOutside(const QString& path);
    void modifiedChanged(bool modified);
    // why: the reason as a sentence about the file ("Sie …"), Windows-1252.
    void openFailed(const QString& path, const std::string& why);
    // what: the kind of file, as part of a sentence (NotPlainText).
    void notPlainText(const QString& path, const QString& what);
    // size: the bytes a save would have written.
    void saveRefused(const QString& path, WorkshopDocument::SaveRefusal why, std::size_t size);
    void saveFailed(const QString& path, const base::SaveResult& result);

  private:
    Answer ask(const Question& question);
    bool load(const QString& path, bool missingIsNew);
    void take(const text::TextFile& file, const QString& path, const DiskStamp& stamp);
    bool writeTo(const QString& path, DiskStamp known);
    bool chooseEncoding(const std::vector<std::string>& lines, base::TextEncoding& encoding);
    bool mayReplace(const QString& path, DiskStamp& known);
    enum class Put { Saved, Exists, Failed };
    Put putOnDisk(const QString& path, const std::string& bytes, bool mustBeNew);
    void tookSaved(const QString& path, const std::string& bytes, base::TextEncoding encoding);
    void changedOutside(DiskChange change, const DiskStamp& now);
    void keepMine(const DiskStamp& now);
    std::vector<std::string> lines() const;

    QTextDocument* text_;
    Show show_;
    Ask ask_;
    std::shared_ptr<const text::TextFile> file_ =
        std::make_shared<const text::TextFile>(text::NewTextFile());
    QString path_;
    FileWatch watch_;
};

} // namespace merk::werkstatt
