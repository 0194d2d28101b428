// The focus frame: every control that takes the keyboard focus shows it by a yellow band around
// it, at least 3:1 against the control's edge and against the panel; the frame goes with the
// focus and is drawn at the window's factor.
#include "kit/Colors.h"
#include "kit/Panel.h"
#include "testsupport/Contrast.h"
#include "testsupport/Harness.h"
#include "testsupport/TestMain.h"

#include <QApplication>

namespace merk::app {

using namespace harness;

namespace {

// What a screen shows around a control, from its edge outwards, in the middle of each side.
struct Side {
    const char* name;
    QPoint inside; // the control's outermost pixel
    QPoint out;    // one pixel step away from the control
};

std::vector<Side> Sides(const QRect& r) {
    const QPoint c = r.center();
    return {{"left", {r.left(), c.y()}, {-1, 0}},
            {"right", {r.right(), c.y()}, {1, 0}},
            {"top", {c.x(), r.top()}, {0, -1}},
            {"bottom", {c.x(), r.bottom()}, {0, 1}}};
}

QRect OnWindow(TMerkflunderF* w, QWidget* control) {
    return {control->mapTo(w, QPoint(0, 0)), control->size()};
}

QImage Shot(TMerkflunderF* w) {
    QCoreApplication::processEvents();
    return w->grab().toImage();
}

QString Name(const QColor& c) {
    return c.name();
}

} // namespace

class FocusTest : public QObject {
    Q_OBJECT
  private slots:
    void frameAroundEveryControlThatTakesTheFocus_data() {
        QTest::addColumn<double>("factor");
        QTest::newRow("as designed") << 1.0;
        QTest::newRow("1.25") << 1.25;
        QTest::newRow("2") << 2.0;
    }
    void frameAroundEveryControlThatTakesTheFocus() {
        QFETCH(double, factor);
        Watchdog dog;
        WorkFolder folder;
        folder.writeText("Merkflunder.txt", "Gut so.");
        auto w = StartWindow();
        w->setZoom(factor);
        QTest::mouseClick(w->TextLoadBB, Qt::LeftButton); // enables the work button
        w->TextLoadBB->setEnabled(true);
        QWidget* const controls[] = {w->TextLoadBB, w->WorkBB, w->EndeBB, w->dokuBB,   w->HilfeM,
                                     w->textM,      w->dokuM,  w->InOutM, w->WidmungsM};
        double lowest = 21;
        for (QWidget* control : controls) {
            const CaseLabel label(control->objectName());
            auto* panel = qobject_cast<kit::TPanel*>(control->parentWidget());
            QVERIFY(panel);
            panel->show();
            if (control == w->dokuM) w->dokuM->show();
            control->setFocus();
            QCOMPARE(QApplication::focusWidget(), control);
            const int band = panel->focusBand();
            QCOMPARE(band, std::max(3, int(std::lround(3 * factor))));
            const QImage focused = Shot(w.get());
            // The focus goes to a control of another panel: the frame goes with it.
            (control == w->InOutM ? static_cast<QWidget*>(w->EndeBB) : w->InOutM)->setFocus();
            const QImage unfocused = Shot(w.get());
            for (const Side& side : Sides(OnWindow(w.get(), control))) {
                const CaseLabel where(side.name);
                const QColor edge = focused.pixelColor(side.inside);
                for (int d = 1; d <= band; ++d) {
                    const QPoint at = side.inside + side.out * d;
                    QCOMPARE(Name(focused.pixelColor(at)), Name(kit::TPanel::kFocusColor));
                    QCOMPARE(Name(unfocused.pixelColor(at)), Name(panel->color()));
                }
                const QColor beyond = focused.pixelColor(side.inside + side.out * (band + 1));
                QCOMPARE(Name(beyond), Name(panel->color()));
                for (const QColor& neighbour : {edge, beyond}) {
                    const double ratio = Contrast(kit::TPanel::kFocusColor, neighbour);
                    QVERIFY2(ratio >= 3,
                             qPrintable(Name(neighbour) + QString(": %1:1").arg(ratio)));
                    lowest = std::min(lowest, ratio);
                }
            }
            if (control == w->WidmungsM) panel->hide();
        }
        qInfo("lowest contrast of the focus frame against what it touches: %.2f:1", lowest);
    }

    // The work button that Enter would click, drawn with its heavier frame, shows no focus
    // frame while the focus is in the input box.
    void theDefaultButtonWithoutTheFocusHasNoFrame() {
        Watchdog dog;
        WorkFolder folder;
        folder.writeText("Merkflunder.txt", "Gut so.");
        auto w = StartWindow();
        QTest::mouseClick(w->TextLoadBB, Qt::LeftButton);
        w->InOutM->setFocus();
        QVERIFY(w->WorkBB->isDefault());
        const QImage shot = Shot(w.get());
        for (const Side& side : Sides(OnWindow(w.get(), w->WorkBB)))
            for (int d = 1; d <= 4; ++d)
                QCOMPARE(Name(shot.pixelColor(side.inside + side.out * d)), Name(kit::clPurple));
    }
};

} // namespace merk::app

MERK_TEST_MAIN(merk::app::FocusTest)
#include "focus_test.moc"
