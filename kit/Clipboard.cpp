/*
 * Asks the system clipboard for non-empty text, counting null data as no text, and clears it on
 * request.
 */
#include "kit/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace merk::kit {

bool ClipboardHasText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText() && !data->text().isEmpty();
}

void EmptyClipboard() {
    QGuiApplication::clipboard()->clear();
}

} // namespace merk::kit
