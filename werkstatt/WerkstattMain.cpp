// merkflunder-werkstatt [DATEI]: the teachers' text workshop. Opens DATEI, or else
// "Merkflunder.txt" in the working folder (a new one when there is none).
#include "base/CommandLine.h"
#include "kit/Application.h"
#include "text/ExerciseText.h"
#include "werkstatt/LauncherMessage.h"
#include "werkstatt/RecoveryCopy.h"
#include "werkstatt/WorkshopSetup.h"
#include "werkstatt/WorkshopWindow.h"

#include <QIcon>

#include <cstdio>

namespace merk::werkstatt {

namespace {

constexpr const char* kUsage =
    "Aufruf:  merkflunder-werkstatt [DATEI]\n\n"
    "Die Textwerkstatt für Merkflunder-Übungstexte. Sie öffnet DATEI, sonst\n"
    "„Merkflunder.txt“ im aktuellen Ordner; fehlt die Datei, beginnt sie einen neuen Text\n"
    "unter diesem Namen.\n";

} // namespace

} // namespace merk::werkstatt

int main(int argc, char** argv) {
    using namespace merk;
    using namespace merk::werkstatt;
    if (const auto status =
            base::AnswerCommandLine(argc, argv, "merkflunder-werkstatt", kUsage, {"--meldung"}))
        return *status;
    // The application object hands Qt no arguments, so Qt's own options take no effect here
    // either; the command line is read from argv: at most one file name.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    kit::TApplication application(argc, argv);
    SetUpWorkshopApplication();
    if (arguments.size() == 2 && arguments[0] == "--meldung")
        return ShowLauncherMessage(arguments[1]);
    if (arguments.size() > 1 || (!arguments.isEmpty() && arguments[0].startsWith('-'))) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    RecoveryCopy::writeAtEnd();
    WorkshopWindow window;
    window.setWindowIcon(QIcon::fromTheme("de.merkflunder.Merkflunder"));
    // Shown first: a recovery copy is offered in a box over the window.
    window.show();
    window.openFile(arguments.isEmpty() ? QString(text::kExerciseFileName) : arguments[0]);
    window.offerUntitledRecovery();
    return application.exec();
}
