// Program entry: everything is read from the working directory, but the window's size the user
// chose with the zoom keys (kit/ZoomChoice.h). The one
// argument, an exercise text to load instead of "Merkflunder.txt", is read here: Qt gets none.
#include "app/MerkflunderU.h"
#include "app/ProgramOptions.h"
#include "base/CommandLine.h"
#include "kit/Application.h"
#include "kit/CloseRequest.h"
#include "kit/Zoom.h"
#include "kit/ZoomChoice.h"

#include <QIcon>

#include <optional>
#include <string>

namespace merk::app {

namespace {

// The text file named on the command line (merkflunder [DATEI]), in the file system's bytes.
std::optional<std::string> TextFileArgument(int argc, char** argv) {
    if (argc < 2) return std::nullopt;
    return std::string(argv[1]);
}

} // namespace

} // namespace merk::app

int main(int argc, char** argv) {
    using namespace merk;
    using namespace merk::app;
    if (const auto status = base::AnswerCommandLine(argc, argv, "merkflunder", kMerkflunderUsage))
        return *status;
    const std::optional<std::string> textFile = TextFileArgument(argc, argv);
    kit::TApplication application(argc, argv);
    // Lets the desktop match the window to the installed launcher and its icon.
    QGuiApplication::setDesktopFileName("de.merkflunder.Merkflunder");
    TMerkflunderF MerkflunderF;
    if (textFile) MerkflunderF.TextFilePath = *textFile;
    kit::CloseOnTerminateRequest(&MerkflunderF); // the workshop's "Ausprobieren" ends a trial so
    MerkflunderF.setWindowIcon(QIcon::fromTheme("de.merkflunder.Merkflunder"));
    // As large as the desktop's text, or as the zoom keys made it last time, and on the screen.
    MerkflunderF.onZoomChosen = [](std::optional<double> factor) { kit::SaveZoomChoice(factor); };
    MerkflunderF.startZoom(kit::LoadZoomChoice(), kit::DesktopTextPixels());
    MerkflunderF.show();
    MerkflunderF.activateWindow(); // take the focus at once, also without a window manager
    return application.exec();
}
