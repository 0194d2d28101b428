#include "werkstatt/WorkshopDocument.h"

#include "score/RecordsFile.h"
#include "text/ExerciseText.h"
#include "text/FileBytes.h"
#include "text/FileMessages.h"
#include "werkstatt/DocumentCheck.h"
#include "werkstatt/EditorLines.h"

#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

#include <cerrno>
#include <utility>

#include <sys/stat.h>

namespace merk::werkstatt {

namespace {

std::string LocalName(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// True when nothing at all is at path, not even a dangling link. A name that cannot be looked
// at (in a folder without search permission) is not free: there may be a file.
bool NameIsFree(const QString& path) {
    struct stat info {};
    return ::lstat(LocalName(path).c_str(), &info) != 0 && errno == ENOENT;
}

// The lines as the editor will give them back: Qt replaces ill-formed UTF-8 when it shows it.
void AsEditorWillShow(text::TextFile& file) {
    for (text::SourceLine& line : file.lines)
        line.shown = QString::fromStdString(line.shown).toUtf8().toStdString();
}

bool HoldsNul(const text::TextFile& file) {
    for (const text::SourceLine& line : file.lines)
        if (line.shown.find('\0') != std::string::npos) return true;
    return false;
}

} // namespace

WorkshopDocument::WorkshopDocument(QTextDocument* text, Show show, QObject* parent)
    : QObject(parent), text_(text), show_(std::move(show)) {
    connect(&watch_, &FileWatch::changedOutside, this, &WorkshopDocument::changedOutside);
    connect(text_, &QTextDocument::modificationChanged, this, &WorkshopDocument::modifiedChanged);
}

bool WorkshopDocument::isModified() const {
    return text_->isModified();
}

std::vector<std::string> WorkshopDocument::lines() const {
    // The raw text: toPlainText() would turn no-break spaces into blanks.
    return Utf8Lines(text_->toRawText());
}

text::SaveEncoding WorkshopDocument::saveEncoding() const {
    return text::ChooseSaveEncoding(file_->encoding, lines());
}

std::string WorkshopDocument::bytesIn(base::TextEncoding encoding) const {
    return text::WriteTextFile(*file_, lines(), encoding);
}

WorkshopDocument::Answer WorkshopDocument::ask(const Question& question) {
    const FileWatch::Hold hold(watch_);
    return ask_ ? ask_(question) : Answer::Cancel;
}

void WorkshopDocument::take(const text::TextFile& file, const QString& path,
                            const DiskStamp& stamp) {
    text::TextFile shown = file;
    AsEditorWillShow(shown);
    file_ = std::make_shared<const text::TextFile>(std::move(shown));
    path_ = path;
    watch_.watch(path, stamp);
    std::vector<std::string> lines;
    for (const text::SourceLine& line : file_->lines)
        lines.push_back(line.shown);
    show_(lines);
    text_->setModified(false);
    emit loaded();
}

bool WorkshopDocument::open(const QString& path) {
    return load(QFileInfo(path).absoluteFilePath(), true);
}

void WorkshopDocument::newText() {
    take(text::NewTextFile(), QString(), DiskStamp());
}

// Reads path into the editor. missingIsNew: a name with nothing under it starts a new text;
// otherwise (reloading) that is a failure like any other, which keeps the text shown.
bool WorkshopDocument::load(const QString& path, bool missingIsNew) {
    const FileWatch::Hold hold(watch_);
    std::string bytes;
    text::ReadDetail detail;
    const text::ReadResult result =
        text::ReadFileBytes(LocalName(path), bytes, text::kMaxExerciseTextBytes, &detail);
    if (result == text::ReadResult::CannotOpen && missingIsNew && NameIsFree(path)) {
        take(text::NewTextFile(), path, DiskStamp());
        return true;
    }
    if (result != text::ReadResult::Ok) {
        emit openFailed(path, text::ReadProblemText(result, detail, text::kMaxExerciseTextBytes));
        return false;
    }
    text::TextFile file = text::ReadTextFile(bytes);
    const QString what = NotPlainText(bytes, HoldsNul(file));
    if (!what.isEmpty()) {
        emit notPlainText(path, what);
        return false;
    }
    take(file, path, StampOfBytes(LocalName(path), bytes));
    return true;
}

bool WorkshopDocument::needsSave() {
    DiskStamp now;
    const bool stale = !path_.isEmpty() && watch_.look(now) != DiskChange::None;
    return path_.isEmpty() || isNewFile() || stale || isModified();
}

bool WorkshopDocument::save() {
    return writeTo(path_, watch_.known());
}

bool WorkshopDocument::saveAs(const QString& path) {
    if (path == path_) return writeTo(path_, watch_.known());
    // What is there now may be replaced: the teacher chose it. A name that was free must still
    // be free when the file is put in place.
    return writeTo(path, ReadDiskStamp(LocalName(path), text::kMaxExerciseTextBytes));
}

// Saves the text to path, which was known as known (a default stamp: a new name).
bool WorkshopDocument::writeTo(const QString& path, DiskStamp known) {
    const FileWatch::Hold hold(watch_);
    const std::vector<std::string> lines = this->lines();
    // The records file lives beside the texts; the workshop never writes it.
    if (QFileInfo(path).fileName().compare(QLatin1StringView(score::kRecordsFileName),
                                           Qt::CaseInsensitive) == 0) {
        emit saveRefused(path, SaveRefusal::RecordsFile, 0);
        return false;
    }
    base::TextEncoding encoding;
    if (!chooseEncoding(lines, encoding)) return false;
    const std::string bytes = text::WriteTextFile(*file_, lines, encoding);
    // The exercise refuses a text over its limit; saving one would leave a file nothing opens.
    if (bytes.size() > text::kMaxExerciseTextBytes) {
        emit saveRefused(path, SaveRefusal::TooLarge, bytes.size());
        return false;
    }
    if (!mayReplace(path, known)) return false;
    Put put = putOnDisk(path, bytes, !known.exists);
    // Another program took the name between the look and the write.
    if (put == Put::Exists &&
        ask({.kind = Question::ReplaceNewcomer, .path = path}) == Answer::GoOn)
        put = putOnDisk(path, bytes, false);
    if (put != Put::Saved) return false;
    tookSaved(path, bytes, encoding);
    return true;
}

bool WorkshopDocument::chooseEncoding(const std::vector<std::string>& lines,
                                      base::TextEncoding& encoding) {
    const text::SaveEncoding chosen = text::ChooseSaveEncoding(file_->encoding, lines);
    encoding = file_->encoding;
    if (chosen.encoding == encoding) return true;
    if (ask({.kind = Question::SaveAsUtf8, .path = path_, .example = chosen.example}) !=
        Answer::GoOn)
        return false;
    encoding = chosen.encoding;
    return true;
}

// Looks at path before it is written: unchanged since known, or gone (nothing to lose), it may
// be written; changed or newly there, the teacher decides. known becomes what may be replaced.
bool WorkshopDocument::mayReplace(const QString& path, DiskStamp& known) {
    const DiskStamp now = ReadDiskStamp(LocalName(path), text::kMaxExerciseTextBytes);
    const DiskChange change = CompareStamps(known, now);
    if (change == DiskChange::Changed || change == DiskChange::Appeared) {
        if (path == watch_.path()) watch_.told(now);
        const Answer answer =
            ask({.kind = Question::ChangedOnDisk, .path = path, .change = change, .saving = true});
        if (answer == Answer::Reload) load(path, false);
        if (answer != Answer::GoOn) return false;
    }
    known = now;
    return true;
}

// Every save goes through ReplaceFile: on any failure the old file stays as it was and no
// temporary file stays. In a folder others may write to, a link is followed only when it is the
// user's or the folder owner's.
WorkshopDocument::Put WorkshopDocument::putOnDisk(const QString& path, const std::string& bytes,
                                                  bool mustBeNew) {
    base::SaveOptions options;
    options.mustBeNew = mustBeNew;
    options.sharedFolderLinks = true;
    const base::SaveResult result = base::ReplaceFile(LocalName(path), bytes, options);
    if (result.ok()) return Put::Saved;
    if (result.problem == base::SaveProblem::Exists) return Put::Exists;
    emit saveFailed(path, result);
    return Put::Failed;
}

// After a save, what is on disk is the original that unchanged lines are kept from, and the
// stamp the next save compares with.
void WorkshopDocument::tookSaved(const QString& path, const std::string& bytes,
                                 base::TextEncoding encoding) {
    text::TextFile written = text::ReadTextFile(bytes);
    written.encoding = encoding;
    written.lineEnd = file_->lineEnd;
    AsEditorWillShow(written);
    file_ = std::make_shared<const text::TextFile>(std::move(written));
    path_ = path;
    watch_.watch(path_, StampOfBytes(LocalName(path_), bytes));
    text_->setModified(false);
    emit saved(path_);
}

// Reported by the watch: the file changed, appeared or went away while it was open.
void WorkshopDocument::changedOutside(DiskChange change, const DiskStamp& now) {
    if (change == DiskChange::Removed) {
        // The text is now only in the window: closing asks, saving creates the file anew.
        watch_.setKnown(now);
        text_->setModified(true);
        emit removedOutside(path_);
        return;
    }
    const FileWatch::Hold hold(watch_);
    if (ask({.kind = Question::ChangedOnDisk, .path = path_, .change = change}) == Answer::Reload &&
        load(path_, false))
        return;
    keepMine(now);
}

// The window's text stays and differs from the file: saving it replaces the file as it is now
// without asking again; a further change by another program asks again.
void WorkshopDocument::keepMine(const DiskStamp& now) {
    watch_.setKnown(now);
    text_->setModified(true);
}

} // namespace merk::werkstatt
