/*
 * Starts Qt with a one-entry argument vector and German texts, and wraps event delivery so that an
 * exception goes to showError, which prefers the hook to a message box.
 */
#include "kit/Application.h"

#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>
#include <exception>

namespace merk::kit {

namespace {
// Qt keeps a reference to the argument count and the vector for the whole run.
int gQtArgc = 1;
char* gQtArgv[] = {nullptr, nullptr};

int& ProgramNameOnly(int argc, char** argv) {
    static char fallback[] = "merkflunder";
    // Written before the base constructor runs; gQtArgv is passed by address, so the order in
    // which that constructor's arguments are evaluated does not matter.
    gQtArgv[0] = argc > 0 && argv[0] ? argv[0] : fallback;
    return gQtArgc;
}
} // namespace

TApplication::TApplication(int& argc, char** argv)
    : QApplication(ProgramNameOnly(argc, argv), gQtArgv) {
    setApplicationName("Merkflunder");
    auto* qtGerman = new QTranslator(this);
    if (qtGerman->load(QLocale(QLocale::German), "qtbase", "_",
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qtGerman);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        showError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        showError(tr("Unbekannter Fehler"));
    }
    // After an exception the event counts as not handled.
    return false;
}

void TApplication::showError(const QString& text) {
    if (errorHook) {
        errorHook(text);
        return;
    }
    QMessageBox::critical(activeWindow(), "Merkflunder", text);
}

} // namespace merk::kit
