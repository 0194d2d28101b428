/*
 * Asks about each left-over copy in turn and carries out the answer. The copies are looked up
 * once, by the same path key they were written under, and arrive newest first. Restoring ends the
 * round at once, discarding deletes the file and moves on, and any other answer ends the round
 * with the copy kept. A restored text is written to this window's own copy before the old file is
 * deleted, so it is on disk at every moment.
 */
#include "werkstatt/RecoveryOffer.h"

#include "werkstatt/RecoveryCopy.h"
#include "werkstatt/RecoveryFile.h"
#include "werkstatt/TextEditor.h"
#include "werkstatt/WorkshopDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTextCursor>

#include <memory>

namespace merk::werkstatt {

namespace {

QString LocalTime(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    return QString::fromStdString(GermanDateTime(local));
}

// Builds the question for one copy. An untitled text has no file name to show and no file to
// compare with, so it gets its own wording and skips the check of age.
QString OfferText(const QString& path, const RecoveryRecord& record) {
    QString text =
        path.isEmpty()
            ? QString("Von einem unbenannten Text gibt es eine Wiederherstellungskopie vom %1 "
                      "mit Änderungen, die nicht gespeichert wurden.")
                  .arg(LocalTime(record.made))
            : QString("Von „%1“ gibt es eine Wiederherstellungskopie vom %2 mit Änderungen, die "
                      "nicht gespeichert wurden.")
                  .arg(QFileInfo(path).fileName(), LocalTime(record.made));
    const QFileInfo file(path);
    // Compared in whole seconds: a file saved in the same second as the copy does not count as
    // newer.
    if (!path.isEmpty() && file.exists() && file.lastModified().toSecsSinceEpoch() > record.made)
        text += QString(" Die Kopie ist älter als die Datei, die am %1 gespeichert wurde.")
                    .arg(LocalTime(file.lastModified().toSecsSinceEpoch()));
    return text + " „Wiederherstellen“ zeigt den Text der Kopie, noch nicht gespeichert; "
                  "„Verwerfen“ löscht die Kopie.";
}

// The copy's text in the editor as one step of undo: undo shows the file's text again.
void Restore(WorkshopDocument* document, TextEditor* editor, const RecoveryRecord& record,
             bool untitled) {
    if (untitled) document->newText();
    QTextCursor cursor(editor->document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(QString::fromStdString(record.text));
    // Marks the text as unsaved whatever the insertion changed, because writeNow() writes only a
    // text with unsaved changes.
    editor->document()->setModified(true);
}

} // namespace

bool OfferLeftOverCopies(QWidget* parent, WorkshopDocument* document, TextEditor* editor,
                         RecoveryCopy* recovery, bool untitled) {
    const QString path = untitled ? QString() : document->path();
    const std::string folder = QFile::encodeName(RecoveryCopy::folder()).toStdString();
    for (const FoundCopy& found : LeftOverCopies(folder, RecoveryCopy::keyOf(path))) {
        const auto hold = document->holdReports();
        auto box = std::make_unique<QMessageBox>(QMessageBox::Question, "Merkflunder-Textwerkstatt",
                                                 OfferText(path, found.record),
                                                 QMessageBox::NoButton, parent);
        QPushButton* restore = box->addButton("&Wiederherstellen", QMessageBox::AcceptRole);
        QPushButton* discard = box->addButton("&Verwerfen", QMessageBox::DestructiveRole);
        box->setDefaultButton(restore);
        box->exec();
        const QString file = QFile::decodeName(found.file.c_str());
        if (box->clickedButton() == restore) {
            Restore(document, editor, found.record, untitled);
            // The text is safe in this window's own copy before the old one goes.
            if (recovery->writeNow()) QFile::remove(file);
            return true;
        }
        // Neither button was clicked: the copy stays on disk, and older ones are not asked about
        // now.
        if (box->clickedButton() != discard) return false;
        QFile::remove(file);
    }
    return false;
}

} // namespace merk::werkstatt
