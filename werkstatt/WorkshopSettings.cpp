/*
 * Reads and writes single layout values in one INI file, opening a new QSettings on it for each
 * call, so the functions themselves hold no state between calls.
 */
#include "werkstatt/WorkshopSettings.h"

#include "kit/Log.h"

#include <QSettings>
#include <QStandardPaths>

namespace merk::werkstatt::WorkshopSettings {

QString path() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/merkflunder/werkstatt.ini";
}

QVariant value(const char* key, const QVariant& fallback) {
    return QSettings(path(), QSettings::IniFormat).value(key, fallback);
}

bool setValue(const char* key, const QVariant& value) {
    QSettings settings(path(), QSettings::IniFormat);
    settings.setValue(key, value);
    // setValue() alone changes only memory; writing now lets status() report a failure before the
    // result is returned.
    settings.sync();
    if (settings.status() == QSettings::NoError) return true;
    // A layout that is not kept costs nothing but the next start's default.
    qCWarning(kit::lcMerkflunder) << "the workshop's layout could not be kept in" << path();
    return false;
}

} // namespace merk::werkstatt::WorkshopSettings
