#pragma once
// Pieces shared by the score window tests: the records file as the window saved it, tables
// written with Qt strings, and a readable table in failure messages.
#include "score/RecordsFile.h"
#include "testsupport/Harness.h"

#include <QFile>
#include <QStringList>
#include <QTest>

#include <utility>
#include <vector>

// Shows a table row by row when a QCOMPARE of two tables fails.
inline char* toString(const RecordTable& table) {
    QString s;
    for (std::size_t i = 0; i < kRecordCount; ++i)
        s += QString("\n  %1. %2 \"%3\"").arg(i + 1).arg(table.scores[i]).arg(ToQt(table.names[i]));
    return qstrdup(s.toUtf8().constData());
}

Q_DECLARE_METATYPE(RecordTable)

namespace scoretest {

// A table from kRecordCount rows of score and name, names given as Qt strings.
inline RecordTable Table(std::vector<std::pair<int, QString>> rows) {
    RecordTable table;
    for (std::size_t i = 0; i < kRecordCount; ++i) {
        table.scores[i] = rows[i].first;
        table.names[i] = FromQt(rows[i].second);
    }
    return table;
}

// The table in the records file of the current folder; the defaults when it cannot be read.
inline RecordTable SavedRecords() {
    RecordTable table;
    LoadRecords(kRecordsPath, table);
    return table;
}

using harness::FileBytes;
using harness::Lines;

} // namespace scoretest
