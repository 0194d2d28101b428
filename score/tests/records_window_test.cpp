// The records file through the window: start-up, the end button, and the completion screen
// followed by the end button.
#include "score/tests/ScoreWindowSupport.h"
#include "testsupport/MessageBoxes.h"
#include "testsupport/TestMain.h"

#include "base/Encoding.h"
#include "text/FileMessages.h"

#include <cerrno>

namespace merk::score {

using namespace harness;
using namespace scoretest;

namespace {

const QString kFile = "sub/Merkflunder.rek";

// Records file bytes from plain lines: each line scrambled and ended by CR LF.
std::string Scrambled(const QStringList& lines) {
    std::string bytes;
    for (const QString& line : lines) {
        std::string text = kit::FromQt(line);
        ScrambleLine(text, true);
        bytes += text + "\r\n";
    }
    return bytes;
}

} // namespace

class RecordsWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void startUpWithoutFileWritesTheDefaults() {
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWindow();
        QCOMPARE(w->Records, DefaultRecords());
        QVERIFY(QFile::exists(kFile));
        QCOMPARE(FileBytes(kFile), FileBytes(MERK_TEST_DATA "/records/default.rek"));
        QCOMPARE(QDir("sub").entryList(QDir::Files), QStringList{"Merkflunder.rek"});
    }

    // A record that cannot be saved is told before the program ends; a run without a record
    // ends as quietly as before.
    void missingFolderKeepsTheDefaults_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("told");
        const std::string why =
            text::SaveProblemText({base::SaveProblem::MissingFolder, ENOENT}, "sub");
        QTest::newRow("a record") << 4000
                                  << "Die Rekorde konnten nicht gespeichert werden: "
                                     "sub/Merkflunder.rek\n" +
                                         QString::fromStdString(base::Windows1252ToUtf8(why));
        QTest::newRow("no record") << LowestDefaultScore() << QString();
    }
    void missingFolderKeepsTheDefaults() {
        QFETCH(int, points);
        QFETCH(QString, told);
        Watchdog dog;
        WorkFolder folder;
        QVERIFY(QDir("sub").removeRecursively());
        auto w = StartWindow();
        QCOMPARE(w->Records, DefaultRecords());
        QVERIFY(!QDir("sub").exists());
        w->Points = points;
        w->PlayerName = "Zora";
        QString shown;
        if (!told.isEmpty()) AnswerMessageBox(&shown, "OK");
        QTest::mouseClick(w->EndeBB, Qt::LeftButton);
        QCOMPARE(shown, told);
        QVERIFY(w->QuitFlag);
        QVERIFY(!QDir("sub").exists());
        QCOMPARE(QDir(".").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
    }

    // A file that opens is read over the defaults and not written at start-up.
    void startUpReadsAnExistingFile_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<RecordTable>("table");
        const std::string four =
            Scrambled({"7000", "Anna Apfel", "6000", QString::fromUtf8("Jörg")});
        // The first two ranks come from the file, the others stay the defaults.
        RecordTable fromFile = DefaultRecords();
        fromFile.scores[0] = 7000;
        fromFile.names[0] = "Anna Apfel";
        fromFile.scores[1] = 6000;
        fromFile.names[1] = kit::FromQt(QString::fromUtf8("Jörg"));
        QTest::newRow("four lines") << QByteArray::fromStdString(four) << fromFile;
        QTest::newRow("empty file") << QByteArray() << DefaultRecords();
    }
    void startUpReadsAnExistingFile() {
        QFETCH(QByteArray, bytes);
        QFETCH(RecordTable, table);
        Watchdog dog;
        WorkFolder folder;
        folder.write(kFile, bytes.toStdString());
        auto w = StartWindow();
        QCOMPARE(w->Records, table);
        QCOMPARE(FileBytes(kFile), bytes);
    }

    void endButtonEntersTheScore_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("name");
        QTest::addColumn<RecordTable>("saved");
        const QString juergen = QString::fromUtf8("Jürgen");
        QTest::newRow("rank 2") << 4000 << juergen << Entered(2, 4000, juergen);
        QTest::newRow("tie with the lowest") << LowestDefaultScore() << juergen << DefaultRecords();
        QTest::newRow("no name asked yet")
            << LowestDefaultScore() + 1 << QString()
            << Entered(kRecordCount, LowestDefaultScore() + 1, QString());
    }
    void endButtonEntersTheScore() {
        QFETCH(int, points);
        QFETCH(QString, name);
        QFETCH(RecordTable, saved);
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWindow();
        w->Points = points;
        w->PlayerName = kit::FromQt(name);
        QTest::mouseClick(w->EndeBB, Qt::LeftButton);
        QCOMPARE(w->Records, saved);
        QCOMPARE(SavedRecords(), saved);
        QCOMPARE(QDir("sub").entryList(QDir::Files), QStringList{"Merkflunder.rek"});
    }

    // The completion screen enters the score; the end button enters it again only when the
    // score has moved since, also when it has come back to the same value.
    void completionThenEndButton_data() {
        QTest::addColumn<int>("later");
        QTest::addColumn<QList<int>>("counted"); // amounts run through the score counter
        QTest::addColumn<RecordTable>("saved");
        QTest::newRow("same score") << 0 << QList<int>{} << Entered(1, 6000, "Zora");
        QTest::newRow("counter ran no step") << 0 << QList<int>{0} << Entered(1, 6000, "Zora");
        QTest::newRow("more points since")
            << 100 << QList<int>{} << Entered(1, 6100, "Zora", Entered(1, 6000, "Zora"));
        QTest::newRow("moved and back to the same score")
            << 0 << QList<int>{3, -3} << Entered(1, 6000, "Zora", Entered(1, 6000, "Zora"));
    }
    void completionThenEndButton() {
        QFETCH(int, later);
        QFETCH(QList<int>, counted);
        QFETCH(RecordTable, saved);
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWindow();
        w->Points = 6000;
        w->PlayerName = "Zora";
        w->ExerciseState = StateFinished;
        w->ShowFinish();
        QCOMPARE(w->Records, Entered(1, 6000, "Zora"));
        w->Points += later;
        for (int n : counted)
            w->AddPoints(n);
        QTest::mouseClick(w->EndeBB, Qt::LeftButton);
        QCOMPARE(SavedRecords(), saved);
    }

    // Two windows in one folder, as after a double start or on a shared class folder: each
    // end button enters only its own run's records into what the file holds then.
    void twoWindowsInOneFolder_data() {
        QTest::addColumn<int>("idlePoints"); // the window that ends last
        QTest::addColumn<RecordTable>("saved");
        QTest::newRow("the idle window ends last") << 0 << Entered(2, 4000, "Zora");
        QTest::newRow("both made a record")
            << 3500 << Entered(3, 3500, "Ida", Entered(2, 4000, "Zora"));
    }
    void twoWindowsInOneFolder() {
        QFETCH(int, idlePoints);
        QFETCH(RecordTable, saved);
        Watchdog dog;
        WorkFolder folder;
        auto first = StartWindow();
        auto second = StartWindow();
        second->Points = 4000;
        second->PlayerName = "Zora";
        QTest::mouseClick(second->EndeBB, Qt::LeftButton);
        first->Points = idlePoints;
        first->PlayerName = "Ida";
        QTest::mouseClick(first->EndeBB, Qt::LeftButton);
        QCOMPARE(SavedRecords(), saved);
        QCOMPARE(QDir("sub").entryList(QDir::Files | QDir::Hidden), QStringList{"Merkflunder.rek"});
    }
};

} // namespace merk::score

MERK_TEST_MAIN(merk::score::RecordsWindowTest)
#include "records_window_test.moc"
