#include "kit/OpenDialog.h"

#include "kit/Codepage.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSettings>

namespace merk::kit {

namespace {
bool gHasAnswer = false;
std::optional<QString> gAnswer;
int gShown = 0;
} // namespace

namespace {
// Qt's file dialog saves its history and view settings in the user's configuration folder
// ("QtProject.conf") when it closes, even when cancelled. The program writes no file of Qt's own
// (its records, and its zoom choice in a file it names itself), so Qt's user settings are pointed
// at a path below a device file, where no folder and no file can be created; the dialog then
// saves nothing and starts with no history.
void KeepDialogHistoryUnsaved() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, "/dev/null");
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, "/dev/null");
}

TOpenDialog::Choice ChoiceOf(const QString& fullName) {
    return {QFile::encodeName(fullName).toStdString(), FromQt(fullName)};
}
} // namespace

std::optional<TOpenDialog::Choice> TOpenDialog::execute(QWidget* parent) {
    ++gShown;
    if (gHasAnswer) {
        gHasAnswer = false;
        if (!gAnswer) return std::nullopt;
        return ChoiceOf(QDir::current().absoluteFilePath(*gAnswer));
    }
    KeepDialogHistoryUnsaved();
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    dialog.setDirectory(QDir(initialDir).absolutePath());
    dialog.setDefaultSuffix(defaultExt);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return ChoiceOf(QDir::toNativeSeparators(dialog.selectedFiles().first()));
}

void TOpenDialog::setNextAnswer(std::optional<QString> answer) {
    gHasAnswer = true;
    gAnswer = std::move(answer);
}

int TOpenDialog::shownCount() {
    return gShown;
}

} // namespace merk::kit
