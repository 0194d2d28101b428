#include "werkstatt/WorkshopWindow.h"

#include "base/Encoding.h"
#include "text/ExerciseText.h"
#include "text/Preview.h"
#include "werkstatt/ExerciseCharacters.h"
#include "werkstatt/ExerciseProgram.h"
#include "werkstatt/ExerciseView.h"
#include "werkstatt/FindBar.h"
#include "werkstatt/RowsModel.h"
#include "werkstatt/SpellHighlighter.h"
#include "werkstatt/TextEditor.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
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
#include <QTabWidget>
#include <QTableView>
#include <QTextBlock>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr const char* kHelpText =
    "<b>#</b> schneidet, wo kein Satzzeichen steht. Direkt hinter ein Wort schreiben:<br>"
    "&nbsp;&nbsp;<tt>Wir gehen heute# in den Zoo.</tt> → „Wir gehen heute“ | „in den Zoo.“<br>"
    "<b>$</b> direkt hinter einem Satzzeichen verhindert dort den Schnitt:<br>"
    "&nbsp;&nbsp;<tt>Er rief laut:$ Hilfe! Dann lief er.</tt> → „Er rief laut: Hilfe!“ | "
    "„Dann lief er.“<br>"
    "Sonst wird hinter . , ; : ! und ? am Wortende geschnitten. Zeilen ohne Satzzeichen werden "
    "nur angezeigt. Die Übung zeigt # und $ nie.";

QString FromUtf8(const std::string& s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

TableRow FragmentRow(std::size_t index, const std::string& fragment, const FragmentPlace& place) {
    const bool empty = fragment.empty();
    const QString line = place.begin.line == place.end.line
                             ? QString::number(place.begin.line + 1)
                             : QString("%1–%2").arg(place.begin.line + 1).arg(place.end.line + 1);
    return {{QString::number(index + 1),
             FromUtf8(empty ? std::string(kEmptyFragmentText)
                            : MarkEdgeBlanks(Windows1252ToUtf8(fragment))),
             line},
            empty};
}

} // namespace

WorkshopWindow::WorkshopWindow(QWidget* parent)
    : QMainWindow(parent), workFolder_(QDir::currentPath()), trial_(new ExerciseTrial(this)) {
    fragments_ = new RowsModel({"Nr.", "Schnipsel", "Zeile"}, this);
    hintRows_ = new RowsModel({"Zeile", "Hinweis"}, this);

    auto* top = new QSplitter(Qt::Horizontal);
    top->addWidget(createEditorSide());
    top->addWidget(createPreviewSide());
    top->setStretchFactor(0, 1);
    top->setStretchFactor(1, 1);
    auto* all = new QSplitter(Qt::Vertical);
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
    const QSize room = screen()->availableGeometry().size() * 9 / 10;
    resize(std::min(1280, room.width()), std::min(800, room.height()));

    updateTimer_.setSingleShot(true);
    updateTimer_.setInterval(0);
    connect(&updateTimer_, &QTimer::timeout, this, &WorkshopWindow::updateViews);
    connect(editor_, &QPlainTextEdit::textChanged, this, [this] {
        // Underlines added later are no change of the text.
        if (!highlighter_ || !highlighter_->isCatchingUp()) updateTimer_.start();
    });
    connect(editor_->document(), &QTextDocument::modificationChanged, this,
            &QWidget::setWindowModified);
    connect(&watch_, &FileWatch::changedOutside, this, &WorkshopWindow::changedOutside);
    connect(editor_, &QPlainTextEdit::cursorPositionChanged, this,
            &WorkshopWindow::showCursorPlace);
    connect(editor_, &TextEditor::fileDropped, this, &WorkshopWindow::openDropped);
    // Untitled until a file is opened: a file that could not be read is never written.
    loadFile(NewTextFile(), QString(), DiskStamp());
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
    editor_ = new TextEditor;
    editor_->setObjectName("editor");
    layout->addWidget(editor_, 1);
    findBar_ = new FindBar(editor_);
    layout->addWidget(findBar_);
    auto* help = new QLabel(kHelpText);
    help->setObjectName("markerHelp");
    help->setWordWrap(true);
    help->setTextFormat(Qt::RichText);
    layout->addWidget(help);
    connect(cut, &QPushButton::clicked, editor_, [this] { editor_->insertAtCursor("#"); });
    connect(join, &QPushButton::clicked, editor_, [this] { editor_->insertAtCursor("$"); });
    return side;
}

QWidget* WorkshopWindow::createPreviewSide() {
    tabs_ = new QTabWidget;
    fragmentsTable_ = new QTableView;
    fragmentsTable_->setObjectName("fragments");
    fragmentsTable_->setModel(fragments_);
    exerciseView_ = new ExerciseView;
    auto* scroll = new QScrollArea;
    scroll->setWidget(exerciseView_);
    scroll->setWidgetResizable(true);
    tabs_->addTab(fragmentsTable_, "Schnipsel");
    tabs_->addTab(scroll, "Textansicht der Übung");
    // Both tabs stay in sight, also when the window is narrow or the text large.
    tabs_->setUsesScrollButtons(false);
    connect(fragmentsTable_, &QTableView::clicked, this, &WorkshopWindow::showFragmentPlace);
    connect(fragmentsTable_, &QTableView::activated, this, &WorkshopWindow::showFragmentPlace);
    return tabs_;
}

QWidget* WorkshopWindow::createHintsSide() {
    auto* side = new QWidget;
    auto* layout = new QVBoxLayout(side);
    hintsTitle_ = new QLabel;
    layout->addWidget(hintsTitle_);
    hintsTable_ = new QTableView;
    hintsTable_->setObjectName("hints");
    hintsTable_->setModel(hintRows_);
    layout->addWidget(hintsTable_);
    connect(hintsTable_, &QTableView::clicked, this, &WorkshopWindow::showHintPlace);
    connect(hintsTable_, &QTableView::activated, this, &WorkshopWindow::showHintPlace);
    return side;
}

void WorkshopWindow::setUpTables() {
    for (QTableView* table : {fragmentsTable_, hintsTable_}) {
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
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
}

void WorkshopWindow::closeEvent(QCloseEvent* event) {
    if (maybeSave())
        event->accept();
    else
        event->ignore();
}

QString WorkshopWindow::title() const {
    return path_.isEmpty() ? QString("Unbenannt") : QFileInfo(path_).fileName();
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
    setWindowTitle(
        QString("%1%2[*] – Merkflunder-Textwerkstatt").arg(name, isNewFile() ? " (neu)" : ""));
    setWindowModified(editor_->document()->isModified());
}

std::string WorkshopWindow::editorLine(std::size_t line) const {
    return editor_->document()->findBlockByNumber(int(line)).text().toUtf8().toStdString();
}

void WorkshopWindow::updateViews() {
    updateTimer_.stop();
    QElapsedTimer took;
    took.start();
    const std::vector<std::string> lines = editor_->utf8Lines();
    // The exercise reads the bytes the next save writes.
    const TextEncoding encoding = ChooseSaveEncoding(file_.encoding, lines).encoding;
    const std::vector<std::string> exerciseLines =
        ReadExerciseText(WriteTextFile(file_, lines, encoding)).lines;
    placed_ = CutWithPlaces(exerciseLines);
    exerciseView_->setDisplayLines(placed_.cut.displayLines);

    hints_ = TextHints(lines, exerciseLines, placed_);
    const int visible = exerciseView_->inputBoxVisibleLines();
    std::vector<TableRow> fragmentRows;
    fragmentRows.reserve(placed_.cut.fragments.size());
    for (std::size_t k = 0; k < placed_.cut.fragments.size(); ++k) {
        const std::string& fragment = placed_.cut.fragments[k];
        const FragmentPlace& place = placed_.places[k];
        fragmentRows.push_back(FragmentRow(k, fragment, place));
        const int needed = exerciseView_->inputBoxLines(fragment);
        if (needed > visible) {
            const std::size_t line = place.begin.line;
            hints_.push_back({line, EditorColumn(lines[line], place.begin.column), 1,
                              HintKind::FragmentTooWide,
                              "Schnipsel " + std::to_string(k + 1) + " braucht " +
                                  std::to_string(needed) + " Zeilen im Eingabefeld; es zeigt " +
                                  std::to_string(visible) + " auf einmal."});
        }
    }
    SortHints(hints_);
    fragments_->setRows(std::move(fragmentRows));
    std::vector<TableRow> hintRows;
    hintRows.reserve(hints_.size());
    for (const Hint& hint : hints_)
        hintRows.push_back({{QString::number(hint.line + 1), FromUtf8(hint.text)}});
    hintRows_->setRows(std::move(hintRows));
    hintsTitle_->setText(
        hints_.empty() ? QString("Hinweise: keine")
                       : QString("Hinweise: %1 (ein Klick zeigt die Stelle)").arg(hints_.size()));
    const QString encodingText =
        encoding == file_.encoding
            ? FromUtf8(EncodingName(encoding))
            : FromUtf8(EncodingName(file_.encoding) + ", beim Speichern " + EncodingName(encoding));
    fileInfo_->setText(QString("%1 · %2 · %3 Schnipsel")
                           .arg(encodingText, file_.lineEnd == "\r\n" ? "CR LF" : "LF")
                           .arg(placed_.cut.fragments.size()));
    // A text so long that an update takes longer than a keystroke is updated when typing
    // pauses, so that the editor never waits for the views.
    constexpr qint64 kKeystroke = 40, kLongestPause = 300;
    const qint64 ms = took.elapsed();
    updateTimer_.setInterval(ms <= kKeystroke ? 0 : int(std::min(kLongestPause, 2 * ms)));
    ++updates_;
    emit viewsUpdated();
}

void WorkshopWindow::showFragmentPlace(const QModelIndex& index) {
    if (!index.isValid() || std::size_t(index.row()) >= placed_.places.size()) return;
    const FragmentPlace& place = placed_.places[std::size_t(index.row())];
    editor_->selectPlace(
        place.begin.line, EditorColumn(editorLine(place.begin.line), place.begin.column),
        place.end.line, EditorColumn(editorLine(place.end.line), place.end.column));
    editor_->setFocus();
}

void WorkshopWindow::showHintPlace(const QModelIndex& index) {
    if (!index.isValid() || std::size_t(index.row()) >= hints_.size()) return;
    const Hint& hint = hints_[std::size_t(index.row())];
    // A hint about the whole line selects the line.
    const std::size_t end =
        hint.length == 0 ? CodePoints(editorLine(hint.line)).size() : hint.column + hint.length;
    editor_->selectPlace(hint.line, hint.column, hint.line, end);
    editor_->setFocus();
}
