#pragma once

#include "score/RecordTable.h"

#include <gtest/gtest.h>

#include <ostream>

namespace merk::score {

// Lets failing expectations show the table row by row.
inline void PrintTo(const RecordTable& table, std::ostream* os) {
    for (std::size_t i = 0; i < kRecordCount; ++i)
        *os << "\n  " << i + 1 << ". " << table.scores[i] << " "
            << ::testing::PrintToString(table.names[i]);
}

} // namespace merk::score
