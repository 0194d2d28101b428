// One fragment from load to check, through the real window, as designed and drawn larger.
#include "testsupport/Harness.h"
#include "testsupport/TestMain.h"

#include "flow/Amounts.h"
#include "kit/ZoomFactor.h"

namespace merk::app {

using namespace harness;

namespace {
// Clicks the window where the design's point lies at the window's factor: on button.
void ClickDesignPoint(TMerkflunderF* w, QPoint design, QWidget* button) {
    // The point comes from the design coordinates and not from the button, so a button drawn
    // elsewhere at this factor makes the comparison below fail.
    const QPoint at(kit::ScaledEdge(design.x(), w->zoom()), kit::ScaledEdge(design.y(), w->zoom()));
    QWidget* there = w->childAt(at);
    // A failed comparison returns from this helper before the click, but only from the helper: the
    // calling test goes on with its own next check.
    QCOMPARE(there, button);
    // The click position must be in the coordinates of the widget that receives it, hence the
    // mapping back from the window.
    QTest::mouseClick(there, Qt::LeftButton, {}, there->mapFrom(w, at));
}
const QPoint kLoadButton(728, 392), kWorkButton(728, 440);
} // namespace

class RoadSmokeTest : public QObject {
    Q_OBJECT
  private slots:
    void oneFragmentRightThroughTheWindow_data() {
        QTest::addColumn<double>("factor");
        QTest::newRow("as designed") << 1.0;
        QTest::newRow("1.5") << 1.5;
    }
    void oneFragmentRightThroughTheWindow() {
        QFETCH(double, factor);
        Watchdog dog;
        WorkFolder folder;
        folder.writeText("Merkflunder.txt", QString::fromUtf8("Grüß dich."));
        auto w = StartWindow();
        w->setZoom(factor);
        QCOMPARE(Text(w->HilfeM), kHelp1);
        ClickDesignPoint(w.get(), kLoadButton, w->TextLoadBB);
        // Seeding has to come before the exercise is worked, since the reward depends on a drawn
        // digit.
        w->SeedRandomDigits(5);
        QCOMPARE(w->FragmentCount, 1);
        QCOMPARE(w->WorkBB->text(), QString::fromUtf8("Übung starten"));
        ClickDesignPoint(w.get(), kWorkButton, w->WorkBB);
        QCOMPARE(w->ExerciseState, StateShown);
        QCOMPARE(Text(w->InOutM), QString::fromUtf8("Grüß dich."));
        // Queued before the click on WorkBB, because that click returns only after the writing
        // loop has ended. Return is pressed only once WorkBB is enabled.
        Later([&] {
            Type(w->InOutM, QString::fromUtf8("Grüß dich."));
            When([&] { return w->WorkBB->isEnabled(); },
                 [&] { QTest::keyClick(w->InOutM, Qt::Key_Return); });
        });
        QTest::mouseClick(w->WorkBB, Qt::LeftButton); // the writing loop runs inside
        QCOMPARE(w->ExerciseState, StateFinished);
        // A second generator with the same seed gives the same first digit. The comparison
        // therefore also requires that the window draws nothing else between seeding and reward.
        std::mt19937 digits(5); // as seeded above
        QCOMPARE(w->Points,
                 flow::RewardAmount(int(w->Fragment(0).size()), flow::DrawDigit(digits)));
    }
};

} // namespace merk::app

MERK_TEST_MAIN(merk::app::RoadSmokeTest)
#include "road_smoke_test.moc"
