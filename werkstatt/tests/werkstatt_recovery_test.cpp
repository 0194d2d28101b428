// The recovery copy of unsaved text in the real window: when it is written and where, that it
// goes with the changes, and what the next open of the file offers from a workshop that ended
// without saving. (Kills, signals and the X server's loss: the end-to-end suite.)
#include "testsupport/Files.h"
#include "werkstatt/EditorLines.h"
#include "werkstatt/RecoveryCopy.h"
#include "werkstatt/RecoveryFile.h"
#include "werkstatt/tests/WorkshopTesting.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTextDocument>

namespace merk::werkstatt {

using namespace harness;
using namespace workshoptest;

namespace {

constexpr int kNever = 3600 * 1000;

// A workshop of an earlier start of the computer: no longer running.
const ProcessStamp kEndedWorkshop{"00000000-0000-0000-0000-000000000000", 4711, 12345};

std::string Local(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString LocalTime(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    return QString::fromStdString(GermanDateTime(local));
}

// The editor's text as a copy holds it.
std::string EditorText(TextEditor* editor) {
    const std::vector<std::string> lines = Utf8Lines(editor->document()->toRawText());
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\n" : "") + lines[i];
    return text;
}

} // namespace

class WerkstattRecoveryTest : public QObject, WorkshopFixture {
    Q_OBJECT

    QStringList copies() const { return QDir(RecoveryCopy::folder()).entryList(QDir::Files); }
    // A copy left by a workshop that ended before saving the text for path (empty: untitled).
    QString putLeftOver(const QString& path, const std::string& text, std::time_t made,
                        const ProcessStamp& writer = kEndedWorkshop) const {
        QDir().mkpath(RecoveryCopy::folder());
        const std::string key = RecoveryCopy::keyOf(path);
        const QString file =
            RecoveryCopy::folder() + "/" + QFile::decodeName(RecoveryFileName(key, writer).c_str());
        WriteAll(file, QByteArray::fromStdString(FormatRecoveryRecord({key, made, writer, text})));
        return file;
    }
    void waitForCopy() {
        QSignalSpy written(window_->recovery(), &RecoveryCopy::written);
        WaitFor([&] { return written.count() > 0; });
    }

  private slots:
    void init() {
        enterFolder();
        startWindow();
    }
    void cleanup() {
        closeWindow();
        leaveFolder();
        QDir(RecoveryCopy::folder()).removeRecursively();
    }

    void aCopyIsWrittenAfterAPauseAndWhileTypingGoesOn_data() {
        QTest::addColumn<int>("pauseMs");
        QTest::addColumn<int>("longestMs");
        QTest::addRow("after a pause") << 1 << kNever;
        QTest::addRow("while typing goes on") << kNever << 1;
    }
    // The copy is in the state folder, never beside the file, names the file and holds the text.
    void aCopyIsWrittenAfterAPauseAndWhileTypingGoesOn() {
        QFETCH(int, pauseMs);
        QFETCH(int, longestMs);
        WriteAll(path("Merkflunder.txt"), "Er kam.\n");
        QVERIFY(window_->openFile(path("Merkflunder.txt")));
        window_->recovery()->setIntervals(pauseMs, longestMs);
        const std::time_t before = std::time(nullptr);
        Type(editor(), "Grüße. ");
        waitForCopy();
        QCOMPARE(QFileInfo(window_->recovery()->copyFile()).absolutePath(),
                 qEnvironmentVariable("XDG_STATE_HOME") + "/merkflunder");
        QCOMPARE(copies().size(), 1);
        const auto record = ParseRecoveryRecord(ReadBytes(window_->recovery()->copyFile()));
        QVERIFY(record);
        QCOMPARE(record->path, Local(QFileInfo(path("Merkflunder.txt")).canonicalFilePath()));
        QCOMPARE(record->text, std::string("Grüße. Er kam.\n"));
        QVERIFY(record->made >= before && record->made <= std::time(nullptr));
        QCOMPARE(QDir(path("")).entryList(QDir::Files), QStringList{"Merkflunder.txt"});
        QCOMPARE(FileBytes(path("Merkflunder.txt")), QByteArray("Er kam.\n"));
    }

    // Another program deletes the file: its text is only in the window now, and kept in a copy.
    void aFileDeletedMeanwhileIsKeptInACopy() {
        WriteAll(path("Merkflunder.txt"), "Er kam.\n");
        QVERIFY(window_->openFile(path("Merkflunder.txt")));
        window_->recovery()->setIntervals(1, kNever);
        QSignalSpy written(window_->recovery(), &RecoveryCopy::written);
        QVERIFY(QFile::remove(path("Merkflunder.txt")));
        WaitFor([&] { return written.count() > 0; });
        QCOMPARE(ParseRecoveryRecord(ReadBytes(window_->recovery()->copyFile()))->text,
                 std::string("Er kam.\n"));
    }

    void theCopyGoesWithTheChanges_data() {
        QTest::addColumn<QString>("how");
        for (const char* how : {"save", "close and save", "close without saving",
                                "new text without saving", "undo to the file's text"})
            QTest::addRow("%s", how) << QString(how);
    }
    void theCopyGoesWithTheChanges() {
        QFETCH(QString, how);
        WriteAll(path("Merkflunder.txt"), "Er kam.\n");
        QVERIFY(window_->openFile(path("Merkflunder.txt")));
        window_->recovery()->setIntervals(1, kNever);
        Type(editor(), "Ja. ");
        waitForCopy();
        QCOMPARE(copies().size(), 1);
        if (how == "save") {
            trigger("saveAction");
        } else if (how == "undo to the file's text") {
            while (editor()->document()->isModified())
                editor()->undo();
        } else {
            NextBox answer(how.endsWith("and save") ? "Speichern" : "Nicht speichern");
            if (how.startsWith("close"))
                QVERIFY(window_->close());
            else
                window_->newText();
            QVERIFY(answer.shown());
        }
        QCOMPARE(copies(), QStringList());
    }

    void aLeftOverCopyIsOffered_data() {
        QTest::addColumn<int>("copyAfterFile"); // seconds
        QTest::addColumn<QString>("button");
        QTest::addRow("restored") << 60 << "Wiederherstellen";
        QTest::addRow("older than the file, restored") << -3600 << "Wiederherstellen";
        QTest::addRow("discarded") << 60 << "Verwerfen";
    }
    // "Wiederherstellen" puts the exact text in as a change not saved yet, and the window's own
    // copy takes over; "Verwerfen" removes the copy and shows the file.
    void aLeftOverCopyIsOffered() {
        QFETCH(int, copyAfterFile);
        QFETCH(QString, button);
        const QByteArray onDisk = "Er kam.\r\nSie ging.\r\n";
        WriteAll(path("Merkflunder.txt"), onDisk);
        const std::time_t fileTime =
            QFileInfo(path("Merkflunder.txt")).lastModified().toSecsSinceEpoch();
        const std::string text = "Er kam nicht.\nSie blieb\xC2\xA0"
                                 "da. Grüße!\n\n  ";
        const QString left = putLeftOver(path("Merkflunder.txt"), text, fileTime + copyAfterFile);
        {
            NextBox answer(button);
            QVERIFY(window_->openFile(path("Merkflunder.txt")));
            QVERIFY(answer.shown());
            QVERIFY(answer.text().contains("„Merkflunder.txt“"));
            QVERIFY(answer.text().contains(LocalTime(fileTime + copyAfterFile)));
            QCOMPARE(answer.text().contains("älter als die Datei"), copyAfterFile < 0);
        }
        QVERIFY(!QFile::exists(left));
        QCOMPARE(FileBytes(path("Merkflunder.txt")), onDisk);
        if (button == "Verwerfen") {
            QCOMPARE(EditorText(editor()), std::string("Er kam.\nSie ging.\n"));
            QVERIFY(!editor()->document()->isModified());
            QCOMPARE(copies(), QStringList());
            return;
        }
        QCOMPARE(EditorText(editor()), text);
        QVERIFY(editor()->document()->isModified());
        QVERIFY(window_->windowTitle().startsWith("Merkflunder.txt[*]"));
        QCOMPARE(copies().size(), 1);
        QCOMPARE(ParseRecoveryRecord(ReadBytes(window_->recovery()->copyFile()))->text, text);
        editor()->undo(); // one step back to the file's text
        QCOMPARE(EditorText(editor()), std::string("Er kam.\nSie ging.\n"));
    }

    // Only copies for this file whose workshop has ended: not a running workshop's (a second
    // window on the file), not another file's.
    void onlyLeftOverCopiesOfTheFileAreOffered() {
        WriteAll(path("Merkflunder.txt"), "Er kam.\n");
        putLeftOver(path("Merkflunder.txt"), "läuft noch", std::time(nullptr), ThisProcess());
        putLeftOver(path("Anderes.txt"), "anderer Text", std::time(nullptr));
        putLeftOver(QString(), "unbenannt", std::time(nullptr));
        OnNext<QMessageBox> box([](QMessageBox* b) { ClickButton(b, "Verwerfen"); });
        QVERIFY(window_->openFile(path("Merkflunder.txt")));
        QVERIFY(!box.shown());
        QCOMPARE(copies().size(), 3);
    }

    // At start (after the file opened), an untitled text's copy comes back as an untitled text.
    void anUntitledCopyIsOfferedAtStart() {
        WriteAll(path("Merkflunder.txt"), "Er kam.\n");
        QVERIFY(window_->openFile(path("Merkflunder.txt")));
        const std::time_t made = std::time(nullptr) - 120;
        putLeftOver(QString(), "Ein neuer Text.", made);
        {
            NextBox answer("Wiederherstellen");
            window_->offerUntitledRecovery();
            QVERIFY(answer.text().startsWith("Von einem unbenannten Text"));
            QVERIFY(answer.text().contains(LocalTime(made)));
        }
        QVERIFY(window_->filePath().isEmpty());
        QCOMPARE(EditorText(editor()), std::string("Ein neuer Text."));
        QVERIFY(editor()->document()->isModified());
        QVERIFY(window_->windowTitle().startsWith("Unbenannt[*]"));
    }

    // A copy that cannot be written is told once in the status bar, and the text stays.
    void aCopyThatCannotBeWrittenIsTold() {
        const QByteArray stateHome = qgetenv("XDG_STATE_HOME");
        WriteAll(path("kein-ordner"), "");
        qputenv("XDG_STATE_HOME", QFile::encodeName(path("kein-ordner")));
        window_->recovery()->setIntervals(1, kNever);
        QSignalSpy failed(window_->recovery(), &RecoveryCopy::writeFailed);
        Type(editor(), "Ja.");
        WaitFor([&] { return failed.count() > 0; });
        qputenv("XDG_STATE_HOME", stateHome);
        QVERIFY(window_->statusBar()->currentMessage().startsWith(
            "Die Wiederherstellungskopie „" + path("kein-ordner/merkflunder/Unbenannt.")));
        QVERIFY(window_->statusBar()->currentMessage().contains("konnte nicht geschrieben werden"));
        QCOMPARE(EditorText(editor()), std::string("Ja."));
    }
};

} // namespace merk::werkstatt

MERK_WORKSHOP_TEST_MAIN(merk::werkstatt::WerkstattRecoveryTest)
#include "werkstatt_recovery_test.moc"
