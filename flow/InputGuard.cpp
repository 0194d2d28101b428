#include "flow/InputGuard.h"

#include <cstdlib>

bool IsInputJump(int tracked, int length) {
    return std::abs(tracked - length) >= 2;
}
