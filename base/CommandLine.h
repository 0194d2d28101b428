#pragma once
// The options every Merkflunder command answers before it opens a window, so also where there
// is no display: --help (or -h) and --version print on standard output and end with status 0;
// an unknown option prints its name and the usage on standard error and ends with status 2.
// Arguments that are no option (and everything behind "--") are left to the program.
#include <initializer_list>
#include <optional>
#include <string_view>

namespace merk::base {

// "PROGRAM VERSION", the line --version prints.
void PrintVersion(const char* program);

// Answers --help, --version and unknown options. usage is the whole help text (it starts with
// the "Aufruf:" lines). otherOptions are the program's own options, left to it. Returns the exit
// status when the command has answered and must end, nothing when it goes on.
std::optional<int> AnswerCommandLine(int argc, char** argv, const char* program, const char* usage,
                                     std::initializer_list<std::string_view> otherOptions = {});

} // namespace merk::base
