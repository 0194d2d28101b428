#include "werkstatt/SpellHighlighter.h"

#include "werkstatt/SpellChecker.h"

#include <QTextBlock>

#include <algorithm>

namespace merk::werkstatt {

namespace {

// Marks a line whose words were not all looked up when it was shown.
class Waiting : public QTextBlockUserData {};

} // namespace

SpellHighlighter::SpellHighlighter(SpellChecker* checker, QTextDocument* document)
    : QSyntaxHighlighter(document), checker_(checker) {
    catchUpTimer_.setSingleShot(true);
    catchUpTimer_.setInterval(0);
    connect(&catchUpTimer_, &QTimer::timeout, this, [this] {
        inBurst_ = false;
        catchUp();
    });
}

void SpellHighlighter::highlightBlock(const QString& text) {
    if (!inBurst_) {
        inBurst_ = true;
        burst_.start();
        scheduleCatchUp(); // also ends the burst when the event loop runs again
    }
    // Over the budget (a whole text came in): the line waits without being looked at.
    const bool late = !catchingUp_ && burst_.elapsed() >= budget_.burstMs;
    QTextCharFormat wrong;
    wrong.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    wrong.setUnderlineColor(Qt::red);
    bool deferred = late;
    int k = 0;
    const int size = late ? 0 : int(text.size());
    while (k < size) {
        if (!text.at(k).isLetter()) {
            ++k;
            continue;
        }
        const WordAt word = WordAtPosition(text, k);
        const int end = word.start + int(word.text.size());
        k = end;
        // A word glued to digits ("3er") is left alone.
        const bool digits = (word.start > 0 && text.at(word.start - 1).isDigit()) ||
                            (end < size && text.at(end).isDigit());
        if (digits || word.text.size() <= 1) continue;
        std::optional<bool> correct = checker_->knownVerdict(word.text);
        if (!correct && (catchingUp_ || burst_.elapsed() < budget_.burstMs))
            correct = checker_->isCorrect(word.text);
        if (!correct)
            deferred = true;
        else if (!*correct)
            setFormat(word.start, int(word.text.size()), wrong);
    }
    if (deferred) {
        setCurrentBlockUserData(new Waiting);
        const int number = currentBlock().blockNumber();
        scan_ = scan_ < 0 ? number : std::min(scan_, number);
    } else if (currentBlockUserData()) {
        setCurrentBlockUserData(nullptr);
    }
}

void SpellHighlighter::scheduleCatchUp() {
    if (!catchUpTimer_.isActive()) catchUpTimer_.start();
}

void SpellHighlighter::catchUp() {
    if (scan_ < 0) return;
    QElapsedTimer slice;
    slice.start();
    catchingUp_ = true;
    QTextBlock block = document()->findBlockByNumber(scan_);
    while (block.isValid() && slice.elapsed() < budget_.sliceMs) {
        if (dynamic_cast<Waiting*>(block.userData())) rehighlightBlock(block);
        block = block.next();
    }
    catchingUp_ = false;
    inBurst_ = false; // the next key starts a budget of its own
    scan_ = block.isValid() ? block.blockNumber() : -1;
    if (scan_ >= 0) scheduleCatchUp();
}

} // namespace merk::werkstatt
