#pragma once
// Printing the workshop's text: as a worksheet, the text as the exercise shows it for the
// children to read, or as its source with the markers, for the teacher.
#include <QString>
#include <QStringList>

class QFont;
class QPagedPaintDevice;

namespace merk::werkstatt {

// The lines as the exercise's text view shows them (markers removed, broken where it breaks
// them), one a line, in the exercise's typeface at a size for reading on paper that keeps those
// breaks on the page, under title as heading; each page is numbered.
void PrintWorksheet(QPagedPaintDevice* device, const QString& title, const QStringList& lines);

// The text as it stands in the file, in font, under title; each page numbered.
void PrintSource(QPagedPaintDevice* device, const QString& title, const QString& text,
                 const QFont& font);

} // namespace merk::werkstatt
