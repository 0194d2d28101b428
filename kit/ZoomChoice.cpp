/*
 * Keeps one zoom factor in an INI file through QSettings; loading and saving share the path and
 * key, and a loaded factor must pass IsKeptZoom.
 */
#include "kit/ZoomChoice.h"

#include "kit/Log.h"
#include "kit/ZoomFactor.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace merk::kit {

namespace {

const char* const kKey = "zoom";

} // namespace

QString ZoomChoiceFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/merkflunder/uebung.ini";
}

std::optional<double> LoadZoomChoice() {
    const QString path = ZoomChoiceFile();
    if (!QFile::exists(path)) return std::nullopt;
    bool ok = false;
    // A missing key or text that is no number clears ok; a number such as 9 converts but lies
    // outside the zoom steps and is refused next.
    const double factor = QSettings(path, QSettings::IniFormat).value(kKey).toDouble(&ok);
    if (!ok || !IsKeptZoom(factor)) return std::nullopt;
    return factor;
}

bool SaveZoomChoice(std::optional<double> factor) {
    const QString path = ZoomChoiceFile();
    if (!factor && !QFile::exists(path)) return true; // nothing kept, nothing to forget
    QSettings settings(path, QSettings::IniFormat);
    if (factor)
        settings.setValue(kKey, *factor);
    else
        settings.remove(kKey);
    // Writes now rather than at destruction, so that status() below can report a failed write.
    settings.sync();
    if (settings.status() == QSettings::NoError) return true;
    qCWarning(lcMerkflunder) << "the zoom factor could not be kept in" << path;
    return false;
}

} // namespace merk::kit
