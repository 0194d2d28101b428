#pragma once

namespace merk::kit {

// The system clipboard, as far as the program uses it.

// True when the clipboard holds a non-empty plain text.
bool ClipboardHasText();
// Empties the clipboard of every format.
void EmptyClipboard();

} // namespace merk::kit
