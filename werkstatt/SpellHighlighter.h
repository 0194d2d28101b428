#pragma once
// Underlines misspelt words with a red wavy line. Qt asks again only for the lines that
// changed, and the checker keeps every word's verdict, so typing costs the words of one line.
#include <QSyntaxHighlighter>

class SpellChecker;

class SpellHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
  public:
    SpellHighlighter(SpellChecker* checker, QTextDocument* document);

  protected:
    void highlightBlock(const QString& text) override;

  private:
    SpellChecker* checker_;
};
