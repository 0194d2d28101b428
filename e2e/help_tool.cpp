// Prints the help box's message of a help code (UTF-8), so that the end-to-end suite
// compares against the program's own texts: `help_tool CODE`. Exits with 1 for a code
// without a message.
#include "app/HelpMessages.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    using namespace merk;
    if (argc != 2) {
        std::fprintf(stderr, "usage: help_tool CODE\n");
        return 2;
    }
    const char* message = app::HelpMessage(std::atoi(argv[1]));
    if (!message) return 1;
    std::printf("%s\n", message);
    return 0;
}
