#pragma once
// The application object: sets up fonts and German texts of Qt's own dialogs,
// and shows an error that escapes an event handler in an error box, after which
// the event loop goes on. The program reads no arguments, so Qt gets none either: of the
// command line it sees only the program's name (its environment still applies).
#include <QApplication>
#include <functional>

namespace merk::kit {

class TApplication : public QApplication {
    Q_OBJECT
  public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Shows text in a modal error box.
    static void showError(const QString& text);
    // Tests take the error text here instead of a box.
    static inline std::function<void(const QString&)> errorHook;
};

} // namespace merk::kit
