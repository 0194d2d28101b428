// The program ends when its window closes, also from inside a waiting loop: the main
// event loop returns as soon as control is back in it.
#include "testsupport/Harness.h"

#include <QApplication>

using namespace harness;

class ProgramEndTest : public QObject {
    Q_OBJECT

    // Starts a writing phase from the main event loop, runs close inside it, and
    // returns whether the main event loop ended.
    bool MainLoopEndsAfter(const std::function<void(TMerkflunderF&)>& close) {
        WorkFolder folder;
        folder.writeText("Merkflunder.txt", "Er kam.");
        auto w = StartWindow();
        QTest::mouseClick(w->TextLoadBB, Qt::LeftButton);
        QTest::mouseClick(w->WorkBB, Qt::LeftButton); // StateShown
        bool loopEnded = false;
        Later([&] {
            Later([&] {
                Type(w->InOutM, "Er");
                close(*w);
            });
            QTest::mouseClick(w->WorkBB, Qt::LeftButton); // the writing loop runs here
            loopEnded = true;
        });
        QTimer::singleShot(20000, [] { qFatal("the main event loop did not end"); });
        QApplication::exec();
        return loopEnded;
    }

  private slots:
    void closingByTheFrameInsideTheWritingLoopEndsTheProgram() {
        QVERIFY(MainLoopEndsAfter([](TMerkflunderF& w) { w.close(); }));
    }

    void theEndButtonInsideTheWritingLoopEndsTheProgram() {
        QVERIFY(MainLoopEndsAfter(
            [](TMerkflunderF& w) { QTest::mouseClick(w.EndeBB, Qt::LeftButton); }));
    }
};

QTEST_MAIN(ProgramEndTest)
#include "program_end_test.moc"
