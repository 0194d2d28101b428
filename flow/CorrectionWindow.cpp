#include "flow/CorrectionWindow.h"

#include "base/Keyboard.h"

#include <cstddef>

bool TypedAs(char fragmentChar, char typedChar) {
    return fragmentChar == typedChar ||
           (typedChar != '\0' && AcceptedInstead(fragmentChar) == typedChar);
}

bool TypedRight(const std::string& fragment, const std::string& input) {
    return input.size() == fragment.size() &&
           FirstDifference(fragment, input) == int(fragment.size()) + 1;
}

int FirstDifference(const std::string& fragment, const std::string& input) {
    std::size_t i = 0;
    while (i < fragment.size() && i < input.size() && TypedAs(fragment[i], input[i]))
        ++i;
    return int(i) + 1;
}

int GridWindowStart(int firstDifference) {
    return firstDifference > 40 ? firstDifference - 20 : 1;
}
