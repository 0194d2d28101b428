#pragma once

namespace merk::flow {

// The input guard of the writing phase.

// True when the input length moved from tracked to length by two or more characters in one
// change: pasted, dropped or cut in one go, which empties the box.
bool IsInputJump(int tracked, int length);

} // namespace merk::flow
