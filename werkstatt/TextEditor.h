#pragma once
// The workshop's plain-text editor: one line of the file per paragraph, places given in
// characters (code points) of a line, as the text logic counts them. Lines wrap at the window's
// width; the line numbers in the margin count lines of the file. Tab moves the focus on: an
// exercise text has no use for a tab character.
#include "werkstatt/SpellChecker.h"

#include <QPlainTextEdit>
#include <string>
#include <vector>

class QMenu;

namespace merk::werkstatt {

class SpellHighlighter;

class TextEditor : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit TextEditor(QWidget* parent = nullptr);
    ~TextEditor() override;

    // The lines as UTF-8, every character as typed (no-break spaces stay).
    std::vector<std::string> utf8Lines() const;
    void setLines(const std::vector<std::string>& utf8Lines);

    // Selects from (line, column) to (endLine, endColumn), columns in code points, and shows it.
    void selectPlace(std::size_t line, std::size_t column, std::size_t endLine,
                     std::size_t endColumn);
    // Inserts text where the cursor is, as one step of undo. A selection (left by a click on a
    // fragment or a hint) is not replaced: the text goes in at the cursor's end of it.
    void insertAtCursor(const QString& text);

    // Replaces single characters, each at (line, column) in code points, as one step of undo.
    // A place that no longer holds its original character is left alone. Returns the number
    // of characters replaced.
    struct Replacement {
        std::size_t line, column;
        QString original, text;
    };
    int replaceCharacters(const std::vector<Replacement>& replacements);

    // Zoom in steps of 10 %, from kMinZoom to kMaxZoom; 0 is the normal size.
    static constexpr int kMinZoom = -5, kMaxZoom = 10;
    int zoomStep() const { return zoomStep_; }
    void setZoomStep(int step);

    // With a checker, misspelt words are underlined and offer their suggestions in the context
    // menu; nullptr turns spelling off. The checker must outlive its use here.
    void setSpellChecker(SpellChecker* checker);
    // The context menu for a click at pos (viewport coordinates); the caller owns it. Its
    // spelling entries are for the word under the click, none when the click is beside words.
    QMenu* createContextMenu(const QPoint& pos);

    // The margin with the line numbers; its width is 0 while it is switched off.
    void setLineNumbersShown(bool shown);
    bool lineNumbersShown() const { return lineNumbersShown_; }
    int lineNumberWidth() const;
    QWidget* lineNumberArea() const { return lineNumbers_; }
    void paintLineNumbers(QPaintEvent* event);

  signals:
    // The text changed: typing, undo, a replacement, a new text. Underlines that follow later
    // change the document too, but not its text: they are no change here.
    void contentChanged();
    // A file was dropped onto the text: the window opens it instead of inserting its address.
    void fileDropped(const QString& path);
    // The personal word list could not be written after word was added (or removed): the
    // change holds only until the workshop closes.
    void wordListNotWritten(const QString& word, bool added);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void dropEvent(QDropEvent* event) override;

  private:
    int positionOf(std::size_t line, std::size_t column) const;
    // A word of a line and the line's first position in the document.
    struct LineWord {
        WordAt word;
        int lineStart = 0;
    };
    LineWord wordUnderClick(const QPoint& pos) const;
    LineWord wordAtCursor() const;
    QMenu* createContextMenu(const QPoint& pos, const LineWord& word);
    void addSpellingEntries(QMenu* menu, const LineWord& word);
    void replaceWord(const LineWord& word, const QString& replacement);
    void updateLineNumbers(const QRect& rect, int dy);

    QWidget* lineNumbers_;
    SpellChecker* spell_ = nullptr;
    SpellHighlighter* highlighter_ = nullptr; // with spell_
    qreal basePointSize_;
    int zoomStep_ = 0;
    bool lineNumbersShown_ = true;
};

} // namespace merk::werkstatt
