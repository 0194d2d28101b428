#pragma once
// The workshop's plain-text editor: one line of the file per paragraph, places given in
// characters (code points) of a line, as the text logic counts them.
#include <QPlainTextEdit>
#include <string>
#include <vector>

class TextEditor : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit TextEditor(QWidget* parent = nullptr);

    // The lines as UTF-8, every character as typed (no-break spaces stay).
    std::vector<std::string> utf8Lines() const;
    void setLines(const std::vector<std::string>& utf8Lines);

    // Selects from (line, column) to (endLine, endColumn), columns in code points, and shows it.
    void selectPlace(std::size_t line, std::size_t column, std::size_t endLine,
                     std::size_t endColumn);
    // Inserts text at the cursor, replacing a selection, as one step of undo.
    void insertAtCursor(const QString& text);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    int positionOf(std::size_t line, std::size_t column) const;
};
