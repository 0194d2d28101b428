// One fragment from load to check, through the real window.
#include "testsupport/Harness.h"
#include "testsupport/TestMain.h"

#include "flow/Amounts.h"

using namespace harness;

class RoadSmokeTest : public QObject {
    Q_OBJECT
  private slots:
    void oneFragmentRightThroughTheWindow() {
        Watchdog dog;
        WorkFolder folder;
        folder.writeText("Merkflunder.txt", QString::fromUtf8("Grüß dich."));
        auto w = StartWindow();
        QCOMPARE(Text(w->HilfeM), kHelp1);
        QTest::mouseClick(w->TextLoadBB, Qt::LeftButton);
        w->SeedRandomDigits(5);
        QCOMPARE(w->FragmentCount, 1);
        QCOMPARE(w->WorkBB->text(), QString::fromUtf8("Übung starten"));
        QTest::mouseClick(w->WorkBB, Qt::LeftButton);
        QCOMPARE(w->ExerciseState, StateShown);
        QCOMPARE(Text(w->InOutM), QString::fromUtf8("Grüß dich."));
        Later([&] {
            Type(w->InOutM, QString::fromUtf8("Grüß dich."));
            When([&] { return w->WorkBB->isEnabled(); },
                 [&] { QTest::keyClick(w->InOutM, Qt::Key_Return); });
        });
        QTest::mouseClick(w->WorkBB, Qt::LeftButton); // the writing loop runs inside
        QCOMPARE(w->ExerciseState, StateFinished);
        std::mt19937 digits(5); // as seeded above
        QCOMPARE(w->Points, RewardAmount(int(w->Fragment(0).size()), DrawDigit(digits)));
    }
};

MERK_TEST_MAIN(RoadSmokeTest)
#include "road_smoke_test.moc"
