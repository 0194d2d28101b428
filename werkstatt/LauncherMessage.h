#pragma once
// merkflunder-werkstatt --meldung TEXT: the window in which merkflunder-start tells why it could
// not start the exercise (no home folder, a folder it may not write, missing files). The
// launcher is a shell script and cannot rely on any dialog tool being installed.
#include <QString>

namespace merk::werkstatt {

// Shows text (UTF-8 from the command line) in a modal warning box; returns the exit status 0
// when it is closed.
int ShowLauncherMessage(const QString& text);

} // namespace merk::werkstatt
