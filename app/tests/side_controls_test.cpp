// The documentation view and its button, the dedication panel and the version label.
#include "kit/MediaPlayer.h"
#include "testsupport/Harness.h"
#include "testsupport/TestMain.h"

namespace merk::app {

using namespace harness;

namespace {

// A click as the user makes it: at a point of the window, taken by whatever lies there.
void ClickAt(TMerkflunderF* w, QWidget* target) {
    const QPoint p = target->mapTo(w, target->rect().center());
    // Sent to the native window, so Qt itself picks the widget under the point. A click sent
    // straight to target would reach it even when another widget covers it.
    QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, p);
}

} // namespace

// Each test builds its own folder and window. Files are written before StartWindow, because the
// documentation view is already filled when it returns, and the window is declared after the
// folder so that it is destroyed first.
class SideControlsTest : public QObject {
    Q_OBJECT
  private slots:
    void documentationFile_data() {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        // 4194305 bytes, one more than 4 MiB, so that the row fails as soon as the limit is raised
        // by a single byte.
        const QByteArray tooLarge(4 * 1024 * 1024 + 1, 'x'); // over the view's limit
        // A missing file shows the notice kNoDoc, while the empty file in the next row shows no
        // line at all. The two cases must stay distinct.
        QTest::addRow("missing") << false << QByteArray() << QStringList{kNoDoc};
        QTest::addRow("empty") << true << QByteArray() << QStringList{};
        // CR LF counts as one line end, and a lone CR or a lone LF as one each, which gives four
        // lines here.
        QTest::addRow("three kinds of line end") << true << QByteArray("eins\r\nzwei\rdrei\nvier")
                                                 << QStringList{"eins", "zwei", "drei", "vier"};
        // The first CR LF ends "a", the second ends an empty line, the lone CR ends another empty
        // line, and the last LF ends "b" without opening a fifth line.
        QTest::addRow("empty lines and a last line end")
            << true << QByteArray("a\r\n\r\n\rb\n") << QStringList{"a", "", "", "b"};
        // The literal is split after \xDF because a hex escape takes in every hex digit that
        // follows, and the "e" of the word would be one. The bytes are not valid UTF-8, which is
        // what makes them count as Windows-1252.
        QTest::addRow("Windows-1252") << true
                                      << QByteArray("Gr\xFC\xDF"
                                                    "e \x84gut\x93")
                                      << QStringList{QString::fromUtf8("Grüße „gut“")};
        QTest::addRow("UTF-8") << true << QByteArray("Grüße\nÄrger über Öl")
                               << QStringList{QString::fromUtf8("Grüße"),
                                              QString::fromUtf8("Ärger über Öl")};
        QTest::addRow("too large") << true << tooLarge << QStringList{kNoDoc};
    }

    void documentationFile() {
        QFETCH(bool, present);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        Watchdog dog;
        WorkFolder folder;
        folder.copyDemoMedia();
        // Without the file the folder still holds the demo media, so the "missing" row differs
        // from the others only in the documentation.
        if (present) folder.write("Merkflunder.dok", bytes.toStdString());
        auto w = StartWindow();
        QCOMPARE(Lines(w->dokuM), lines);
        QVERIFY(w->dokuM->isVisible());
        QVERIFY(!w->SoundOn);
        // The media files are there, yet start-up alone must not ask the player for anything.
        QCOMPARE(w->TonMP->playRequests(), 0);
        QCOMPARE(w->dokuBB->text(), QString("Doku-Text verbergen"));
        QVERIFY(w->dokuBB->isEnabled());
    }

    void documentationFolderInsteadOfFile() {
        Watchdog dog;
        WorkFolder folder;
        // The name exists but cannot be read as a file. The view must treat this like a missing
        // file.
        QDir(folder.path()).mkdir("Merkflunder.dok");
        auto w = StartWindow();
        QCOMPARE(Lines(w->dokuM), QStringList{kNoDoc});
    }

    void documentationButtonCycle() {
        Watchdog dog;
        WorkFolder folder;
        folder.writeText("Merkflunder.dok", "Doku");
        folder.writeText("Merkflunder.txt", "Er kam. Sie ging.");
        auto w = StartWindow();
        // The view is visible after start-up, so the first click hides it and also disables the
        // button.
        QTest::mouseClick(w->dokuBB, Qt::LeftButton);
        QVERIFY(!w->dokuM->isVisible());
        QVERIFY(!w->dokuBB->isEnabled());
        QCOMPARE(w->dokuBB->text(), QString("Doku-Text zeigen"));
        // Stays so until a load: other clicks do not bring it back.
        QTest::mouseClick(w->titelL, Qt::LeftButton);
        QTest::mouseClick(w->titelL, Qt::LeftButton);
        QTest::mouseClick(w->versionsL, Qt::LeftButton);
        QVERIFY(!w->dokuBB->isEnabled());
        // Loading enables the button but leaves the view hidden, so the caption still offers to
        // show it.
        QTest::mouseClick(w->TextLoadBB, Qt::LeftButton);
        QVERIFY(w->dokuBB->isEnabled());
        QCOMPARE(w->dokuBB->text(), QString("Doku-Text zeigen"));
        QVERIFY(!w->dokuM->isVisible());
        // Then it alternates until the next hide disables it again.
        QTest::mouseClick(w->dokuBB, Qt::LeftButton);
        QVERIFY(w->dokuM->isVisible());
        QVERIFY(w->dokuBB->isEnabled());
        QCOMPARE(w->dokuBB->text(), QString("Doku-Text verbergen"));
        QTest::mouseClick(w->dokuBB, Qt::LeftButton);
        QVERIFY(!w->dokuM->isVisible());
        QVERIFY(!w->dokuBB->isEnabled());
        QCOMPARE(w->dokuBB->text(), QString("Doku-Text zeigen"));
        // Showing a fragment enables it again.
        QTest::mouseClick(w->WorkBB, Qt::LeftButton);
        QVERIFY(w->dokuBB->isEnabled());
    }

    void clickIntoTheDocumentationHidesIt() {
        Watchdog dog;
        WorkFolder folder;
        folder.writeText("Merkflunder.dok", "Doku");
        auto w = StartWindow();
        // The text box is a scroll area whose mouse events arrive at its viewport, so the viewport
        // is the target here.
        ClickAt(w.get(), w->dokuM->viewport());
        QVERIFY(!w->dokuM->isVisible());
        QVERIFY(!w->dokuBB->isEnabled());
        QCOMPARE(w->dokuBB->text(), QString("Doku-Text zeigen"));
    }

    void viewHiddenByTheCompletionScreenComesBackWithOneClick() {
        Watchdog dog;
        WorkFolder folder;
        folder.writeText("Merkflunder.dok", "Doku");
        auto w = StartWindow();
        // Hides the view without going through the button, which leaves the caption at "verbergen"
        // although nothing is shown.
        w->ShowFinish();
        QVERIFY(!w->dokuM->isVisible());
        QCOMPARE(w->dokuBB->text(), QString("Doku-Text verbergen"));
        // The button must go by the view's real visibility and not by its caption. Otherwise this
        // click would hide an already hidden view, and the user would need a second one.
        QTest::mouseClick(w->dokuBB, Qt::LeftButton);
        QVERIFY(w->dokuM->isVisible());
        QCOMPARE(w->dokuBB->text(), QString("Doku-Text verbergen"));
        QVERIFY(w->dokuBB->isEnabled());
    }

    void titleLabelSwitchesTheDedication() {
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWindow();
        QVERIFY(!w->WidmungsP->isVisible());
        ClickAt(w.get(), w->titelL);
        QVERIFY(w->WidmungsP->isVisible());
        ClickAt(w.get(), w->titelL);
        QVERIFY(!w->WidmungsP->isVisible());
        ClickAt(w.get(), w->titelL);
        // The panel can be closed by clicking its text as well as by the title label.
        ClickAt(w.get(), w->WidmungsM->viewport());
        QVERIFY(!w->WidmungsP->isVisible());
        // Nothing else changes.
        QCOMPARE(Text(w->HilfeM), kHelp1);
        QVERIFY(!w->WorkBB->isEnabled());
    }

    void endButtonStaysClickableInFrontOfTheDedication() {
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWindow();
        int covered = 0;
        // Replaces the button's own handler, so the counter shows whether the click got through to
        // it.
        w->dokuBB->onClick = [&] { ++covered; };
        ClickAt(w.get(), w->titelL);
        QVERIFY(w->WidmungsP->isVisible());
        ClickAt(w.get(), w->dokuBB); // covered: the click goes to the dedication panel
        QCOMPARE(covered, 0);
        QVERIFY(w->WidmungsP->isVisible());
        // ClickAt leaves the choice of receiver to the window, so QuitFlag is set only if this
        // button really lies in front of the panel.
        ClickAt(w.get(), w->EndeBB);
        QVERIFY(w->QuitFlag);
    }

    void dedicationText() {
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWindow();
        const QStringList lines = Lines(w->WidmungsM);
        QCOMPARE(lines.size(), 13);
        QCOMPARE(lines[1], QString("Das Programm \"Merkflunder\" ist den Kids gewidmet,"));
        QCOMPARE(lines[2], QString("die es als Erste austesteten:"));
        // The 13 lines have the indices 0 to 12: these seven are empty, 1 and 2 are compared
        // above, and 5, 7, 9 and 11 hold the names.
        for (int empty : {0, 3, 4, 6, 8, 10, 12})
            QVERIFY2(lines[empty].isEmpty(), qPrintable(lines[empty]));
        const std::pair<int, int> nameLines[] = {{5, 8}, {7, 7}, {9, 8}, {11, 8}};
        for (auto [index, count] : nameLines) {
            const CaseLabel label(QString("line %1").arg(index));
            const QStringList names = lines[index].split(" * ");
            QCOMPARE(names.size(), count);
            for (const QString& name : names) {
                QVERIFY(!name.isEmpty());
                // A space or star left inside a part means that a separator was not written
                // exactly as " * ".
                QVERIFY(!name.contains(' ') && !name.contains('*'));
            }
        }
        QCOMPARE(w->WidmungsM->document()->defaultTextOption().alignment(), Qt::AlignHCenter);
    }

    // The hidden switch works where the label is drawn, at every factor.
    void versionLabelEnablesTheWorkButton_data() {
        QTest::addColumn<double>("factor");
        QTest::newRow("as designed") << 1.0;
        QTest::newRow("1.75") << 1.75;
    }
    void versionLabelEnablesTheWorkButton() {
        QFETCH(double, factor);
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWindow();
        w->setZoom(factor);
        QVERIFY(!w->WorkBB->isEnabled());
        // The label's centre is worked out from its current geometry, so the same call fits both
        // factors.
        ClickAt(w.get(), w->versionsL);
        QVERIFY(w->WorkBB->isEnabled());
        QCOMPARE(w->WorkBB->text(), QString("OK"));
        // The click only enables the button. Caption and exercise state stay as start-up left
        // them.
        QCOMPARE(w->ExerciseState, StateReady);
    }
};

} // namespace merk::app

MERK_TEST_MAIN(merk::app::SideControlsTest)
#include "side_controls_test.moc"
