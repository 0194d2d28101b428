#pragma once
// A multi-line text box with a sunken border, holding the program's Windows-1252 text.
//
// Change contract: assigning a text that differs from the current one runs onChange
// once, synchronously, before setText returns; assigning the same text runs nothing;
// clearSilently() and selectAllSilently() run nothing. Every change the user makes
// runs onChange once.
//
// The box only takes input that acceptInput allows (by default: characters that
// Windows-1252 can hold), whether typed, pasted, dropped or from an input method.
#include <QPlainTextEdit>
#include <functional>
#include <string>
#include <vector>

namespace merk::kit {

class TMemo : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit TMemo(QWidget* parent);

    // The whole text; lines are joined by CR LF.
    std::string text() const;
    void setText(const std::string& text);
    void clearSilently();
    void selectAllSilently();

    int lineCount() const;
    std::string line(int index) const;
    void setLines(const std::vector<std::string>& lines);
    void appendLine(const std::string& line);
    // Display lines at the current width: a wrapped line counts once for each display line.
    // In a zoomed window they are counted at the designed width and font (kit/Zoom.h), so the
    // count does not depend on the factor.
    int displayLineCount() const;
    // The display lines one line of text takes at the current width and wrapping, as
    // displayLineCount counts it.
    int displayLinesOf(const QString& line) const;
    // The pieces of line, one for each of its display lines, as displayLinesOf breaks it.
    QStringList displayLinePieces(const QString& line) const;

    // Draws the text margins and the scroll bar at factor, so that at every factor the text has
    // the same room for its lines as at factor 1 (kit/Zoom.h).
    void setZoom(double factor);
    // True when a text holds a word too long to wrap at word boundaries in reasonable time: a
    // box given such a text wraps anywhere instead (see wrapForIncoming).
    static bool wrapsAnywhere(const QString& text);

    void setColor(const QColor& color);
    QColor color() const;
    void setFontColor(const QColor& color);
    QColor fontColor() const;
    void setCentered(bool on);
    void setWordWrap(bool on);
    void setVerticalScrollBar(bool on);
    bool hasVerticalScrollBar() const;

    std::function<void()> onChange;
    std::function<void()> onClick;
    // When set, Enter (and any line break) is never inserted; plain Enter calls onEnter.
    std::function<void()> onEnter;
    std::function<bool(const QString&)> acceptInput;
    // A paste, drop or input-method text that acceptInput refused; the box is unchanged.
    std::function<void(const QString&)> onRefused;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool accepts(const QString& input) const;
    void refused(const QString& input);
    // Wraps anywhere while the text holds a word too long to wrap at word boundaries in
    // reasonable time; replacing the whole text decides afresh. The mode changes while the box
    // holds the text that is quick to lay out in it: wrapping anywhere starts before an
    // overlong text comes in, wrapping at word boundaries only after it has gone (a change of
    // mode lays out the whole text again, and a 1 MB word at word boundaries takes minutes).
    void wrapForIncoming(const QString& incoming);
    void wrapForReplaced(const QString& text);
    void changed();
    bool silent_ = false;
    double designMargin_; // the document's margin around the text at factor 1
    double zoom_ = 1.0;
    class ScrollBarStyle;
    ScrollBarStyle* scrollBarStyle_ = nullptr; // made at the first factor other than 1
};

} // namespace merk::kit
