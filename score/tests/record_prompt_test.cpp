// The record-name prompt and the completion screen in the real window.
#include "score/tests/ScoreWindowSupport.h"
#include "testsupport/TestMain.h"

#include "kit/Colors.h"
#include "kit/Picture.h"

#include <QApplication>

namespace merk::score {

using namespace harness;
using namespace scoretest;

namespace {

const QString kPreset = "SpielerName?";
const QColor kHelpColor(255, 223, 223);

// The window as the check leaves it when it opens the prompt: StateChecking, the load button
// disabled for the exercise, the right input in the box. The work button starts disabled
// and without its default flag, so that the prompt has to set both.
std::unique_ptr<TMerkflunderF> StartAtCheck() {
    auto w = StartWindow();
    w->TextLoadBB->setEnabled(false);
    w->WorkBB->setText("Fortsetzen");
    w->WorkBB->setEnabled(false);
    w->WorkBB->setDefaultFlag(false);
    w->InOutM->setText("Ein Satz.");
    w->InOutM->setReadOnly(true);
    w->dokuM->show();
    w->ExerciseState = StateChecking;
    return w;
}

// Runs f once the prompt waits for the confirmation: in StateRecordName with the work button
// enabled. (A prompt that never enables the button fails here, by the time-out of When.)
void WhenPromptWaits(TMerkflunderF& w, std::function<void()> f) {
    When([&w] { return w.ExerciseState == StateRecordName && w.WorkBB->isEnabled(); },
         std::move(f));
}

// What the window shows while the prompt waits.
struct PromptScreen {
    StateCode state = StateCode(-1); // -1: not looked at
    QColor helpColor;
    QString help;
    bool textShown = true, dokuShown = true, pictureShown = false;
    QString box, selected;
    bool editable = false, nameTyped = false, workDefault = false;
};

PromptScreen Look(const TMerkflunderF& w) {
    PromptScreen s;
    s.state = w.ExerciseState;
    s.helpColor = w.HilfeM->color();
    s.help = Text(w.HilfeM);
    s.textShown = w.textM->isVisible();
    s.dokuShown = w.dokuM->isVisible();
    s.pictureShown = w.jpgI->isVisible();
    s.box = Text(w.InOutM);
    s.selected = w.InOutM->textCursor().selectedText();
    s.editable = !w.InOutM->isReadOnly();
    s.nameTyped = w.NameTyped;
    s.workDefault = w.WorkBB->defaultFlag();
    return s;
}

} // namespace

class RecordPromptTest : public QObject {
    Q_OBJECT
  private slots:
    void promptOpens() {
        Watchdog dog;
        WorkFolder folder;
        auto w = StartAtCheck();
        PromptScreen open;
        WhenPromptWaits(*w, [&] {
            open = Look(*w);
            QTest::keyClick(w->InOutM, Qt::Key_Return);
        });
        w->EnterRecordName();
        QCOMPARE(open.state, StateRecordName);
        QCOMPARE(open.helpColor, kit::clLime);
        QCOMPARE(open.help, kHelp77);
        QVERIFY(!open.textShown);
        QVERIFY(!open.dokuShown);
        QVERIFY(open.pictureShown);
        QCOMPARE(open.box, kPreset);
        QCOMPARE(open.selected, kPreset);
        QVERIFY(open.editable);
        QVERIFY(open.nameTyped);
        QVERIFY(open.workDefault);
    }

    void confirmTakesTheBox_data() {
        QTest::addColumn<bool>("emptyFirst");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byMouse");
        QTest::addColumn<QString>("name");
        const QString juergen = QString::fromUtf8("Jürgen");
        QTest::newRow("Enter at once") << false << QString() << false << kPreset;
        QTest::newRow("emptied") << true << QString() << false << QString();
        QTest::newRow("typed") << false << juergen << false << juergen;
        QTest::newRow("typed, work button clicked") << false << juergen << true << juergen;
        QTest::newRow("thorn refused") << false << QString::fromUtf8("Aþb") << false << "Ab";
        QTest::newRow("only thorn") << false << QString::fromUtf8("þ") << false << kPreset;
        QTest::newRow("capital thorn taken")
            << false << QString::fromUtf8("Þór") << false << QString::fromUtf8("Þór");
    }
    void confirmTakesTheBox() {
        QFETCH(bool, emptyFirst);
        QFETCH(QString, typed);
        QFETCH(bool, byMouse);
        QFETCH(QString, name);
        Watchdog dog;
        WorkFolder folder;
        auto w = StartAtCheck();
        const QColor helpFont = w->HilfeM->fontColor();
        WhenPromptWaits(*w, [&] {
            if (emptyFirst) {
                QTest::keyClick(w->InOutM, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(w->InOutM, Qt::Key_Delete);
            }
            Type(w->InOutM, typed);
            if (byMouse)
                QTest::mouseClick(w->WorkBB, Qt::LeftButton);
            else
                QTest::keyClick(w->InOutM, Qt::Key_Return);
        });
        w->EnterRecordName();
        QCOMPARE(kit::ToQt(w->PlayerName), name);
        QCOMPARE(w->ExerciseState, StateChecking);
        QVERIFY(w->textM->isVisible());
        QVERIFY(!w->jpgI->isVisible());
        QCOMPARE(w->HilfeM->color(), kHelpColor);
        QCOMPARE(w->HilfeM->fontColor(), helpFont);
        // The box keeps the name and stays editable until the next fragment.
        QCOMPARE(Text(w->InOutM), name);
        QVERIFY(!w->InOutM->isReadOnly());
    }

    // A mouse click on "Prüfen" leaves the focus on the work button; the prompt puts it into
    // the box, so the keys a child types (a blank among them) make the name.
    void nameAfterAMouseClickOnCheckGoesIntoTheBox() {
        Watchdog dog;
        WorkFolder folder;
        folder.writeText("Merkflunder.txt", "Hallo.");
        auto w = StartWindow();
        w->RecordScores[kRecordCount - 1] = 1; // the first right answer beats the lowest record
        QTest::mouseClick(w->TextLoadBB, Qt::LeftButton);
        QTest::mouseClick(w->WorkBB, Qt::LeftButton); // shows the fragment
        QWidget* focusAtPrompt = nullptr;
        Later([&] {
            Type(w->InOutM, "Hallo.");
            When([&] { return w->WorkBB->isEnabled(); },
                 [&] { QTest::mouseClick(w->WorkBB, Qt::LeftButton); });
            WhenPromptWaits(*w, [&] {
                focusAtPrompt = QApplication::focusWidget();
                Type(QApplication::focusWidget(), QString::fromUtf8("jörg ü"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            });
        });
        QTest::mouseClick(w->WorkBB, Qt::LeftButton); // the writing loop runs inside
        QCOMPARE(focusAtPrompt, static_cast<QWidget*>(w->InOutM));
        QCOMPARE(kit::ToQt(w->PlayerName), QString::fromUtf8("jörg ü"));
        QCOMPARE(w->ExerciseState, StateFinished);
        QCOMPARE(kit::ToQt(w->RecordNames[kRecordCount - 1]),
                 QString::fromUtf8("jörg ü")); // lowest
    }

    // The end button saves under the preset name, whatever is typed but not confirmed, and
    // the prompt returns at once, leaving the screen as it is.
    void endButtonDuringThePrompt_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("nothing typed") << QString();
        QTest::newRow("name typed") << QString::fromUtf8("Jürgen");
    }
    void endButtonDuringThePrompt() {
        QFETCH(QString, typed);
        Watchdog dog;
        WorkFolder folder;
        auto w = StartAtCheck();
        w->Points = 4000;
        WhenPromptWaits(*w, [&] {
            Type(w->InOutM, typed);
            QTest::mouseClick(w->EndeBB, Qt::LeftButton);
        });
        w->EnterRecordName();
        QVERIFY(w->QuitFlag);
        QCOMPARE(w->ExerciseState, StateRecordName);
        QCOMPARE(kit::ToQt(w->PlayerName), kPreset);
        QCOMPARE(SavedRecords(), Entered(2, 4000, kPreset));
    }

    // Two right fragments in a row, both beating the lowest record: the check asks for the
    // name after the first only, and the completion lists the score under that name.
    void promptComesOncePerRun() {
        Watchdog dog;
        WorkFolder folder;
        folder.writeText("Merkflunder.txt", "Eins, zwei.");
        auto w = StartWindow();
        QTest::mouseClick(w->TextLoadBB, Qt::LeftButton);
        QCOMPARE(w->FragmentCount, 2);
        w->RecordScores[kRecordCount - 1] = 0;
        int prompts = 0;
        Watch answer([&] { return w->ExerciseState == StateRecordName && !w->WorkPressed; },
                     [&] {
                         ++prompts;
                         Type(w->InOutM, QString::fromUtf8("Jürgen"));
                         QTest::keyClick(w->InOutM, Qt::Key_Return);
                     },
                     Watch::EveryTime, 0);
        const auto writeFragment = [&] {
            QTest::mouseClick(w->WorkBB, Qt::LeftButton); // shows the fragment
            Later([&] {
                Type(w->InOutM, kit::ToQt(w->Fragment(w->FragmentIndex)));
                When([&] { return w->ExerciseState == StateMatched; },
                     [&] { QTest::keyClick(w->InOutM, Qt::Key_Return); });
            });
            QTest::mouseClick(w->WorkBB, Qt::LeftButton); // the writing loop runs inside
        };
        writeFragment();
        QCOMPARE(prompts, 1);
        QCOMPARE(w->ExerciseState, StateReady);
        writeFragment();
        QCOMPARE(prompts, 1);
        QCOMPARE(w->ExerciseState, StateFinished);
        // The lowest rank is the completion screen's last line.
        QCOMPARE(kit::ToQt(w->textM->line(w->textM->lineCount() - 1)),
                 RecordLines(Entered(kRecordCount, w->Points, QString::fromUtf8("Jürgen"))).last());
    }

    void completionScreen_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<QStringList>("records");
        const QString juergen = QString::fromUtf8("Jürgen");
        const int lowest = LowestDefaultScore();
        QTest::newRow("no record") << 0 << RecordLines(DefaultRecords());
        QTest::newRow("tie with the lowest") << lowest << RecordLines(DefaultRecords());
        QTest::newRow("lowest rank")
            << lowest + 1 << RecordLines(Entered(kRecordCount, lowest + 1, juergen));
        QTest::newRow("rank 1") << 7000 << RecordLines(Entered(1, 7000, juergen));
    }
    void completionScreen() {
        QFETCH(int, points);
        QFETCH(QStringList, records);
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWindow();
        w->Points = points;
        w->PlayerName = kit::FromQt(QString::fromUtf8("Jürgen"));
        w->textM->hide();
        w->dokuM->show();
        w->ExerciseState = StateFinished;
        w->ShowFinish();
        const QStringList expected = QStringList{" ",
                                                 QString::fromUtf8("Herzlichen Glückwunsch!"),
                                                 "Du hast jetzt den ganzen Text",
                                                 "korrekt abgeschrieben!",
                                                 " ",
                                                 "bisherige Punkt-Rekorde:"} +
                                     records;
        QCOMPARE(Lines(w->textM), expected);
        QCOMPARE(w->textM->color(), kit::clRed);
        QCOMPARE(w->textM->fontColor(), kit::clYellow);
        QCOMPARE(w->textM->font().pixelSize(), 32);
        QCOMPARE(Text(w->InOutM), QString("F e r t i g !"));
        QVERIFY(w->StopFlag);
        QVERIFY(w->textM->isVisible());
        QVERIFY(!w->dokuM->isVisible());
    }
};

} // namespace merk::score

MERK_TEST_MAIN(merk::score::RecordPromptTest)
#include "record_prompt_test.moc"
