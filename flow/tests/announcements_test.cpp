// What a screen reader is told, step by step, through the window's announcements: the fragment
// to memorise, the start of writing, where a wrong input went wrong, the score, the name prompt
// and the whole completion screen; the input box's description while the fragment is shown;
// the correction grid's rows as lines of text; and F1, which says where the exercise stands.
#include "flow/tests/FlowSupport.h"

#include "score/CompletionLines.h"
#include "score/tests/RecordRows.h"
#include "testsupport/TestMain.h"

#include <QAccessible>

namespace merk::flow {

using namespace harness;
using namespace flowtest;

namespace {

// The text a screen reader reads from a control, line by line.
QString AccessibleText(QWidget* control) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    QAccessibleTextInterface* text = accessible ? accessible->textInterface() : nullptr;
    return text ? text->text(0, text->characterCount()) : QString();
}

} // namespace

class AnnouncementsTest : public QObject {
    Q_OBJECT
  private slots:
    // One fragment, two wrong attempts, the right one beating the lowest record, the name
    // prompt and the completion: everything said, in order.
    void aWholeExerciseIsToldStepByStep() {
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWithText(folder, "Gut so.");
        w->Records = score::records_test::Descending(900, 100);
        w->Records.scores[score::kRecordCount - 1] =
            1; // beaten by the right answer, the others not
        w->SeedRandomDigits(kDigitSeed);

        Click(w->WorkBB); // "Übung starten"
        QCOMPARE(w->announced(), QStringList{"Merke dir: Gut so."});
        // While the fragment is shown, the box is described by the whole instruction.
        QCOMPARE(w->InOutM->accessibleDescription(), kHelp3);

        WriteAndCheck(w.get(), "Gut sa.");
        QCOMPARE(AccessibleText(w->KorrekturP),
                 QString("Original: Gut so.\nDeine Eingabe: Gut sa."));
        QCOMPARE(w->InOutM->accessibleDescription(), QString("Anzahl der Zeichen stimmt."));
        WriteAndCheck(w.get(), "Gxt so.");
        QCOMPARE(AccessibleText(w->KorrekturP),
                 QString("Original: Gut so.\nDeine Eingabe: Gxt so."));

        When([&] { return w->ExerciseState == StateRecordName && w->WorkBB->isEnabled(); },
             [&] {
                 Type(w->InOutM, "anna");
                 Click(w->WorkBB);
             });
        WriteAndCheck(w.get(), "Gut so.");
        QCOMPARE(w->ExerciseState, StateFinished);

        const QString writing = "Schreibe jetzt. 7 Zeichen.";
        const QStringList expected = {
            "Merke dir: Gut so.",
            writing,
            kHelp5,
            QString::fromUtf8("Fehler ab Zeichen 6: „a“ statt „o“"),
            writing,
            kHelp5,
            QString::fromUtf8("Fehler ab Zeichen 2: „x“ statt „u“"),
            writing,
            QString("Punkte: %1").arg(w->Points), // the penalties at 0 points said nothing
            kHelp77,
            kit::ToQt(score::CompletionAnnouncement(w->Records)),
            kHelp9,
        };
        QCOMPARE(w->announced(), expected);
        QVERIFY(expected[10].contains(QString::number(score::kRecordCount) + ". " +
                                      QString::number(w->Points) + " Punkte: anna."));
    }

    // F1 says the length caption while the child writes, and the help box's message otherwise.
    void f1SaysWhereTheExerciseStands() {
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWithText(folder, "Hallo Welt.");
        QTest::keyClick(w->WorkBB, Qt::Key_F1);
        QCOMPARE(w->announced().last(), kHelp2);
        Click(w->WorkBB);
        QTest::keyClick(w->WorkBB, Qt::Key_F1);
        QCOMPARE(w->announced().last(), kHelp3);
        QString said;
        Steps({
            [&] { Type(w->InOutM, "Hallo"); },
            [&] {
                QTest::keyClick(w->InOutM, Qt::Key_F1);
                said = w->announced().last();
                Click(w->EndeBB);
            },
        });
        Click(w->WorkBB);
        QCOMPARE(said, QString("6 Zeichen fehlen noch."));
        QCOMPARE(Text(w->InOutM), QString("Hallo")); // F1 typed nothing
    }
};

} // namespace merk::flow

MERK_TEST_MAIN(merk::flow::AnnouncementsTest)
#include "announcements_test.moc"
