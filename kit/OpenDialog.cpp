#include "kit/OpenDialog.h"

#include "kit/Codepage.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

namespace {
bool gHasAnswer = false;
std::optional<QString> gAnswer;
int gShown = 0;
} // namespace

namespace {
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

int TOpenDialog::shownCount() { return gShown; }
