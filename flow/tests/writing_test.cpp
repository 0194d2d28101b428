// Exercise states, the work button, the writing phase with its length label and the input
// guard, through the real window.
#include "flow/tests/FlowSupport.h"
#include "testsupport/TestMain.h"

#include "kit/Clipboard.h"
#include "kit/Picture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTestEventList>

namespace merk::flow {

using namespace harness;
using namespace flowtest;

namespace {

// What the window shows of the exercise at one moment.
struct Screen {
    StateCode state = StateCode(-1); // -1: not looked at
    QString work, help, diff, box, selected;
    bool workEnabled = false, workDefault = false, diffBold = false, diffShown = false;
    bool boxReadOnly = false, boxFocused = false, textShown = false, scoreShown = false;
};

Screen Look(const TMerkflunderF& w) {
    Screen s;
    s.state = w.ExerciseState;
    s.work = w.WorkBB->text();
    s.workEnabled = w.WorkBB->isEnabled();
    s.workDefault = w.WorkBB->defaultFlag();
    s.help = Text(w.HilfeM);
    s.diff = w.DiffL->caption();
    s.diffBold = IsBold(w.DiffL);
    s.diffShown = w.DiffL->isVisible();
    s.box = Text(w.InOutM);
    s.selected = w.InOutM->textCursor().selectedText();
    s.boxReadOnly = w.InOutM->isReadOnly();
    s.boxFocused = w.InOutM->hasFocus();
    s.textShown = w.textM->isVisible();
    s.scoreShown = w.PunkteP->isVisible();
    return s;
}

// One key of a replayed sequence: a key with modifiers, or a character typed.
struct Stroke {
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers mods{};
    char ch = 0;
    Stroke(Qt::Key k, Qt::KeyboardModifiers m = {}) : key(k), mods(m) {}
    Stroke(char c) : ch(c) {}
};

QTestEventList Events(std::initializer_list<Stroke> strokes) {
    QTestEventList list;
    for (const Stroke& s : strokes) {
        if (s.ch)
            list.addKeyClick(s.ch);
        else
            list.addKeyClick(s.key, s.mods);
    }
    return list;
}

const QString kTwoFragments = "Hallo Welt.\nEr kam.";

} // namespace

class WritingTest : public QObject {
    Q_OBJECT
  private slots:
    // Load, show, write, match, one too many, back to matching, check.
    void roadOfOneFragment() {
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWithText(folder, kTwoFragments);
        Screen loaded = Look(*w);
        QCOMPARE(loaded.state, StateReady);
        QCOMPARE(loaded.work, kStart);
        QVERIFY(loaded.workEnabled);
        QVERIFY(loaded.workDefault);
        QCOMPARE(loaded.help, kHelp2);
        QCOMPARE(w->AufgabeL->caption(), QString("Aufgabe: 0"));

        Click(w->WorkBB);
        Screen shown = Look(*w);
        QCOMPARE(shown.state, StateShown);
        QCOMPARE(shown.work, kShow);
        QVERIFY(shown.workEnabled);
        QVERIFY(shown.workDefault);
        QCOMPARE(shown.help, kHelp3);
        QCOMPARE(shown.box, QString("Hallo Welt."));
        QVERIFY(shown.boxReadOnly);
        QVERIFY(shown.textShown);
        QCOMPARE(w->CurrentInput, std::string("Hallo Welt."));
        QCOMPARE(w->AufgabeL->caption(), QString("Aufgabe: 1"));
        QVERIFY(w->dokuBB->isEnabled());

        Screen writing, half, matched, tooMany, back;
        Steps({
            [&] {
                writing = Look(*w);
                Type(w->InOutM, "Hallo");
            },
            [&] {
                half = Look(*w);
                Type(w->InOutM, " Welt.");
            },
            [&] {
                matched = Look(*w);
                Type(w->InOutM, "!");
            },
            [&] {
                tooMany = Look(*w);
                QTest::keyClick(w->InOutM, Qt::Key_Backspace);
            },
            [&] {
                back = Look(*w);
                Click(w->WorkBB);
            },
        });
        Click(w->WorkBB); // the writing loop runs until the check has run inside it

        QCOMPARE(writing.state, StateShown);
        QCOMPARE(writing.work, kCheck);
        QVERIFY(!writing.workEnabled);
        QVERIFY(!writing.workDefault);
        QCOMPARE(writing.help, kHelp4);
        QCOMPARE(writing.diff, QString("11 Zeichen fehlen noch."));
        QVERIFY(writing.diffShown);
        QVERIFY(writing.scoreShown);
        QVERIFY(!writing.textShown);
        QCOMPARE(writing.box, QString());
        QVERIFY(!writing.boxReadOnly);
        QVERIFY(writing.boxFocused);

        QCOMPARE(half.state, StateShown);
        QCOMPARE(half.diff, QString("6 Zeichen fehlen noch."));
        QVERIFY(!half.workEnabled);

        QCOMPARE(matched.state, StateMatched);
        QCOMPARE(matched.diff, kMatch);
        QVERIFY(matched.diffBold);
        QVERIFY(matched.workEnabled);
        QVERIFY(matched.workDefault);
        QCOMPARE(matched.work, kCheck);

        // The state stays StateMatched; only the button follows the lengths.
        QCOMPARE(tooMany.state, StateMatched);
        QCOMPARE(tooMany.diff, QString("Es ist 1 Zeichen zu viel!"));
        QVERIFY(!tooMany.diffBold);
        QVERIFY(!tooMany.workEnabled);
        QVERIFY(!tooMany.workDefault);

        QCOMPARE(back.state, StateMatched);
        QVERIFY(back.workEnabled);
        QVERIFY(back.workDefault);

        QCOMPARE(w->ExerciseState, StateReady);
        QCOMPARE(w->WorkBB->text(), kNext);
        QCOMPARE(w->FragmentIndex, 1);
    }

    // One writing phase over a fragment of 101 characters, typed up to 202 characters.
    void lengthLabelAtItsBoundaries() {
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWithText(folder, QString(100, 'a') + ".");
        QCOMPARE(int(w->Fragment(0).size()), 101);
        Click(w->WorkBB);

        struct Row {
            int typed;       // characters in the box
            QString caption; // of DiffL after the next pass
            bool bold;       // style of DiffL
            bool enabled;    // work button
            bool defaultFlag;
        };
        const QString tooMany100 = "Es sind 100 Zeichen zu viel!";
        const std::vector<Row> rows = {
            // d = 101: the label keeps the caption of the layout, the button keeps the
            // default flag it had as "Schreiben"; only the start of the phase disabled it.
            {0, "DiffL", false, false, true},
            {1, "100 Zeichen fehlen noch.", false, false, false},
            {99, "2 Zeichen fehlen noch.", false, false, false},
            {100, "Es fehlt noch 1 Zeichen!", false, false, false},
            {101, kMatch, true, true, true},
            {102, "Es ist 1 Zeichen zu viel!", false, false, false},
            {103, "Es sind 2 Zeichen zu viel!", false, false, false},
            {201, tooMany100, false, false, false},
            {202, tooMany100, false, false, false}, // d = -101: unchanged
        };
        std::vector<Screen> seen;
        std::vector<std::function<void()>> steps;
        int typed = 0;
        for (const Row& row : rows) {
            const int more = row.typed - typed;
            typed = row.typed;
            steps.push_back([&, more] { Type(w->InOutM, QString(more, 'a')); });
            steps.push_back([&] { seen.push_back(Look(*w)); });
        }
        // Far off, the loop leaves the button alone: the version label's switch holds.
        bool enabledFarOff = false, enabledNear = true;
        steps.push_back([&] { Click(w->versionsL); });
        steps.push_back([&] {
            enabledFarOff = w->WorkBB->isEnabled();
            QTest::keyClick(w->InOutM, Qt::Key_Backspace);
        });
        steps.push_back([&] {
            enabledNear = w->WorkBB->isEnabled();
            Click(w->EndeBB);
        });
        Steps(steps);
        Click(w->WorkBB);

        QCOMPARE(seen.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const QByteArray at = QByteArray::number(rows[i].typed) + " typed";
            QVERIFY2(seen[i].diff == rows[i].caption, at + ": " + seen[i].diff.toUtf8());
            QVERIFY2(seen[i].diffBold == rows[i].bold, at);
            QVERIFY2(seen[i].workEnabled == rows[i].enabled, at);
            QVERIFY2(seen[i].workDefault == rows[i].defaultFlag, at);
            QVERIFY2(seen[i].state == (rows[i].typed >= 101 ? StateMatched : StateShown), at);
        }
        QVERIFY(enabledFarOff);
        QVERIFY(!enabledNear);
    }

    // The first attempt at a fragment of 120 characters starts more than 100 off, so the
    // label keeps the bold text of the previous fragment until the input comes near.
    void longFragmentKeepsThePreviousLabel() {
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWithText(folder, "Ja.\n" + QString(119, 'b') + ".");
        ShowWriteAndCheck(w.get(), "Ja.");
        QCOMPARE(w->DiffL->caption(), kMatch);
        Click(w->WorkBB); // shows the long fragment
        Screen start, near;
        Steps({
            [&] {
                start = Look(*w);
                Type(w->InOutM, QString(20, 'b'));
            },
            [&] {
                near = Look(*w);
                Click(w->EndeBB);
            },
        });
        Click(w->WorkBB);
        QCOMPARE(start.diff, kMatch);
        QVERIFY(start.diffBold);
        QVERIFY(!start.workEnabled); // as the start of the phase left it
        QCOMPARE(start.state, StateShown);
        QCOMPARE(near.diff, QString("100 Zeichen fehlen noch."));
        QVERIFY(!near.diffBold);
    }

    // "#" alone on the first line gives an empty first fragment: it matches before any key.
    void emptyFragmentMatchesAtOnce() {
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWithText(folder, "#\nEr kam.");
        QCOMPARE(w->FragmentCount, 2);
        QCOMPARE(w->Fragment(0), std::string());
        Click(w->WorkBB);
        QCOMPARE(Text(w->InOutM), QString());
        Screen first;
        Steps({[&] {
            first = Look(*w);
            Click(w->WorkBB);
        }});
        Click(w->WorkBB);
        QCOMPARE(first.state, StateMatched);
        QCOMPARE(first.diff, kMatch);
        QVERIFY(first.diffBold);
        QVERIFY(first.workEnabled);
        QVERIFY(first.workDefault);
        QCOMPARE(first.box, QString());
        QCOMPARE(w->ExerciseState, StateReady); // the empty input was right
        QCOMPARE(w->FragmentIndex, 1);
    }

    // The guard, a row per key sequence, on the fragment "Hallo Welt." (11 characters):
    // first `typed` is typed, then the clipboard is set and `events` are replayed at once.
    void inputGuard_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QTestEventList>("events");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("enabledAtOnce"); // work button right after the events
        QTest::addColumn<QString>("diff");       // DiffL after the next pass

        const Stroke left{Qt::Key_Left, Qt::ShiftModifier}, backspace{Qt::Key_Backspace},
            del{Qt::Key_Delete}, paste{Qt::Key_V, Qt::ControlModifier},
            cut{Qt::Key_X, Qt::ControlModifier}, undo{Qt::Key_Z, Qt::ControlModifier}, a{'a'},
            z{'z'};
        const QString full = "Hallo Welt.";
        const QString empty11 = "11 Zeichen fehlen noch.";
        QTest::newRow("type one") << ""
                                  << "" << Events({a}) << "a" << false << "10 Zeichen fehlen noch.";
        QTest::newRow("delete one")
            << "abc"
            << "" << Events({backspace}) << "ab" << false << "9 Zeichen fehlen noch.";
        QTest::newRow("delete one from a full box")
            << full << "" << Events({backspace}) << "Hallo Welt" << true
            << "Es fehlt noch 1 Zeichen!";
        QTest::newRow("paste one")
            << "ab"
            << "x" << Events({paste}) << "abx" << false << "8 Zeichen fehlen noch.";
        QTest::newRow("paste two") << "ab"
                                   << "xy" << Events({paste}) << "" << false << empty11;
        QTest::newRow("paste two into a full box")
            << full << "xy" << Events({paste}) << "" << false << empty11;
        // Pastes the box refuses: two or more characters are a jump all the same, a single
        // one changes nothing.
        QTest::newRow("refused paste of one arrow")
            << "ab" << QString::fromUtf8("→") << Events({paste}) << "ab" << false
            << "9 Zeichen fehlen noch.";
        QTest::newRow("refused paste of one emoji")
            << "ab" << QString::fromUtf8("😀") << Events({paste}) << "ab" << false
            << "9 Zeichen fehlen noch.";
        QTest::newRow("refused paste of a line break")
            << "ab"
            << "\n"
            << Events({paste}) << "ab" << false << "9 Zeichen fehlen noch.";
        QTest::newRow("refused paste of two with an arrow")
            << "ab" << QString::fromUtf8("x→") << Events({paste}) << "" << false << empty11;
        QTest::newRow("refused paste of two emoji")
            << "ab" << QString::fromUtf8("😀😀") << Events({paste}) << "" << false << empty11;
        QTest::newRow("refused paste of a line with its break")
            << "ab"
            << "xy\r\n"
            << Events({paste}) << "" << false << empty11;
        QTest::newRow("refused paste of two into a full box")
            << full << "\r\n"
            << Events({paste}) << "" << false << empty11;
        QTest::newRow("delete a selection of one")
            << "abcd"
            << "" << Events({left, backspace}) << "abc" << false << "8 Zeichen fehlen noch.";
        QTest::newRow("delete a selection of two")
            << "abcd"
            << "" << Events({left, left, del}) << "" << false << empty11;
        QTest::newRow("cut a selection of two")
            << "abcd"
            << "" << Events({left, left, cut}) << "" << false << empty11;
        QTest::newRow("type over a selection of one")
            << "abcd"
            << "" << Events({left, z}) << "abcz" << false << "7 Zeichen fehlen noch.";
        QTest::newRow("type over a selection of two")
            << "abcd"
            << "" << Events({left, left, z}) << "abz" << false << "8 Zeichen fehlen noch.";
        QTest::newRow("type over a selection of three")
            << "abcd"
            << "" << Events({left, left, left, z}) << "" << false << empty11;
        QTest::newRow("undo typing") << "abcd"
                                     << "" << Events({undo}) << "" << false << empty11;
    }
    void inputGuard() {
        QFETCH(QString, typed);
        QFETCH(QString, clipboard);
        QFETCH(QTestEventList, events);
        QFETCH(QString, box);
        QFETCH(bool, enabledAtOnce);
        QFETCH(QString, diff);
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWithText(folder, "Hallo Welt.");
        Click(w->WorkBB);
        QString boxAtOnce, diffAfter;
        bool enabledAfterEvents = !enabledAtOnce;
        std::string captured;
        int tracked = -1;
        Steps({
            [&] { Type(w->InOutM, typed); },
            [&] {
                if (!clipboard.isEmpty()) QGuiApplication::clipboard()->setText(clipboard);
                events.simulate(w->InOutM);
                boxAtOnce = Text(w->InOutM);
                enabledAfterEvents = w->WorkBB->isEnabled();
                captured = w->CurrentInput;
                tracked = w->TrackedInputLength;
            },
            [&] {
                diffAfter = w->DiffL->caption();
                Click(w->EndeBB);
            },
        });
        Click(w->WorkBB);
        QCOMPARE(boxAtOnce, box);
        QCOMPARE(kit::ToQt(captured), box);
        QCOMPARE(tracked, int(box.size()));
        QCOMPARE(enabledAfterEvents, enabledAtOnce);
        QCOMPARE(diffAfter, diff);
    }

    // The zoom keys draw the window larger and smaller while the child writes, and leave the
    // input, the input guard and the length label alone. (This test's screen is a laptop's.)
    void zoomKeysLeaveTheWritingAlone() {
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWithText(folder, "Hallo Welt.");
        Click(w->WorkBB);
        double zoomed = 0;
        std::string captured;
        int tracked = -1;
        QString diff;
        const auto key = [&](Qt::Key k) { QTest::keyClick(w->InOutM, k, Qt::ControlModifier); };
        Steps({
            [&] { Type(w->InOutM, "abcd"); },
            [&] {
                key(Qt::Key_Plus);
                key(Qt::Key_Plus);
                key(Qt::Key_Plus);
                key(Qt::Key_Minus);
            },
            [&] {
                zoomed = w->zoom();
                captured = w->CurrentInput;
                tracked = w->TrackedInputLength;
                diff = w->DiffL->caption();
                key(Qt::Key_0);
                Type(w->InOutM, "e");
            },
            [&] { Click(w->EndeBB); },
        });
        Click(w->WorkBB);
        QCOMPARE(zoomed, 1.25);
        QCOMPARE(captured, std::string("abcd"));
        QCOMPARE(tracked, 4);
        QCOMPARE(diff, QString("7 Zeichen fehlen noch."));
        QCOMPARE(w->zoom(), 1.0);
        QCOMPARE(Text(w->InOutM), QString("abcde"));
    }

    // After a wrong answer the ten characters of the input are kept and selected; one key
    // replaces them all, a jump of nine, and the box is emptied.
    void keptInputReplacedByOneKey() {
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWithText(folder, "Guten Tag!");
        ShowWriteAndCheck(w.get(), "Guten Tac!");
        QCOMPARE(w->ExerciseState, StateWrong);
        Screen kept, replaced;
        bool enabledAtOnce = true;
        Steps({
            [&] {
                kept = Look(*w);
                Type(w->InOutM, "G");
                enabledAtOnce = w->WorkBB->isEnabled();
            },
            [&] {
                replaced = Look(*w);
                Click(w->EndeBB);
            },
        });
        Click(w->WorkBB);
        QCOMPARE(kept.box, QString("Guten Tac!"));
        QCOMPARE(kept.selected, kept.box);
        QVERIFY(!kept.boxReadOnly);
        QCOMPARE(kept.state, StateMatched); // the kept input has the fragment's length
        QVERIFY(kept.workEnabled);
        QVERIFY(!enabledAtOnce);
        QCOMPARE(replaced.box, QString());
        QCOMPARE(replaced.diff, QString("10 Zeichen fehlen noch."));
        QVERIFY(!replaced.workEnabled);
        QCOMPARE(w->TrackedInputLength, 0);
    }

    // Text in the clipboard gets the rebuke and is thrown away; the next phase, with an
    // empty clipboard, gets the plain instruction.
    void clipboardIsEmptiedWithARebuke() {
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWithText(folder, "Guten Tag!");
        Click(w->WorkBB);
        QGuiApplication::clipboard()->setText("Guten Tag!");
        QString firstHelp, secondHelp;
        bool clipboardAfter = true;
        Steps({[&] {
            firstHelp = Text(w->HilfeM);
            clipboardAfter = kit::ClipboardHasText();
        }});
        WriteAndCheck(w.get(), "Guten Tac!"); // wrong, so "Schreiben" comes again
        Steps({[&] {
            secondHelp = Text(w->HilfeM);
            Click(w->EndeBB);
        }});
        Click(w->WorkBB);
        QCOMPARE(firstHelp, kHelp99);
        QVERIFY(!clipboardAfter);
        QCOMPARE(secondHelp, kHelp4);
    }

    // The end button inside the writing loop ends it: the click on "Schreiben" returns.
    void endButtonEndsTheWritingLoop() {
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWithText(folder, "Guten Tag!");
        Click(w->WorkBB);
        w->Points = 1001; // beats the third record: the picture stands in place of the text
        bool pictureShown = false;
        Steps({
            [&] { Type(w->InOutM, "Gu"); },
            [&] {
                pictureShown = !w->jpgI->isHidden();
                Click(w->EndeBB);
            },
        });
        Click(w->WorkBB);
        QVERIFY(pictureShown);
        QVERIFY(w->jpgI->isHidden());
        QVERIFY(w->QuitFlag);
        QVERIFY(w->StopFlag);
        QCOMPARE(Text(w->InOutM), QString("Gu"));
        QCOMPARE(w->ExerciseState, StateShown);
    }
};

} // namespace merk::flow

MERK_TEST_MAIN(merk::flow::WritingTest)
#include "writing_test.moc"
