// The workshop window's file keeping: opening, saving, and what it does when another program
// changes the file. The rules: a file the workshop did not read or create is never written, a
// file that changed since it was read or saved is not replaced without asking, and a text the
// exercise could not open is not saved.
#include "werkstatt/WorkshopWindow.h"

#include "base/Encoding.h"
#include "base/SafeSave.h"
#include "score/RecordsFile.h"
#include "text/ExerciseText.h"
#include "text/FileBytes.h"
#include "text/FileMessages.h"
#include "werkstatt/DocumentCheck.h"
#include "werkstatt/ExerciseProgram.h"
#include "werkstatt/RecentFiles.h"
#include "werkstatt/TextEditor.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>

#include <cerrno>
#include <memory>

#include <sys/stat.h>

namespace {

constexpr const char* kTitle = "Merkflunder-Textwerkstatt";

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
void AsEditorWillShow(TextFile& file) {
    for (SourceLine& line : file.lines)
        line.shown = QString::fromStdString(line.shown).toUtf8().toStdString();
}

QMessageBox* Question(QWidget* parent, const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Question, kTitle, text, QMessageBox::NoButton, parent);
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    return box;
}

bool HoldsNul(const TextFile& file) {
    for (const SourceLine& line : file.lines)
        if (line.shown.find('\0') != std::string::npos) return true;
    return false;
}

QString FromWindows1252(const std::string& text) {
    return QString::fromStdString(Windows1252ToUtf8(text));
}

// A file with other names (hard links) is written in place so that every name shows the new
// text; the teacher is told once per file, as this differs from what other names of a file do
// when most programs save.
void TellKeptNamesOnce(QStatusBar* bar, const QString& path) {
    static QSet<QString> told;
    struct stat info {};
    if (::stat(LocalName(path).c_str(), &info) != 0 || info.st_nlink < 2 || told.contains(path))
        return;
    told.insert(path);
    bar->showMessage(QString("Gespeichert: „%1“ hat weitere Namen (harte Verknüpfungen); die "
                             "Textwerkstatt schreibt die Datei an Ort und Stelle, damit alle "
                             "Namen den neuen Text zeigen.")
                         .arg(QFileInfo(path).fileName()));
}

QString ChangeText(const QString& name, DiskChange change, bool saving, bool modified) {
    QString text = change == DiskChange::Appeared
                       ? QString("Die Datei „%1“ gibt es inzwischen: Ein anderes Programm hat sie "
                                 "angelegt.")
                             .arg(name)
                       : QString("Die Datei „%1“ wurde von einem anderen Programm geändert, seit "
                                 "die Textwerkstatt sie geöffnet oder gespeichert hat.")
                             .arg(name);
    if (modified) text += " Die Änderungen in diesem Fenster sind noch nicht gespeichert.";
    text += saving ? " „Neu laden“ zeigt den Text aus der Datei; „Meine Fassung behalten“ "
                     "speichert den Text dieses Fensters darüber."
                   : " „Neu laden“ zeigt den Text aus der Datei; „Meine Fassung behalten“ lässt "
                     "den Text dieses Fensters stehen, bis Sie ihn speichern.";
    return text;
}

} // namespace

void WorkshopWindow::loadFile(const TextFile& file, const QString& path, const DiskStamp& stamp) {
    TextFile shown = file;
    AsEditorWillShow(shown);
    file_ = std::make_shared<const TextFile>(std::move(shown));
    path_ = path;
    watch_.watch(path, stamp);
    std::vector<std::string> lines;
    for (const SourceLine& line : file_->lines)
        lines.push_back(line.shown);
    editor_->setLines(lines);
    editor_->document()->setModified(false);
    updateTitle();
    updateViews();
}

bool WorkshopWindow::openFile(const QString& path) {
    return load(QFileInfo(path).absoluteFilePath(), true);
}

// Reads path into the window. missingIsNew: a name with nothing under it starts a new text;
// otherwise (reloading) that is a failure like any other, which keeps the text shown.
bool WorkshopWindow::load(const QString& path, bool missingIsNew) {
    const FileWatch::Hold hold(watch_);
    std::string bytes;
    ReadDetail detail;
    const ReadResult result = ReadFileBytes(LocalName(path), bytes, kMaxExerciseTextBytes, &detail);
    if (result == ReadResult::CannotOpen && missingIsNew && NameIsFree(path)) {
        loadFile(NewTextFile(), path, DiskStamp());
        return true;
    }
    if (result != ReadResult::Ok) {
        QMessageBox::warning(this, kTitle,
                             QString("Die Datei „%1“ konnte nicht geöffnet werden. %2")
                                 .arg(path, FromWindows1252(ReadProblemText(
                                                result, detail, kMaxExerciseTextBytes))));
        return false;
    }
    TextFile file = ReadTextFile(bytes);
    const QString what = NotPlainText(bytes, HoldsNul(file));
    if (!what.isEmpty()) {
        QMessageBox::warning(this, kTitle, NotPlainTextMessage(QFileInfo(path).fileName(), what));
        return false;
    }
    loadFile(file, path, StampOfBytes(LocalName(path), bytes));
    RecentFiles::add(path);
    return true;
}

void WorkshopWindow::openWithDialog() {
    if (!maybeSave()) return;
    const FileWatch::Hold hold(watch_);
    const QString folder = path_.isEmpty() ? QDir::currentPath() : QFileInfo(path_).absolutePath();
    QFileDialog dialog(this, "Übungstext öffnen", folder,
                       QString(kTextFileFilter) + ";;Alle Dateien (*)");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    openFile(dialog.selectedFiles().first());
}

bool WorkshopWindow::maybeSave() {
    if (!editor_->document()->isModified()) return true;
    const FileWatch::Hold hold(watch_);
    const QString name = path_.isEmpty() ? QString("Unbenannt") : QFileInfo(path_).fileName();
    std::unique_ptr<QMessageBox> box(Question(
        this, QString("Der Text in „%1“ wurde geändert. Sollen die Änderungen gespeichert werden?")
                  .arg(name)));
    QPushButton* yes = box->addButton("&Speichern", QMessageBox::AcceptRole);
    QPushButton* no = box->addButton("&Nicht speichern", QMessageBox::DestructiveRole);
    box->addButton("&Abbrechen", QMessageBox::RejectRole);
    box->setDefaultButton(yes);
    box->exec();
    if (box->clickedButton() == yes) return save();
    return box->clickedButton() == no;
}

bool WorkshopWindow::chooseEncoding(const std::vector<std::string>& lines, TextEncoding& encoding) {
    const SaveEncoding chosen = ChooseSaveEncoding(file_->encoding, lines);
    encoding = file_->encoding;
    if (chosen.encoding == encoding) return true;
    const std::string& example = chosen.example;
    const QString name = path_.isEmpty() ? QString("Unbenannt") : QFileInfo(path_).fileName();
    std::unique_ptr<QMessageBox> box(Question(
        this, QString("Der Text enthält Zeichen, die es in Windows-1252, der Kodierung von „%1“, "
                      "nicht gibt (zum Beispiel „%2“). Soll die Datei als UTF-8 gespeichert "
                      "werden? Die Übung liest beide Kodierungen; „%2“ zeigt sie aber nicht.")
                  .arg(name, QString::fromStdString(example))));
    QPushButton* yes = box->addButton("Als UTF-8 &speichern", QMessageBox::AcceptRole);
    box->addButton("&Abbrechen", QMessageBox::RejectRole);
    box->setDefaultButton(yes);
    box->exec();
    if (box->clickedButton() != yes) return false;
    encoding = chosen.encoding;
    return true;
}

bool WorkshopWindow::save() {
    if (path_.isEmpty()) return saveAs();
    return writeTo(path_, watch_.known());
}

bool WorkshopWindow::saveAs() {
    const FileWatch::Hold hold(watch_);
    const QString start =
        path_.isEmpty() ? QDir::current().absoluteFilePath(kExerciseFileName) : path_;
    QFileDialog dialog(this, "Übungstext speichern unter", start, kTextFileFilter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("txt");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    const QString chosen = QFileInfo(dialog.selectedFiles().first()).absoluteFilePath();
    if (chosen == path_) return writeTo(path_, watch_.known());
    // The dialog asked before it let an existing file be chosen: what is there now may be
    // replaced. A name that was free must still be free when the file is put in place.
    return writeTo(chosen, ReadDiskStamp(LocalName(chosen), kMaxExerciseTextBytes));
}

// Saves the editor's text to path, which was known as known (a default stamp: a new name).
bool WorkshopWindow::writeTo(const QString& path, DiskStamp known) {
    const FileWatch::Hold hold(watch_);
    // The records file lives beside the texts; the workshop never writes it.
    if (QFileInfo(path).fileName().compare(QLatin1StringView(kRecordsFileName),
                                           Qt::CaseInsensitive) == 0) {
        QMessageBox::warning(this, kTitle,
                             "In die Rekorddatei der Übung schreibt die Textwerkstatt nicht.");
        return false;
    }
    const std::vector<std::string> lines = editor_->utf8Lines();
    TextEncoding encoding;
    if (!chooseEncoding(lines, encoding)) return false;
    const std::string bytes = WriteTextFile(*file_, lines, encoding);
    if (refuseTooLarge(path, bytes.size()) || !mayReplace(path, known)) return false;
    Put put = putOnDisk(path, bytes, !known.exists);
    if (put == Put::Exists) {
        // Another program took the name between the look and the write.
        std::unique_ptr<QMessageBox> box(Question(
            this,
            QString("Die Datei „%1“ gibt es inzwischen. Soll sie ersetzt werden?").arg(path)));
        QPushButton* replace = box->addButton("&Ersetzen", QMessageBox::AcceptRole);
        box->setDefaultButton(box->addButton("&Abbrechen", QMessageBox::RejectRole));
        box->exec();
        if (box->clickedButton() != replace) return false;
        put = putOnDisk(path, bytes, false);
    }
    if (put != Put::Saved) return false;
    tookSaved(path, bytes, encoding);
    TellKeptNamesOnce(statusBar(), path);
    RecentFiles::add(path);
    return true;
}

// The exercise refuses a text over its limit; saving one would leave a file nothing opens.
bool WorkshopWindow::refuseTooLarge(const QString& path, std::size_t size) {
    if (size <= kMaxExerciseTextBytes) return false;
    QMessageBox::warning(
        this, kTitle,
        QString("„%1“ wurde nicht gespeichert: Der Text %2")
            .arg(path, FromWindows1252(OverLimitText(size, kMaxExerciseTextBytes))));
    return true;
}

// Looks at path before it is written: unchanged since known, or gone (nothing to lose), it may
// be written; changed or newly there, the teacher decides. known becomes what may be replaced.
bool WorkshopWindow::mayReplace(const QString& path, DiskStamp& known) {
    const DiskStamp now = ReadDiskStamp(LocalName(path), kMaxExerciseTextBytes);
    const DiskChange change = CompareStamps(known, now);
    if (change == DiskChange::Changed || change == DiskChange::Appeared) {
        if (path == watch_.path()) watch_.told(now);
        const Answer answer = askAboutChange(path, change, true);
        if (answer == Answer::Reload) load(path, false);
        if (answer != Answer::KeepMine) return false;
    }
    known = now;
    return true;
}

WorkshopWindow::Answer WorkshopWindow::askAboutChange(const QString& path, DiskChange change,
                                                      bool saving) {
    const FileWatch::Hold hold(watch_);
    std::unique_ptr<QMessageBox> box(
        Question(this, ChangeText(QFileInfo(path).fileName(), change, saving,
                                  editor_->document()->isModified())));
    QPushButton* reload = box->addButton("Neu &laden", QMessageBox::DestructiveRole);
    QPushButton* keep = box->addButton("&Meine Fassung behalten", QMessageBox::AcceptRole);
    box->setDefaultButton(keep);
    if (saving)
        box->addButton("&Abbrechen", QMessageBox::RejectRole);
    else
        box->setEscapeButton(keep);
    box->exec();
    if (box->clickedButton() == reload) return Answer::Reload;
    return box->clickedButton() == keep ? Answer::KeepMine : Answer::Cancel;
}

// Every save goes through ReplaceFile: on any failure the old file stays as it was and no
// temporary file stays. In a folder others may write to, a link is followed only when it is the
// user's or the folder owner's.
WorkshopWindow::Put WorkshopWindow::putOnDisk(const QString& path, const std::string& bytes,
                                              bool mustBeNew) {
    SaveOptions options;
    options.mustBeNew = mustBeNew;
    options.sharedFolderLinks = true;
    const SaveResult result = ReplaceFile(LocalName(path), bytes, options);
    if (result.ok()) return Put::Saved;
    if (result.problem == SaveProblem::Exists) return Put::Exists;
    const std::string folder = Utf8ToWindows1252(QFileInfo(path).dir().dirName().toStdString());
    QMessageBox::critical(this, kTitle,
                          QString("„%1“ konnte nicht gespeichert werden: %2")
                              .arg(path, FromWindows1252(SaveProblemText(result, folder))));
    return Put::Failed;
}

// After a save, what is on disk is the original that unchanged lines are kept from, and the
// stamp the next save compares with.
void WorkshopWindow::tookSaved(const QString& path, const std::string& bytes,
                               TextEncoding encoding) {
    TextFile saved = ReadTextFile(bytes);
    saved.encoding = encoding;
    saved.lineEnd = file_->lineEnd;
    AsEditorWillShow(saved);
    file_ = std::make_shared<const TextFile>(std::move(saved));
    path_ = path;
    watch_.watch(path_, StampOfBytes(LocalName(path_), bytes));
    editor_->document()->setModified(false);
    updateTitle();
    requestViews(); // the status bar shows the encoding saved
    statusBar()->showMessage(QString("Gespeichert: %1").arg(path_), 5000);
}

// Reported by the watch: the file changed, appeared or went away while it was open.
void WorkshopWindow::changedOutside(DiskChange change, const DiskStamp& now) {
    if (change == DiskChange::Removed) {
        // The text is now only in this window: closing asks, saving creates the file anew.
        watch_.setKnown(now);
        editor_->document()->setModified(true);
        updateTitle();
        statusBar()->showMessage(
            QString("„%1“ wurde von einem anderen Programm gelöscht oder umbenannt; Speichern legt "
                    "die Datei neu an.")
                .arg(path_));
        return;
    }
    const FileWatch::Hold hold(watch_);
    if (askAboutChange(path_, change, false) == Answer::Reload && load(path_, false)) return;
    keepMine(now);
}

// The window's text stays and differs from the file: saving it replaces the file as it is now
// without asking again; a further change by another program asks again.
void WorkshopWindow::keepMine(const DiskStamp& now) {
    watch_.setKnown(now);
    editor_->document()->setModified(true);
}

void WorkshopWindow::tryOut() {
    DiskStamp now;
    const bool stale = !path_.isEmpty() && watch_.look(now) != DiskChange::None;
    if ((path_.isEmpty() || isNewFile() || stale || editor_->document()->isModified()) && !save())
        return;
    if (!trial_->isRunning()) {
        startTrial();
        return;
    }
    statusBar()->showMessage("Die laufende Übung wird beendet …");
    trial_->end([this] { startTrial(); });
}

// The file goes by its full path: the exercise reads it from the working folder, and a name
// that starts with "-" is no option then.
void WorkshopWindow::startTrial() {
    const QString program = ExerciseProgramPath();
    const QString file = QFileInfo(path_).absoluteFilePath();
    if (program.isEmpty() || !trial_->start(program, workFolder_, file)) {
        QMessageBox::warning(this, kTitle,
                             "Das Übungsprogramm „merkflunder“ ließ sich nicht starten.");
        statusBar()->clearMessage();
        return;
    }
    statusBar()->showMessage(
        QString("Die Übung startet mit „%1“ (Arbeitsordner %2).")
            .arg(QFileInfo(path_).fileName(), QDir::toNativeSeparators(workFolder_)),
        10000);
}
