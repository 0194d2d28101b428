#pragma once
// The named temporary files of a save: their names say which computer and which process made
// them, so that a later save can tell a file whose save was killed from one still being written.
#include <string>

#include <sys/types.h>

namespace merk::base {

// A fresh name beside target: ".NAME.tmp-HOST-PID-N", hidden from the folder's usual view.
std::string TempNameFor(const std::string& target);

// Creates a new file with a fresh such name and returns its descriptor, or -1 with errno set.
int CreateNamedTemp(const std::string& target, mode_t mode, std::string& temp);

// Removes the temporary files of target that belong to the user, were made on this computer
// and whose process is gone. Files of other users, other computers sharing the folder, and
// running processes stay.
void RemoveStaleTemps(const std::string& target);

} // namespace merk::base
