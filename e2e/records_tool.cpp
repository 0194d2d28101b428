// Reads and writes the records file for the end-to-end tests, through the program's own
// records code: `count` prints how many records the table keeps; `dump FILE` prints
// "score<TAB>name" per rank (names in Windows-1252); `descending FILE HIGHEST STEP` writes a
// table with every rank, the scores from HIGHEST down in steps of STEP, the names "Kind 1",
// "Kind 2", ...; `add FILE score name` enters one result as the end button does; `create FILE`
// creates a missing file as start-up does. A failed save prints its reason (Windows-1252) and
// exits with 1.
#include "score/RecordsFile.h"
#include "score/tests/RecordRows.h"
#include "text/FileMessages.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace merk {

namespace {
int Report(const base::SaveResult& result) {
    if (result.ok()) return 0;
    std::fprintf(stderr, "%s\n", text::SaveProblemText(result, score::kRecordsFolderName).c_str());
    return 1;
}
} // namespace

} // namespace merk

int main(int argc, char** argv) {
    using namespace merk;
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "count" && argc == 2) {
        std::printf("%zu\n", score::kRecordCount);
        return 0;
    }
    if (command == "dump" && argc == 3) {
        score::RecordTable table;
        if (!score::LoadRecords(argv[2], table)) return 1;
        for (std::size_t i = 0; i < score::kRecordCount; ++i)
            std::printf("%d\t%s\n", table.scores[i], table.names[i].c_str());
        return 0;
    }
    if (command == "descending" && argc == 5)
        return Report(score::SaveRecords(
            argv[2], score::records_test::Descending(std::atoi(argv[3]), std::atoi(argv[4]))));
    if (command == "add" && argc == 5)
        return Report(score::SaveRecordsMerged(argv[2], {{std::atoi(argv[3]), argv[4]}}));
    if (command == "create" && argc == 3) return Report(score::CreateRecordsIfMissing(argv[2]));
    std::fprintf(stderr, "usage: records_tool count | dump FILE | descending FILE HIGHEST STEP | "
                         "add FILE score name | create FILE\n");
    return 2;
}
