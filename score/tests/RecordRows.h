#pragma once
// Expected record tables written from the default records and kRecordCount, so that the tests
// hold no copy of the defaults and no fixed number of ranks.
#include "score/RecordTable.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace merk::score::records_test {

// table with (score, name) at rank (1 = the best): the entries from that rank on move one rank
// lower and the lowest drops out. Written out by rank, not by the rule under test.
inline RecordTable Entered(std::size_t rank, std::int32_t score, std::string name,
                           RecordTable table = DefaultRecords()) {
    for (std::size_t i = kRecordCount - 1; i + 1 > rank; --i) {
        table.scores[i] = table.scores[i - 1];
        table.names[i] = table.names[i - 1];
    }
    table.scores[rank - 1] = score;
    table.names[rank - 1] = std::move(name);
    return table;
}

// The default record of rank (1 = the best).
inline std::int32_t DefaultScore(std::size_t rank) {
    return DefaultRecords().scores[rank - 1];
}
inline std::string DefaultName(std::size_t rank) {
    return DefaultRecords().names[rank - 1];
}

// The lowest default score: a score must be above it to enter the table.
inline std::int32_t LowestDefaultScore() {
    return DefaultScore(kRecordCount);
}

// Some table of kRecordCount records, none of them a default, for a test that needs any table
// of its own: from the best down the scores highest, highest - step, ..., and the names
// "<name> 1", "<name> 2", ...
inline RecordTable Descending(std::int32_t highest, std::int32_t step,
                              const std::string& name = "Kind") {
    RecordTable table;
    for (std::size_t i = 0; i < kRecordCount; ++i) {
        table.scores[i] = highest - std::int32_t(i) * step;
        table.names[i] = name + " " + std::to_string(i + 1);
    }
    return table;
}

} // namespace merk::score::records_test
