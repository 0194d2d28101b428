#pragma once
// Requests to end the program from outside, by signal, carried out on the window's thread: the
// signal handler only writes the signal's number into a pipe, which the event loop reads.
//
// The exercise takes SIGTERM (as the text workshop sends when it starts the exercise anew) as
// a click on its window's close box: an open dialog is closed first, then the window, and the
// waiting loops unwind as after a click on the frame.
#include <QWidget>

#include <functional>
#include <initializer_list>

namespace merk::kit {

// From now on, each of the signals runs onRequest with its number, from the event loop. Call
// after the application object exists; a later call for a signal replaces the earlier action.
void OnEndRequest(std::initializer_list<int> signalNumbers, std::function<void(int)> onRequest);

// From now on, SIGTERM closes window (the last one named).
void CloseOnTerminateRequest(QWidget* window);

} // namespace merk::kit
