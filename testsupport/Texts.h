#pragma once
// The messages of the help box as the user reads them, named by their help code, taken from
// the program's own table so that a changed message changes every test's expectation.
#include "app/HelpMessages.h"

#include <QString>

namespace merk::harness {

inline QString Help(app::HelpCode code) {
    return QString::fromUtf8(app::HelpMessage(code));
}

inline const QString kHelp1 = Help(app::HelpLoadFirst);
inline const QString kHelp2 = Help(app::HelpReadText);
inline const QString kHelp3 = Help(app::HelpMemorise);
inline const QString kHelp4 = Help(app::HelpWrite);
inline const QString kHelp5 = Help(app::HelpWrong);
inline const QString kHelp6 = Help(app::HelpRight);
inline const QString kHelp9 = Help(app::HelpFinished);
inline const QString kHelp77 = Help(app::HelpRecordName);
inline const QString kHelp90 = Help(app::HelpNoText);
inline const QString kHelp99 = Help(app::HelpClipboardRebuke);

// The documentation view when there is no documentation file to show.
inline const QString kNoDoc = QString::fromUtf8(app::kNoDocumentation);

} // namespace merk::harness
