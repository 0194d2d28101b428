#pragma once
// Pieces shared by the score window tests: the records file as the window saved it, tables
// written with Qt strings, and a readable table in failure messages.
#include "score/RecordsFile.h"
#include "score/tests/RecordRows.h"
#include "testsupport/Harness.h"

#include <QFile>
#include <QStringList>
#include <QTest>

#include <utility>

namespace merk::score {

// Shows a table row by row when a QCOMPARE of two tables fails.
inline char* toString(const RecordTable& table) {
    QString s;
    for (std::size_t i = 0; i < kRecordCount; ++i)
        s += QString("\n  %1. %2 \"%3\"")
                 .arg(i + 1)
                 .arg(table.scores[i])
                 .arg(kit::ToQt(table.names[i]));
    return qstrdup(s.toUtf8().constData());
}

} // namespace merk::score

Q_DECLARE_METATYPE(merk::score::RecordTable)

namespace merk::score::scoretest {

// table with (score, name) entered at rank (1 = the best), the name given as a Qt string; the
// lower ranks move down (records_test::Entered).
inline RecordTable Entered(std::size_t rank, int score, const QString& name,
                           RecordTable table = DefaultRecords()) {
    return records_test::Entered(rank, score, kit::FromQt(name), std::move(table));
}

// The completion screen's lines of a table: "1. 5000 P.: Name" for each rank.
inline QStringList RecordLines(const RecordTable& table) {
    QStringList lines;
    for (std::size_t i = 0; i < kRecordCount; ++i)
        lines << QString("%1. %2 P.: %3")
                     .arg(i + 1)
                     .arg(table.scores[i])
                     .arg(kit::ToQt(table.names[i]));
    return lines;
}

using records_test::LowestDefaultScore;

// The table in the records file of the current folder; the defaults when it cannot be read.
inline RecordTable SavedRecords() {
    RecordTable table;
    LoadRecords(kRecordsPath, table);
    return table;
}

using harness::FileBytes;
using harness::Lines;

} // namespace merk::score::scoretest
