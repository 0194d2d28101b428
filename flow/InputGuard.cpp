/*
 * Tells single-character edits from jumps by the absolute length change.
 */
#include "flow/InputGuard.h"

#include <cstdlib>

namespace merk::flow {

bool IsInputJump(int tracked, int length) {
    return std::abs(tracked - length) >= 2;
}

} // namespace merk::flow
