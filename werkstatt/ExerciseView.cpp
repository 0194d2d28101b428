#include "werkstatt/ExerciseView.h"

#include "kit/Codepage.h"
#include "kit/Colors.h"
#include "kit/Fonts.h"
#include "kit/Memo.h"

#include <QLabel>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The exercise's text panel and the places of its text view in it.
constexpr int kPanelWidth = 609, kPanelHeight = 369;
constexpr int kViewTop = 16, kViewHeight = 337;
constexpr int kNarrowLeft = 24, kNarrowWidth = 561, kWideLeft = 8, kWideWidth = 593;
constexpr int kWideFrom = 17; // display lines
constexpr int kInputBoxHeight = 49;

// The exercise wraps anywhere while a text holds a word this long (see TMemo).
constexpr std::size_t kLongestWrappedWord = 4096;

bool HasOverlongWord(const std::string& s) {
    std::size_t run = 0;
    for (const char c : s) {
        if (c == ' ' || c == '\t')
            run = 0;
        else if (++run > kLongestWrappedWord)
            return true;
    }
    return false;
}

QString Joined(std::vector<std::string>::const_iterator from,
               std::vector<std::string>::const_iterator to) {
    QString out;
    for (auto it = from; it != to; ++it) {
        if (it != from) out += u'\n';
        out += ToQt(*it);
    }
    return out;
}

void SetWrapping(TMemo* memo, bool anywhere) {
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
    panel->setFixedSize(kPanelWidth, kPanelHeight);
    layout->addWidget(panel);
    layout->addStretch();

    view_ = new TMemo(panel);
    view_->setObjectName("textView");
    view_->setReadOnly(true);
    view_->setFont(DesignFont("Times New Roman", 16));
    view_->setColor(QColor(223, 223, 254));
    view_->setFontColor(clNavy);
    view_->setGeometry(kNarrowLeft, kViewTop, kNarrowWidth, kViewHeight);

    counter_ = new TMemo(this);
    counter_->setFont(view_->font());
    counter_->setGeometry(0, 0, kNarrowWidth, kViewHeight);
    counter_->hide();

    box_ = new TMemo(this);
    box_->setFont(DesignFont("Times New Roman", 16, true));
    box_->setGeometry(0, 0, kNarrowWidth, kInputBoxHeight);
    box_->hide();
    chooseLayout();
}

void ExerciseView::setDisplayLines(const std::vector<std::string>& lines) {
    if (lines == lines_) return;
    bool overlong = false;
    for (const std::string& line : lines)
        overlong = overlong || HasOverlongWord(line);
    if (overlong != overlong_) SetWrapping(view_, overlong);
    overlong_ = overlong;
    replaceChangedLines(lines);
    lines_ = lines;
    chooseLayout();
}

void ExerciseView::replaceChangedLines(const std::vector<std::string>& lines) {
    const std::size_t n = lines_.size(), m = lines.size();
    if (n == 0 || m == 0) {
        view_->setPlainText(Joined(lines.begin(), lines.end()));
        return;
    }
    std::size_t head = 0;
    while (head < n && head < m && lines_[head] == lines[head])
        ++head;
    std::size_t tail = 0;
    while (tail < n - head && tail < m - head && lines_[n - 1 - tail] == lines[m - 1 - tail])
        ++tail;
    const std::size_t oldMiddle = n - head - tail, newMiddle = m - head - tail;
    const QString middle = Joined(lines.begin() + std::ptrdiff_t(head),
                                  lines.begin() + std::ptrdiff_t(head + newMiddle));
    QTextDocument* doc = view_->document();
    auto start = [doc](std::size_t b) { return doc->findBlockByNumber(int(b)).position(); };
    auto end = [doc](std::size_t b) {
        const QTextBlock block = doc->findBlockByNumber(int(b));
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
            cursor.insertText(u'\n' + middle);
        }
    } else if (oldMiddle > 0) { // lines removed; head + tail >= 1 since m >= 1
        if (head + oldMiddle < n) {
            cursor.setPosition(start(head));
            cursor.setPosition(start(head + oldMiddle), QTextCursor::KeepAnchor);
        } else {
            cursor.setPosition(end(head - 1));
            cursor.setPosition(end(n - 1), QTextCursor::KeepAnchor);
        }
        cursor.removeSelectedText();
    }
}

void ExerciseView::chooseLayout() {
    // Wrapping only adds display lines, so 17 lines are enough without measuring.
    if (lines_.size() >= std::size_t(kWideFrom)) {
        lineCount_ = int(lines_.size());
    } else {
        SetWrapping(counter_, overlong_);
        counter_->setPlainText(Joined(lines_.begin(), lines_.end()));
        lineCount_ = counter_->displayLineCount();
    }
    const bool wide = lineCount_ >= kWideFrom;
    if (wide != wide_ || info_->text().isEmpty()) {
        wide_ = wide;
        view_->setGeometry(wide ? kWideLeft : kNarrowLeft, kViewTop,
                           wide ? kWideWidth : kNarrowWidth, kViewHeight);
        view_->setVerticalScrollBar(wide);
        box_->setGeometry(0, 0, view_->width(), kInputBoxHeight);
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
    const QString text = ToQt(fragment);
    int lines = 1;
    if (QFontMetricsF(box_->font()).horizontalAdvance(text) > width) {
        QTextOption option = box_->document()->defaultTextOption();
        option.setWrapMode(HasOverlongWord(fragment) ? QTextOption::WrapAnywhere
                                                     : QTextOption::WrapAtWordBoundaryOrAnywhere);
        QTextLayout layout(text, box_->font());
        layout.setTextOption(option);
        layout.beginLayout();
        lines = 0;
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
    return std::max(1, int(room / line.height()));
}
