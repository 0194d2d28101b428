// Ending the program: the end button saves the records, a close by the window's frame
// saves nothing; both end a running writing loop.
#include "score/RecordsFile.h"
#include "score/tests/RecordRows.h"
#include "testsupport/Harness.h"
#include "testsupport/TestMain.h"

#include <QApplication>

namespace merk::app {

using namespace harness;

namespace {

bool RecordsFileExists() {
    return QFile::exists(score::kRecordsPath);
}

score::RecordTable RecordsOnDisk() {
    score::RecordTable table = score::DefaultRecords();
    if (!score::LoadRecords(score::kRecordsPath, table)) qFatal("records file missing");
    return table;
}

// A window with a loaded text and its fragment shown, the records file deleted, and a score
// that beats the second record.
std::unique_ptr<TMerkflunderF> ReadyToWrite(const WorkFolder& folder) {
    folder.writeText("Merkflunder.txt", "Er kam.");
    auto w = StartWindow();
    QFile::remove(score::kRecordsPath);
    QTest::mouseClick(w->TextLoadBB, Qt::LeftButton);
    QTest::mouseClick(w->WorkBB, Qt::LeftButton); // StateShown: fragment shown
    w->Points = 4000;
    w->PlayerName = "Otto";
    return w;
}

} // namespace

class EndTest : public QObject {
    Q_OBJECT
  private slots:
    void endButtonSavesTheRecords() {
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWindow();
        QVERIFY(RecordsFileExists()); // the defaults, written at start-up
        QFile::remove(score::kRecordsPath);
        w->Points = 4000;
        w->PlayerName = "Otto";
        QTest::mouseClick(w->EndeBB, Qt::LeftButton);
        QVERIFY(w->StopFlag);
        QVERIFY(w->QuitFlag);
        const score::RecordTable saved = RecordsOnDisk();
        QCOMPARE(saved, w->Records);
        QCOMPARE(saved, score::records_test::Entered(2, 4000, "Otto"));
    }

    void endButtonEndsTheMainLoopWithTheWindowOnScreen() {
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWindow();
        bool shownAtEnd = false;
        Later([&] { QTest::mouseClick(w->EndeBB, Qt::LeftButton); });
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, w.get(),
                         [&] { shownAtEnd = w->isVisible(); });
        QApplication::exec();
        QVERIFY(shownAtEnd);
        QVERIFY(w->isVisible());
    }

    void frameCloseSavesNothing() {
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWindow();
        QFile::remove(score::kRecordsPath);
        w->Points = 4000;
        const score::RecordTable before = w->Records;
        w->close();
        QVERIFY(!RecordsFileExists());
        QVERIFY(!w->QuitFlag);
        QCOMPARE(w->Records, before);
    }

    void frameCloseEndsTheWritingLoopAndSavesNothing() {
        Watchdog dog;
        WorkFolder folder;
        auto w = ReadyToWrite(folder);
        Later([&] {
            Type(w->InOutM, "Er");
            w->close();
        });
        QTest::mouseClick(w->WorkBB, Qt::LeftButton); // the writing loop runs inside
        QVERIFY(!w->QuitFlag);
        QVERIFY(!RecordsFileExists());
        QCOMPARE(w->RecordScores[1], score::records_test::DefaultScore(2));
    }

    void endButtonDuringTheWritingLoopSavesAndEndsIt() {
        Watchdog dog;
        WorkFolder folder;
        auto w = ReadyToWrite(folder);
        Later([&] {
            Type(w->InOutM, "Er");
            QTest::mouseClick(w->EndeBB, Qt::LeftButton);
        });
        QTest::mouseClick(w->WorkBB, Qt::LeftButton); // the writing loop runs inside
        QVERIFY(w->QuitFlag);
        QVERIFY(RecordsFileExists());
        QCOMPARE(RecordsOnDisk().scores[1], 4000);
        QCOMPARE(Text(w->InOutM), QString("Er")); // the loop ended, nothing more happened
    }
};

} // namespace merk::app

MERK_TEST_MAIN(merk::app::EndTest)
#include "end_test.moc"
