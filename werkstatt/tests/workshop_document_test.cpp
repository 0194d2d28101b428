// The workshop's document without a window: what a save may replace, when a text needs saving,
// the bytes a save writes, and the files it never writes. Another program's changes are made
// between opening and saving; the questions are answered by the test.
#include "testsupport/TestMain.h"
#include "testsupport/WindowTesting.h"
#include "text/FileBytes.h"
#include "werkstatt/WorkshopDocument.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>
#include <optional>

namespace merk::werkstatt {

using namespace harness;
using Answer = WorkshopDocument::Answer;
using Question = WorkshopDocument::Question;

} // namespace merk::werkstatt

Q_DECLARE_METATYPE(std::optional<merk::werkstatt::WorkshopDocument::Answer>)

namespace merk::werkstatt {

namespace {

// What another program does to the file between the open and the save.
enum class Meanwhile { Nothing, Touch, Write, Delete };

void DoMeanwhile(Meanwhile what, const QString& path) {
    switch (what) {
    case Meanwhile::Nothing:
        break;
    case Meanwhile::Touch: {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                 QFileDevice::FileModificationTime));
        break;
    }
    case Meanwhile::Write:
        WriteAll(path, "Sie ging.\n");
        break;
    case Meanwhile::Delete:
        QVERIFY(QFile::remove(path));
        break;
    }
}

// A question as the tables name it.
QString Named(const Question& question) {
    switch (question.kind) {
    case Question::SaveAsUtf8:
        return "utf8 " + QString::fromStdString(question.example);
    case Question::ReplaceNewcomer:
        return "newcomer";
    case Question::ChangedOnDisk:
        break;
    }
    return QString(question.change == DiskChange::Appeared ? "appeared" : "changed") +
           (question.saving ? " at save" : " while open");
}

} // namespace

} // namespace merk::werkstatt

Q_DECLARE_METATYPE(merk::werkstatt::Meanwhile)
Q_DECLARE_METATYPE(merk::werkstatt::WorkshopDocument::SaveRefusal)

namespace merk::werkstatt {

class WorkshopDocumentTest : public QObject {
    Q_OBJECT

  private:
    // The document over a text of its own. Every question is noted and answered with answer_;
    // none: nobody answers.
    void makeDocument(std::optional<Answer> answer) {
        answer_ = answer;
        document_.reset();
        text_ = std::make_unique<QTextDocument>();
        document_ = std::make_unique<WorkshopDocument>(
            text_.get(), [this](const std::vector<std::string>& lines) {
                QStringList shown;
                for (const std::string& line : lines)
                    shown << QString::fromStdString(line);
                text_->setPlainText(shown.join('\n'));
            });
        if (!answer) return;
        document_->setAsk([this](const Question& question) {
            asked_ << Named(question);
            return *answer_;
        });
    }
    // Types text at the start, as the editor would.
    void typeAtStart(const QString& text) { QTextCursor(text_.get()).insertText(text); }
    QString path(const QString& name) const { return folder_->path(name); }

    std::optional<WorkFolder> folder_;
    std::unique_ptr<QTextDocument> text_;
    std::unique_ptr<WorkshopDocument> document_;
    std::optional<Answer> answer_;
    QStringList asked_;

  private slots:
    void init() {
        folder_.emplace();
        asked_.clear();
    }
    void cleanup() {
        document_.reset();
        text_.reset();
        folder_.reset();
    }

    void saveReplacesOnlyWhatItKnows_data() {
        QTest::addColumn<bool>("existing"); // else the name is new: the save creates the file
        QTest::addColumn<Meanwhile>("meanwhile");
        QTest::addColumn<std::optional<Answer>>("answer"); // none: nobody answers
        QTest::addColumn<QString>("asked");                // empty: no question
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QByteArray>("file"); // after the save
        QTest::addColumn<QString>("shown");
        const auto keep = std::optional(Answer::GoOn), cancel = std::optional(Answer::Cancel);
        const QByteArray mine = "Ja. Er kam.\n", theirs = "Sie ging.\n";
        QTest::addRow("unchanged")
            << true << Meanwhile::Nothing << keep << "" << true << mine << "Ja. Er kam.\n";
        QTest::addRow("touched_same_bytes")
            << true << Meanwhile::Touch << keep << "" << true << mine << "Ja. Er kam.\n";
        QTest::addRow("deleted_nothing_to_lose")
            << true << Meanwhile::Delete << keep << "" << true << mine << "Ja. Er kam.\n";
        QTest::addRow("changed_cancel") << true << Meanwhile::Write << cancel << "changed at save"
                                        << false << theirs << "Ja. Er kam.\n";
        QTest::addRow("changed_unanswered") << true << Meanwhile::Write << std::optional<Answer>()
                                            << "" << false << theirs << "Ja. Er kam.\n";
        QTest::addRow("changed_keep_mine") << true << Meanwhile::Write << keep << "changed at save"
                                           << true << mine << "Ja. Er kam.\n";
        QTest::addRow("changed_reload") << true << Meanwhile::Write << std::optional(Answer::Reload)
                                        << "changed at save" << false << theirs << "Sie ging.\n";
        QTest::addRow("new_name") << false << Meanwhile::Nothing << keep << "" << true
                                  << QByteArray("Ja. ") << "Ja. ";
        QTest::addRow("new_name_taken_cancel") << false << Meanwhile::Write << cancel
                                               << "appeared at save" << false << theirs << "Ja. ";
        QTest::addRow("new_name_taken_keep_mine")
            << false << Meanwhile::Write << keep << "appeared at save" << true << QByteArray("Ja. ")
            << "Ja. ";
    }

    // A save replaces the file only as it was read or last saved, or when it is gone; any other
    // file there is replaced only when the teacher says so. After a save, or after reloading,
    // the file is what the next save compares with: it asks no more.
    void saveReplacesOnlyWhatItKnows() {
        QFETCH(bool, existing);
        QFETCH(Meanwhile, meanwhile);
        QFETCH(std::optional<Answer>, answer);
        QFETCH(QString, asked);
        QFETCH(bool, saved);
        QFETCH(QByteArray, file);
        QFETCH(QString, shown);
        const QString name = path("Merkflunder.txt");
        if (existing) WriteAll(name, "Er kam.\n");
        makeDocument(answer);
        QVERIFY(document_->open(name));
        QCOMPARE(document_->isNewFile(), !existing);
        typeAtStart("Ja. ");
        DoMeanwhile(meanwhile, name);
        QCOMPARE(document_->save(), saved);
        QCOMPARE(asked_, asked.isEmpty() ? QStringList() : QStringList{asked});
        QCOMPARE(FileBytes(name), file);
        QCOMPARE(text_->toPlainText(), shown);
        // Unsaved is only a text the file does not hold.
        QCOMPARE(document_->isModified(), file != shown.toUtf8());
        if (document_->isModified()) return;
        typeAtStart("Oh. ");
        QVERIFY(document_->save());
        QCOMPARE(asked_.size(), asked.isEmpty() ? 0 : 1);
        QCOMPARE(FileBytes(name), "Oh. " + file);
    }

    void needsSave_data() {
        QTest::addColumn<QString>("opened"); // "file", "new": a name without a file, "": untitled
        QTest::addColumn<bool>("typed");
        QTest::addColumn<Meanwhile>("meanwhile");
        QTest::addColumn<bool>("needed");
        QTest::addRow("untitled") << "" << false << Meanwhile::Nothing << true;
        QTest::addRow("new_name") << "new" << false << Meanwhile::Nothing << true;
        QTest::addRow("as_read") << "file" << false << Meanwhile::Nothing << false;
        QTest::addRow("typed_into") << "file" << true << Meanwhile::Nothing << true;
        QTest::addRow("touched") << "file" << false << Meanwhile::Touch << false;
        QTest::addRow("changed_on_disk") << "file" << false << Meanwhile::Write << true;
        QTest::addRow("deleted") << "file" << false << Meanwhile::Delete << true;
    }

    // Whether the file on disk holds the text shown (the trial of the exercise saves first).
    void needsSave() {
        QFETCH(QString, opened);
        QFETCH(bool, typed);
        QFETCH(Meanwhile, meanwhile);
        QFETCH(bool, needed);
        const QString name = path("Merkflunder.txt");
        makeDocument(Answer::Cancel);
        if (opened == "file") WriteAll(name, "Er kam.\n");
        if (opened.isEmpty())
            document_->newText();
        else
            QVERIFY(document_->open(name));
        if (typed) typeAtStart("Ja. ");
        DoMeanwhile(meanwhile, name);
        QCOMPARE(document_->needsSave(), needed);
    }

    void refusedBeforeWriting_data() {
        QTest::addColumn<QString>("name"); // chosen to save under
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<WorkshopDocument::SaveRefusal>("why");
        const qsizetype small = 8, large = qsizetype(text::kMaxExerciseTextBytes) + 1;
        QTest::addRow("records_file")
            << "Merkflunder.rek" << small << WorkshopDocument::SaveRefusal::RecordsFile;
        QTest::addRow("records_file_in_capitals")
            << "MERKFLUNDER.REK" << small << WorkshopDocument::SaveRefusal::RecordsFile;
        QTest::addRow("too_large_for_the_exercise")
            << "Lang.txt" << large << WorkshopDocument::SaveRefusal::TooLarge;
    }

    // The exercise's records file is never written, nor a text the exercise could not open: the
    // save says why before it writes anything, and the text stays unsaved.
    void refusedBeforeWriting() {
        QFETCH(QString, name);
        QFETCH(qsizetype, size);
        QFETCH(WorkshopDocument::SaveRefusal, why);
        WriteAll(path("Merkflunder.rek"), "Rekorde\n");
        makeDocument(Answer::GoOn);
        document_->newText();
        typeAtStart(QString(size, u'a'));
        QList<WorkshopDocument::SaveRefusal> refused;
        connect(document_.get(), &WorkshopDocument::saveRefused,
                [&](const QString&, WorkshopDocument::SaveRefusal reason, std::size_t bytes) {
                    refused << reason;
                    QCOMPARE(bytes, std::size_t(
                                        why == WorkshopDocument::SaveRefusal::TooLarge ? size : 0));
                });
        QVERIFY(!document_->saveAs(path(name)));
        QCOMPARE(refused, QList{why});
        QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), QStringList{"Merkflunder.rek"});
        QCOMPARE(FileBytes(path("Merkflunder.rek")), QByteArray("Rekorde\n"));
        QVERIFY(document_->isModified());
        QVERIFY(document_->isUntitled());
    }

    // The text as bytes in the save's encoding is what the next save writes: the lines not
    // typed into keep their own bytes. A Windows-1252 file that gained a character it lacks is
    // written as UTF-8 once the teacher agrees, and not at all without.
    void bytesInTheSaveEncodingAreWhatASaveWrites() {
        const QString name = path("Text.txt");
        WriteAll(name, "Gr\xFC\xDF Gott.\r\nZwei.\r\n");
        makeDocument(Answer::Cancel);
        QVERIFY(document_->open(name));
        typeAtStart("Ja. ");
        QCOMPARE(document_->saveEncoding().encoding, base::TextEncoding::Windows1252);
        const QByteArray kept =
            QByteArray::fromStdString(document_->bytesIn(base::TextEncoding::Windows1252));
        QCOMPARE(kept, QByteArray("Ja. Gr\xFC\xDF Gott.\r\nZwei.\r\n"));
        QVERIFY(document_->save());
        QCOMPARE(FileBytes(name), kept);

        typeAtStart("→ ");
        const text::SaveEncoding chosen = document_->saveEncoding();
        QCOMPARE(chosen.encoding, base::TextEncoding::Utf8);
        const QByteArray utf8 = QByteArray::fromStdString(document_->bytesIn(chosen.encoding));
        QCOMPARE(utf8, QByteArray("→ Ja. Grüß Gott.\r\nZwei.\r\n"));
        QVERIFY(!document_->save());
        QCOMPARE(asked_, QStringList{"utf8 →"});
        QCOMPARE(FileBytes(name), kept);
        answer_ = Answer::GoOn;
        QVERIFY(document_->save());
        QCOMPARE(FileBytes(name), utf8);
        QCOMPARE(document_->file()->encoding, base::TextEncoding::Utf8);
    }
};

} // namespace merk::werkstatt

MERK_TEST_MAIN(merk::werkstatt::WorkshopDocumentTest)

#include "workshop_document_test.moc"
