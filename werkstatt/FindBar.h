#pragma once
// The bar below the text for finding (Ctrl+F) and replacing (Ctrl+H). Finding goes on from the
// cursor and starts again at the top; "Alle ersetzen" is one step of undo. Two options, kept
// between starts: "Groß-/Kleinschreibung beachten" and "Nur ganze Wörter" (a found text with a
// letter, umlauts and ß included, or a digit right before or after it is no whole word).
#include <QTextDocument>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace merk::werkstatt {

class FindBar : public QWidget {
    Q_OBJECT
  public:
    explicit FindBar(QPlainTextEdit* editor, QWidget* parent = nullptr);

    // Shows the bar with the selected text as the word to find; withReplace shows the second row.
    void open(bool withReplace);
    bool findNext(bool backwards = false);
    bool replaceOne();
    int replaceAll();
    // The options as the document's find flags (backwards not included).
    QTextDocument::FindFlags flags() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QPlainTextEdit* editor_;
    QLineEdit* find_;
    QLineEdit* replace_;
    QWidget* replaceRow_;
    QCheckBox* caseSensitive_;
    QCheckBox* wholeWords_;
    QLabel* result_;
};

} // namespace merk::werkstatt
