// The program ends when its window closes, also from inside a waiting loop: the main
// event loop returns as soon as control is back in it.
#include "testsupport/Harness.h"
#include "testsupport/TestMain.h"

#include "kit/CloseRequest.h"

#include <QApplication>

#include <csignal>

namespace merk::app {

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

    // A close request from outside (the workshop's second "Ausprobieren") acts as the frame:
    // the program ends, and nothing counts as a click on the end button.
    void aCloseRequestInsideTheWritingLoopEndsTheProgramAsTheFrameDoes() {
        bool quitFlag = true, closed = false;
        QVERIFY(MainLoopEndsAfter([&](TMerkflunderF& w) {
            QObject::connect(qApp, &QGuiApplication::lastWindowClosed, &w, [&] {
                quitFlag = w.QuitFlag;
                closed = w.isClosed();
            });
            kit::CloseOnTerminateRequest(&w);
            std::raise(SIGTERM);
        }));
        QVERIFY(closed);
        QVERIFY(!quitFlag);
    }

    void theEndButtonInsideTheWritingLoopEndsTheProgram() {
        QVERIFY(MainLoopEndsAfter(
            [](TMerkflunderF& w) { QTest::mouseClick(w.EndeBB, Qt::LeftButton); }));
    }
};

} // namespace merk::app

MERK_TEST_MAIN(merk::app::ProgramEndTest)
#include "program_end_test.moc"
