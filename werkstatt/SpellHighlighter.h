#pragma once
// Underlines misspelt words with a red wavy line. Qt asks again only for the lines that
// changed, and the checker keeps every word's verdict, so typing costs the words of one line.
// A whole text coming in at once (a file opened) would cost a look-up of each of its different
// words before the next key is taken; so the words not yet known are looked up while time is
// left in a short budget, and the rest of the lines later, a few at a time, from the event loop
// between the keys.
#include <QElapsedTimer>
#include <QSyntaxHighlighter>
#include <QTimer>

namespace merk::werkstatt {

class SpellChecker;

class SpellHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
  public:
    SpellHighlighter(SpellChecker* checker, QTextDocument* document);

    // How long spelling may hold up one turn of the event loop: the look-ups for the lines
    // being shown (burst), and for the lines that wait (slice). Tests set a budget that decides
    // the way they need, instead of depending on the machine's speed.
    struct Budget {
        qint64 burstMs = 20;
        qint64 sliceMs = 10;
    };
    void setBudget(Budget budget) { budget_ = budget; }

    // True while lines wait for their words to be looked up (tests and the benchmark).
    bool isBehind() const { return scan_ >= 0; }
    // True while waiting lines get their underlines: the text itself does not change then.
    bool isCatchingUp() const { return catchingUp_; }

  protected:
    void highlightBlock(const QString& text) override;

  private:
    void catchUp();
    void scheduleCatchUp();

    SpellChecker* checker_;
    Budget budget_;
    QElapsedTimer burst_;  // since the first line of this turn of the event loop
    bool inBurst_ = false; // a line was highlighted since the event loop last ran
    bool catchingUp_ = false;
    QTimer catchUpTimer_; // a timer, not a posted call: due timers (the views' update) go first
    int scan_ = -1;       // the first line that may still wait for look-ups; -1: none waits
};

} // namespace merk::werkstatt
