#pragma once
// Notices when another program changes the file the workshop has open: the file and its folder
// are watched (the folder sees a file that was deleted and written anew, or one that appears
// under a new name), and every report is checked against the stamp of what the workshop last
// read or saved, so that the workshop's own saves and mere touches report nothing. A watcher
// can miss changes (network file systems), so the window also looks before every save.
#include "werkstatt/DiskStamp.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <optional>

namespace merk::werkstatt {

class FileWatch : public QObject {
    Q_OBJECT
  public:
    explicit FileWatch(QObject* parent = nullptr);

    // Watches path, last read or saved as known (a default stamp: a new name, no file yet).
    // An empty path watches nothing.
    void watch(const QString& path, const DiskStamp& known);
    const QString& path() const { return path_; }
    const DiskStamp& known() const { return known_; }
    // Takes stamp as what the workshop's text now stands on (after a save, or when the teacher
    // chose to keep their version over the file's).
    void setKnown(const DiskStamp& stamp) { known_ = stamp; }
    // The teacher was asked about the file as now is (when saving): the watch does not report
    // that state again, only a further change.
    void told(const DiskStamp& now) { told_ = now; }

    // Looks at the file now: how it went from the known stamp, and now as it is. Same bytes
    // with a new time are adopted as known and count as no change.
    DiskChange look(DiskStamp& now);

    // While the window asks or saves, reports wait; one look follows the last release.
    class Hold {
      public:
        explicit Hold(FileWatch& watch) : watch_(watch) { ++watch_.holds_; }
        ~Hold() { watch_.release(); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

      private:
        FileWatch& watch_;
    };

  signals:
    // The file changed, appeared or went away since the known stamp; now() tells how it is.
    void changedOutside(DiskChange change, const DiskStamp& now);

  private:
    void noticed();
    void lookNow();
    void release();

    QFileSystemWatcher watcher_;
    QTimer lookTimer_; // one look for a burst of reports
    QString path_;
    DiskStamp known_;
    std::optional<DiskStamp> told_;
    int holds_ = 0;
    bool waiting_ = false; // a report came while held
};

} // namespace merk::werkstatt
