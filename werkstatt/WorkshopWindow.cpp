#include "werkstatt/WorkshopWindow.h"

#include "base/Encoding.h"
#include "kit/Accessible.h"
#include "kit/Memo.h"
#include "text/ExerciseText.h"
#include "text/Preview.h"
#include "werkstatt/ExerciseProgram.h"
#include "werkstatt/ExerciseView.h"
#include "werkstatt/FindBar.h"
#include "werkstatt/InfoBar.h"
#include "werkstatt/RecoveryCopy.h"
#include "werkstatt/RowsModel.h"
#include "werkstatt/TextEditor.h"
#include "werkstatt/TrialFolder.h"
#include "werkstatt/ViewsWorker.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTextBlock>
#include <QToolBar>
#include <QVBoxLayout>

namespace merk::werkstatt {

namespace {

constexpr const char* kHelpText =
    "<b>#</b> schneidet, wo kein Satzzeichen steht:<br>"
    "<tt>Wir gehen heute# in den Zoo.</tt> → „Wir gehen heute“ | „in den Zoo.“<br>"
    "<b>$</b> hinter einem Satzzeichen verhindert dort den Schnitt:<br>"
    "<tt>Er rief laut:$ Hilfe! Dann lief er.</tt> → „Er rief laut: Hilfe!“ | "
    "„Dann lief er.“<br>"
    "Sonst wird hinter . , ; : ! und ? am Wortende geschnitten. Zeilen ohne Satzzeichen werden "
    "nur angezeigt, # und $ nie.";

// A table without the focus has no current cell: Qt tells screen readers that a table's current
// cell is focused, whether the table has the focus or not, so they would find two focused objects.
// The table gets its current cell back with the focus.
class CurrentCellWithFocus : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* table = static_cast<QTableView*>(watched);
        if (event->type() == QEvent::FocusOut) {
            kept_ = table->currentIndex();
            table->selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
        } else if (event->type() == QEvent::FocusIn && kept_.isValid()) {
            table->selectionModel()->setCurrentIndex(kept_, QItemSelectionModel::NoUpdate);
        }
        return false;
    }

  private:
    QPersistentModelIndex kept_;
};

// A word-wrapped label that claims the height of all its lines at the width it has. A layout
// otherwise plans a wrapped label by its preferred width, and where it gets less (a narrow
// window, large fonts) its last lines are cut off.
class WrappedLabel : public QLabel {
  public:
    using QLabel::QLabel;

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        const int needed = heightForWidth(width());
        if (needed > 0 && needed != minimumHeight()) setMinimumHeight(needed);
    }
};

// The widest label of a fix button (the hints name their fixes): the fix column fits it.
constexpr const char* kWidestFix = "Durch Leerzeichen ersetzen";

// Shows a cell of the hints' last column that holds a text as a button: a click on it replaces
// the character the hint names.
class ButtonCells : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QString text = index.data().toString();
        if (text.isEmpty()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionButton button;
        button.rect = option.rect.adjusted(1, 1, -1, -1);
        button.text = text;
        button.state = option.state | QStyle::State_Raised;
        button.fontMetrics = option.fontMetrics;
        button.palette = option.palette;
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
    }
};

} // namespace

WorkshopWindow::WorkshopWindow(QWidget* parent)
    : QMainWindow(parent), workFolder_(QDir::currentPath()), trial_(new ExerciseTrial(this)) {
    kit::InstallAccessibleRoles();
    fragments_ = new RowsModel({"Nr.", "Schnipsel", "Zeile"}, this);
    hintRows_ = new RowsModel({"Zeile", "Hinweis", "Abhilfe"}, this);

    auto* top = new QSplitter(Qt::Horizontal);
    top->setObjectName("columns");
    top->addWidget(createEditorSide());
    top->addWidget(createPreviewSide());
    top->setStretchFactor(0, 1);
    top->setStretchFactor(1, 1);
    auto* all = new QSplitter(Qt::Vertical);
    all->setObjectName("rows");
    all->addWidget(top);
    all->addWidget(createHintsSide());
    all->setStretchFactor(0, 3);
    all->setStretchFactor(1, 1);
    setCentralWidget(all);
    fileInfo_ = new QLabel;
    cursorInfo_ = new QLabel;
    cursorInfo_->setObjectName("cursorInfo");
    spellInfo_ = new QLabel;
    spellInfo_->setObjectName("spellInfo");
    statusBar()->addPermanentWidget(cursorInfo_);
    statusBar()->addPermanentWidget(spellInfo_);
    statusBar()->addPermanentWidget(fileInfo_);
    setUpTables();
    createActions();
    setUpSpelling();
    setAcceptDrops(true);
    restoreLayout();

    viewsWorker_ =
        new ViewsWorker([this](ViewsResult result) { viewsWorkedOut(std::move(result)); }, this);
    document_ = new WorkshopDocument(
        editor_->document(),
        [this](const std::vector<std::string>& lines) { editor_->setLines(lines); }, this);
    recovery_ = new RecoveryCopy(document_, editor_, this);
    connectDocument();
    connect(editor_, &TextEditor::contentChanged, this, &WorkshopWindow::requestViews);
    connect(editor_, &QPlainTextEdit::cursorPositionChanged, this,
            &WorkshopWindow::showCursorPlace);
    connect(editor_, &TextEditor::fileDropped, this, &WorkshopWindow::openDropped);
    connect(editor_, &TextEditor::wordListNotWritten, this,
            &WorkshopWindow::tellWordListNotWritten);
    connect(trial_, &ExerciseTrial::finished, this, &WorkshopWindow::trialEnded);
    // Trial folders left by a crash of a workshop (its trial ended too) are of no use.
    RemoveStaleTrialFolders(TrialFoldersBase());
    // Untitled until a file is opened: a file that could not be read is never written.
    document_->newText();
}

QWidget* WorkshopWindow::createEditorSide() {
    auto* side = new QWidget;
    auto* layout = new QVBoxLayout(side);
    auto* buttons = new QHBoxLayout;
    auto* cut = new QPushButton("„#“ Schnitt hier");
    cut->setObjectName("cutButton");
    cut->setToolTip("Fügt „#“ an der Schreibmarke ein: Hier endet ein Schnipsel. (Strg+T)");
    auto* join = new QPushButton("„$“ Kein Schnitt");
    join->setObjectName("joinButton");
    join->setToolTip("Fügt „$“ an der Schreibmarke ein: Hinter diesem Satzzeichen wird nicht "
                     "geschnitten. (Strg+Umschalt+T)");
    for (QPushButton* b : {cut, join})
        b->setFocusPolicy(Qt::NoFocus); // the cursor stays in the text
    buttons->addWidget(cut);
    buttons->addWidget(join);
    buttons->addStretch();
    layout->addLayout(buttons);
    infoBar_ = new InfoBar;
    layout->addWidget(infoBar_);
    editor_ = new TextEditor;
    editor_->setObjectName("editor");
    editor_->setAccessibleName("Text der Übung");
    layout->addWidget(editor_, 1);
    findBar_ = new FindBar(editor_);
    layout->addWidget(findBar_);
    connect(cut, &QPushButton::clicked, editor_, [this] { editor_->insertAtCursor("#"); });
    connect(join, &QPushButton::clicked, editor_, [this] { editor_->insertAtCursor("$"); });
    return side;
}

QWidget* WorkshopWindow::createPreviewSide() {
    tabs_ = new QTabWidget;
    fragmentsTable_ = new QTableView;
    fragmentsTable_->setObjectName("fragments");
    fragmentsTable_->setAccessibleName("Schnipsel");
    fragmentsTable_->setModel(fragments_);
    exerciseView_ = new ExerciseView;
    exerciseView_->textView()->setAccessibleName("Textansicht der Übung");
    auto* scroll = new QScrollArea;
    scroll->setWidget(exerciseView_);
    scroll->setWidgetResizable(true);
    // The area takes the focus on its way to the text view (its arrow keys scroll the page).
    scroll->setAccessibleName("Seite wie in der Übung");
    tabs_->addTab(fragmentsTable_, "Schnipsel");
    tabs_->addTab(scroll, "Textansicht der Übung");
    // Both tabs stay in sight, also when the window is narrow or the text large.
    tabs_->setUsesScrollButtons(false);
    connect(fragmentsTable_, &QTableView::clicked, this, &WorkshopWindow::showFragmentPlace);
    connect(fragmentsTable_, &QTableView::activated, this, &WorkshopWindow::showFragmentPlace);
    // The markers' help under the fragments they make, where the text's side has no room to
    // spare.
    auto* side = new QWidget;
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_, 1);
    auto* help = new WrappedLabel(kHelpText);
    help->setObjectName("markerHelp");
    help->setWordWrap(true);
    help->setTextFormat(Qt::RichText);
    layout->addWidget(help);
    return side;
}

QWidget* WorkshopWindow::createHintsSide() {
    auto* side = new QWidget;
    auto* layout = new QVBoxLayout(side);
    auto* title = new QHBoxLayout;
    hintsTitle_ = new QLabel;
    hintsTitle_->setObjectName("hintsTitle");
    title->addWidget(hintsTitle_, 1);
    replaceAll_ = new QPushButton("Alle ersetzen");
    replaceAll_->setObjectName("replaceAll");
    replaceAll_->setToolTip("Ersetzt jedes Zeichen, das das Kind nicht tippen kann, und jedes, das "
                            "die Übung durch ein ähnliches ersetzt: Tabulatoren und geschützte "
                            "Leerzeichen durch Leerzeichen, „•“ durch „-“, „ﬁ“ durch „fi“, "
                            "bedingte Trennstriche durch nichts.");
    replaceAll_->setAccessibleName("Alle Zeichen ersetzen, die das Kind nicht tippen kann");
    replaceAll_->setFocusPolicy(Qt::TabFocus);
    // Shown only when there is something to replace, without moving the table.
    QSizePolicy keep = replaceAll_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    replaceAll_->setSizePolicy(keep);
    replaceAll_->hide();
    title->addWidget(replaceAll_);
    layout->addLayout(title);
    hintsTable_ = new QTableView;
    hintsTable_->setObjectName("hints");
    hintsTable_->setAccessibleName("Hinweise");
    hintsTable_->setModel(hintRows_);
    // The title above the table is its label. Qt tells screen readers so from the title's side
    // only, and they look for it from the table's: the table is named by the title as well.
    hintsTitle_->setBuddy(hintsTable_);
    hintsTable_->setItemDelegateForColumn(2, new ButtonCells(hintsTable_));
    layout->addWidget(hintsTable_);
    connect(hintsTable_, &QTableView::clicked, this, &WorkshopWindow::hintClicked);
    connect(hintsTable_, &QTableView::activated, this, &WorkshopWindow::hintClicked);
    connect(replaceAll_, &QPushButton::clicked, this, &WorkshopWindow::replaceAll);
    return side;
}

void WorkshopWindow::setUpTables() {
    for (QTableView* table : {fragmentsTable_, hintsTable_}) {
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Tab moves on to the next control; the arrow keys move within the table.
        table->setTabKeyNavigation(false);
        table->installEventFilter(new CurrentCellWithFocus(table));
        table->setWordWrap(false);
        table->verticalHeader()->hide();
        table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
        // Fixed widths: fitting columns to their contents would measure every row on every edit.
        QHeaderView* header = table->horizontalHeader();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setSectionResizeMode(1, QHeaderView::Stretch);
    }
    const int digits = fontMetrics().horizontalAdvance("00000") + 16;
    fragmentsTable_->setColumnWidth(0, digits);
    fragmentsTable_->setColumnWidth(2, fontMetrics().horizontalAdvance("00000–00000") + 16);
    fragmentsTable_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Fixed);
    hintsTable_->setColumnWidth(0, digits);
    hintsTable_->setColumnWidth(2, fontMetrics().horizontalAdvance(kWidestFix) +
                                       3 * style()->pixelMetric(QStyle::PM_ButtonMargin) + 8);
}

void WorkshopWindow::closeEvent(QCloseEvent* event) {
    if (!maybeSave()) {
        event->ignore();
        return;
    }
    keepLayout();
    // Saved, or its changes dropped: no copy is kept.
    recovery_->discard();
    event->accept();
}

QString WorkshopWindow::title() const {
    return document_->isUntitled() ? QString("Unbenannt") : QFileInfo(document_->path()).fileName();
}

void WorkshopWindow::showCursorPlace() {
    const QTextCursor cursor = editor_->textCursor();
    const QString before = cursor.block().text().left(cursor.positionInBlock());
    // Columns count characters, as the hints do: a character beyond the first plane is one.
    const auto column = before.toUcs4().size() + 1;
    cursorInfo_->setText(QString("Zeile %1, Spalte %2").arg(cursor.blockNumber() + 1).arg(column));
}

void WorkshopWindow::updateTitle() {
    const QString name = title();
    setWindowTitle(QString("%1%2[*] – Merkflunder-Textwerkstatt")
                       .arg(name, document_->isNewFile() ? " (neu)" : ""));
    setWindowModified(document_->isModified());
}

std::string WorkshopWindow::editorLine(std::size_t line) const {
    return editor_->document()->findBlockByNumber(int(line)).text().toUtf8().toStdString();
}

void WorkshopWindow::updateViews() {
    ++revision_;
    showViews(WorkOutViewsResult(viewsRequest()));
}

ViewsRequest WorkshopWindow::viewsRequest() const {
    return {revision_, document_->file(), editor_->document()->toRawText()};
}

void WorkshopWindow::requestViews() {
    ++revision_;
    // At once, so that the work goes on while the editor repaints.
    startViewsWork();
}

void WorkshopWindow::startViewsWork() {
    // A change while the worker is busy is taken up when it is done.
    if (!viewsWorker_->busy()) viewsWorker_->start(viewsRequest());
}

void WorkshopWindow::viewsWorkedOut(ViewsResult result) {
    // A result older than the views shown (an update in between) is dropped. One for an
    // older text than the editor's is shown all the same, while the next is worked out: the
    // views keep up with continuous typing.
    if (result.revision > shownRevision_) showViews(std::move(result));
    if (shownRevision_ < revision_) startViewsWork();
}

void WorkshopWindow::showViews(ViewsResult result) {
    shownRevision_ = result.revision;
    TextViews& views = result.views;
    placed_ = std::move(views.placed);
    exerciseView_->setDisplayLines(placed_.cut.displayLines);
    fragments_->setRows(std::move(result.fragmentRows));
    hints_ = std::move(views.hints);
    addTooWideHints(views.lines);
    text::SortHints(hints_);
    showHints();
    showFileInfo(views.saveEncoding);
    ++updates_;
}

void WorkshopWindow::addTooWideHints(const std::vector<std::string>& lines) {
    // Measured with the input box's font, which only the window's thread may use; the checker
    // makes the hints.
    std::vector<int> boxLines;
    boxLines.reserve(placed_.cut.fragments.size());
    for (const std::string& fragment : placed_.cut.fragments)
        boxLines.push_back(exerciseView_->inputBoxLines(fragment));
    const std::vector<text::Hint> tooWide =
        text::TooWideHints(placed_, lines, boxLines, exerciseView_->inputBoxVisibleLines());
    hints_.insert(hints_.end(), tooWide.begin(), tooWide.end());
}

void WorkshopWindow::showHints() {
    std::vector<TableRow> hintRows;
    hintRows.reserve(hints_.size());
    bool replaceable = false;
    for (const text::Hint& hint : hints_) {
        hintRows.push_back({{QString::number(hint.line + 1), QString::fromStdString(hint.text),
                             QString::fromStdString(hint.fixLabel)}});
        replaceable = replaceable || text::ReplacesCharacters(hint);
    }
    hintRows_->setRows(std::move(hintRows));
    replaceAll_->setVisible(replaceable);
    hintsTitle_->setText(
        hints_.empty() ? QString("Hinweise: keine")
                       : QString("Hinweise: %1 (ein Klick zeigt die Stelle)").arg(hints_.size()));
    if (hintsTable_->accessibleName() != hintsTitle_->text())
        hintsTable_->setAccessibleName(hintsTitle_->text());
}

void WorkshopWindow::showFileInfo(base::TextEncoding saveEncoding) {
    const text::TextFile& file = *document_->file();
    const base::TextEncoding own = file.encoding;
    const QString encodingText =
        saveEncoding == own ? QString::fromStdString(text::EncodingName(own))
                            : QString::fromStdString(text::EncodingName(own) + ", beim Speichern " +
                                                     text::EncodingName(saveEncoding));
    fileInfo_->setText(QString("%1 · %2 · %3 Schnipsel")
                           .arg(encodingText, file.lineEnd == "\r\n" ? "CR LF" : "LF")
                           .arg(placed_.cut.fragments.size()));
}

void WorkshopWindow::showFragmentPlace(const QModelIndex& index) {
    if (!index.isValid() || std::size_t(index.row()) >= placed_.places.size()) return;
    const text::FragmentPlace& place = placed_.places[std::size_t(index.row())];
    editor_->selectPlace(
        place.begin.line, text::EditorColumn(editorLine(place.begin.line), place.begin.column),
        place.end.line, text::EditorColumn(editorLine(place.end.line), place.end.column));
    editor_->setFocus();
}

void WorkshopWindow::showHintPlace(const QModelIndex& index) {
    if (!index.isValid() || std::size_t(index.row()) >= hints_.size()) return;
    const text::Hint& hint = hints_[std::size_t(index.row())];
    // A hint about the whole line selects the line.
    const std::size_t end = hint.length == 0 ? base::CodePoints(editorLine(hint.line)).size()
                                             : hint.column + hint.length;
    editor_->selectPlace(hint.line, hint.column, hint.line, end);
    editor_->setFocus();
}

void WorkshopWindow::hintClicked(const QModelIndex& index) {
    if (!index.isValid() || std::size_t(index.row()) >= hints_.size()) return;
    const text::Hint& hint = hints_[std::size_t(index.row())];
    if (index.column() == 2 && !hint.fixes.empty())
        replaceCharacters({hint});
    else
        showHintPlace(index);
}

void WorkshopWindow::replaceAll() {
    // All that the text holds now, also what was typed since the last update.
    if (updatePending()) updateViews();
    std::vector<text::Hint> replaceable;
    for (const text::Hint& hint : hints_)
        if (text::ReplacesCharacters(hint)) replaceable.push_back(hint);
    replaceCharacters(replaceable);
}

void WorkshopWindow::replaceCharacters(const std::vector<text::Hint>& hints) {
    // The hints belong to the text of the last update; each replacement checks its character.
    std::vector<TextEditor::Replacement> replacements;
    for (const text::Hint& hint : hints)
        for (const text::Fix& fix : hint.fixes)
            replacements.push_back({fix.line, fix.column, QString::fromStdString(fix.original),
                                    QString::fromStdString(fix.replacement)});
    // At once: the next click on the hints must find the rows of the text as it is now.
    if (editor_->replaceCharacters(replacements) > 0) updateViews();
    editor_->setFocus();
}

} // namespace merk::werkstatt
