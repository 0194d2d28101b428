#include "werkstatt/FileWatch.h"

#include "text/FileBytes.h"

#include <QFile>
#include <QFileInfo>

namespace merk::werkstatt {

FileWatch::FileWatch(QObject* parent) : QObject(parent) {
    lookTimer_.setSingleShot(true);
    // A report comes as soon as a writer starts: a short pause lets it finish first.
    lookTimer_.setInterval(100);
    connect(&lookTimer_, &QTimer::timeout, this, &FileWatch::lookNow);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &FileWatch::noticed);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &FileWatch::noticed);
}

void FileWatch::watch(const QString& path, const DiskStamp& known) {
    const QStringList watched = watcher_.files() + watcher_.directories();
    if (!watched.isEmpty()) watcher_.removePaths(watched);
    path_ = path;
    known_ = known;
    told_.reset();
    if (path_.isEmpty()) return;
    const QString folder = QFileInfo(path_).absolutePath();
    if (QFileInfo(folder).isDir()) watcher_.addPath(folder);
    if (QFileInfo::exists(path_)) watcher_.addPath(path_);
}

DiskChange FileWatch::look(DiskStamp& now) {
    now = ReadDiskStamp(QFile::encodeName(path_).toStdString(), text::kMaxExerciseTextBytes);
    const DiskChange change = CompareStamps(known_, now);
    if (change == DiskChange::Touched) {
        known_ = now;
        return DiskChange::None;
    }
    return change;
}

void FileWatch::noticed() {
    // A file replaced by renaming another over it is a new file, which the watcher drops
    // together with the old one: it is watched again under its name.
    if (!path_.isEmpty() && !watcher_.files().contains(path_) && QFileInfo::exists(path_))
        watcher_.addPath(path_);
    if (holds_ > 0)
        waiting_ = true;
    else
        lookTimer_.start();
}

void FileWatch::lookNow() {
    if (path_.isEmpty()) return;
    if (holds_ > 0) {
        waiting_ = true;
        return;
    }
    DiskStamp now;
    const DiskChange change = look(now);
    if (change == DiskChange::None) return;
    if (told_) {
        const DiskChange sinceTold = CompareStamps(*told_, now);
        if (sinceTold == DiskChange::None || sinceTold == DiskChange::Touched) return;
    }
    told_ = now;
    emit changedOutside(change, now);
}

void FileWatch::release() {
    if (--holds_ > 0 || !waiting_) return;
    waiting_ = false;
    lookTimer_.start();
}

} // namespace merk::werkstatt
