// Saves a file through the save every text save uses, for tests that fail or kill it at a
// chosen step from outside: `replace_tool FILE SOURCE` writes SOURCE's bytes as FILE's whole
// content. A failed save prints its reason (Windows-1252) and exits with 1.
#include "base/SafeSave.h"
#include "text/FileMessages.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    using namespace merk;
    if (argc != 3) {
        std::fprintf(stderr, "usage: replace_tool FILE SOURCE\n");
        return 2;
    }
    std::ifstream source(argv[2], std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(source), {}};
    const base::SaveResult result = base::ReplaceFile(argv[1], bytes);
    if (result.ok()) return 0;
    std::fprintf(stderr, "%s\n", text::SaveProblemText(result, base::FolderOf(argv[1])).c_str());
    return 1;
}
