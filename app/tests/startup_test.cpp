// The start-up sequence, the help box and the Enter key in the input box.
#include "kit/Clipboard.h"
#include "kit/Colors.h"
#include "kit/Picture.h"
#include "testsupport/Harness.h"
#include "testsupport/TestMain.h"

#include <QApplication>
#include <QClipboard>

namespace merk::app {

using namespace harness;

namespace {

// Another top-level window of the process, taking the focus away from the main window.
void ActivateOtherWindowAndBack(TMerkflunderF* w) {
    // Without a parent this widget is a window of its own, so activating it takes the activation
    // from the main window.
    QWidget other;
    other.setGeometry(100, 100, 50, 50);
    other.show();
    other.activateWindow();
    // Activation comes from the window system some time after the request, so both directions have
    // to be waited for before anything is checked.
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!w->isActiveWindow());
    other.close();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// Leaves marks that the start-up sequence would undo.
void MarkState(TMerkflunderF* w) {
    // The values differ from those of a fresh window, such as "Aufgabe: 7" against "Aufgabe: 0" or
    // the dedication shown instead of hidden. A second start-up run would therefore show in
    // CheckMarks.
    w->ShowHelp(HelpRight);
    w->TaskNumber = 7;
    w->AufgabeL->setCaption("Aufgabe: 7");
    w->titelP->setColor(kit::clRed);
    w->WidmungsP->show();
    w->QuitFlag = true;
}

void CheckMarks(TMerkflunderF* w) {
    // kHelp6 is the message that ShowHelp(HelpRight) put there. The expectations here must be kept
    // in step with MarkState.
    QCOMPARE(Text(w->HilfeM), kHelp6);
    QCOMPARE(w->TaskNumber, 7);
    QCOMPARE(w->AufgabeL->caption(), QString("Aufgabe: 7"));
    QCOMPARE(w->titelP->color(), kit::clRed);
    QVERIFY(w->WidmungsP->isVisible());
    QVERIFY(w->QuitFlag);
}

// Counts clicks on a button instead of running its handler.
struct ClickCounter {
    explicit ClickCounter(kit::TBitBtn* b) {
        // The handler holds the counter's address, so the counter must stay in place for as long
        // as the button may still be clicked.
        b->onClick = [this] { ++clicks; };
    }
    int clicks = 0;
};

} // namespace

// These tests compare a freshly started window with fixed values, then check that regaining the
// focus does not reset it, and finally how help codes and the Enter key are handled. Each one
// makes its own folder and window, while the clipboard and the open dialog's counter are shared by
// the whole process.
class StartupTest : public QObject {
    Q_OBJECT
  private slots:
    void windowAfterStartUp() {
        Watchdog dog;
        WorkFolder folder;
        folder.copyDemoMedia();
        // The clipboard is filled first, and the check below proves it, because an already empty
        // clipboard would not show that start-up clears it.
        QGuiApplication::clipboard()->setText("abgeschrieben");
        QVERIFY(kit::ClipboardHasText());
        auto w = StartWindow();
        QCOMPARE(Text(w->HilfeM), kHelp1);
        QCOMPARE(QApplication::focusWidget(), w->TextLoadBB);
        QVERIFY(w->TextLoadBB->defaultFlag());
        QVERIFY(w->TextLoadBB->isDefault()); // drawn with the heavier frame
        QVERIFY(!w->WorkBB->isEnabled());
        QCOMPARE(w->WorkBB->text(), QString("OK"));
        QVERIFY(!kit::ClipboardHasText());
        QCOMPARE(w->AufgabeL->caption(), QString("Aufgabe: 0"));
        QCOMPARE(w->FehlerL->caption(), QString("Fehler: 0"));
        QCOMPARE(w->PunkteL->caption(), QString("0"));
        QCOMPARE(w->versionsL->caption(), QString("brumsel\rv. 1.03 - ix/mmxii"));
        QVERIFY(w->wwwL->caption().startsWith("Freeware\r"));
        // "Freeware\r" has nine characters, so this asks for some text behind the line break.
        QVERIFY(w->wwwL->caption().size() > 9);
        QCOMPARE(w->ExerciseState, StateReady);
        QVERIFY(!w->StopFlag);
        QVERIFY(!w->QuitFlag);
        QVERIFY(!w->SoundOn);
        QVERIFY(!w->NameTyped);
        QCOMPARE(w->Points, 0);
        QVERIFY(!w->InOutM->isReadOnly());
        QVERIFY(Text(w->InOutM).isEmpty());
        QCOMPARE(w->KorrekturP->findChildren<kit::TLabel*>().size(), 84);
        QVERIFY(w->jpgI->hasPicture()); // loaded, not shown
        QVERIFY(!w->jpgI->isVisible());
    }

    void startUpRunsOncePerRun() {
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWindow();
        // Counted before the focus changes. A repeated start-up that built the labels again would
        // change the number.
        const auto cells = w->KorrekturP->findChildren<kit::TLabel*>().size();
        MarkState(w.get());
        ActivateOtherWindowAndBack(w.get());
        CheckMarks(w.get());
        QCOMPARE(w->KorrekturP->findChildren<kit::TLabel*>().size(), cells);
    }

    void startUpDoesNotRunAgainAfterTheOpenDialog() {
        Watchdog dog;
        WorkFolder folder; // no Merkflunder.txt: the load button asks for a file
        auto w = StartWindow();
        // Set by hand to values a repeated start-up would overwrite. They are compared again after
        // the dialog.
        w->TaskNumber = 7;
        w->titelP->setColor(kit::clRed);
        // Prepares the dialog's next answer as one without a file, so the test does not wait for a
        // user.
        kit::TOpenDialog::setNextAnswer(std::nullopt);
        // The count is static and goes on across tests, so only the difference means anything.
        const int shown = kit::TOpenDialog::shownCount();
        QTest::mouseClick(w->TextLoadBB, Qt::LeftButton);
        QCOMPARE(kit::TOpenDialog::shownCount(), shown + 1);
        ActivateOtherWindowAndBack(w.get()); // as a real dialog would
        QCOMPARE(Text(w->HilfeM), kHelp90);
        QCOMPARE(w->TaskNumber, 7);
        QCOMPARE(w->titelP->color(), kit::clRed);
    }

    void showHelp_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        auto row = [](int code, const QString& message) {
            QTest::addRow("%d", code) << code << message;
        };
        // Each known code expects its own message, while the codes in the loop below must leave
        // the box empty.
        for (HelpCode code : kHelpCodes)
            row(code, Help(code));
        for (int code : {0, 7, 8, 100, -1, 1000})
            row(code, "");
    }

    void showHelp() {
        QFETCH(int, code);
        QFETCH(QString, message);
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWindow();
        // Start-up leaves kHelp1 in the box, so without this step a call that did nothing would
        // pass for that message. Code 5 is preceded by 4, every other code by 5.
        w->ShowHelp(code == 5 ? 4 : 5); // something else first, to be replaced
        w->ShowHelp(code);
        QCOMPARE(Text(w->HilfeM), message);
        QCOMPARE(w->HilfeM->text(), kit::FromQt(message)); // the program's bytes
        // An empty message must leave no line at all, not a single empty one.
        QCOMPARE(w->HilfeM->lineCount(), message.isEmpty() ? 0 : 1);
    }

    // Enter in the input box clicks the enabled default button, the load button first.
    void enterInTheInputBox_data() {
        QTest::addColumn<bool>("loadEnabled");
        QTest::addColumn<bool>("loadDefault");
        QTest::addColumn<bool>("workEnabled");
        QTest::addColumn<bool>("workDefault");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("loadClicks");
        QTest::addColumn<int>("workClicks");
        // The values follow the column order: load enabled, load default, work enabled, work
        // default, modifiers, key, then the expected clicks on load and on work.
        const int none = Qt::NoModifier, ret = Qt::Key_Return;
        // The work button carries the default flag here too but is disabled, so the flag alone
        // earns no click.
        QTest::addRow("after start-up") << true << true << false << true << none << ret << 1 << 0;
        QTest::addRow("keypad Enter")
            << true << true << false << true << none << int(Qt::Key_Enter) << 1 << 0;
        QTest::addRow("both enabled: load first")
            << true << true << true << true << none << ret << 1 << 0;
        QTest::addRow("load disabled: work")
            << false << true << true << true << none << ret << 0 << 1;
        // An enabled load button without the flag is passed over, and Enter goes on to the work
        // button.
        QTest::addRow("load without flag")
            << true << false << true << true << none << ret << 0 << 1;
        // Load has the flag but is disabled, work is enabled but has no flag. Neither meets both
        // conditions, so nothing is clicked.
        QTest::addRow("work without flag")
            << false << true << true << false << none << ret << 0 << 0;
        QTest::addRow("none enabled") << false << true << false << true << none << ret << 0 << 0;
        // With a modifier held, Enter clicks nothing, although the buttons are set as in the first
        // row, where it clicks load.
        QTest::addRow("Shift+Enter")
            << true << true << false << true << int(Qt::ShiftModifier) << ret << 0 << 0;
        QTest::addRow("Ctrl+Enter")
            << true << true << false << true << int(Qt::ControlModifier) << ret << 0 << 0;
        QTest::addRow("Alt+Enter")
            << true << true << false << true << int(Qt::AltModifier) << ret << 0 << 0;
        QTest::addRow("Escape") << true << true << true << true << none << int(Qt::Key_Escape) << 0
                                << 0;
    }

    void enterInTheInputBox() {
        QFETCH(bool, loadEnabled);
        QFETCH(bool, loadDefault);
        QFETCH(bool, workEnabled);
        QFETCH(bool, workDefault);
        QFETCH(int, modifiers);
        QFETCH(int, key);
        QFETCH(int, loadClicks);
        QFETCH(int, workClicks);
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWindow();
        // Installed before any key is sent, so that a click is only counted and neither opens the
        // file dialog nor starts an exercise.
        ClickCounter load(w->TextLoadBB), work(w->WorkBB), end(w->EndeBB);
        w->TextLoadBB->setEnabled(loadEnabled);
        w->TextLoadBB->setDefaultFlag(loadDefault);
        w->WorkBB->setEnabled(workEnabled);
        w->WorkBB->setDefaultFlag(workDefault);
        w->InOutM->setFocus();
        // Some text has to be there first, so that the last check on the box would notice both an
        // added line break and lost characters.
        Type(w->InOutM, "ab");
        QTest::keyClick(w->InOutM, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(load.clicks, loadClicks);
        QCOMPARE(work.clicks, workClicks);
        QCOMPARE(end.clicks, 0);
        QCOMPARE(Text(w->InOutM), QString("ab")); // never a line break
        // The heavier frame marks the button Enter would click from the input box.
        kit::TBitBtn* framed = loadClicks ? w->TextLoadBB : workClicks ? w->WorkBB : nullptr;
        // The rows with Escape or a modifier expect no click although a button keeps its frame, as
        // load does for Shift+Enter. The expected frame cannot be derived from the clicks there,
        // so these rows are left out.
        if (key != Qt::Key_Escape && modifiers == Qt::NoModifier)
            for (kit::TBitBtn* b : {w->TextLoadBB, w->WorkBB})
                QVERIFY2(b->isDefault() == (b == framed), qPrintable(b->objectName()));
    }

    void enterRightAfterStartUpLoads() {
        Watchdog dog;
        WorkFolder folder; // no Merkflunder.txt
        auto w = StartWindow();
        kit::TOpenDialog::setNextAnswer(std::nullopt);
        const int shown = kit::TOpenDialog::shownCount();
        // Sent to the input box although the focus is on the load button, so it takes the box's
        // own way to the default button.
        QTest::keyClick(w->InOutM, Qt::Key_Return);
        QCOMPARE(kit::TOpenDialog::shownCount(), shown + 1);
        QCOMPARE(Text(w->HilfeM), kHelp90);
        // The key is used up by the click and must not leave a line break in the box.
        QVERIFY(Text(w->InOutM).isEmpty());
    }

    void enterOnAFocusedButtonClicksThatButton() {
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWindow();
        // Stands in for the default button's handler. A focused button takes Enter for itself, so
        // this count must stay at zero.
        ClickCounter load(w->TextLoadBB);
        w->dokuBB->setFocus();
        QTest::keyClick(w->dokuBB, Qt::Key_Return);
        QCOMPARE(load.clicks, 0);
        QVERIFY(!w->dokuM->isVisible()); // the documentation button's own click
        QCOMPARE(w->dokuBB->text(), QString("Doku-Text zeigen"));
    }
};

} // namespace merk::app

MERK_TEST_MAIN(merk::app::StartupTest)
#include "startup_test.moc"
