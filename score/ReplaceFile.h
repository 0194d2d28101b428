#pragma once
// Writing a small file whole, so that a reader or a crash finds either the old bytes or the
// new ones, and only where creating or emptying the file for writing would be allowed.
#include <string>
#include <string_view>

// Writes bytes as the content of path. It writes where opening path with create-or-empty
// would succeed and fails, leaving everything as it was, where that open would fail:
// - path must name a regular file the user may write, or nothing in a folder the user may
//   write in; a FIFO, device, socket or folder at path is refused without being opened;
// - a link is followed and stays; its target is written. A link to nothing, or a loop of
//   links, fails: the missing target is not created;
// - the folder is never created.
// The new bytes go to a new file beside the target, are flushed to the disk and renamed over
// it; the new file gets the old one's mode, and its owner and group where the user may set
// them. Only when the folder takes no new file but the file itself may be written is it
// overwritten in place, which a crash part way can leave torn.
// Any failure leaves no temporary file and returns false.
bool ReplaceFile(const std::string& path, std::string_view bytes);
