// The workshop's preview of the exercise's text view against the exercise window itself: for
// the same file, the preview counts as many display lines as the exercise's first load and
// chooses the same place and width of the view. Texts of long lines are what tell them apart.
#include "testsupport/Harness.h"
#include "testsupport/TestMain.h"

#include "werkstatt/ExerciseView.h"
#include "werkstatt/WorkshopWindow.h"

namespace merk::werkstatt {

using namespace harness;

namespace {

// Lines of words that the text view wraps, each `words` words long.
QString LongLines(int lines, int words, const QString& word = QString::fromUtf8("Größe ")) {
    QStringList out;
    for (int i = 0; i < lines; ++i)
        out << "Zeile " + QString::number(i + 1) + ": " + word.repeated(words).trimmed() + ".";
    return out.join("\r\n") + "\r\n";
}

} // namespace

class PreviewLinesTest : public QObject {
    Q_OBJECT
  private slots:
    void previewCountsAsTheExerciseWindow() {
        struct Row {
            const char* name;
            QString text;
        };
        const std::vector<Row> rows = {
            {"short lines", LongLines(12, 3)},
            {"19 lines, three of them long", LongLines(16, 2) + LongLines(3, 30)},
            {"six long lines", LongLines(6, 60)},
            {"long lines just below the wide view", LongLines(4, 45)},
            {"long lines just at the wide view", LongLines(4, 50)},
            {"markers and carried words",
             QString::fromUtf8("Der Fuchs# lief über die $Wiese,\r\n") +
                 LongLines(5, 55, "und weiter ")},
            {"narrow letters", LongLines(5, 120, "il ")},
            {"wide letters", LongLines(5, 40, QString::fromUtf8("WÖM "))},
        };
        for (const Row& row : rows) {
            const QByteArray name = row.name;
            Watchdog dog;
            WorkFolder folder;
            folder.writeText("Merkflunder.txt", row.text);

            auto exercise = StartWindow();
            QTest::mouseClick(exercise->TextLoadBB, Qt::LeftButton);

            WorkshopWindow workshop;
            workshop.show();
            QVERIFY(QTest::qWaitForWindowExposed(&workshop));
            QVERIFY(workshop.openFile(folder.path("Merkflunder.txt")));
            workshop.updateViews();
            auto* preview = workshop.findChild<ExerciseView*>();
            const QByteArray counts = name + ": exercise " +
                                      QByteArray::number(exercise->TextLineCount) + ", preview " +
                                      QByteArray::number(preview->textLineCount());
            QVERIFY2(preview->textLineCount() == exercise->TextLineCount, counts);
            QVERIFY2(preview->textView()->geometry() == exercise->textM->geometry(), counts);
            QVERIFY2(preview->isWide() == exercise->textM->hasVerticalScrollBar(), counts);
            qInfo("%s", counts.constData());
            workshop.findChild<QPlainTextEdit*>("editor")->document()->setModified(false);
        }
    }
};

} // namespace merk::werkstatt

MERK_TEST_MAIN(merk::werkstatt::PreviewLinesTest)
#include "preview_lines_test.moc"
