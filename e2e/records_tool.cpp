// Reads and writes the records file for the end-to-end tests, through the program's own
// records code: `dump FILE` prints "score<TAB>name" per rank (names in Windows-1252);
// `write FILE s1 n1 s2 n2 s3 n3` writes a table.
#include "score/RecordsFile.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const std::string command = argc > 2 ? argv[1] : "";
    if (command == "dump" && argc == 3) {
        RecordTable table;
        if (!LoadRecords(argv[2], table)) return 1;
        for (int i = 0; i < 3; ++i)
            std::printf("%d\t%s\n", table.scores[i], table.names[i].c_str());
        return 0;
    }
    if (command == "write" && argc == 9) {
        RecordTable table;
        for (int i = 0; i < 3; ++i) {
            table.scores[i] = std::atoi(argv[3 + 2 * i]);
            table.names[i] = argv[4 + 2 * i];
        }
        return SaveRecords(argv[2], table) ? 0 : 1;
    }
    std::fprintf(stderr, "usage: records_tool dump FILE | write FILE s1 n1 s2 n2 s3 n3\n");
    return 2;
}
