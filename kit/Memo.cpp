/*
 * Wraps QPlainTextEdit so that text goes in and out as std::string and an assignment reports at
 * most one change. Assignments run inside a SilentScope, which mutes the textChanged handler, and
 * then call changed() themselves; the user's edits reach changed() through that handler. The wrap
 * mode follows the longest unbroken run, checked before text comes in and after the whole text is
 * replaced. Printable keys, pastes, drops and input-method commits pass accepts() first. Zooming
 * alters the document margin and the scroll bar, while display lines are counted in a separate
 * layout at design size.
 */
#include "kit/Memo.h"

#include "kit/Codepage.h"
#include "kit/Zoom.h"
#include "kit/ZoomFactor.h"

#include <QAbstractTextDocumentLayout>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextLayout>
#include <QWheelEvent>

namespace merk::kit {

namespace {

// Lets setText and the silent operations change the box without running onChange.
class SilentScope {
  public:
    // Puts back the earlier value instead of false, so a scope inside another does not end the
    // outer one's silence.
    explicit SilentScope(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~SilentScope() { flag_ = old_; }

  private:
    bool& flag_;
    bool old_;
};

// Qt lays out a run of characters without a break opportunity in time square to its length
// (a 1 MB word: minutes). A text with a run longer than this is wrapped anywhere instead,
// which is linear; no word of real text comes near it.
constexpr int kLongestWrappedWord = 4096;

// White space at which a line may break. The no-break spaces are white space to Qt but joined
// to their neighbours: a run of words joined by them is one word to the line layout.
bool IsBreakingSpace(QChar c) {
    return c.isSpace() && c != QChar::Nbsp && c != u'\u2007' && c != u'\u202F';
}

bool HasOverlongWord(const QString& s) {
    int run = 0;
    for (QChar c : s) {
        // A run of exactly 4096 characters still passes; the 4097th ends the search. A breaking
        // space sets the count back to 0.
        if (IsBreakingSpace(c))
            run = 0;
        else if (++run > kLongestWrappedWord)
            return true;
    }
    return false;
}

} // namespace

// The style of a zoomed box's scroll bar: the application's, with the bar's width times the
// window's factor.
class TMemo::ScrollBarStyle : public QProxyStyle {
  public:
    double factor = 1.0;
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        const int pixels = QProxyStyle::pixelMetric(metric, option, widget);
        return metric == PM_ScrollBarExtent ? ScaledEdge(pixels, factor) : pixels;
    }
};

namespace {

bool HasLineBreak(const QString& s) {
    for (QChar c : s)
        if (c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            return true;
    return false;
}

} // namespace

TMemo::TMemo(QWidget* parent)
    : QPlainTextEdit(parent), designMargin_(document()->documentMargin()) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrap(true);
    viewport()->installEventFilter(this);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!silent_) changed();
    });
}

std::string TMemo::text() const {
    std::string out;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        if (b != document()->begin()) out += "\r\n";
        out += FromQt(b.text());
    }
    return out;
}

void TMemo::setText(const std::string& text) {
    if (text == this->text()) return;
    {
        SilentScope quiet(silent_);
        const QString shown = ToQt(text);
        wrapForIncoming(shown);
        setPlainText(shown);
        wrapForReplaced(shown);
    }
    // Called outside the scope, so that the text and wrap mode changes above add up to a single
    // onChange.
    changed();
}

void TMemo::clearSilently() {
    SilentScope quiet(silent_);
    clear();
    wrapForReplaced({});
}

void TMemo::selectAllSilently() {
    SilentScope quiet(silent_);
    selectAll();
}

int TMemo::lineCount() const {
    // An empty box has no lines, as a list of lines would say.
    if (document()->isEmpty()) return 0;
    return document()->blockCount();
}

std::string TMemo::line(int index) const {
    // An index outside the text finds an invalid block, whose text is empty.
    return FromQt(document()->findBlockByNumber(index).text());
}

void TMemo::setLines(const std::vector<std::string>& lines) {
    std::string all;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) all += '\n';
        all += lines[i];
    }
    {
        SilentScope quiet(silent_);
        const QString shown = ToQt(all);
        wrapForIncoming(shown);
        setPlainText(shown);
        wrapForReplaced(shown);
    }
    changed();
}

void TMemo::appendLine(const std::string& line) {
    {
        SilentScope quiet(silent_);
        const QString shown = ToQt(line);
        // Only an empty box has its whole text replaced, so only then may word wrapping return;
        // otherwise an overlong word may still stand in the earlier lines.
        const bool first = document()->isEmpty() && lineCount() == 0;
        wrapForIncoming(shown);
        if (first) {
            setPlainText(shown);
            wrapForReplaced(shown);
        } else {
            appendPlainText(shown);
        }
    }
    changed();
}

int TMemo::displayLineCount() const {
    if (document()->isEmpty()) return 0;
    int lines = 0;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        lines += displayLinesOf(b.text());
    return lines;
}

int TMemo::displayLinesOf(const QString& line) const {
    return int(displayLinePieces(line).size());
}

QStringList TMemo::displayLinePieces(const QString& line) const {
    if (lineWrapMode() == NoWrap) return {line};
    // Frame and margin count on both sides: a place 200 wide with a frame of 2 and a margin of 4
    // leaves 200 - 4 - 8 = 188 pixels for a line.
    int width = PlaceOf(this).width() - 2 * frameWidth() - 2 * int(designMargin_);
    // style() is the box's own style, not the scaling one set on the scroll bar, so this is the
    // bar's unscaled width.
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        width -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    QTextLayout layout(line, DesignFontOf(this));
    layout.setTextOption(document()->defaultTextOption());
    layout.beginLayout();
    QStringList pieces;
    // The first createLine is valid even for an empty text, so an empty line counts as one display
    // line.
    for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
        l.setLineWidth(width);
        pieces << line.mid(l.textStart(), l.textLength());
    }
    layout.endLayout();
    return pieces;
}

void TMemo::setZoom(double factor) {
    zoom_ = factor;
    if (factor != 1.0 && !scrollBarStyle_) {
        scrollBarStyle_ = new ScrollBarStyle;
        // setStyle does not take ownership; as a child of the box the style is deleted with it.
        scrollBarStyle_->setParent(this);
        verticalScrollBar()->setStyle(scrollBarStyle_);
    }
    // A new style starts at factor 1.0, so the first other factor gets here. Back at factor 1 the
    // style stays in place and scales by 1.
    if (scrollBarStyle_ && scrollBarStyle_->factor != factor) {
        scrollBarStyle_->factor = factor;
        verticalScrollBar()->updateGeometry();
        setViewportMargins(viewportMargins()); // lays the scroll bar out again
    }
    // The margin takes up what the whole pixels of place, frame and scroll bar leave, so that
    // the text's lines are exactly as wide as the factor makes them.
    const int bar = hasVerticalScrollBar()
                        ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this)
                        : 0;
    // For a place 200 wide, frame 2, margin 4 and no bar, designLine is 188. At factor 1.5 and a
    // box width of 300, viewportWidth is 296 and the margin (296 - 282) / 2 = 7, which leaves the
    // text exactly 1.5 * 188 = 282 pixels.
    const double designLine = PlaceOf(this).width() - 2 * frameWidth() - bar - 2 * designMargin_;
    const int scaledBar = bar ? verticalScrollBar()->sizeHint().width() : 0;
    const double viewportWidth = width() - 2 * frameWidth() - scaledBar;
    const double margin = factor == 1.0 ? designMargin_ : (viewportWidth - factor * designLine) / 2;
    if (document()->documentMargin() != margin) document()->setDocumentMargin(margin);
}

bool TMemo::wrapsAnywhere(const QString& text) {
    return HasOverlongWord(text);
}

void TMemo::setColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    setPalette(p);
}

QColor TMemo::color() const {
    return palette().color(QPalette::Base);
}

void TMemo::setFontColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Text, color);
    setPalette(p);
}

QColor TMemo::fontColor() const {
    return palette().color(QPalette::Text);
}

void TMemo::setCentered(bool on) {
    // Changes a copy of the present option, since it also holds the wrap mode that
    // displayLinePieces relies on.
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(on ? Qt::AlignHCenter : Qt::AlignLeft);
    document()->setDefaultTextOption(option);
}

void TMemo::wrapForIncoming(const QString& incoming) {
    if (lineWrapMode() != NoWrap && HasOverlongWord(incoming))
        setWordWrapMode(QTextOption::WrapAnywhere);
}

void TMemo::wrapForReplaced(const QString& text) {
    if (lineWrapMode() != NoWrap && !HasOverlongWord(text))
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void TMemo::setWordWrap(bool on) {
    setLineWrapMode(on ? WidgetWidth : NoWrap);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void TMemo::setVerticalScrollBar(bool on) {
    setVerticalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setZoom(zoom_); // the text's room changed
}

bool TMemo::hasVerticalScrollBar() const {
    return verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
}

bool TMemo::accepts(const QString& input) const {
    // With onEnter set, a line break is refused before acceptInput is asked. acceptInput replaces
    // the Windows-1252 test and is not added to it.
    if (onEnter && HasLineBreak(input)) return false;
    return acceptInput ? acceptInput(input) : IsWindows1252(input);
}

void TMemo::refused(const QString& input) {
    if (onRefused) onRefused(input);
}

void TMemo::changed() {
    if (onChange) onChange();
}

void TMemo::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && onEnter) {
        // Enter with Shift, Ctrl or Alt is swallowed without a call. The keypad's Enter carries
        // KeypadModifier, which is not among these, and so counts as plain.
        const auto held = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
        if (!(event->modifiers() & held)) onEnter();
        event->accept();
        return;
    }
    // Backspace, Tab and the like carry no printable text and go on to QPlainTextEdit. A printable
    // character that is refused is dropped without calling onRefused.
    if (!isReadOnly() && !event->text().isEmpty() && event->text().at(0).isPrint() &&
        !accepts(event->text())) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// Ctrl with the wheel would change the font of a read-only box, which keeps the design's.
void TMemo::wheelEvent(QWheelEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        event->ignore();
        return;
    }
    QPlainTextEdit::wheelEvent(event);
}

void TMemo::inputMethodEvent(QInputMethodEvent* event) {
    if (!event->commitString().isEmpty() && !accepts(event->commitString())) {
        refused(event->commitString());
        // Only the commit string is left out; the text still being composed and its attributes go
        // on, so the composition on show stays current.
        QInputMethodEvent stripped(event->preeditString(), event->attributes());
        QPlainTextEdit::inputMethodEvent(&stripped);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

bool TMemo::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasText() && accepts(source->text());
}

void TMemo::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText()) return;
    // Checked here as well, because a paste can arrive without canInsertFromMimeData having been
    // asked.
    if (!accepts(source->text())) {
        refused(source->text());
        return;
    }
    wrapForIncoming(source->text());
    QPlainTextEdit::insertFromMimeData(source);
}

bool TMemo::eventFilter(QObject* watched, QEvent* event) {
    // onClick runs before the box handles the release. The event is not consumed, so placing the
    // cursor and selecting work as usual.
    if (watched == viewport() && event->type() == QEvent::MouseButtonRelease && onClick) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            viewport()->rect().contains(mouse->position().toPoint()))
            onClick();
    }
    return QPlainTextEdit::eventFilter(watched, event);
}

} // namespace merk::kit
