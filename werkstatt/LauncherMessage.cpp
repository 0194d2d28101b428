/*
 * Blocks in the box's own event loop until it is closed, so a QApplication must already exist.
 */
#include "werkstatt/LauncherMessage.h"

#include <QMessageBox>

namespace merk::werkstatt {

int ShowLauncherMessage(const QString& text) {
    QMessageBox box(QMessageBox::Warning, "Merkflunder", text, QMessageBox::Ok);
    box.setInformativeText("Bitte der Lehrkraft oder der Person zeigen, die die Rechner betreut.");
    box.exec();
    return 0;
}

} // namespace merk::werkstatt
