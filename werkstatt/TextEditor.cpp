#include "werkstatt/TextEditor.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QTextBlock>

TextEditor::TextEditor(QWidget* parent) : QPlainTextEdit(parent) {
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setLineWrapMode(NoWrap);
    setTabChangesFocus(false);
}

std::vector<std::string> TextEditor::utf8Lines() const {
    // toPlainText() would turn no-break spaces into blanks; the raw text keeps them and
    // separates paragraphs by U+2029.
    const QString raw = document()->toRawText();
    std::vector<std::string> lines;
    qsizetype from = 0;
    for (;;) {
        const qsizetype stop = raw.indexOf(QChar::ParagraphSeparator, from);
        const QStringView line = QStringView(raw).mid(from, stop < 0 ? -1 : stop - from);
        lines.push_back(line.toUtf8().toStdString());
        if (stop < 0) break;
        from = stop + 1;
    }
    return lines;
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
    cursor.beginEditBlock();
    cursor.insertText(text);
    cursor.endEditBlock();
    ensureCursorVisible();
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
