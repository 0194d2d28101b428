#include "werkstatt/SpellHighlighter.h"

#include "werkstatt/SpellChecker.h"

SpellHighlighter::SpellHighlighter(SpellChecker* checker, QTextDocument* document)
    : QSyntaxHighlighter(document), checker_(checker) {}

void SpellHighlighter::highlightBlock(const QString& text) {
    QTextCharFormat wrong;
    wrong.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    wrong.setUnderlineColor(Qt::red);
    int k = 0;
    const int size = int(text.size());
    while (k < size) {
        if (!text.at(k).isLetter()) {
            ++k;
            continue;
        }
        const WordAt word = WordAtPosition(text, k);
        const int end = word.start + int(word.text.size());
        // A word glued to digits ("3er") is left alone.
        const bool digits = (word.start > 0 && text.at(word.start - 1).isDigit()) ||
                            (end < size && text.at(end).isDigit());
        if (!digits && word.text.size() > 1 && !checker_->isCorrect(word.text))
            setFormat(word.start, int(word.text.size()), wrong);
        k = end;
    }
}
