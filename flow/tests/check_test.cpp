// The check after a right answer: rewards, the next fragment, the record-name prompt, the
// completion screen; a click during the penalty; the check with no text loaded.
#include "flow/tests/FlowSupport.h"
#include "score/tests/ScoreWindowSupport.h"
#include "testsupport/TestMain.h"

#include "kit/Picture.h"

namespace merk::flow {

using namespace harness;
using namespace flowtest;

namespace {

// The exercise as the window shows it at one moment.
struct Progress {
    int state = -1, fragmentIndex = -1, points = -1, cues = -1;
    QString work, help, task, errors, score, cue;
    bool workEnabled = false, workDefault = false, textShown = false;
};

Progress Look(const TMerkflunderF& w) {
    Progress p;
    p.state = w.ExerciseState;
    p.fragmentIndex = w.FragmentIndex;
    p.points = w.Points;
    p.cues = CueCount(w);
    p.cue = LastCue(w);
    p.work = w.WorkBB->text();
    p.workEnabled = w.WorkBB->isEnabled();
    p.workDefault = w.WorkBB->defaultFlag();
    p.help = Text(w.HilfeM);
    p.task = w.AufgabeL->caption();
    p.errors = w.FehlerL->caption();
    p.score = w.PunkteL->caption();
    p.textShown = w.textM->isVisible();
    return p;
}

} // namespace

class CheckTest : public QObject {
    Q_OBJECT
  private slots:
    // Three fragments, each right at the first attempt, with the cues switched on.
    void wholeTextRight() {
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWithText(folder, "Ja, nein, gut.");
        SoundOn(folder, w.get());
        w->SeedRandomDigits(kDigitSeed);
        std::mt19937 digits(kDigitSeed);
        QCOMPARE(w->FragmentCount, 3);
        const QStringList fragments = {"Ja,", "nein,", "gut."};

        for (int i = 0; i < 3; ++i) {
            const QByteArray at = "fragment " + QByteArray::number(i);
            Click(w->WorkBB);
            const Progress shown = Look(*w);
            QVERIFY2(shown.state == StateShown, at);
            QVERIFY2(shown.work == kShow, at);
            QVERIFY2(shown.help == kHelp3, at);
            QVERIFY2(shown.task == QString("Aufgabe: %1").arg(i + 1), at);
            QVERIFY2(Text(w->InOutM) == fragments[i], at);

            // While the reward counts, the state is StateChecking and a click changes nothing.
            Progress counting, afterClick;
            When([&] { return w->ExerciseState == StateChecking && w->Points > shown.points; },
                 [&] {
                     counting = Look(*w);
                     Click(w->WorkBB);
                     afterClick = Look(*w);
                 });
            WriteAndCheck(w.get(), fragments[i]);
            QVERIFY2(counting.work == kNext, at);
            QVERIFY2(counting.workEnabled && counting.workDefault, at);
            QVERIFY2(counting.cues == shown.cues, at);
            QVERIFY2(afterClick.state == StateChecking, at);
            QVERIFY2(afterClick.fragmentIndex == i, at);
            QVERIFY2(afterClick.task == shown.task, at);

            const Progress done = Look(*w);
            const int reward = done.points - shown.points;
            const int length = int(fragments[i].size());
            QVERIFY2(reward == RewardAmount(length, DrawDigit(digits)),
                     at + " reward " + QByteArray::number(reward));
            QVERIFY2(done.score == QString::number(done.points), at);
            QVERIFY2(done.errors == "Fehler: 0", at);
            QVERIFY2(done.cues == shown.cues + 1, at);
            QVERIFY2(done.work == kNext, at);
            if (i < 2) {
                QVERIFY2(done.state == StateReady, at);
                QVERIFY2(done.fragmentIndex == i + 1, at);
                QVERIFY2(done.help == kHelp6, at);
                QVERIFY2(done.textShown, at);
                QVERIFY2(done.workEnabled && done.workDefault, at);
                QVERIFY2(done.cue == "bip.wav", at);
            }
        }

        const Progress finished = Look(*w);
        QCOMPARE(finished.state, StateFinished);
        QCOMPARE(finished.fragmentIndex, 2);
        QCOMPARE(finished.help, kHelp9);
        QVERIFY(!finished.workEnabled);
        QVERIFY(w->TextLoadBB->isEnabled());
        QCOMPARE(finished.cue, QString("hahn.wav"));
        QVERIFY(w->StopFlag);
        QCOMPARE(Text(w->InOutM), QString("F e r t i g !"));
        QVERIFY(finished.textShown);
        QCOMPARE(Lines(w->textM),
                 QStringList({" ", QString::fromUtf8("Herzlichen Glückwunsch!"),
                              "Du hast jetzt den ganzen Text", "korrekt abgeschrieben!", " ",
                              "bisherige Punkt-Rekorde:"}) +
                     score::scoretest::RecordLines(score::DefaultRecords()));
        QVERIFY(w->KorrekturP->isHidden()); // a right check never shows the grid
    }

    void rewards_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("input");
        QTest::newRow("20 characters") << "Es war einmal ein X.\nNoch nicht."
                                       << "Es war einmal ein X.";
        QTest::newRow("empty fragment") << "#\nEr kam."
                                        << "";
    }
    void rewards() {
        QFETCH(QString, text);
        QFETCH(QString, input);
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWithText(folder, text);
        w->SeedRandomDigits(kDigitSeed);
        QCOMPARE(kit::ToQt(w->Fragment(0)), input);
        ShowWriteAndCheck(w.get(), input);
        QCOMPARE(w->ExerciseState, StateReady);
        std::mt19937 digits(kDigitSeed);
        QCOMPARE(w->Points, RewardAmount(int(w->Fragment(0).size()), DrawDigit(digits)));
        QCOMPARE(w->PunkteL->caption(), QString::number(w->Points));
    }

    // What the child cannot type is no obstacle: a soft hyphen is gone after loading, and a
    // typed blank counts for a no-break space or a tab, with the length label agreeing.
    void invisibleAndBlankLikeCharacters_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("input");
        // StateFinished after a right check of the one fragment, StateWrong after a wrong one
        QTest::addColumn<StateCode>("state");
        QTest::newRow("soft hyphen, Windows-1252")
            << QByteArray("Mut\xADter kommt.") << "Mutter kommt." << StateFinished;
        QTest::newRow("soft hyphen, UTF-8")
            << QByteArray("Mut\u00ADter kommt.") << "Mutter kommt." << StateFinished;
        QTest::newRow("soft hyphen, UTF-16")
            << QByteArray("\xFF\xFEM\0u\0\xAD\0t\0.\0", 12) << "Mut." << StateFinished;
        QTest::newRow("no-break space")
            << QByteArray("Es sind 10\xA0km.") << "Es sind 10 km." << StateFinished;
        QTest::newRow("tab") << QByteArray("Eins\tzwei.") << "Eins zwei." << StateFinished;
        QTest::newRow("no-break space typed")
            << QByteArray("10\xA0km.") << "10\u00A0km." << StateFinished;
        QTest::newRow("wrong beside a tab")
            << QByteArray("Eins\tzwei.") << "Eins Zwei." << StateWrong;
    }
    void invisibleAndBlankLikeCharacters() {
        QFETCH(QByteArray, file);
        QFETCH(QString, input);
        QFETCH(StateCode, state);
        Watchdog dog;
        WorkFolder folder;
        folder.write("Merkflunder.txt", file.toStdString());
        auto w = StartWindow();
        Click(w->TextLoadBB);
        QCOMPARE(w->FragmentCount, 1);
        QCOMPARE(int(w->Fragment(0).size()), int(input.size()));
        Click(w->WorkBB);
        WriteAndCheck(w.get(), input);
        QCOMPARE(w->ExerciseState, state);
        QCOMPARE(w->Points > 0, state == StateFinished);
    }

    // The right answer that first lifts the score above the lowest record asks for the name
    // before the next fragment is offered.
    void recordPromptBeforeTheNextFragment() {
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWithText(folder, "Ja, nein.");
        SoundOn(folder, w.get());
        w->SeedRandomDigits(kDigitSeed);
        const int lowest = w->RecordScores[score::kRecordCount - 1];
        w->Points = lowest - 1;
        Progress prompt;
        bool pictureShown = false;
        When([&] { return w->ExerciseState == StateRecordName; },
             [&] {
                 prompt = Look(*w);
                 pictureShown = w->jpgI->isVisible();
                 QTest::keyClick(w->InOutM, Qt::Key_Return);
             });
        ShowWriteAndCheck(w.get(), "Ja,");
        QCOMPARE(prompt.state, StateRecordName);
        QCOMPARE(prompt.fragmentIndex, 0);
        std::mt19937 digits(kDigitSeed);
        QCOMPARE(prompt.points,
                 lowest - 1 + RewardAmount(int(w->Fragment(0).size()), DrawDigit(digits)));
        QCOMPARE(prompt.cue, QString("tusch.wav"));
        QVERIFY(pictureShown);
        QCOMPARE(kit::ToQt(w->PlayerName), QString("SpielerName?"));
        QCOMPARE(w->ExerciseState, StateReady);
        QCOMPARE(w->FragmentIndex, 1);
        QCOMPARE(Text(w->HilfeM), kHelp6);
        QCOMPARE(LastCue(*w), QString("bip.wav"));
        QVERIFY(w->textM->isVisible());
    }

    // A click on "Schreiben" while the penalty counts starts the next writing phase inside
    // the check; the right answer there completes the text, and the penalty goes on after.
    void writingDuringThePenalty() {
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWithText(folder, "Guten Tag!");
        w->SeedRandomDigits(kDigitSeed);
        std::mt19937 digits(kDigitSeed);
        const int penaltyDigit = DrawDigit(digits), rewardDigit = DrawDigit(digits);
        // Enough for the penalty to be taken whole, and with the reward still below the lowest
        // record: no name prompt comes between.
        const int start = w->RecordScores[score::kRecordCount - 1] / 2;
        w->Points = start;
        int atNestedClick = -1, afterNested = -1, stateAfterNested = -1;
        When([&] { return w->ErrorCount == 1 && w->Points < start; },
             [&] {
                 atNestedClick = w->Points;
                 Later([&] {
                     QTest::keyClick(w->InOutM, Qt::Key_Backspace); // drops the kept input
                     Type(w->InOutM, "Guten Tag!");
                     When([&] { return w->WorkBB->isEnabled(); }, [&] { Click(w->WorkBB); });
                 });
                 Click(w->WorkBB); // "Schreiben": the nested writing phase and check run here
                 afterNested = w->Points;
                 stateAfterNested = w->ExerciseState;
             });
        ShowWriteAndCheck(w.get(), "Guten Tac!");

        QCOMPARE(stateAfterNested, StateFinished);
        const int reward = afterNested - atNestedClick;
        const int length = int(w->Fragment(0).size());
        QCOMPARE(reward, RewardAmount(length, rewardDigit));
        const int penalty = (start - atNestedClick) + (afterNested - w->Points);
        QCOMPARE(penalty, -PenaltyAmount(length, penaltyDigit));
        QVERIFY(w->Points < afterNested); // the outer check counted on afterwards
        QCOMPARE(w->PunkteL->caption(), QString::number(w->Points));
        QCOMPARE(w->ExerciseState, StateFinished);
        QCOMPARE(w->ErrorCount, 1);
        QCOMPARE(w->AufgabeL->caption(), QString("Aufgabe: 1"));
        // The grid still shows the wrong attempt, hidden by the nested writing phase.
        QCOMPARE(w->GridLabels[2 * 8 + 1]->caption(), QString("c"));
        QCOMPARE(w->GridLabels[2 * 8 + 1]->color(), QColor(255, 255, 255));
        QVERIFY(w->KorrekturP->isHidden());
    }

    // Before any text is loaded, the version label enables the work button: it shows the
    // fragment list's initial line, and the check then finds no fragments and does nothing.
    void versionSwitchBeforeAnyLoad() {
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWindow();
        QVERIFY(!w->WorkBB->isEnabled());
        Click(w->versionsL);
        QVERIFY(w->WorkBB->isEnabled());
        Click(w->WorkBB);
        QCOMPARE(w->ExerciseState, StateShown);
        QCOMPARE(Text(w->InOutM), QString("schnipsM"));
        QCOMPARE(w->WorkBB->text(), kShow);
        WriteAndCheck(w.get(), "schnipsM");
        QCOMPARE(w->ExerciseState, StateMatched);
        QVERIFY(w->WorkBB->isEnabled());
        QVERIFY(!w->InOutM->isReadOnly());
        QCOMPARE(w->Points, 0);
        QCOMPARE(w->ErrorCount, 0);
        Click(w->WorkBB); // outside the loop now: the check again changes nothing
        QCOMPARE(w->ExerciseState, StateMatched);
        QCOMPARE(w->WorkBB->text(), kCheck);
        QVERIFY(w->KorrekturP->isHidden());
    }
};

} // namespace merk::flow

MERK_TEST_MAIN(merk::flow::CheckTest)
#include "check_test.moc"
