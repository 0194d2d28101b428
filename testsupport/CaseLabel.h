#pragma once
// Names the case of a loop in a test's output when an assertion inside the loop fails.
// QtTest's assertions return from the test function on failure; the label's destructor runs on
// the way out and prints the case it was made for:
//     for (const QString& name : names) {
//         const CaseLabel label(name);
//         QCOMPARE(...);
//     }
#include <QString>
#include <QTest>

#include <utility>

namespace merk::harness {

class CaseLabel {
  public:
    explicit CaseLabel(QString name) : name_(std::move(name)) {}
    ~CaseLabel() {
        if (QTest::currentTestFailed()) qWarning("    in case: %s", qPrintable(name_));
    }
    CaseLabel(const CaseLabel&) = delete;
    CaseLabel& operator=(const CaseLabel&) = delete;

  private:
    QString name_;
};

} // namespace merk::harness
