#pragma once
// The messages of the help box as the user reads them, named by their help code, taken from
// the program's own table so that a changed message changes every test's expectation.
#include "app/HelpMessages.h"

#include <QString>

namespace harness {

inline QString Help(HelpCode code) {
    return QString::fromUtf8(HelpMessage(code));
}

inline const QString kHelp1 = Help(HelpLoadFirst);
inline const QString kHelp2 = Help(HelpReadText);
inline const QString kHelp3 = Help(HelpMemorise);
inline const QString kHelp4 = Help(HelpWrite);
inline const QString kHelp5 = Help(HelpWrong);
inline const QString kHelp6 = Help(HelpRight);
inline const QString kHelp9 = Help(HelpFinished);
inline const QString kHelp77 = Help(HelpRecordName);
inline const QString kHelp90 = Help(HelpNoText);
inline const QString kHelp99 = Help(HelpClipboardRebuke);

// The documentation view when there is no documentation file to show.
inline const QString kNoDoc = QString::fromUtf8(kNoDocumentation);

} // namespace harness
