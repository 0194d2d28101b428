#pragma once
// A message the user must acknowledge: a modal box with the program's name and "OK".
#include <string>

class QWidget;

namespace merk::kit {

// Shows text (Windows-1252; a line end starts a new line) and returns when it is closed.
void ShowWarning(QWidget* parent, const std::string& text);

} // namespace merk::kit
