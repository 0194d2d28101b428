#pragma once
// Files that are no plain text: word-processor documents and other binary files. Opened as
// text they would show as rubbish and, saved, would be lost.
#include <QString>
#include <string_view>

namespace merk::werkstatt {

// What the file is, as part of a German sentence ("ein PDF-Dokument"), or empty for a plain
// text. decodedHasNul: the text as read holds NUL characters (a UTF-16 text is decoded first,
// so its zero bytes do not count).
QString NotPlainText(std::string_view bytes, bool decodedHasNul);

// The whole message for the file name, ending with how to save a text file instead.
QString NotPlainTextMessage(const QString& name, const QString& what);

} // namespace merk::werkstatt
