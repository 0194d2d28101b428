#pragma once
// The files opened or saved last, newest first, kept across restarts in
// "merkflunder/werkstatt.ini" in the user's data folder. (The application sends Qt's own
// settings nowhere, so this list has a file of its own.)
#include <QString>
#include <QStringList>

namespace merk::werkstatt {

class RecentFiles {
  public:
    static constexpr int kMax = 8;
    static QStringList list();
    static void add(const QString& path);
    static void remove(const QString& path);

  private:
    static void store(const QStringList& paths);
};

} // namespace merk::werkstatt
