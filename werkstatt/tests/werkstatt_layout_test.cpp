// The workshop's layout on a 1366×768 screen (offscreen, set up by the test itself): the first
// start shows enough of the text and the hints with the find bar open, and what the teacher
// changes (window, splitters, zoom, wrap, line numbers) is back after a restart. With
// MERKFLUNDER_SCREENSHOTS set to a folder, the first start's window is saved there.
#include "testsupport/Watch.h"
#include "werkstatt/TextEditor.h"
#include "werkstatt/WorkshopSettings.h"
#include "werkstatt/WorkshopWindow.h"
#include "werkstatt/tests/WorkshopTesting.h"

#include <QAction>
#include <QHeaderView>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QTableView>

namespace merk::werkstatt {

using namespace harness;
using namespace workshoptest;

class WerkstattLayoutTest : public QObject, protected WorkshopFixture {
    Q_OBJECT

  public:
    // One screen of 1366×768 pixels, set before the application exists.
    static void initMain() {
        const QString config = QDir::home().filePath("screen.json");
        harness::WriteAll(config, R"({"screens": [{"name": "Screen", "x": 0, "y": 0,
            "width": 1366, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    }

  private:
    QSplitter* splitter(const char* name) const { return window_->findChild<QSplitter*>(name); }
    // The room left of the text for the line numbers.
    int numbersMargin() const {
        return editor()->viewport()->geometry().left() - editor()->contentsRect().left();
    }

  private slots:
    void init() {
        enterFolder();
        startWindow();
    }

    void cleanup() {
        closeWindow();
        leaveFolder();
    }

    // The first start, with the find bar's both rows open: at least 15 lines of the text and
    // 6 rows of hints are in sight, and the window fits the screen.
    void defaultsShowTextAndHints() {
        QCOMPARE(qApp->primaryScreen()->geometry().size(), QSize(1366, 768));
        QStringList lines;
        for (int i = 1; i <= 40; ++i)
            lines << QString("Zeile %1 ohne Satzzeichen").arg(i);
        WriteAll(path("Lang.txt"), lines.join("\n").toUtf8());
        QVERIFY(window_->openFile(path("Lang.txt")));
        settle();
        QTest::keySequence(window_.get(), QKeySequence("Ctrl+H"));
        QVERIFY(window_->findChild<QWidget*>("replaceText")->isVisible());
        const QString shots = qEnvironmentVariable("MERKFLUNDER_SCREENSHOTS");
        if (!shots.isEmpty()) window_->grab().save(shots + "/werkstatt-1366x768.png");
        QVERIFY(qApp->primaryScreen()->availableGeometry().contains(window_->frameGeometry()));
        const int textLines =
            editor()->viewport()->height() / editor()->fontMetrics().lineSpacing();
        QVERIFY2(textLines >= 15, qPrintable(QString::number(textLines)));
        QTableView* hints = table("hints");
        QVERIFY(hints->model()->rowCount() >= 6);
        const int hintRows =
            hints->viewport()->height() / hints->verticalHeader()->defaultSectionSize();
        QVERIFY2(hintRows >= 6, qPrintable(QString::number(hintRows)));
    }

    // What the teacher changed is kept when the window closes and back at the next start.
    void layoutIsKeptAcrossARestart() {
        window_->setGeometry(100, 60, 1000, 640);
        splitter("columns")->setSizes({600, 300});
        splitter("rows")->setSizes({350, 200});
        QTest::keySequence(window_.get(), QKeySequence("Ctrl++"));
        trigger("wrapAction");
        trigger("lineNumbersAction");
        QCOMPARE(editor()->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(editor()->lineNumberArea()->isVisible(), false);
        QCOMPARE(numbersMargin(), 0);
        const QRect geometry = window_->geometry();
        const QList<int> columns = splitter("columns")->sizes();
        const QList<int> rows = splitter("rows")->sizes();
        QVERIFY(window_->close());
        const QSettings kept(WorkshopSettings::path(), QSettings::IniFormat);
        QCOMPARE(kept.allKeys(), QStringList({"editor/lineNumbers", "editor/wrap", "editor/zoom",
                                              "window/columns", "window/geometry", "window/rows"}));

        startWindow();
        QCOMPARE(window_->geometry(), geometry);
        QCOMPARE(splitter("columns")->sizes(), columns);
        QCOMPARE(splitter("rows")->sizes(), rows);
        QCOMPARE(editor()->zoomStep(), 1);
        QCOMPARE(editor()->lineWrapMode(), QPlainTextEdit::NoWrap);
        QVERIFY(!window_->findChild<QAction*>("wrapAction")->isChecked());
        QVERIFY(!editor()->lineNumberArea()->isVisible());
        trigger("lineNumbersAction");
        QVERIFY(editor()->lineNumberArea()->isVisible());
        QCOMPARE(numbersMargin(), editor()->lineNumberWidth());
    }

    // A settings file with values no window wrote: each is ignored, the window starts with its
    // defaults and fits the screen.
    void badLayoutIsIgnored() {
        closeWindow();
        QDir().mkpath(QFileInfo(WorkshopSettings::path()).path());
        WriteAll(WorkshopSettings::path(), "[window]\ngeometry=xyz\ncolumns=@ByteArray(abc)\n"
                                           "rows=\n[editor]\nzoom=999\n"
                                           "[find]\nwholeWords=\n");
        startWindow();
        QVERIFY(qApp->primaryScreen()->availableGeometry().contains(window_->frameGeometry()));
        QCOMPARE(editor()->zoomStep(), 0);
        const QList<int> columns = splitter("columns")->sizes();
        QVERIFY2(std::abs(columns[0] - columns[1]) <= 1, qPrintable(QString::number(columns[0])));
        QVERIFY(window_->findChild<QAction*>("wrapAction")->isChecked());
        QVERIFY(!window_->findChild<QWidget*>("findWholeWords")->property("checked").toBool());
    }

    // A config folder that cannot take the file (a file at the folder's name): closing closes
    // all the same, and the next start has the defaults.
    void unwritableLayoutStillCloses() {
        const QString folder = QFileInfo(WorkshopSettings::path()).path();
        WriteAll(folder, "no folder");
        QTest::keySequence(window_.get(), QKeySequence("Ctrl++"));
        QVERIFY(window_->close());
        startWindow();
        QCOMPARE(editor()->zoomStep(), 0);
        QVERIFY(QFile::remove(folder));
    }
};

} // namespace merk::werkstatt

MERK_WORKSHOP_TEST_MAIN(merk::werkstatt::WerkstattLayoutTest)

#include "werkstatt_layout_test.moc"
