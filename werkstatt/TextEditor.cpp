/*
 * Shows a text file as one paragraph per line and turns places given in code points into the
 * UTF-16 positions of the document. Such places pass through positionOf on their way to a
 * QTextCursor, which selects or replaces there. The margin follows the view: its width comes from
 * lineNumberWidth, and the editor itself paints the numbers. A context menu starts from the word
 * at the click or the text cursor; its spelling entries act later, when chosen, by telling the
 * checker and then having the highlighter run again, or by replacing the word.
 */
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

namespace merk::werkstatt {

namespace {

// Hands its painting back to the editor, because the paragraph geometry the numbers need is
// reached through protected members of QPlainTextEdit. As a child of the editor it is deleted with
// it.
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
    // Null data and data without addresses give the empty string, which callers take as "no file
    // dropped". Web addresses ahead of a local file are passed over.
    if (!data || !data->hasUrls()) return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}

// The menu's first line: the word it is about, with the first suggestions.
QString SpellingTitle(const QString& word, const QStringList& suggestions) {
    // Three suggestions "Haus", "Maus", "Raus" give "Haus, Maus …"; exactly two are shown without
    // the dots.
    constexpr int kShown = 2;
    QString about = suggestions.isEmpty() ? QString("keine Vorschläge")
                                          : QStringList(suggestions.mid(0, kShown)).join(", ");
    if (suggestions.size() > kShown) about += " …";
    return QString("„%1“: %2").arg(word, about);
}

// The menu is the parent, so the action goes when the menu goes, but it shows up there only once
// it is inserted. The object name identifies the entry whatever its text says.
QAction* SpellingAction(QMenu* menu, const QString& text, const char* name) {
    auto* action = new QAction(text, menu);
    action->setObjectName(name);
    return action;
}

} // namespace

TextEditor::TextEditor(QWidget* parent) : QPlainTextEdit(parent) {
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // A font sized in pixels reports a point size of -1, and zooming needs a positive base to
    // multiply.
    basePointSize_ = font().pointSizeF() > 0 ? font().pointSizeF() : 10;
    setLineWrapMode(WidgetWidth);
    setTabChangesFocus(true);
    lineNumbers_ = new LineNumberArea(this);
    // More digits need a wider margin. The new margin resizes the viewport, which leads to
    // resizeEvent, where the number area gets the same width.
    connect(this, &QPlainTextEdit::blockCountChanged, this,
            [this] { setViewportMargins(lineNumberWidth(), 0, 0, 0); });
    connect(this, &QPlainTextEdit::updateRequest, this, &TextEditor::updateLineNumbers);
    setViewportMargins(lineNumberWidth(), 0, 0, 0);
    // Qt emits textChanged for changed formats too, so underlines added while catching up are kept
    // from passing as edits.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!highlighter_ || !highlighter_->isCatchingUp()) emit contentChanged();
    });
}

// The highlighter is a child of the document and would otherwise go in the base class's
// destructor, when the members used by the textChanged handler are already gone.
TextEditor::~TextEditor() {
    setSpellChecker(nullptr);
}

void TextEditor::setSpellChecker(SpellChecker* checker) {
    // Taking the underlines away changes the document, and the text-change handler must not ask
    // a highlighter half destroyed: it is unhooked first.
    delete std::exchange(highlighter_, nullptr);
    // spell_ and highlighter_ are set together or null together; the spelling entries check spell_
    // and then use both.
    spell_ = checker;
    if (spell_) highlighter_ = new SpellHighlighter(spell_, document());
}

std::vector<std::string> TextEditor::utf8Lines() const {
    // toPlainText() would turn no-break spaces into blanks; the raw text keeps them and
    // separates paragraphs by U+2029.
    return Utf8Lines(document()->toRawText());
}

// Line ends go between the lines, not after the last: "a" and "" become "a\n", which is two
// paragraphs again. An empty list still leaves one empty paragraph, as a document has at least
// one. setPlainText also clears the undo history.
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
    // characterCount includes the closing paragraph separator, so one less is the last place a
    // cursor can stand. A line that does not exist ends up there.
    if (!block.isValid()) return document()->characterCount() - 1;
    // Code points to UTF-16 units: characters beyond the first plane take two.
    const QString text = block.text();
    qsizetype unit = 0;
    // In "a😀b" column 2 gives unit 3: one for "a", two for the emoji. A column behind the end
    // stops at the line's end, and a high surrogate with nothing after it counts as one unit, so
    // the result stays inside the line.
    for (std::size_t k = 0; k < column && unit < text.size(); ++k)
        unit += text.at(unit).isHighSurrogate() && unit + 1 < text.size() ? 2 : 1;
    return block.position() + int(unit);
}

void TextEditor::selectPlace(std::size_t line, std::size_t column, std::size_t endLine,
                             std::size_t endColumn) {
    QTextCursor cursor(document());
    cursor.setPosition(positionOf(line, column));
    // The cursor ends up at the far end of the selection, which is where insertAtCursor then puts
    // its text.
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
    // textCursor() gave a copy; setting it back is what drops the selection in the editor itself.
    setTextCursor(cursor);
    ensureCursorVisible();
}

int TextEditor::replaceCharacters(const std::vector<Replacement>& replacements) {
    // From the end, so that the places still to come do not move.
    std::vector<Replacement> sorted = replacements;
    // With places 2 and 7 in one line, 7 is replaced first: a longer text there shifts what
    // follows it, and place 2 still holds.
    std::sort(sorted.begin(), sorted.end(), [](const Replacement& a, const Replacement& b) {
        return a.line != b.line ? a.line > b.line : a.column > b.column;
    });
    QTextCursor cursor(document());
    int replaced = 0;
    for (const Replacement& r : sorted) {
        const int at = positionOf(r.line, r.column);
        // For a missing line positionOf answers with the document's end, a real position. The
        // block is then invalid and its number is -1, so the entry is skipped here.
        if (document()->findBlockByNumber(int(r.line)).blockNumber() != int(r.line)) continue;
        cursor.setPosition(at);
        // original.size() counts UTF-16 units, so a character of two units is selected whole. If
        // the end would lie behind the document, the cursor stays put, the selection is empty and
        // the comparison fails.
        cursor.setPosition(at + int(r.original.size()), QTextCursor::KeepAnchor);
        if (cursor.selectedText() != r.original) continue;
        // The edit block opens at the first real replacement, so a call that replaces nothing
        // leaves no undo step. The same count decides whether it is closed below.
        if (replaced++ == 0) cursor.beginEditBlock();
        cursor.insertText(r.text);
    }
    if (replaced > 0) cursor.endEditBlock();
    return replaced;
}

void TextEditor::setZoomStep(int step) {
    step = std::clamp(step, kMinZoom, kMaxZoom);
    // Further steps at a limit are clamped to the present value and end here, without a new
    // layout.
    if (step == zoomStep_) return;
    zoomStep_ = step;
    QFont f = font();
    // Reckoned from the base size and not from the present one, so rounding does not add up and
    // step 0 gives the base back. From 10 points, step 2 gives 12.1 and step -5 about 6.2.
    f.setPointSizeF(basePointSize_ * std::pow(1.1, step));
    setFont(f);
    lineNumbers_->setFont(f);
    setViewportMargins(lineNumberWidth(), 0, 0, 0);
}

void TextEditor::setLineNumbersShown(bool shown) {
    lineNumbersShown_ = shown;
    lineNumbers_->setVisible(shown);
    setViewportMargins(lineNumberWidth(), 0, 0, 0);
}

void TextEditor::keyPressEvent(QKeyEvent* event) {
    // Shift+Enter would put a line separator inside the paragraph; in a text file every line
    // break is a line end.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & Qt::ShiftModifier)) {
        // insertText makes a new paragraph of "\n" and replaces a selection, as plain Enter does.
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
    // One event is one step, however large its delta. A purely sideways turn has delta 0 and
    // changes nothing, but is still accepted, so the text does not scroll while Ctrl is held.
    if (delta != 0) setZoomStep(zoomStep_ + (delta > 0 ? 1 : -1));
    event->accept();
}

void TextEditor::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    const QRect inside = contentsRect();
    lineNumbers_->setGeometry(inside.left(), inside.top(), lineNumberWidth(), inside.height());
}

int TextEditor::lineNumberWidth() const {
    if (!lineNumbersShown_) return 0;
    const int digits = int(std::log10(std::max(1, blockCount()))) + 1;
    return 8 + QFontMetrics(font()).horizontalAdvance(QLatin1Char('9')) * std::max(2, digits);
}

void TextEditor::updateLineNumbers(const QRect& rect, int dy) {
    // When the text scrolls, the pixels already painted move along and just the uncovered strip is
    // painted anew; otherwise the strip beside the changed text is repainted.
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
    // The viewport and the number area start at the same height, so a top in viewport coordinates
    // serves for painting here too.
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    const int lineHeight = fontMetrics().height();
    while (block.isValid() && top <= event->rect().bottom()) {
        const int height = qRound(blockBoundingRect(block).height());
        // Paragraphs above the strip are passed over, and the loop ends below it. The number gets
        // the height of one text row, so in a wrapped paragraph it stands beside the first row.
        if (block.isVisible() && top + height >= event->rect().top())
            painter.drawText(0, top, lineNumbers_->width() - 4, lineHeight, Qt::AlignRight,
                             QString::number(block.blockNumber() + 1));
        block = block.next();
        top += height;
    }
}

void TextEditor::contextMenuEvent(QContextMenuEvent* event) {
    // From the keyboard the menu is for the word at the text cursor, also just behind it.
    const bool keyboard = event->reason() == QContextMenuEvent::Keyboard;
    QMenu* menu = keyboard ? createContextMenu(event->pos(), wordAtCursor())
                           : createContextMenu(event->pos());
    // popup() returns at once while the menu stays open, so the menu has to delete itself on
    // closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

TextEditor::LineWord TextEditor::wordUnderClick(const QPoint& pos) const {
    // cursorForPosition gives the gap between characters nearest to the click: the character
    // clicked is the one after the gap when the click is right of it, else the one before.
    const QTextCursor cursor = cursorForPosition(pos);
    const QRect gap = cursorRect(cursor);
    if (pos.y() < gap.top() || pos.y() > gap.bottom()) return {}; // below the last line
    // In "ab", a click on the right half of "b" finds gap 2 and lies left of it, giving index 1;
    // on the left half it finds gap 1 and lies right of it, again index 1.
    const int index = cursor.positionInBlock() - (pos.x() < gap.left() ? 1 : 0);
    return {WordOfCharacter(cursor.block().text(), index), cursor.block().position()};
}

TextEditor::LineWord TextEditor::wordAtCursor() const {
    const QTextCursor cursor = textCursor();
    return {WordAtPosition(cursor.block().text(), cursor.positionInBlock()),
            cursor.block().position()};
}

QMenu* TextEditor::createContextMenu(const QPoint& pos) {
    return createContextMenu(pos, wordUnderClick(pos));
}

QMenu* TextEditor::createContextMenu(const QPoint& pos, const LineWord& word) {
    QMenu* menu = createStandardContextMenu(pos);
    // The same words as the menu "Bearbeiten".
    for (QAction* action : menu->actions()) {
        // Qt gives its standard actions these object names, which stay the same in each language,
        // unlike the texts.
        if (action->objectName() == "edit-undo") action->setText("&Rückgängig");
        if (action->objectName() == "edit-redo") action->setText("Wieder&herstellen");
    }
    if (spell_ && !word.word.text.isEmpty()) addSpellingEntries(menu, word);
    return menu;
}

// Puts the entries above the standard ones, depending on the word: added, wrong or correct. The
// added case is asked first, because an added word counts as correct too and would otherwise get
// no entry for removal. The handlers run after this function has returned, so they hold copies of
// the word.
void TextEditor::addSpellingEntries(QMenu* menu, const LineWord& word) {
    const QString text = word.word.text;
    QList<QAction*> entries;
    if (spell_->isAdded(text)) {
        entries << SpellingAction(menu, QString("„%1“: im eigenen Wörterbuch").arg(text),
                                  "spellingTitle");
        QAction* remove =
            SpellingAction(menu, "Aus dem Wörterbuch entfernen", "removeFromDictionary");
        connect(remove, &QAction::triggered, this, [this, text] {
            if (!spell_->removeWord(text)) emit wordListNotWritten(text, false);
            // The whole text is checked again, since the word may stand in other lines too. This
            // comes after the checker has changed its verdict, and also when writing failed, as
            // the change holds for now.
            highlighter_->rehighlight();
        });
        entries << remove;
    } else if (!spell_->isCorrect(text)) {
        const QStringList suggestions = spell_->suggestions(text);
        entries << SpellingAction(menu, SpellingTitle(text, suggestions), "spellingTitle");
        for (const QString& suggestion : suggestions) {
            QAction* replace = SpellingAction(menu, suggestion, "suggestion");
            // The place is the one found when the menu was built; replaceWord uses it as it is.
            connect(replace, &QAction::triggered, this,
                    [this, word, suggestion] { replaceWord(word, suggestion); });
            entries << replace;
        }
        QAction* ignore = SpellingAction(menu, "Ignorieren", "ignoreWord");
        connect(ignore, &QAction::triggered, this, [this, text] {
            spell_->ignore(text);
            highlighter_->rehighlight();
        });
        QAction* add = SpellingAction(menu, "Zum Wörterbuch hinzufügen", "addToDictionary");
        connect(add, &QAction::triggered, this, [this, text] {
            if (!spell_->addWord(text)) emit wordListNotWritten(text, true);
            highlighter_->rehighlight();
        });
        entries << ignore << add;
    } else {
        return;
    }
    // Both cases that get here put the title first; it is there to be read, not chosen.
    entries.first()->setEnabled(false);
    QAction* first = menu->actions().value(0);
    // Both calls insert ahead of the same action, so the order is entries, separator, standard
    // menu. With no standard action, first is null and Qt appends instead.
    menu->insertActions(first, entries);
    menu->insertSeparator(first);
}

void TextEditor::replaceWord(const LineWord& word, const QString& replacement) {
    QTextCursor c(document());
    c.setPosition(word.lineStart + word.word.start);
    c.setPosition(word.lineStart + word.word.start + int(word.word.text.size()),
                  QTextCursor::KeepAnchor);
    // Inserting over the selection removes the old word and puts in the new one as one step of
    // undo. With lineStart 10 and a word of 5 units at 4, positions 14 to 19 are replaced.
    c.insertText(replacement);
}

bool TextEditor::canInsertFromMimeData(const QMimeData* source) const {
    // Qt asks this while something is dragged over the text; a refusal here would keep a file from
    // reaching dropEvent.
    return !DroppedFile(source).isEmpty() || QPlainTextEdit::canInsertFromMimeData(source);
}

void TextEditor::dropEvent(QDropEvent* event) {
    const QString file = DroppedFile(event->mimeData());
    if (file.isEmpty()) {
        QPlainTextEdit::dropEvent(event);
        return;
    }
    // The base class is left out for a file, so the text stays as it is and the signal alone
    // carries the path.
    event->acceptProposedAction();
    emit fileDropped(file);
}

} // namespace merk::werkstatt
