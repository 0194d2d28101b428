// The score counter in the real window: every step shown in the score label, the floor at 0,
// and the end button in the middle of a count.
#include "score/tests/ScoreWindowSupport.h"
#include "testsupport/TestMain.h"

#include <QAbstractEventDispatcher>

#include <functional>
#include <optional>

namespace merk::score {

using namespace harness;
using namespace scoretest;

namespace {

const QString kMarker = "untouched";

// Notes every caption the score label paints, and any paint at which the label and Points
// disagree. It sees what reaches the screen, not what was set: a value that is replaced before
// the label repaints never shows, and is missing here too. It needs no timer, so a busy machine
// cannot make it miss a step.
class LabelWatch : public QObject {
  public:
    explicit LabelWatch(TMerkflunderF& w) : w_(w) { w_.PunkteL->installEventFilter(this); }
    ~LabelWatch() override { w_.PunkteL->removeEventFilter(this); }
    QStringList shown;
    int mismatches = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        const QString caption = w_.PunkteL->caption();
        if (caption == kMarker) return false;
        if (caption != QString::number(w_.Points)) ++mismatches;
        if (shown.isEmpty() || shown.last() != caption) shown << caption;
        return false;
    }

  private:
    TMerkflunderF& w_;
};

// Counts the waits: every time the event loop is about to sleep until the next event. A
// paced step sleeps at least once; a step that passes at once never does.
class WaitCount {
  public:
    explicit WaitCount(std::function<bool()> counts = [] { return true; }) {
        connection_ = QObject::connect(QAbstractEventDispatcher::instance(),
                                       &QAbstractEventDispatcher::aboutToBlock, [this, counts] {
                                           if (counts()) ++waits;
                                       });
    }
    ~WaitCount() { QObject::disconnect(connection_); }
    int waits = 0;

  private:
    QMetaObject::Connection connection_;
};

QStringList Range(int from, int to) {
    QStringList values;
    for (int v = from; v != to;) {
        v += from < to ? 1 : -1;
        values << QString::number(v);
    }
    return values;
}

} // namespace

class ScoreCounterTest : public QObject {
    Q_OBJECT
  private slots:
    void countsOnePointAtATime_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("caption");
        QTest::newRow("reward") << 7 << 13 << 20 << "20";
        QTest::newRow("penalty") << 30 << -12 << 18 << "18";
        QTest::newRow("penalty beyond the score") << 5 << -12 << 0 << "0";
        QTest::newRow("penalty at 0") << 0 << -50 << 0 << kMarker;
        QTest::newRow("nothing") << 9 << 0 << 9 << kMarker;
    }
    void countsOnePointAtATime() {
        QFETCH(int, start);
        QFETCH(int, n);
        QFETCH(int, points);
        QFETCH(QString, caption);
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWindow();
        w->Points = start;
        w->PunkteL->setCaption(kMarker);
        w->PunkteP->show(); // as in the check after a writing phase: the label is on screen
        LabelWatch watch(*w);
        w->AddPoints(n);
        QCOMPARE(w->Points, points);
        QCOMPARE(w->PunkteL->caption(), caption);
        // Each paced step pumps the events, so the label paints every value in between.
        QCOMPARE(watch.shown, Range(start, points));
        QCOMPARE(watch.mismatches, 0);
    }

    // The steps at 0 have no pause: once the score is 0, the counter waits only in the pause
    // of the step that reached it. A pause per step at 0 would wait 50, 1997 or 2^31 - 3
    // more times.
    void stepsAtZeroPassAtOnce_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("n");
        QTest::newRow("score 0") << 0 << -50;
        QTest::newRow("score 3, penalty 2000") << 3 << -2000;
        QTest::newRow("lowest amount") << 3 << int(0x80000000u);
    }
    void stepsAtZeroPassAtOnce() {
        QFETCH(int, start);
        QFETCH(int, n);
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWindow();
        w->Points = start;
        w->PunkteL->setCaption(kMarker);
        WaitCount waitsAtZero([&] { return w->Points == 0; });
        w->AddPoints(n);
        QCOMPARE(w->Points, 0);
        QCOMPARE(w->PunkteL->caption(), start == 0 ? kMarker : QString("0"));
        // The pause after the step to 0 waits once, or a few times if an event comes in.
        if (start == 0)
            QCOMPARE(waitsAtZero.waits, 0);
        else
            QVERIFY2(waitsAtZero.waits <= 5, QByteArray::number(waitsAtZero.waits));
    }

    // The end button saves the score of the moment; the rest of the amount is counted
    // at once and reaches only the running score.
    void endButtonDuringACount() {
        Watchdog dog;
        WorkFolder folder;
        // The end button enters the score into the table on disk, so both have a low last rank.
        RecordTable lowLast = DefaultRecords();
        lowLast.scores[kRecordCount - 1] = 10;
        lowLast.names[kRecordCount - 1] = "Ida";
        folder.write("sub/Merkflunder.rek", FormatRecordsFile(lowLast));
        auto w = StartWindow();
        w->PlayerName = kit::FromQt(QString::fromUtf8("Jürgen"));
        int atClick = -1;
        std::optional<WaitCount> afterClick;
        When([&] { return w->Points >= 20; },
             [&] {
                 atClick = w->Points;
                 afterClick.emplace();
                 QTest::mouseClick(w->EndeBB, Qt::LeftButton);
             });
        w->AddPoints(1000);
        QCOMPARE(w->Points, 1000);
        // The remaining steps pump the events but never wait: about 980 paced steps would.
        QVERIFY(afterClick.has_value());
        QCOMPARE(afterClick->waits, 0);
        QVERIFY(atClick >= 20 && atClick < 1000);
        QCOMPARE(SavedRecords(),
                 Entered(kRecordCount, atClick, QString::fromUtf8("Jürgen"), lowLast));
        QVERIFY(w->QuitFlag);
    }
};

} // namespace merk::score

MERK_TEST_MAIN(merk::score::ScoreCounterTest)
#include "score_counter_test.moc"
