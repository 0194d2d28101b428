/*
 * Goes through the arguments once from left to right and answers the first one that settles the
 * matter. A returned status tells the caller to end, an empty result to go on. Nothing is stored
 * or removed from the arguments, so the program still has to read its own options afterwards.
 */
#include "base/CommandLine.h"

#include <cstdio>
#include <string>

namespace merk::base {

#ifndef MERK_VERSION
#error "MERK_VERSION must be set by the build (the project's version)"
#endif

void PrintVersion(const char* program) {
    std::printf("%s %s\n", program, MERK_VERSION);
}

std::optional<int> AnswerCommandLine(int argc, char** argv, const char* program, const char* usage,
                                     std::initializer_list<std::string_view> otherOptions) {
    // The first of --help and --version wins, as long as no unknown option comes before it.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") break;
        if (arg == "--help" || arg == "-h") {
            std::fputs(usage, stdout);
            std::printf("\nOptionen:\n"
                        "  --help     zeigt diese Hilfe\n"
                        "  --version  zeigt die Version (%s)\n",
                        MERK_VERSION);
            return 0;
        }
        if (arg == "--version") {
            PrintVersion(program);
            return 0;
        }
        // The length is tested first, so arg[0] is not read on an empty argument.
        if (arg.size() < 2 || arg[0] != '-') continue; // a file name, or "-"
        bool known = false;
        for (const std::string_view option : otherOptions)
            known = known || arg == option;
        // Only the option itself is skipped: a separate value behind it that starts with "-" is
        // checked as an option too.
        if (known) continue;
        std::fprintf(stderr, "%s: Unbekannte Option „%s“.\n\n", program, argv[i]);
        std::fputs(usage, stderr);
        return 2;
    }
    return std::nullopt;
}

} // namespace merk::base
