#pragma once
// The program's one logging category, "merkflunder". It is off by default: the failures the
// program passes over in silence (records not saved, a cue file missing, a damaged picture)
// show nothing on screen and write no file, but a maintainer can see them on the terminal
// with QT_LOGGING_RULES="merkflunder.debug=true" (or "merkflunder.warning=true").
#include <QLoggingCategory>

namespace merk::kit {

Q_DECLARE_LOGGING_CATEGORY(lcMerkflunder)

} // namespace merk::kit
