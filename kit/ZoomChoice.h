#pragma once
// The factor the user chose with the zoom keys, kept for the next start in the user's
// configuration folder: "merkflunder/uebung.ini" in $XDG_CONFIG_HOME (else ~/.config). The file is
// written only when the user zooms with the keys.
#include <QString>

#include <optional>

namespace merk::kit {

// The file the choice is kept in.
QString ZoomChoiceFile();

// The kept factor; nothing when none was kept or the file holds no usable one.
std::optional<double> LoadZoomChoice();
// Keeps factor for the next start, or with nothing forgets the choice, so that the window
// follows the desktop's text size again. False when the file cannot be written: the choice then
// lasts for this run only.
bool SaveZoomChoice(std::optional<double> factor);

} // namespace merk::kit
