// The program reads no command-line arguments, and Qt must not read any either: Qt's own
// options (here "-reverse", which mirrors the layout, and "-style") have no effect, while
// the environment (the platform from QT_QPA_PLATFORM) still applies.
#include "kit/Application.h"
#include "testsupport/TestHome.h"

#include <QStyle>
#include <QTest>

namespace merk::kit {

class AppArgumentsTest : public QObject {
    Q_OBJECT
  private slots:
    void qtSeesOnlyTheProgramName() {
        QCOMPARE(QCoreApplication::arguments(), QStringList{"merkflunder"});
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        QVERIFY(QApplication::style()->name().compare("windows", Qt::CaseInsensitive) != 0);
        QCOMPARE(QGuiApplication::platformName(), QString("offscreen"));
    }
};

} // namespace merk::kit

int main(int, char**) {
    using namespace merk;
    using namespace merk::kit;
    const harness::TestHome home;
    char program[] = "merkflunder", reverse[] = "-reverse", style[] = "-style",
         windows[] = "windows";
    char* argv[] = {program, reverse, style, windows, nullptr};
    int argc = 4;
    TApplication app(argc, argv);
    AppArgumentsTest test;
    char* testArgv[] = {program, nullptr};
    return QTest::qExec(&test, 1, testArgv);
}

#include "app_arguments_test.moc"
