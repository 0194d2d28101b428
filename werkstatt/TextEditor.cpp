#include "werkstatt/TextEditor.h"

#include "werkstatt/EditorLines.h"
#include "werkstatt/SpellChecker.h"
#include "werkstatt/SpellHighlighter.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QTextBlock>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

class LineNumberArea : public QWidget {
  public:
    explicit LineNumberArea(TextEditor* editor) : QWidget(editor), editor_(editor) {
        setObjectName("lineNumbers");
    }
    QSize sizeHint() const override { return {editor_->lineNumberWidth(), 0}; }

  protected:
    void paintEvent(QPaintEvent* event) override { editor_->paintLineNumbers(event); }

  private:
    TextEditor* editor_;
};

// The first local file among the dropped addresses, or an empty string.
QString DroppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}

} // namespace

TextEditor::TextEditor(QWidget* parent) : QPlainTextEdit(parent) {
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    basePointSize_ = font().pointSizeF() > 0 ? font().pointSizeF() : 10;
    setLineWrapMode(WidgetWidth);
    setTabChangesFocus(true);
    lineNumbers_ = new LineNumberArea(this);
    connect(this, &QPlainTextEdit::blockCountChanged, this,
            [this] { setViewportMargins(lineNumberWidth(), 0, 0, 0); });
    connect(this, &QPlainTextEdit::updateRequest, this, &TextEditor::updateLineNumbers);
    setViewportMargins(lineNumberWidth(), 0, 0, 0);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!highlighter_ || !highlighter_->isCatchingUp()) emit contentChanged();
    });
}

TextEditor::~TextEditor() {
    setSpellChecker(nullptr);
}

void TextEditor::setSpellChecker(SpellChecker* checker) {
    // Taking the underlines away changes the document, and the text-change handler must not ask
    // a highlighter half destroyed: it is unhooked first.
    delete std::exchange(highlighter_, nullptr);
    spell_ = checker;
    if (spell_) highlighter_ = new SpellHighlighter(spell_, document());
}

std::vector<std::string> TextEditor::utf8Lines() const {
    // toPlainText() would turn no-break spaces into blanks; the raw text keeps them and
    // separates paragraphs by U+2029.
    return Utf8Lines(document()->toRawText());
}

void TextEditor::setLines(const std::vector<std::string>& utf8Lines) {
    QString text;
    for (std::size_t i = 0; i < utf8Lines.size(); ++i) {
        if (i) text += u'\n';
        text += QString::fromStdString(utf8Lines[i]);
    }
    setPlainText(text);
}

int TextEditor::positionOf(std::size_t line, std::size_t column) const {
    const QTextBlock block = document()->findBlockByNumber(int(line));
    if (!block.isValid()) return document()->characterCount() - 1;
    // Code points to UTF-16 units: characters beyond the first plane take two.
    const QString text = block.text();
    qsizetype unit = 0;
    for (std::size_t k = 0; k < column && unit < text.size(); ++k)
        unit += text.at(unit).isHighSurrogate() && unit + 1 < text.size() ? 2 : 1;
    return block.position() + int(unit);
}

void TextEditor::selectPlace(std::size_t line, std::size_t column, std::size_t endLine,
                             std::size_t endColumn) {
    QTextCursor cursor(document());
    cursor.setPosition(positionOf(line, column));
    cursor.setPosition(positionOf(endLine, endColumn), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void TextEditor::insertAtCursor(const QString& text) {
    // An edit block of its own, so that undo takes back each marker and not a run of them.
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    cursor.beginEditBlock();
    cursor.insertText(text);
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

int TextEditor::replaceCharacters(const std::vector<Replacement>& replacements) {
    // From the end, so that the places still to come do not move.
    std::vector<Replacement> sorted = replacements;
    std::sort(sorted.begin(), sorted.end(), [](const Replacement& a, const Replacement& b) {
        return a.line != b.line ? a.line > b.line : a.column > b.column;
    });
    QTextCursor cursor(document());
    int replaced = 0;
    for (const Replacement& r : sorted) {
        const int at = positionOf(r.line, r.column);
        if (document()->findBlockByNumber(int(r.line)).blockNumber() != int(r.line)) continue;
        cursor.setPosition(at);
        cursor.setPosition(at + int(r.original.size()), QTextCursor::KeepAnchor);
        if (cursor.selectedText() != r.original) continue;
        if (replaced++ == 0) cursor.beginEditBlock();
        cursor.insertText(r.text);
    }
    if (replaced > 0) cursor.endEditBlock();
    return replaced;
}

void TextEditor::setZoomStep(int step) {
    step = std::clamp(step, kMinZoom, kMaxZoom);
    if (step == zoomStep_) return;
    zoomStep_ = step;
    QFont f = font();
    f.setPointSizeF(basePointSize_ * std::pow(1.1, step));
    setFont(f);
    lineNumbers_->setFont(f);
    setViewportMargins(lineNumberWidth(), 0, 0, 0);
}

void TextEditor::keyPressEvent(QKeyEvent* event) {
    // Shift+Enter would put a line separator inside the paragraph; in a text file every line
    // break is a line end.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & Qt::ShiftModifier)) {
        textCursor().insertText(QStringLiteral("\n"));
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TextEditor::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QPlainTextEdit::wheelEvent(event);
        return;
    }
    const int delta = event->angleDelta().y();
    if (delta != 0) setZoomStep(zoomStep_ + (delta > 0 ? 1 : -1));
    event->accept();
}

void TextEditor::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    const QRect inside = contentsRect();
    lineNumbers_->setGeometry(inside.left(), inside.top(), lineNumberWidth(), inside.height());
}

int TextEditor::lineNumberWidth() const {
    const int digits = int(std::log10(std::max(1, blockCount()))) + 1;
    return 8 + QFontMetrics(font()).horizontalAdvance(QLatin1Char('9')) * std::max(2, digits);
}

void TextEditor::updateLineNumbers(const QRect& rect, int dy) {
    if (dy)
        lineNumbers_->scroll(0, dy);
    else
        lineNumbers_->update(0, rect.y(), lineNumbers_->width(), rect.height());
}

void TextEditor::paintLineNumbers(QPaintEvent* event) {
    QPainter painter(lineNumbers_);
    painter.fillRect(event->rect(), palette().alternateBase());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.setFont(font());
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    const int lineHeight = fontMetrics().height();
    while (block.isValid() && top <= event->rect().bottom()) {
        const int height = qRound(blockBoundingRect(block).height());
        if (block.isVisible() && top + height >= event->rect().top())
            painter.drawText(0, top, lineNumbers_->width() - 4, lineHeight, Qt::AlignRight,
                             QString::number(block.blockNumber() + 1));
        block = block.next();
        top += height;
    }
}

void TextEditor::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createContextMenu(event->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

QMenu* TextEditor::createContextMenu(const QPoint& pos) {
    QMenu* menu = createStandardContextMenu(pos);
    // The same words as the menu "Bearbeiten".
    for (QAction* action : menu->actions()) {
        if (action->objectName() == "edit-undo") action->setText("&Rückgängig");
        if (action->objectName() == "edit-redo") action->setText("Wieder&herstellen");
    }
    if (spell_) addSpellingEntries(menu, pos);
    return menu;
}

void TextEditor::addSpellingEntries(QMenu* menu, const QPoint& pos) {
    QTextCursor cursor = cursorForPosition(pos);
    const WordAt word = WordAtPosition(cursor.block().text(), cursor.positionInBlock());
    if (word.text.isEmpty() || spell_->isCorrect(word.text)) return;
    QAction* first = menu->actions().value(0);
    const int start = cursor.block().position() + word.start;
    const QStringList suggestions = spell_->suggestions(word.text);
    for (const QString& suggestion : suggestions) {
        auto* action = new QAction(suggestion, menu);
        action->setObjectName("suggestion");
        connect(action, &QAction::triggered, this, [this, start, word, suggestion] {
            QTextCursor c(document());
            c.setPosition(start);
            c.setPosition(start + int(word.text.size()), QTextCursor::KeepAnchor);
            c.insertText(suggestion);
        });
        menu->insertAction(first, action);
    }
    if (suggestions.isEmpty()) menu->insertAction(first, new QAction("(keine Vorschläge)", menu));
    auto* add = new QAction("Zum Wörterbuch hinzufügen", menu);
    add->setObjectName("addToDictionary");
    connect(add, &QAction::triggered, this, [this, text = word.text] {
        spell_->addWord(text);
        highlighter_->rehighlight();
    });
    menu->insertAction(first, add);
    menu->insertSeparator(first);
}

bool TextEditor::canInsertFromMimeData(const QMimeData* source) const {
    return !DroppedFile(source).isEmpty() || QPlainTextEdit::canInsertFromMimeData(source);
}

void TextEditor::dropEvent(QDropEvent* event) {
    const QString file = DroppedFile(event->mimeData());
    if (file.isEmpty()) {
        QPlainTextEdit::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
    emit fileDropped(file);
}
