// Program entry: no arguments, no configuration; everything is read from the
// working directory.
#include "app/MerkflunderU.h"
#include "app/ProgramOptions.h"
#include "base/CommandLine.h"
#include "kit/Application.h"

#include <QIcon>

int main(int argc, char** argv) {
    if (const auto status = AnswerCommandLine(argc, argv, "merkflunder", kMerkflunderUsage))
        return *status;
    TApplication application(argc, argv);
    // Lets the desktop match the window to the installed launcher and its icon.
    QGuiApplication::setDesktopFileName("de.merkflunder.Merkflunder");
    TMerkflunderF MerkflunderF;
    MerkflunderF.setWindowIcon(QIcon::fromTheme("de.merkflunder.Merkflunder"));
    MerkflunderF.show();
    MerkflunderF.activateWindow(); // take the focus at once, also without a window manager
    return application.exec();
}
