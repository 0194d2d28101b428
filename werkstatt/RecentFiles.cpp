/*
 * Holds nothing in memory: each change reads the stored list, alters it and writes it back whole.
 */
#include "werkstatt/RecentFiles.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace merk::werkstatt {

namespace {

QString SettingsPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           "/merkflunder/werkstatt.ini";
}

} // namespace

QStringList RecentFiles::list() {
    return QSettings(SettingsPath(), QSettings::IniFormat).value("recentFiles").toStringList();
}

void RecentFiles::add(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList paths = list();
    // Removed first, so a file opened again moves to the front instead of standing twice; a ninth
    // path pushes out the oldest.
    paths.removeAll(absolute);
    paths.prepend(absolute);
    store(paths.mid(0, kMax));
}

void RecentFiles::remove(const QString& path) {
    QStringList paths = list();
    // Compares the string as given, so path must be written as list() returns it.
    paths.removeAll(path);
    store(paths);
}

void RecentFiles::store(const QStringList& paths) {
    QSettings settings(SettingsPath(), QSettings::IniFormat);
    settings.setValue("recentFiles", paths);
}

} // namespace merk::werkstatt
