#pragma once
// Printing the workshop's text: as a worksheet, the text as the exercise shows it for the
// children to read, or as its source with the markers, for the teacher.
#include <QString>

#include <string>
#include <vector>

class QFont;
class QPagedPaintDevice;

// The display lines (Windows-1252), markers removed and broken as the exercise breaks them, in
// the exercise's typeface at a size for reading on paper, under title as heading; long lines
// wrap at word boundaries, and each page is numbered.
void PrintWorksheet(QPagedPaintDevice* device, const QString& title,
                    const std::vector<std::string>& displayLines);

// The text as it stands in the file, in font, under title; each page numbered.
void PrintSource(QPagedPaintDevice* device, const QString& title, const QString& text,
                 const QFont& font);
