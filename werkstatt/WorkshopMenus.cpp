// The workshop window's menus and tool bar, and what they do beyond opening and saving:
// a new text, recent files, dropped files, printing, finding, zoom, wrap, line numbers and
// spelling.
#include "werkstatt/WorkshopWindow.h"

#include "base/Encoding.h"
#include "base/SafeSave.h"
#include "text/FileMessages.h"
#include "werkstatt/ExerciseProgram.h"
#include "werkstatt/ExerciseView.h"
#include "werkstatt/FindBar.h"
#include "werkstatt/InfoBar.h"
#include "werkstatt/RecentFiles.h"
#include "werkstatt/SpellChecker.h"
#include "werkstatt/TextEditor.h"
#include "werkstatt/TrialFolder.h"
#include "werkstatt/Worksheet.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QToolBar>

namespace merk::werkstatt {

namespace {

// Builds the menus and the tool bar and carries out the commands that go beyond plain opening and
// saving. Actions are made in the menus under fixed object names, and the tool bar and the layout
// code find them again by those names. Commands that replace the text ask maybeSave() first and
// then hand over to the document or openFile(). Printing and the PDF share printTo(), which draws
// the preview's lines, while the source is printed straight from the editor. The spelling checker
// belongs to the window and is lent to the editor, so it has to be taken back before it goes.
QAction* AddAction(QMenu* menu, const char* name, const QString& text,
                   const QList<QKeySequence>& keys) {
    auto* action = menu->addAction(text);
    // The name is a key: findChild() returns null for one that does not match, so renaming an
    // action means changing its lookups too.
    action->setObjectName(name);
    action->setShortcuts(keys);
    return action;
}

} // namespace

// The menus come first because the tool bar reuses their actions. One action in both places keeps
// its enabled state, shortcut and effect the same in each.
void WorkshopWindow::createActions() {
    createFileMenu();
    createEditMenu();
    createViewMenu();
    QToolBar* bar = addToolBar("Werkzeuge");
    bar->setObjectName("toolBar");
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto action = [this](const char* name) { return findChild<QAction*>(name); };
    bar->addActions({action("openAction"), action("saveAction")});
    bar->addSeparator();
    bar->addActions({action("undoAction"), action("redoAction")});
    bar->addSeparator();
    bar->addAction(action("tryOutAction"));
}

void WorkshopWindow::createFileMenu() {
    QMenu* file = menuBar()->addMenu("&Datei");
    connect(AddAction(file, "newAction", "&Neu", {QKeySequence::New}), &QAction::triggered, this,
            [this] { newText(); });
    connect(AddAction(file, "openAction", "Ö&ffnen …", {QKeySequence::Open}), &QAction::triggered,
            this, [this] { openWithDialog(); });
    recentMenu_ = file->addMenu("&Zuletzt geöffnet");
    recentMenu_->setObjectName("recentMenu");
    // Filled each time the menu is about to open, so it needs no update when a file is opened or
    // saved meanwhile.
    connect(recentMenu_, &QMenu::aboutToShow, this, &WorkshopWindow::fillRecentMenu);
    // The lambda drops both the checked flag that triggered() carries and the result of save();
    // nothing follows here that would depend on success.
    connect(AddAction(file, "saveAction", "&Speichern", {QKeySequence::Save}), &QAction::triggered,
            this, [this] { save(); });
    connect(AddAction(file, "saveAsAction", "Speichern &unter …", {QKeySequence("Ctrl+Shift+S")}),
            &QAction::triggered, this, [this] { saveAs(); });
    file->addSeparator();
    QAction* sheet = AddAction(file, "printAction", "&Drucken …", {QKeySequence::Print});
    sheet->setToolTip("Druckt den Text, wie die Übung ihn zeigt, als Arbeitsblatt.");
    connect(sheet, &QAction::triggered, this, [this] { print(false); });
    connect(AddAction(file, "pdfAction", "Als &PDF exportieren …", {}), &QAction::triggered, this,
            [this] { exportPdf(); });
    connect(AddAction(file, "printSourceAction", "&Quelltext drucken …", {}), &QAction::triggered,
            this, [this] { print(true); });
    file->addSeparator();
    // The local name hides the method of the same name, hence this->tryOut() in the lambda below.
    QAction* tryOut = AddAction(file, "tryOutAction", "&Ausprobieren", {Qt::Key_F5});
    tryOut->setToolTip("Startet die Übung mit dem Text, wie er hier steht, in einem Probelauf: "
                       "Rekorde und Text bleiben unverändert.");
    connect(tryOut, &QAction::triggered, this, [this] { this->tryOut(); });
    file->addSeparator();
    // Goes through close(), so quitting from the menu takes the same way as the window's close
    // button.
    connect(AddAction(file, "quitAction", "&Beenden", {QKeySequence::Quit}), &QAction::triggered,
            this, [this] { close(); });
}

// The editing commands connect directly to the editor, which therefore has to exist before the
// menus are made.
void WorkshopWindow::createEditMenu() {
    QMenu* edit = menuBar()->addMenu("&Bearbeiten");
    QAction* undo = AddAction(edit, "undoAction", "&Rückgängig", {QKeySequence::Undo});
    QAction* redo = AddAction(edit, "redoAction", "Wieder&herstellen",
                              {QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")});
    connect(undo, &QAction::triggered, editor_, &QPlainTextEdit::undo);
    connect(redo, &QAction::triggered, editor_, &QPlainTextEdit::redo);
    // The editor's signals report changes of availability and not the state at the start. With
    // nothing yet to undo or redo, both actions begin disabled by hand.
    undo->setEnabled(false);
    redo->setEnabled(false);
    connect(editor_, &QPlainTextEdit::undoAvailable, undo, &QAction::setEnabled);
    connect(editor_, &QPlainTextEdit::redoAvailable, redo, &QAction::setEnabled);
    edit->addSeparator();
    QAction* cut = AddAction(edit, "cutAction", "&Ausschneiden", {QKeySequence::Cut});
    QAction* copy = AddAction(edit, "copyAction", "&Kopieren", {QKeySequence::Copy});
    QAction* paste = AddAction(edit, "pasteAction", "&Einfügen", {QKeySequence::Paste});
    connect(cut, &QAction::triggered, editor_, &QPlainTextEdit::cut);
    connect(copy, &QAction::triggered, editor_, &QPlainTextEdit::copy);
    connect(paste, &QAction::triggered, editor_, &QPlainTextEdit::paste);
    connect(AddAction(edit, "selectAllAction", "Alles a&uswählen", {QKeySequence::SelectAll}),
            &QAction::triggered, editor_, &QPlainTextEdit::selectAll);
    edit->addSeparator();
    // Both entries open the same bar; the argument says whether replacing is wanted as well.
    connect(AddAction(edit, "findAction", "&Suchen …", {QKeySequence::Find}), &QAction::triggered,
            this, [this] { findBar_->open(false); });
    connect(AddAction(edit, "replaceAction", "Suchen und &Ersetzen …", {QKeySequence("Ctrl+H")}),
            &QAction::triggered, this, [this] { findBar_->open(true); });
    edit->addSeparator();
    // The marker is ordinary text put in at the cursor, so it is saved with the file like typed
    // characters.
    connect(
        AddAction(edit, "cutMarkerAction", "Schnitt hier („#“ einfügen)", {QKeySequence("Ctrl+T")}),
        &QAction::triggered, this, [this] { editor_->insertAtCursor("#"); });
    connect(AddAction(edit, "joinMarkerAction", "Kein Schnitt hier („$“ einfügen)",
                      {QKeySequence("Ctrl+Shift+T")}),
            &QAction::triggered, this, [this] { editor_->insertAtCursor("$"); });
}

void WorkshopWindow::createViewMenu() {
    QMenu* view = menuBar()->addMenu("&Ansicht");
    connect(
        AddAction(view, "zoomInAction", "&Größer", {QKeySequence::ZoomIn, QKeySequence("Ctrl+=")}),
        &QAction::triggered, this, [this] { editor_->setZoomStep(editor_->zoomStep() + 1); });
    connect(AddAction(view, "zoomOutAction", "&Kleiner", {QKeySequence::ZoomOut}),
            &QAction::triggered, this, [this] { editor_->setZoomStep(editor_->zoomStep() - 1); });
    // Step 0 is the normal size; the two actions above move one step from the editor's current
    // one.
    connect(AddAction(view, "zoomResetAction", "&Normale Größe", {QKeySequence("Ctrl+0")}),
            &QAction::triggered, this, [this] { editor_->setZoomStep(0); });
    view->addSeparator();
    QAction* wrap = AddAction(view, "wrapAction", "Zeilen &umbrechen", {});
    wrap->setCheckable(true);
    // Ticked before the connection is made, so the editor is not told. That fits, as a
    // QPlainTextEdit wraps at the widget's width from the start. A kept choice of no wrapping
    // later changes the tick and reaches the editor through toggled().
    wrap->setChecked(true);
    connect(wrap, &QAction::toggled, this, [this](bool on) {
        editor_->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    });
    QAction* numbers = AddAction(view, "lineNumbersAction", "Zeilen&nummern", {});
    numbers->setCheckable(true);
    // Again set before connecting: the editor's own starting state has to agree with the tick,
    // since setting the same value later sends no signal.
    numbers->setChecked(true);
    connect(numbers, &QAction::toggled, editor_, &TextEditor::setLineNumbersShown);
}

void WorkshopWindow::fillRecentMenu() {
    // Also deletes the actions of the last opening, which belong to the menu, and their
    // connections with them.
    recentMenu_->clear();
    const QStringList paths = RecentFiles::list();
    for (int k = 0; k < paths.size(); ++k) {
        const QFileInfo info(paths[k]);
        // The first arg() fills %1 with the number, the second call the two places left: the first
        // entry for "/home/schule/Tiere.txt" reads "1  Tiere.txt  (/home/schule)", with 1 as its
        // access key.
        QAction* action = recentMenu_->addAction(
            QString("&%1  %2  (%3)").arg(k + 1).arg(info.fileName(), info.absolutePath()));
        action->setData(paths[k]);
        // The path is copied into the lambda, because the list it comes from is gone by the time
        // the entry is clicked.
        connect(action, &QAction::triggered, this, [this, path = paths[k]] {
            if (!maybeSave()) return;
            // A file that no longer exists leaves the list, but openFile() is still called, so the
            // document decides what becomes of the path. This comes after maybeSave(): cancelling
            // there leaves the list untouched.
            if (!QFileInfo::exists(path)) RecentFiles::remove(path);
            openFile(path);
        });
    }
    // An empty list shows one disabled entry, so that the menu does not open blank.
    if (paths.isEmpty()) recentMenu_->addAction("(keine)")->setEnabled(false);
}

// The work is done in the body because the members still exist here. They are destroyed after it,
// and the child widgets later still, in the base class.
WorkshopWindow::~WorkshopWindow() {
    // The editor's spelling asks the checker, which goes before the editor.
    editor_->setSpellChecker(nullptr);
    // The trial ends with the workshop, and its folder with it. A trial that does not close
    // keeps its folder, which the next workshop removes after it has ended.
    if (!trial_->endNow(5000) && trialFolder_) trialFolder_->leaveToItsTrial();
}

// Empty when no trial folder is held, before the first trial as well as after one has ended.
QString WorkshopWindow::trialFolder() const {
    return trialFolder_ ? QFile::decodeName(trialFolder_->path().c_str()) : QString();
}

// Without a dictionary spell_ stays null and the editor gets no checker, so the workshop runs on
// without spelling. The teacher sees this in the label, its tooltip and the info bar.
void WorkshopWindow::setUpSpelling() {
    spell_ = SpellChecker::forLocale(QLocale());
    if (!spell_) {
        const QString missing = "Es ist kein deutsches Wörterbuch installiert (" +
                                SpellChecker::dictionaryFolder() + ").";
        spellInfo_->setText("Rechtschreibprüfung aus (kein Wörterbuch)");
        spellInfo_->setToolTip(missing + " Paket: hunspell-de-de");
        infoBar_->showMessage("Die Rechtschreibprüfung ist aus: " + missing +
                              " Bitte das Paket „hunspell-de-de“ installieren.");
        return;
    }
    spellInfo_->setText("Rechtschreibung: " + spell_->dictionaryName());
    // The window keeps ownership; the editor gets a plain pointer, which the destructor sets back
    // to null.
    editor_->setSpellChecker(spell_.get());
}

// Says that the choice holds for this session although the list on disk was not written; added
// picks the wording for a word taken in or taken out.
void WorkshopWindow::tellWordListNotWritten(const QString& word, bool added) {
    infoBar_->showMessage(
        QString("„%1“ %2 nur bis zum Schließen der Werkstatt: Die Wortliste %3 konnte nicht "
                "geschrieben werden.")
            .arg(word, added ? "gilt als richtig" : "gilt als falsch",
                 SpellChecker::personalListPath()));
}

void WorkshopWindow::newText() {
    if (!maybeSave()) return;
    document_->newText();
}

void WorkshopWindow::openDropped(const QString& path) {
    if (!maybeSave()) return;
    openFile(path);
}

// Takes any drag that carries addresses, even ones that are not files; dropEvent() sorts those
// out.
void WorkshopWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void WorkshopWindow::dropEvent(QDropEvent* event) {
    // The window holds one text, so the first local file is opened and the rest of the drop is
    // ignored. With no local file among them nothing happens.
    for (const QUrl& url : event->mimeData()->urls()) {
        if (!url.isLocalFile()) continue;
        event->acceptProposedAction();
        openDropped(url.toLocalFile());
        return;
    }
}

// Drops the last ending alone: "tiere.teil1.txt" gives "tiere.teil1".
QString WorkshopWindow::sheetTitle() const {
    return document_->isUntitled() ? QString("Unbenannt")
                                   : QFileInfo(document_->path()).completeBaseName();
}

void WorkshopWindow::printTo(QPagedPaintDevice* device) {
    // The preview can lag behind the typing. As the sheet is drawn from the preview's lines, a
    // pending update has to be done first, or the last changes would be absent on paper.
    if (updatePending()) updateViews(); // the text as it is now
    PrintWorksheet(device, sheetTitle(), exerciseView_->shownLines());
}

// Reads the editor itself, so it needs no update of the preview. The raw text keeps no-break
// spaces, which toPlainText() would turn into plain ones, and separates paragraphs with U+2029
// instead of a line feed.
void WorkshopWindow::printSourceTo(QPagedPaintDevice* device) const {
    PrintSource(device, title(), editor_->document()->toRawText(),
                editor_->document()->defaultFont());
}

void WorkshopWindow::print(bool source) {
    QPrinter printer(QPrinter::HighResolution);
    // The print job is named like what it contains: the window's title for the source, the file's
    // base name for the worksheet.
    printer.setDocName(source ? title() : sheetTitle());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(source ? "Quelltext drucken" : "Arbeitsblatt drucken");
    if (dialog.exec() != QDialog::Accepted) return;
    if (source)
        printSourceTo(&printer);
    else
        printTo(&printer);
}

// The PDF is made in memory and saved as every file of the workshop is: a folder that takes no
// file, or a full disk, is told, and no torn file is left.
void WorkshopWindow::exportPdf() {
    // Serves for folder and base name alone; the ending is swapped, so an untitled text is offered
    // as "Merkflunder.pdf" in the working directory.
    const QString base = document_->isUntitled()
                             ? QDir::current().absoluteFilePath("Merkflunder.txt")
                             : document_->path();
    QFileDialog dialog(this, "Als PDF exportieren",
                       QFileInfo(base).absolutePath() + "/" + QFileInfo(base).completeBaseName() +
                           ".pdf",
                       "PDF-Dateien (*.pdf)");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("pdf");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = QFileInfo(dialog.selectedFiles().first()).absoluteFilePath();
    QByteArray bytes;
    {
        // The block matters: at its end the writer goes first and then the buffer, in reverse
        // order of their making, so bytes is complete before it is saved below.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setTitle(sheetTitle());
        pdf.setCreator("Merkflunder-Textwerkstatt");
        // The same resolution as print() uses with its high-resolution printer, so that measures
        // taken in device dots agree between PDF and paper.
        pdf.setResolution(QPrinter(QPrinter::HighResolution).resolution());
        printTo(&pdf);
    }
    base::SaveTarget target;
    // Saving takes two steps, finding the target and writing it. The second runs if the first
    // succeeded, and result then holds the first failure, whichever step it came from.
    base::SaveResult result =
        base::ResolveSaveTarget(QFile::encodeName(path).toStdString(), {}, target);
    if (result)
        result = base::WriteBeside(target, std::string_view(bytes.constData(), bytes.size()), {});
    if (!result) {
        // The folder's name goes in as Windows-1252 and the sentence comes back in it, as with the
        // messages about saving the text.
        const std::string folder =
            base::Utf8ToWindows1252(QFileInfo(path).dir().dirName().toStdString());
        QMessageBox::critical(this, "Merkflunder-Textwerkstatt",
                              QString("„%1“ konnte nicht gespeichert werden: %2")
                                  .arg(path, QString::fromStdString(base::Windows1252ToUtf8(
                                                 text::SaveProblemText(result, folder)))));
        return;
    }
    statusBar()->showMessage("PDF gespeichert: " + path, 5000);
}

} // namespace merk::werkstatt
