// The workshop window's side of file keeping: the questions its document asks, as message
// boxes, the messages about files that could not be opened or saved, the file dialogs, and the
// trial of the exercise. The file rules themselves are the document's (WorkshopDocument).
#include "werkstatt/WorkshopWindow.h"

#include "base/Encoding.h"
#include "base/SafeSave.h"
#include "text/ExerciseText.h"
#include "text/FileBytes.h"
#include "text/FileMessages.h"
#include "werkstatt/DocumentCheck.h"
#include "werkstatt/ExerciseProgram.h"
#include "werkstatt/RecentFiles.h"
#include "werkstatt/RecoveryCopy.h"
#include "werkstatt/RecoveryOffer.h"
#include "werkstatt/TrialFolder.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>

#include <cerrno>
#include <cstring>
#include <memory>

#include <sys/stat.h>

namespace merk::werkstatt {

namespace {

// Carries the window's half of opening, saving and trying out a text: the document decides and
// reports, and the code here turns its questions and signals into message boxes and status bar
// lines. connectDocument() ties the two together and has to run before the document can ask
// anything through answer(). Whatever replaces the text goes through maybeSave() first, whose
// false means that the old text stays. A trial runs from startTrial(), which writes the current
// text into a folder held in trialFolder_, to trialEnded(), which lets that folder go.
constexpr const char* kTitle = "Merkflunder-Textwerkstatt";

using Answer = WorkshopDocument::Answer;

// The box comes without buttons; the caller adds them and compares clickedButton() with them after
// exec(). It must not delete itself on closing, as the callers own it through a unique_ptr and
// still read it then. The parent places it over the window, and deleting it early takes it off the
// parent's list.
QMessageBox* Question(QWidget* parent, const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Question, kTitle, text, QMessageBox::NoButton, parent);
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    return box;
}

// The name a question gives the text.
QString NameOf(const QString& path) {
    // An empty path means a text that has no file yet.
    return path.isEmpty() ? QString("Unbenannt") : QFileInfo(path).fileName();
}

// For message texts that come in Windows-1252: QString reads UTF-8 here, so without the conversion
// umlauts would be garbled.
QString FromWindows1252(const std::string& text) {
    return QString::fromStdString(base::Windows1252ToUtf8(text));
}

// A file with other names (hard links) is written in place so that every name shows the new
// text; the teacher is told once per file, as this differs from what other names of a file do
// when most programs save.
void TellKeptNamesOnce(QStatusBar* bar, const QString& path) {
    // Lives as long as the program and is keyed by the path as given. A path gets in once it has
    // been told, so a file that gains its second name later is still reported at the next save.
    static QSet<QString> told;
    // The word struct is needed, as the function stat hides the type of the same name.
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || info.st_nlink < 2 ||
        told.contains(path))
        return;
    told.insert(path);
    // Has no timeout, so it stays until another message replaces it.
    bar->showMessage(QString("Gespeichert: „%1“ hat weitere Namen (harte Verknüpfungen); die "
                             "Textwerkstatt schreibt die Datei an Ort und Stelle, damit alle "
                             "Namen den neuen Text zeigen.")
                         .arg(QFileInfo(path).fileName()));
}

// Words the question for ChangedOnDisk. A change other than Appeared gets the sentence about a
// changed file. The last part depends on saving, because keeping the window's text then writes it
// over the file at once, while otherwise nothing is written. The quoted button names must match
// the labels set in answer().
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

void WorkshopWindow::connectDocument() {
    // The document gets its answer as a return value, so it waits inside this call until the
    // teacher has closed the box.
    document_->setAsk(
        [this](const WorkshopDocument::Question& question) { return answer(question); });
    connect(document_, &WorkshopDocument::modifiedChanged, this, &QWidget::setWindowModified);
    connect(document_, &WorkshopDocument::loaded, this, [this] {
        updateTitle();
        updateViews();
        // An untitled text has no path to list, and a path the document reports as a new file is
        // left out here; the saved handler adds it after the first save.
        if (!document_->isUntitled() && !document_->isNewFile())
            RecentFiles::add(document_->path());
    });
    connect(document_, &WorkshopDocument::saved, this, [this](const QString& path) {
        updateTitle();
        requestViews(); // the status bar shows the encoding saved
        statusBar()->showMessage(QString("Gespeichert: %1").arg(path), 5000);
        // Comes after the short message above, which it replaces when the file has other names. In
        // the other order the notice would be overwritten at once.
        TellKeptNamesOnce(statusBar(), path);
        RecentFiles::add(path);
    });
    connect(document_, &WorkshopDocument::removedOutside, this, [this](const QString& path) {
        updateTitle();
        // Without a timeout, as the state lasts beyond a few seconds: the text exists in the
        // window but no longer under this path.
        statusBar()->showMessage(
            QString("„%1“ wurde von einem anderen Programm gelöscht oder umbenannt; Speichern legt "
                    "die Datei neu an.")
                .arg(path));
    });
    connect(document_, &WorkshopDocument::openFailed, this,
            [this](const QString& path, const std::string& why) {
                QMessageBox::warning(this, kTitle,
                                     QString("Die Datei „%1“ konnte nicht geöffnet werden. %2")
                                         .arg(path, FromWindows1252(why)));
            });
    connect(document_, &WorkshopDocument::notPlainText, this,
            [this](const QString& path, const QString& what) {
                QMessageBox::warning(this, kTitle,
                                     NotPlainTextMessage(QFileInfo(path).fileName(), what));
            });
    connect(document_, &WorkshopDocument::saveRefused, this, &WorkshopWindow::tellSaveRefused);
    // A failed recovery copy goes to the status bar and not into a box, so it does not interrupt
    // typing; the teacher's own file is not what failed here.
    connect(
        recovery_, &RecoveryCopy::writeFailed, this,
        [this](const QString& file, const base::SaveResult& result) {
            // SaveProblemText() works in Windows-1252: the folder's name is converted on the way
            // in and the finished sentence on the way out. The name is the last folder alone, so
            // "/home/schule/texte/a.txt" gives "texte".
            const std::string why = base::Windows1252ToUtf8(text::SaveProblemText(
                result, base::Utf8ToWindows1252(QFileInfo(file).dir().dirName().toStdString())));
            statusBar()->showMessage(
                QString("Die Wiederherstellungskopie „%1“ konnte nicht geschrieben werden: %2")
                    .arg(file, QString::fromStdString(why)));
        });
    // Here the teacher's text itself did not reach the disk, hence a box that has to be dismissed.
    // The reason is built as for the recovery copy, with the same conversions both ways.
    connect(document_, &WorkshopDocument::saveFailed, this,
            [this](const QString& path, const base::SaveResult& result) {
                const std::string folder =
                    base::Utf8ToWindows1252(QFileInfo(path).dir().dirName().toStdString());
                const std::string why =
                    base::Windows1252ToUtf8(text::SaveProblemText(result, folder));
                QMessageBox::critical(this, kTitle,
                                      QString("„%1“ konnte nicht gespeichert werden: %2")
                                          .arg(path, QString::fromStdString(why)));
            });
}

// Does not ask about unsaved changes: the open dialog, the recent files and dropped files call
// maybeSave() before they come here. Left-over recovery copies are offered after a successful
// open, since the offer works on the document then loaded. The result tells whether the file was
// opened, whatever becomes of the offer.
bool WorkshopWindow::openFile(const QString& path) {
    if (!document_->open(path)) return false;
    OfferLeftOverCopies(this, document_, editor_, recovery_, false);
    return true;
}

// Makes the same offer with the last argument true, for a text without a file. A text already
// modified is left alone, so that the offer does not meet fresh typing.
void WorkshopWindow::offerUntitledRecovery() {
    if (!document_->isModified()) OfferLeftOverCopies(this, document_, editor_, recovery_, true);
}

void WorkshopWindow::openWithDialog() {
    if (!maybeSave()) return;
    // exec() runs an event loop of its own, in which the document could go on reporting. The hold
    // lasts as long as this object, that is until the method returns, so it also covers openFile()
    // below. It needs a name: a temporary would end at once.
    const auto hold = document_->holdReports();
    // Starts in the folder of the current file, or in the working directory when the text has no
    // file.
    const QString folder =
        document_->isUntitled() ? QDir::currentPath() : QFileInfo(document_->path()).absolutePath();
    QFileDialog dialog(this, "Übungstext öffnen", folder,
                       QString(text::kTextFileFilter) + ";;Alle Dateien (*)");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    openFile(dialog.selectedFiles().first());
}

// True means the caller may replace or drop the text: nothing was modified, the save succeeded, or
// the teacher chose not to save. False means the caller must stop and leave everything as it is.
bool WorkshopWindow::maybeSave() {
    if (!document_->isModified()) return true;
    const auto hold = document_->holdReports();
    std::unique_ptr<QMessageBox> box(Question(
        this, QString("Der Text in „%1“ wurde geändert. Sollen die Änderungen gespeichert werden?")
                  .arg(NameOf(document_->path()))));
    QPushButton* yes = box->addButton("&Speichern", QMessageBox::AcceptRole);
    QPushButton* no = box->addButton("&Nicht speichern", QMessageBox::DestructiveRole);
    box->addButton("&Abbrechen", QMessageBox::RejectRole);
    box->setDefaultButton(yes);
    box->exec();
    // The save may itself be cancelled or fail, for example in the file dialog of an untitled
    // text. Its result is passed on, so the changes are not dropped after a save that did not
    // happen.
    if (box->clickedButton() == yes) return save();
    // Escape and the window's close button count as "Abbrechen", the one button with the reject
    // role, and so give false.
    return box->clickedButton() == no;
}

// An untitled text has no path to write to and takes the way through the dialog.
bool WorkshopWindow::save() {
    if (document_->isUntitled()) return saveAs();
    return document_->save();
}

bool WorkshopWindow::saveAs() {
    const auto hold = document_->holdReports();
    // The dialog starts at a full path, which sets both folder and suggested name: the current
    // file, or the exercise's usual file name in the working directory.
    const QString start = document_->isUntitled()
                              ? QDir::current().absoluteFilePath(text::kExerciseFileName)
                              : document_->path();
    QFileDialog dialog(this, "Übungstext speichern unter", start, text::kTextFileFilter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an ending gets one: "tiere" becomes "tiere.txt".
    dialog.setDefaultSuffix("txt");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    // The dialog asked before it let an existing file be chosen.
    return document_->saveAs(QFileInfo(dialog.selectedFiles().first()).absoluteFilePath());
}

// Asks the teacher on the document's behalf. Each kind of question adds its buttons and notes in
// goOn, and for a changed file also in reload, what a click means; the common end turns the
// clicked button into an Answer.
WorkshopDocument::Answer WorkshopWindow::answer(const WorkshopDocument::Question& question) {
    std::unique_ptr<QMessageBox> box;
    QPushButton* goOn = nullptr;
    QPushButton* reload = nullptr;
    switch (question.kind) {
    case WorkshopDocument::Question::SaveAsUtf8: {
        const QString example = QString::fromStdString(question.example);
        // Both values go into one arg() call, which fills the two places of %2 and does not look
        // for place markers inside a file name.
        box.reset(Question(
            this,
            QString("Der Text enthält Zeichen, die es in Windows-1252, der Kodierung von „%1“, "
                    "nicht gibt (zum Beispiel „%2“). Soll die Datei als UTF-8 gespeichert "
                    "werden? Die Übung liest beide Kodierungen; „%2“ zeigt sie aber nicht.")
                .arg(NameOf(question.path), example)));
        goOn = box->addButton("Als UTF-8 &speichern", QMessageBox::AcceptRole);
        box->addButton("&Abbrechen", QMessageBox::RejectRole);
        box->setDefaultButton(goOn);
        break;
    }
    case WorkshopDocument::Question::ChangedOnDisk:
        box.reset(Question(this, ChangeText(QFileInfo(question.path).fileName(), question.change,
                                            question.saving, document_->isModified())));
        // Reloading gives up the window's text, hence the destructive role and the other button as
        // the default: a quick Enter loses nothing.
        reload = box->addButton("Neu &laden", QMessageBox::DestructiveRole);
        goOn = box->addButton("&Meine Fassung behalten", QMessageBox::AcceptRole);
        box->setDefaultButton(goOn);
        // While saving there is a third way out, to stop the save. Otherwise nothing is waiting to
        // be cancelled, and Escape means keeping the text; it has to be set, as Qt finds no escape
        // button among these two roles.
        if (question.saving)
            box->addButton("&Abbrechen", QMessageBox::RejectRole);
        else
            box->setEscapeButton(goOn);
        break;
    case WorkshopDocument::Question::ReplaceNewcomer:
        box.reset(
            Question(this, QString("Die Datei „%1“ gibt es inzwischen. Soll sie ersetzt werden?")
                               .arg(question.path)));
        goOn = box->addButton("&Ersetzen", QMessageBox::AcceptRole);
        // Here cancelling is the default, so that Enter alone does not replace a file that came
        // from elsewhere.
        box->setDefaultButton(box->addButton("&Abbrechen", QMessageBox::RejectRole));
        break;
    }
    box->exec();
    if (box->clickedButton() == reload) return Answer::Reload;
    return box->clickedButton() == goOn ? Answer::GoOn : Answer::Cancel;
}

// The size matters for a text over the limit; the refusal to write the records file does not use
// it.
void WorkshopWindow::tellSaveRefused(const QString& path, WorkshopDocument::SaveRefusal why,
                                     std::size_t size) {
    if (why == WorkshopDocument::SaveRefusal::RecordsFile) {
        QMessageBox::warning(this, kTitle,
                             "In die Rekorddatei der Übung schreibt die Textwerkstatt nicht.");
        return;
    }
    QMessageBox::warning(
        this, kTitle,
        QString("„%1“ wurde nicht gespeichert: Der Text %2")
            .arg(path, FromWindows1252(text::OverLimitText(size, text::kMaxExerciseTextBytes))));
}

// One trial runs at a time. A running one is ended first and the new one starts from the callback,
// because startTrial() drops the old trial's folder, which must not go while the exercise still
// works in it.
void WorkshopWindow::tryOut() {
    if (!trial_->isRunning()) {
        startTrial();
        return;
    }
    statusBar()->showMessage("Die laufende Übung wird beendet …");
    trial_->end([this] { startTrial(); });
}

namespace {

// The trial text's name: the file's own, so that the exercise names it as the teacher knows
// it; an untitled text, or a name the exercise gives another file, takes the usual one.
std::string TrialTextName(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    // "/home/schule/Tiere.txt" keeps "Tiere.txt", while an untitled text, a file called "sub" or a
    // hidden ".tiere" falls back to the usual name.
    if (name.isEmpty() || name == "Merkflunder.dok" || name == "sub" || name.startsWith('.'))
        return text::kExerciseFileName;
    return QFile::encodeName(name).toStdString();
}

} // namespace

// The exercise runs on the text as shown, in a trial folder of its own: the text, the
// documentation, cues and picture of the working folder and a copy of its records. Neither the
// teacher's file nor the class's records change; the file goes by its full path.
void WorkshopWindow::startTrial() {
    trialFolder_.reset(); // the last trial's, which has ended
    const QString program = ExerciseProgramPath();
    std::string why;
    std::unique_ptr<TrialFolder> folder;
    // Without a program no folder is made and why stays empty, which leads to the message that the
    // program could not be started.
    if (!program.isEmpty())
        folder = TrialFolder::make(TrialFoldersBase(), QFile::encodeName(workFolder_).toStdString(),
                                   why);
    const std::string name = TrialTextName(document_->path());
    // Taken from the document and not from the disk, so unsaved changes are tried too, in the
    // encoding a save would use.
    const std::string bytes = document_->bytesIn(document_->saveEncoding().encoding);
    // errno is read straight after the failed write, before another call can change it.
    if (folder && !folder->writeText(name, bytes)) why = std::strerror(errno);
    const QString place = folder ? QFile::decodeName(folder->path().c_str()) : QString();
    const QString file = place + "/" + QFile::decodeName(name.c_str());
    // The order counts: start() is reached with a program found and no problem noted, so it does
    // not run on a folder that could not be filled.
    if (program.isEmpty() || !why.empty() || !trial_->start(program, place, file)) {
        QMessageBox::warning(
            this, kTitle,
            why.empty() ? QString("Das Übungsprogramm „merkflunder“ ließ sich nicht starten.")
                        : QString("Der Probelauf ließ sich nicht vorbereiten: %1")
                              .arg(QString::fromLocal8Bit(why.c_str())));
        // Removes the line about ending the previous trial, which would otherwise remain after a
        // failed restart.
        statusBar()->clearMessage();
        return;
    }
    // Handed to the window after the start has succeeded, so that the folder lasts as long as the
    // trial. On the failure path above the local pointer lets it go.
    trialFolder_ = std::move(folder);
    statusBar()->showMessage(kTrialMessage);
}

void WorkshopWindow::trialEnded() {
    trialFolder_.reset();
    // Clears the trial's own line alone; a message that has come since, such as one about saving,
    // stays.
    if (statusBar()->currentMessage() == kTrialMessage) statusBar()->clearMessage();
}

} // namespace merk::werkstatt
