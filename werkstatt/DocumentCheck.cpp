/*
 * Tells common document formats by the first bytes of a file and words the German refusal, into
 * which the phrase found goes as %2.
 */
#include "werkstatt/DocumentCheck.h"

namespace merk::werkstatt {

QString NotPlainText(std::string_view bytes, bool decodedHasNul) {
    if (bytes.starts_with("PK\x03\x04"))
        return "ein Textverarbeitungsdokument (DOCX oder ODT) oder ein ZIP-Archiv";
    if (bytes.starts_with("%PDF")) return "ein PDF-Dokument";
    if (bytes.starts_with("{\\rtf")) return "ein RTF-Dokument";
    // Tested last, so a PDF with NUL characters is still called a PDF.
    if (decodedHasNul) return "keine Textdatei (sie enthält Nullzeichen)";
    return {};
}

QString NotPlainTextMessage(const QString& name, const QString& what) {
    return QString("Die Datei „%1“ ist %2. Die Textwerkstatt öffnet nur reine Textdateien. "
                   "Speichern Sie den Text als Textdatei, zum Beispiel so: "
                   "In Writer: Datei → Speichern unter → Text (.txt)")
        .arg(name, what);
}

} // namespace merk::werkstatt
