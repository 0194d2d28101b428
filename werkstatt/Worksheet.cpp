#include "werkstatt/Worksheet.h"

#include "kit/Fonts.h"
#include "text/ViewLayout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace merk::werkstatt {

namespace {

// Sizes on paper, in points: a reading text for children, and its heading. A line wider than
// the page at that size takes a smaller size, down to the least.
constexpr double kSheetTextPoints = 14;
constexpr double kLeastTextPoints = 9;
constexpr int kSheetTitlePoints = 20;
// Line height in percent: room between the lines for a child's finger or pencil.
constexpr int kSheetLineHeight = 150;

// The margin QTextDocument::print gives a page all round.
constexpr double kPrintMarginPoints = 2 / 2.54 * 72;

QFont SheetFont(double points, bool bold) {
    QFont font = kit::DesignFont(text::kTextViewTypeface, text::kTextViewFontPixels, bold);
    font.setPointSizeF(points);
    return font;
}

// The largest size up to kSheetTextPoints at which the widest line fits between the margins,
// so that the page breaks no line the exercise does not break.
double TextPoints(QPagedPaintDevice* device, const QStringList& lines) {
    const double room =
        (device->pageLayout().paintRect(QPageLayout::Point).width() - 2 * kPrintMarginPoints) *
        device->logicalDpiX() / 72;
    double points = kSheetTextPoints;
    for (; points > kLeastTextPoints; points -= 0.5) {
        const QFontMetricsF metrics(SheetFont(points, false), device);
        bool fits = true;
        for (const QString& line : lines)
            fits = fits && metrics.horizontalAdvance(line) <= room;
        if (fits) break;
    }
    return points;
}

} // namespace

void PrintWorksheet(QPagedPaintDevice* device, const QString& title, const QStringList& lines) {
    const QFont font = SheetFont(TextPoints(device, lines), false);
    QTextDocument document;
    document.setDefaultFont(font);
    QTextCursor cursor(&document);
    QTextCharFormat heading;
    heading.setFont(SheetFont(kSheetTitlePoints, true));
    QTextBlockFormat titleBlock;
    titleBlock.setBottomMargin(kSheetTitlePoints);
    cursor.setBlockFormat(titleBlock);
    cursor.insertText(title, heading);
    QTextBlockFormat line;
    line.setLineHeight(kSheetLineHeight, QTextBlockFormat::ProportionalHeight);
    QTextCharFormat text;
    text.setFont(font);
    for (const QString& shown : lines) {
        cursor.insertBlock(line, text);
        cursor.insertText(shown, text);
    }
    // Qt's own pagination of a document without a page size numbers each page at its foot.
    document.print(device);
}

void PrintSource(QPagedPaintDevice* device, const QString& title, const QString& text,
                 const QFont& font) {
    QTextDocument document;
    document.setDefaultFont(font);
    QTextCursor cursor(&document);
    QTextCharFormat heading;
    heading.setFontWeight(QFont::Bold);
    heading.setFontPointSize(14);
    cursor.insertText(title, heading);
    cursor.insertBlock();
    cursor.insertBlock();
    cursor.insertText(text, QTextCharFormat());
    document.print(device);
}

} // namespace merk::werkstatt
