/*
 * Converts the text with ToQt, then blocks in a nested event loop until the box closes.
 */
#include "kit/MessageBox.h"

#include "kit/Codepage.h"

#include <QMessageBox>

namespace merk::kit {

void ShowWarning(QWidget* parent, const std::string& text) {
    QMessageBox box(QMessageBox::Warning, "Merkflunder", ToQt(text), QMessageBox::Ok, parent);
    box.setObjectName("warningBox");
    box.exec();
}

} // namespace merk::kit
