/*
 * Carries signals into the event loop through a pipe and runs the action registered for each
 * number there. OnSignal writes one byte, the notifier wakes RunRequests, and that looks the byte
 * up in gActions. For SIGTERM the action is CloseWindow.
 */
#include "kit/CloseRequest.h"

#include <QApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <csignal>
#include <map>

#include <fcntl.h>
#include <unistd.h>

namespace merk::kit {

namespace {

int gPipe[2] = {-1, -1};
std::map<int, std::function<void(int)>> gActions;
QPointer<QWidget> gWindow;

void OnSignal(int number) {
    const char byte = char(number);
    // write is async-signal-safe, and on a full pipe the non-blocking call fails instead of
    // hanging the handler.
    [[maybe_unused]] const ssize_t written = ::write(gPipe[1], &byte, 1);
}

void RunRequests() {
    char bytes[16];
    ssize_t count;
    // The non-blocking read ends the loop once the pipe is empty.
    while ((count = ::read(gPipe[0], bytes, sizeof bytes)) > 0)
        for (ssize_t i = 0; i < count; ++i)
            if (const auto action = gActions.find(bytes[i]); action != gActions.end())
                action->second(bytes[i]);
}

void CloseWindow(int) {
    // A modal dialog (the open dialog, an error box) would keep the window from closing.
    for (QWidget* modal = QApplication::activeModalWidget(); modal;) {
        // The loop ends when a dialog refuses to close or is still the active one afterwards;
        // otherwise it could go round forever.
        if (!modal->close()) break;
        QWidget* next = QApplication::activeModalWidget();
        modal = next == modal ? nullptr : next;
    }
    if (gWindow) gWindow->close();
}

} // namespace

void OnEndRequest(std::initializer_list<int> signalNumbers, std::function<void(int)> onRequest) {
    if (gPipe[0] < 0) {
        if (::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
        auto* notifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, qApp);
        QObject::connect(notifier, &QSocketNotifier::activated, qApp, &RunRequests);
    }
    for (const int number : signalNumbers) {
        // Stored before the handler is installed, so the first signal already finds its action.
        gActions[number] = onRequest;
        struct sigaction action = {};
        action.sa_handler = OnSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(number, &action, nullptr);
    }
}

void CloseOnTerminateRequest(QWidget* window) {
    gWindow = window;
    OnEndRequest({SIGTERM}, &CloseWindow);
}

} // namespace merk::kit
