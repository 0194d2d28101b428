// The check after a wrong answer: the correction grid around the first difference, the
// penalty, the error counter and the screen that invites the next attempt.
#include "flow/tests/FlowSupport.h"
#include "testsupport/TestMain.h"

#include "kit/Colors.h"

#include <algorithm>

namespace merk::flow {

using namespace harness;
using namespace flowtest;

namespace {

constexpr int kColumns = 42;
const QColor kCreation(224, 0, 0);

kit::TLabel* Cell(const TMerkflunderF& w, int row, int column) {
    return w.GridLabels[std::size_t((column - 1) * 2 + (row - 1))];
}

// Compares one row of the grid with the text it should show from position start on: the
// characters, the colours of the cells inside the text (marked columns get `marked`), and the
// creation colour of the cells beyond its end. Returns the first difference found, or nothing.
QString RowDiffers(const TMerkflunderF& w, int row, const QString& text, int start,
                   const QList<int>& marked, std::pair<QColor, QColor> normal,
                   std::pair<QColor, QColor> markedColours, const QColor& oldFont) {
    for (int c = 1; c <= kColumns; ++c) {
        const kit::TLabel* cell = Cell(w, row, c);
        const int j = start + c - 1;
        const bool inside = j <= text.size();
        const QString caption = inside ? text.mid(j - 1, 1) : QString();
        const auto colours = !inside              ? std::pair(kCreation, oldFont)
                             : marked.contains(c) ? markedColours
                                                  : normal;
        if (cell->caption() != caption || cell->color() != colours.first ||
            cell->fontColor() != colours.second)
            return QString("row %1 column %2: \"%3\" %4 on %5")
                .arg(row)
                .arg(c)
                .arg(cell->caption(), cell->fontColor().name(), cell->color().name());
    }
    return {};
}

// Starts the writing phase, types input and then, in one go without a pass of the writing
// loop in between, extra and Enter: so the check sees an input longer than the fragment.
// The writing loop still ends once that check has run, and "Schreiben" can start the next
// attempt.
void WriteOverlongAndCheck(TMerkflunderF* w, const QString& input, const QString& extra) {
    Later([w, input, extra] {
        Type(w->InOutM, input);
        When([w] { return w->WorkBB->isEnabled(); },
             [w, extra] {
                 Type(w->InOutM, extra);
                 QTest::keyClick(w->InOutM, Qt::Key_Return);
             });
    });
    Click(w->WorkBB);
    QVERIFY(!w->QuitFlag);
    QVERIFY(w->WorkBB->isEnabled());
    QCOMPARE(w->WorkBB->text(), QString("Schreiben"));
}

QString Letters(int n) {
    QString s;
    for (int i = 0; i < n; ++i)
        s += QChar('a' + i % 26);
    return s;
}

QString WithWrong(QString s, int position) {
    s[position - 1] = 'Z';
    return s;
}

} // namespace

class WrongAnswerTest : public QObject {
    Q_OBJECT
  private slots:
    // The score is 0, so the penalty passes at once.
    void correctionGrid_data() {
        QTest::addColumn<QString>("fragment");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("extra");  // typed after the lengths matched
        QTest::addColumn<int>("start");      // position shown in column 1
        QTest::addColumn<QList<int>>("red"); // input columns marked red on white

        const QString long62 = Letters(61) + ".";
        const QString short30 = Letters(29) + ".";
        QTest::newRow("case only") << "Hallo Welt."
                                   << "hallo Welt."
                                   << "" << 1 << QList<int>{1};
        QTest::newRow("first difference at 40")
            << long62 << WithWrong(long62, 40) << "" << 1 << QList<int>{40};
        QTest::newRow("first difference at 41")
            << long62 << WithWrong(long62, 41) << "" << 21 << QList<int>{21};
        QTest::newRow("two differences, both marked")
            << long62 << WithWrong(WithWrong(long62, 45), 50) << "" << 25 << QList<int>{21, 26};
        QTest::newRow("30 characters, wrong at 5")
            << short30 << WithWrong(short30, 5) << "" << 1 << QList<int>{5};
        // A typed blank for a no-break space or a tab is no error: only the "W" is red.
        QTest::newRow("blank for no-break space and tab")
            << QString::fromUtf8("10\u00A0km\tweit.") << "10 km Weit."
            << "" << 1 << QList<int>{7};
        QTest::newRow("input longer than the fragment") << "Hallo Welt."
                                                        << "Hallo Welt."
                                                        << "x" << 1 << QList<int>{12};
    }
    void correctionGrid() {
        QFETCH(QString, fragment);
        QFETCH(QString, input);
        QFETCH(QString, extra);
        QFETCH(int, start);
        QFETCH(QList<int>, red);
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWithText(folder, fragment);
        QCOMPARE(kit::ToQt(w->Fragment(0)), fragment);
        const QColor oldTopFont = Cell(*w, 1, 1)->fontColor();
        const QColor oldBottomFont = Cell(*w, 2, 1)->fontColor();
        Click(w->WorkBB);
        if (extra.isEmpty())
            WriteAndCheck(w.get(), input);
        else
            WriteOverlongAndCheck(w.get(), input, extra);
        QCOMPARE(w->ExerciseState, StateWrong);
        QCOMPARE(kit::ToQt(w->CurrentInput), input + extra);

        const QString top =
            RowDiffers(*w, 1, fragment, start, {}, {kit::clSilver, kit::clNavy}, {}, oldTopFont);
        QVERIFY2(top.isEmpty(), qPrintable(top));
        const QString bottom =
            RowDiffers(*w, 2, input + extra, start, red, {kit::clSilver, kit::clBlack},
                       {kit::clWhite, kit::clRed}, oldBottomFont);
        QVERIFY2(bottom.isEmpty(), qPrintable(bottom));
    }

    // Penalties by fragment length, counted step by step, never below 0; and the screen the
    // wrong answer leaves.
    void penalty_data() {
        QTest::addColumn<QString>("fragment");
        QTest::addColumn<int>("points");
        QTest::newRow("10 characters") << "Guten Tag!" << 1000;
        QTest::newRow("59 characters") << Letters(58) + "." << 1000;
        QTest::newRow("60 characters") << Letters(59) + "." << 1000;
        QTest::newRow("stops at 0") << "Guten Tag!" << 20;
        QTest::newRow("nothing to lose") << "Guten Tag!" << 0;
    }
    void penalty() {
        QFETCH(QString, fragment);
        QFETCH(int, points);
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWithText(folder, fragment);
        SoundOn(folder, w.get());
        w->SeedRandomDigits(kDigitSeed);
        w->Points = points;
        ShowWriteAndCheck(w.get(), WithWrong(fragment, 2));
        std::mt19937 digits(kDigitSeed);
        const int penalty = -PenaltyAmount(int(kit::FromQt(fragment).size()), DrawDigit(digits));
        QCOMPARE(points - w->Points, std::min(points, penalty));
        QCOMPARE(w->PunkteL->caption(), QString::number(w->Points));
        if (points == 0) QCOMPARE(w->PunkteL->caption(), QString("0")); // untouched

        QCOMPARE(w->ExerciseState, StateWrong);
        QCOMPARE(Text(w->HilfeM), kHelp5);
        QCOMPARE(w->WorkBB->text(), kShow);
        QVERIFY(w->WorkBB->isEnabled());
        QVERIFY(w->WorkBB->defaultFlag());
        QVERIFY(w->WorkBB->hasFocus());
        QVERIFY(w->KorrekturP->isVisible());
        QVERIFY(w->textM->isVisible());
        QVERIFY(w->InOutM->isReadOnly());
        QCOMPARE(w->ErrorCount, 1);
        QCOMPARE(w->FehlerL->caption(), QString("Fehler: 1"));
        QCOMPARE(LastCue(*w), QString("o-oh.wav"));
        QCOMPARE(CueCount(*w), 1);
    }

    // Every wrong answer counts; the task label counts fragments, not attempts; the next
    // writing phase hides the grid again.
    void errorsCountPerAttempt() {
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWithText(folder, "Guten Tag!");
        ShowWriteAndCheck(w.get(), "Guten Tac!");
        WriteAndCheck(w.get(), "guten Tag!");
        QCOMPARE(w->ErrorCount, 2);
        QCOMPARE(w->FehlerL->caption(), QString("Fehler: 2"));
        QCOMPARE(w->AufgabeL->caption(), QString("Aufgabe: 1"));
        QCOMPARE(Cell(*w, 2, 1)->color(), kit::clWhite); // the second attempt's grid
        QCOMPARE(Cell(*w, 2, 9)->color(), kit::clSilver);
        bool gridDuringWriting = true;
        Steps({[&] { gridDuringWriting = w->KorrekturP->isVisible(); }});
        WriteAndCheck(w.get(), "Guten Tag!");
        QVERIFY(!gridDuringWriting);
        QCOMPARE(w->ExerciseState, StateFinished);
        QCOMPARE(w->ErrorCount, 2);
        QVERIFY(w->KorrekturP->isHidden());
    }
};

} // namespace merk::flow

MERK_TEST_MAIN(merk::flow::WrongAnswerTest)
#include "wrong_answer_test.moc"
