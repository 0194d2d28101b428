/*
 * Shows a text as the exercise would lay it out and counts its display lines. New text comes in
 * through setDisplayLines, which finds the changed stretch between an equal head and tail, edits
 * the view's document there and marks those lines uncounted; chooseLayout then fills in the
 * missing counts and picks the narrow or wide view. Counting happens in a hidden memo that keeps
 * the first-load width, so widening the view does not alter the count that caused it. lines_,
 * wraps_ and counts_ run in parallel, one entry for each line.
 */
#include "werkstatt/ExerciseView.h"

#include "kit/Codepage.h"
#include "kit/Colors.h"
#include "kit/Fonts.h"
#include "kit/Memo.h"
#include "text/ViewLayout.h"

#include <QLabel>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace merk::werkstatt {

namespace {

// The exercise's text panel, as high as the text view with its margins.
constexpr int kPanelHeight = 369;

// The text view's place for a text of displayLines lines, as the exercise's load sets it.
QRect ViewPlace(int displayLines) {
    const text::ViewColumns columns = text::TextViewColumns(displayLines);
    return {columns.left, text::kTextViewTop, columns.width, text::kTextViewHeight};
}

// Breaks go only between lines: three lines get two, so the text makes three paragraphs without an
// empty one at the end.
QString Joined(std::vector<std::string>::const_iterator from,
               std::vector<std::string>::const_iterator to) {
    QString out;
    for (auto it = from; it != to; ++it) {
        if (it != from) out += u'\n';
        out += kit::ToQt(*it);
    }
    return out;
}

// all with its removed elements from at on replaced by inserted.
template <class T>
void Splice(std::vector<T>& all, std::size_t at, std::size_t removed,
            const std::vector<T>& inserted) {
    const auto from = all.begin() + std::ptrdiff_t(at);
    // erase returns the place after the gap, where insert then puts the new elements: {a, b, c, d}
    // with at 1, removed 2 and inserted {x} becomes {a, x, d}.
    all.insert(all.erase(from, from + std::ptrdiff_t(removed)), inserted.begin(), inserted.end());
}

void SetWrapping(kit::TMemo* memo, bool anywhere) {
    memo->setWordWrapMode(anywhere ? QTextOption::WrapAnywhere
                                   : QTextOption::WrapAtWordBoundaryOrAnywhere);
}

} // namespace

ExerciseView::ExerciseView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    info_ = new QLabel(this);
    info_->setWordWrap(true);
    layout->addWidget(info_);
    auto* panel = new QWidget(this);
    panel->setFixedSize(text::kTextPanelWidth, kPanelHeight);
    layout->addWidget(panel);
    layout->addStretch();

    view_ = new kit::TMemo(panel);
    view_->setObjectName("textView");
    view_->setReadOnly(true);
    view_->setFont(kit::DesignFont(text::kTextViewTypeface, text::kTextViewFontPixels));
    view_->setColor(kit::ToQColor(text::kTextViewColor));
    view_->setFontColor(kit::ToQColor(text::kTextViewFontColor));
    view_->setGeometry(ViewPlace(0));

    // The exercise counts at the width of the first load: the view's place before any text.
    counter_ = new kit::TMemo(this);
    counter_->setFont(view_->font());
    counter_->setGeometry(ViewPlace(0));
    counter_->setVerticalScrollBar(text::TextViewColumns(0).scrollBar);
    counter_->hide();

    box_ = new kit::TMemo(this);
    box_->setFont(kit::DesignFont(text::kTextViewTypeface, text::kTextViewFontPixels, true));
    box_->setGeometry(0, 0, ViewPlace(0).width(), text::kInputBoxHeight);
    box_->hide();
    chooseLayout();
}

void ExerciseView::setDisplayLines(const std::vector<std::string>& lines) {
    // Only the lines between an unchanged head and tail are new: they alone are replaced in the
    // view, converted, checked for overlong words and counted.
    const std::size_t n = lines_.size(), m = lines.size();
    std::size_t head = 0;
    while (head < n && head < m && lines_[head] == lines[head])
        ++head;
    if (head == n && n == m) return;
    std::size_t tail = 0;
    // The tail stops where the head ended, so no line counts for both. From {a, a} to {a, a, a}
    // the head is 2 and the tail 0: nothing removed, one line inserted at 2.
    while (tail < n - head && tail < m - head && lines_[n - 1 - tail] == lines[m - 1 - tail])
        ++tail;
    const ChangedLines changed{head, n - head - tail, m - head - tail};
    // Must come before the splices below, as it takes the old line count from lines_.
    replaceChangedLines(lines, changed);

    const auto from = lines.begin() + std::ptrdiff_t(head);
    const std::vector<std::string> middle(from, from + std::ptrdiff_t(changed.inserted));
    std::vector<char> wraps;
    for (const std::string& line : middle)
        wraps.push_back(kit::TMemo::wrapsAnywhere(kit::ToQt(line)));
    Splice(lines_, head, changed.removed, middle);
    Splice(wraps_, head, changed.removed, wraps);
    Splice(counts_, head, changed.removed, std::vector<int>(changed.inserted, kNotCounted));

    // One line that has to wrap anywhere puts the whole text in that mode. Looking through all of
    // wraps_ also notices when the last such line has gone. Lines may break differently in the new
    // mode, so every count is dropped.
    const bool overlong = std::find(wraps_.begin(), wraps_.end(), 1) != wraps_.end();
    if (overlong != overlong_) {
        SetWrapping(view_, overlong);
        SetWrapping(counter_, overlong);
        std::fill(counts_.begin(), counts_.end(), kNotCounted);
    }
    overlong_ = overlong;
    chooseLayout();
}

QStringList ExerciseView::shownLines() const {
    QStringList shown;
    for (const std::string& line : lines_)
        shown << view_->displayLinePieces(kit::ToQt(line));
    return shown;
}

// Relies on line b being block b of the document. An empty document still has one block though
// lines_ has none, so changes from or to zero lines set the whole text.
void ExerciseView::replaceChangedLines(const std::vector<std::string>& lines,
                                       const ChangedLines& changed) {
    const std::size_t n = lines_.size(), m = lines.size();
    if (n == 0 || m == 0) {
        view_->setPlainText(Joined(lines.begin(), lines.end()));
        return;
    }
    const std::size_t head = changed.head, oldMiddle = changed.removed,
                      newMiddle = changed.inserted;
    const QString middle = Joined(lines.begin() + std::ptrdiff_t(head),
                                  lines.begin() + std::ptrdiff_t(head + newMiddle));
    QTextDocument* doc = view_->document();
    auto start = [doc](std::size_t b) { return doc->findBlockByNumber(int(b)).position(); };
    auto end = [doc](std::size_t b) {
        const QTextBlock block = doc->findBlockByNumber(int(b));
        // A block's length includes its separator; minus 1 gives the position after its last
        // character.
        return block.position() + block.length() - 1;
    };
    QTextCursor cursor(doc);
    if (oldMiddle > 0 && newMiddle > 0) {
        cursor.setPosition(start(head));
        cursor.setPosition(end(head + oldMiddle - 1), QTextCursor::KeepAnchor);
        cursor.insertText(middle);
    } else if (newMiddle > 0) { // lines inserted
        if (head < n) {
            cursor.setPosition(start(head));
            cursor.insertText(middle + u'\n');
        } else {
            cursor.setPosition(end(n - 1));
            // Behind the last line the break has to come first, since no following line offers a
            // start to insert at.
            cursor.insertText(u'\n' + middle);
        }
    } else if (oldMiddle > 0) { // lines removed; head + tail >= 1 since m >= 1
        if (head + oldMiddle < n) {
            cursor.setPosition(start(head));
            cursor.setPosition(start(head + oldMiddle), QTextCursor::KeepAnchor);
        } else {
            // The last lines have no following line to delete up to, so the separator before them
            // goes instead. From {A, B, C} to {A} this deletes from the end of A to the end of C.
            cursor.setPosition(end(head - 1));
            cursor.setPosition(end(n - 1), QTextCursor::KeepAnchor);
        }
        cursor.removeSelectedText();
    }
}

void ExerciseView::chooseLayout() {
    // As the exercise's view counts its document: each line as the view lays it out at the
    // width of the first load; no lines (or one empty line) are an empty view, 0 lines.
    lineCount_ = 0;
    if (!(lines_.empty() || (lines_.size() == 1 && lines_[0].empty()))) {
        for (std::size_t k = 0; k < lines_.size(); ++k) {
            // Counts survive from earlier calls; only new lines or a change of wrapping need a
            // layout.
            if (counts_[k] == kNotCounted)
                counts_[k] = counter_->displayLinesOf(kit::ToQt(lines_[k]));
            lineCount_ += counts_[k];
        }
    }
    const bool wide = lineCount_ >= text::kWideViewLines;
    // The empty label marks the first call, from the constructor, when wide_ may already match but
    // the layout has not been chosen yet.
    if (wide != wide_ || info_->text().isEmpty()) {
        wide_ = wide;
        view_->setGeometry(ViewPlace(lineCount_));
        view_->setVerticalScrollBar(text::TextViewColumns(lineCount_).scrollBar);
        box_->setGeometry(0, 0, view_->width(), text::kInputBoxHeight);
        // These counts were made for the old box width.
        boxLines_.clear();
    }
    info_->setText(
        QString(
            "So zeigt die Übung den Text beim Laden: %1 Anzeigezeilen, daher %2 (%3 Pixel breit, "
            "%4). Das Eingabefeld ist ebenso breit.")
            .arg(lineCount_)
            .arg(wide ? "die breite Ansicht" : "die schmale Ansicht")
            .arg(view_->width())
            .arg(wide ? "mit Bildlaufleiste" : "ohne Bildlaufleiste"));
}

int ExerciseView::inputBoxLines(const std::string& fragment) {
    const auto known = boxLines_.find(fragment);
    if (known != boxLines_.end()) return known->second;
    const qreal width = box_->contentsRect().width() - 2 * box_->document()->documentMargin();
    const QString text = kit::ToQt(fragment);
    int lines = 1;
    // A fragment that fits the width, an empty one too, is one line without the cost of a layout.
    if (QFontMetricsF(box_->font()).horizontalAdvance(text) > width) {
        QTextOption option = box_->document()->defaultTextOption();
        option.setWrapMode(kit::TMemo::wrapsAnywhere(text)
                               ? QTextOption::WrapAnywhere
                               : QTextOption::WrapAtWordBoundaryOrAnywhere);
        QTextLayout layout(text, box_->font());
        layout.setTextOption(option);
        layout.beginLayout();
        lines = 0;
        // setLineWidth decides how much text a line takes, so it must come before the next
        // createLine, which returns an invalid line once no text is left.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            ++lines;
        }
        layout.endLayout();
    }
    boxLines_.emplace(fragment, lines);
    return lines;
}

int ExerciseView::inputBoxVisibleLines() const {
    QTextLayout layout(QStringLiteral("Äg"), box_->font());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1000);
    layout.endLayout();
    const qreal room = box_->contentsRect().height() - 2 * box_->document()->documentMargin();
    // Only whole lines count: a room of 50 pixels at 19 a line gives 2. A box too low for one line
    // still reports 1.
    return std::max(1, int(room / line.height()));
}

} // namespace merk::werkstatt
