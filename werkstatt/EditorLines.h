#pragma once
// The editor's text as lines of UTF-8, every character as typed (no-break spaces stay). Works on
// a copy of the document's raw text, so it runs on any thread and needs no widget.
#include <QString>

#include <string>
#include <vector>

namespace merk::werkstatt {

// The lines of a document's raw text (QTextDocument::toRawText(), paragraphs separated by
// U+2029) as UTF-8.
std::vector<std::string> Utf8Lines(const QString& rawText);

} // namespace merk::werkstatt
