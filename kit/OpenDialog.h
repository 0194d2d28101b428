#pragma once
// The file-open dialog. Tests answer it without showing it (setNextAnswer).
#include <QString>
#include <optional>
#include <string>

class QWidget;

namespace merk::kit {

class TOpenDialog {
  public:
    QString filter;           // e.g. "nur Text (*.txt)"
    QString initialDir = "."; // relative to the working directory
    QString defaultExt;

    struct Choice {
        std::string path; // the full name in the file system's encoding, for opening
        std::string name; // the full name in Windows-1252, for showing
    };
    // Shows the modal dialog; the chosen file, or nothing when cancelled.
    // A typed name of a missing file is returned like any other.
    std::optional<Choice> execute(QWidget* parent);

    // The next execute() returns this answer at once instead of showing the dialog.
    static void setNextAnswer(std::optional<QString> answer);
    static int shownCount();
};

} // namespace merk::kit
