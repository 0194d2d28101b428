#pragma once
// A request to end the program from outside (SIGTERM, as the text workshop sends when it
// starts the exercise anew) closes the window as its close box would: an open dialog is
// closed first, then the window, and the waiting loops unwind as after a click on the frame.
#include <QWidget>

// From now on, SIGTERM closes window (the last one named). Call after the application object
// exists.
void CloseOnTerminateRequest(QWidget* window);
