#include "werkstatt/Worksheet.h"

#include "base/Encoding.h"
#include "kit/Fonts.h"
#include "text/ViewLayout.h"

#include <QFont>
#include <QPagedPaintDevice>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Sizes on paper, in points: a reading text for children, and its heading.
constexpr int kSheetTextPoints = 14;
constexpr int kSheetTitlePoints = 20;
// Line height in percent: room between the lines for a child's finger or pencil.
constexpr int kSheetLineHeight = 150;

QFont SheetFont(int points, bool bold) {
    QFont font = DesignFont(kTextViewTypeface, kTextViewFontPixels, bold);
    font.setPointSize(points);
    return font;
}

} // namespace

void PrintWorksheet(QPagedPaintDevice* device, const QString& title,
                    const std::vector<std::string>& displayLines) {
    QTextDocument document;
    document.setDefaultFont(SheetFont(kSheetTextPoints, false));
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
    text.setFont(SheetFont(kSheetTextPoints, false));
    for (const std::string& displayLine : displayLines) {
        cursor.insertBlock(line, text);
        cursor.insertText(QString::fromStdString(Windows1252ToUtf8(displayLine)), text);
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
