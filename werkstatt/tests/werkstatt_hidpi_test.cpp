// The workshop at twice the size on a 1280×1024 screen (QT_SCALE_FACTOR=2, offscreen): every
// column of both tables, both tabs, the hints, the editor and every line of the help under it
// are in sight, and the tool bar hides no button. With MERKFLUNDER_SCREENSHOTS set to a
// folder, the window is saved there.
#include "testsupport/Watch.h"
#include "werkstatt/TextEditor.h"
#include "werkstatt/WorkshopWindow.h"
#include "werkstatt/tests/WorkshopTesting.h"

#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

#include <memory>

namespace merk::werkstatt {

namespace {

// True when the child's whole rectangle lies inside its window's.
bool InSight(QWidget* widget) {
    const QRect in = QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    return widget->isVisible() && widget->window()->rect().contains(in);
}

} // namespace

class WerkstattHiDpiTest : public QObject {
    Q_OBJECT

  public:
    // One screen of 1280×1024 pixels at twice the size, set before the application exists.
    static void initMain() {
        const QString config = QDir::home().filePath("screen.json");
        harness::WriteAll(config, R"({"screens": [{"name": "Screen", "x": 0, "y": 0,
            "width": 1280, "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
        qputenv("QT_SCALE_FACTOR", "2");
    }

  private slots:
    void everythingInSight() {
        const harness::WorkFolder folder;
        QCOMPARE(qApp->primaryScreen()->geometry().size(), QSize(640, 512));
        QCOMPARE(qApp->primaryScreen()->devicePixelRatio(), 2.0);
        WorkshopWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::sendKeyEvent(QTest::Click, window.findChild<TextEditor*>("editor"), Qt::Key_unknown,
                            "x", Qt::NoModifier);
        harness::WaitFor([&window] { return !window.updatePending(); });
        const QString shots = qEnvironmentVariable("MERKFLUNDER_SCREENSHOTS");
        if (!shots.isEmpty()) window.grab().save(shots + "/werkstatt-hidpi.png");
        QVERIFY2(qApp->primaryScreen()->availableGeometry().contains(window.frameGeometry()),
                 qPrintable(QString("%1×%2").arg(window.width()).arg(window.height())));
        for (const char* name : {"fragments", "hints"}) {
            auto* table = window.findChild<QTableView*>(name);
            QVERIFY2(InSight(table), name);
            QHeaderView* header = table->horizontalHeader();
            for (int c = 0; c < header->count(); ++c) {
                const int left = header->sectionViewportPosition(c);
                const int width = header->sectionSize(c);
                QVERIFY2(left >= 0 && left + width <= table->viewport()->width() && width >= 24,
                         qPrintable(QString("%1 column %2: %3+%4 of %5")
                                        .arg(name)
                                        .arg(c)
                                        .arg(left)
                                        .arg(width)
                                        .arg(table->viewport()->width())));
            }
        }
        auto* tabs = window.findChild<QTabWidget*>();
        for (int t = 0; t < tabs->count(); ++t)
            QVERIFY2(tabs->tabBar()->rect().contains(tabs->tabBar()->tabRect(t)),
                     qPrintable(tabs->tabText(t)));
        auto* editor = window.findChild<TextEditor*>("editor");
        QVERIFY(InSight(editor));
        QVERIFY(editor->viewport()->width() >= 120 && editor->viewport()->height() >= 60);
        // The help under the editor shows all its lines: a wrapped label gets the height of
        // its text at the width it has.
        auto* help = window.findChild<QLabel*>("markerHelp");
        QVERIFY(InSight(help));
        QVERIFY(help->parentWidget()->rect().contains(help->geometry()));
        QVERIFY2(help->height() >= help->heightForWidth(help->width()),
                 qPrintable(QString("%1 of %2 at width %3")
                                .arg(help->height())
                                .arg(help->heightForWidth(help->width()))
                                .arg(help->width())));
        auto* hints = window.findChild<QTableView*>("hints");
        QVERIFY(hints->viewport()->height() >= 2 * hints->verticalHeader()->defaultSectionSize());
        auto* bar = window.findChild<QToolBar*>("toolBar");
        for (QAction* action : bar->actions())
            if (!action->isSeparator())
                QVERIFY2(InSight(bar->widgetForAction(action)), qPrintable(action->text()));
        auto* more = bar->findChild<QToolButton*>("qt_toolbar_ext_button");
        QVERIFY(!more || !more->isVisible());
        window.findChild<TextEditor*>("editor")->document()->setModified(false);
    }
};

} // namespace merk::werkstatt

MERK_WORKSHOP_TEST_MAIN(merk::werkstatt::WerkstattHiDpiTest)

#include "werkstatt_hidpi_test.moc"
