#include "werkstatt/WorkshopSetup.h"

#include <QGuiApplication>
#include <QSettings>

namespace merk::werkstatt {

void SetUpWorkshopApplication() {
    QCoreApplication::setApplicationName("Merkflunder-Textwerkstatt");
    QGuiApplication::setApplicationDisplayName("Merkflunder-Textwerkstatt");
    QGuiApplication::setDesktopFileName("de.merkflunder.Textwerkstatt");
    // QFileDialog saves its history to the user scope of "QtProject" when it closes. A folder
    // below /dev/null can never be made, so those writes fail quietly.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, "/dev/null/merkflunder");
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, "/dev/null/merkflunder");
}

} // namespace merk::werkstatt
