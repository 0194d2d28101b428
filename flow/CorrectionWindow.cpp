#include "flow/CorrectionWindow.h"

#include <cstddef>

int FirstDifference(const std::string& fragment, const std::string& input) {
    std::size_t i = 0;
    while (i < fragment.size() && i < input.size() && fragment[i] == input[i])
        ++i;
    return int(i) + 1;
}

int GridWindowStart(int firstDifference) {
    return firstDifference > 40 ? firstDifference - 20 : 1;
}
