#include "kit/CloseRequest.h"

#include <QApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The signal handler only writes a byte; the event loop reads it on the UI thread.
int gPipe[2] = {-1, -1};
QPointer<QWidget> gWindow;

void OnTerminate(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(gPipe[1], &byte, 1);
}

} // namespace

void CloseOnTerminateRequest(QWidget* window) {
    gWindow = window;
    if (gPipe[0] >= 0 || ::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        char bytes[16];
        while (::read(gPipe[0], bytes, sizeof bytes) > 0) {
        }
        // A modal dialog (the open dialog, an error box) would keep the window from closing.
        for (QWidget* modal = QApplication::activeModalWidget(); modal;) {
            if (!modal->close()) break;
            QWidget* next = QApplication::activeModalWidget();
            modal = next == modal ? nullptr : next;
        }
        if (gWindow) gWindow->close();
    });
    struct sigaction action = {};
    action.sa_handler = OnTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
}
