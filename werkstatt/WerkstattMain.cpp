// merkflunder-werkstatt [DATEI]: the teachers' text workshop. Opens DATEI, or else
// "Merkflunder.txt" in the working folder (a new one when there is none).
#include "kit/Application.h"
#include "werkstatt/WorkshopSetup.h"
#include "werkstatt/WorkshopWindow.h"

#include <QIcon>

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    SetUpWorkshopApplication();
    WorkshopWindow window;
    window.setWindowIcon(QIcon::fromTheme("de.merkflunder.Merkflunder"));
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (!arguments.isEmpty())
        window.openFile(arguments.first());
    else
        window.openFile("Merkflunder.txt");
    window.show();
    return application.exec();
}
