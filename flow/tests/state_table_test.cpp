// The exercise's transition table (flow/StateTable.h), which drives the window, against what
// the window does: a whole exercise by real clicks, each state seen compared with the state the
// exercise must be in and with the rows the table has for the events between, and every row
// used.
#include "flow/tests/FlowSupport.h"
#include "testsupport/TestMain.h"

#include "flow/StateTable.h"

#include <iterator>
#include <set>

namespace merk::flow {

using namespace harness;
using namespace flowtest;

namespace {

const char* EventName(StateEvent e) {
    switch (e) {
    case StateEvent::TextLoaded:
        return "TextLoaded";
    case StateEvent::WorkClicked:
        return "WorkClicked";
    case StateEvent::FragmentShown:
        return "FragmentShown";
    case StateEvent::LengthMatched:
        return "LengthMatched";
    case StateEvent::CheckStarted:
        return "CheckStarted";
    case StateEvent::RightNotLast:
        return "RightNotLast";
    case StateEvent::RightLast:
        return "RightLast";
    case StateEvent::Wrong:
        return "Wrong";
    case StateEvent::RecordBeaten:
        return "RecordBeaten";
    case StateEvent::NameEntered:
        return "NameEntered";
    }
    return "?";
}

QString StateName(StateCode s) {
    switch (s) {
    case StateReady:
        return "StateReady";
    case StateShown:
        return "StateShown";
    case StateWrong:
        return "StateWrong";
    case StateMatched:
        return "StateMatched";
    case StateChecking:
        return "StateChecking";
    case StateFinished:
        return "StateFinished";
    case StateRecordName:
        return "StateRecordName";
    case StateAny:
        return "StateAny";
    }
    return QString::number(int(s));
}

// Looks the steps up in the table and remembers which rows were used.
class Table {
  public:
    // The state the table gives after the events, one after the other, from state from; -1
    // when it has no row for one of them.
    template <class... Events> StateCode next(StateCode from, Events... events) {
        StateCode state = from;
        for (StateEvent event : {events...}) {
            const StateTransition* row = FindTransition(state, event);
            if (!row) {
                missing_ += StateName(state) + " + " + EventName(event) + "; ";
                return StateCode(-1);
            }
            used_.insert(row - kStateTransitions);
            state = row->to;
        }
        return state;
    }
    // An event the table has no row for in this state: the state stays as it is.
    StateCode stays(StateCode state, StateEvent event) {
        if (FindTransition(state, event))
            missing_ += StateName(state) + " + " + EventName(event) + " has a row; ";
        return state;
    }
    QString unused() const {
        QString rows;
        for (std::size_t i = 0; i < std::size(kStateTransitions); ++i)
            if (!used_.count(std::ptrdiff_t(i)))
                rows += StateName(kStateTransitions[i].from) + " + " +
                        EventName(kStateTransitions[i].event) + "; ";
        return rows;
    }
    // Steps the window made that the table does not have.
    const QString& missing() const { return missing_; }

  private:
    std::set<std::ptrdiff_t> used_;
    QString missing_;
};

} // namespace

} // namespace merk::flow

// The state seen is the one the exercise must be in, and the table's after the events.
#define EXPECT_STATE(seen, state, tables)                                                          \
    do {                                                                                           \
        QCOMPARE(seen, state);                                                                     \
        QCOMPARE(tables, state);                                                                   \
    } while (false)

namespace merk::flow {

class StateTableTest : public QObject {
    Q_OBJECT
  private slots:
    // Two fragments: the first written wrong, then right with the score lifted above the
    // lowest record (the name prompt), the second right to the end, then the text again.
    void windowFollowsTheTable() {
        using E = StateEvent;
        Watchdog dog;
        WorkFolder folder;
        folder.writeText("Merkflunder.txt", "Ja, nein.");
        auto w = StartWindow();
        Table table;
        QCOMPARE(w->ExerciseState, StateReady);

        Click(w->TextLoadBB);
        EXPECT_STATE(w->ExerciseState, StateReady, table.next(StateReady, E::TextLoaded));
        Click(w->WorkBB);
        EXPECT_STATE(w->ExerciseState, StateShown,
                     table.next(StateReady, E::WorkClicked, E::FragmentShown));

        // Wrong: the score is 0, so the penalty passes at once.
        StateCode writing = StateCode(-1), matched = StateCode(-1);
        Later([&] {
            writing = w->ExerciseState;
            Type(w->InOutM, "Jb,");
            When([&] { return w->WorkBB->isEnabled(); },
                 [&] {
                     matched = w->ExerciseState;
                     Click(w->WorkBB);
                 });
        });
        Click(w->WorkBB);
        EXPECT_STATE(writing, StateShown, table.next(StateShown, E::WorkClicked));
        EXPECT_STATE(matched, StateMatched, table.next(StateShown, E::LengthMatched));
        EXPECT_STATE(w->ExerciseState, StateWrong,
                     table.next(StateMatched, E::WorkClicked, E::CheckStarted, E::Wrong));

        // Right, beating the lowest record: a click while the reward counts, then the prompt.
        const int start = w->RecordScores.back() - 1;
        w->Points = start;
        StateCode counting = StateCode(-1), afterClick = StateCode(-1), prompt = StateCode(-1);
        Later([&] {
            writing = w->ExerciseState;
            QTest::keyClick(w->InOutM, Qt::Key_Backspace); // drops the kept input
            Type(w->InOutM, "Ja,");
            When([&] { return w->WorkBB->isEnabled(); },
                 [&] {
                     matched = w->ExerciseState;
                     When([&] { return w->ExerciseState == StateChecking && w->Points > start; },
                          [&] {
                              counting = w->ExerciseState;
                              Click(w->WorkBB);
                              afterClick = w->ExerciseState;
                          });
                     When(
                         [&] {
                             return w->ExerciseState == StateRecordName && w->WorkBB->isEnabled();
                         },
                         [&] {
                             prompt = w->ExerciseState;
                             Click(w->WorkBB);
                         });
                     Click(w->WorkBB);
                 });
        });
        Click(w->WorkBB);
        // The kept wrong input has the fragment's length: the loop's first pass matches it.
        EXPECT_STATE(writing, StateMatched,
                     table.next(StateWrong, E::WorkClicked, E::LengthMatched));
        // Typed over it: the length matches again.
        EXPECT_STATE(matched, StateMatched, table.stays(StateMatched, E::LengthMatched));
        EXPECT_STATE(counting, StateChecking,
                     table.next(StateMatched, E::WorkClicked, E::CheckStarted));
        EXPECT_STATE(afterClick, StateChecking, table.stays(StateChecking, E::WorkClicked));
        EXPECT_STATE(prompt, StateRecordName, table.next(StateChecking, E::RecordBeaten));
        // The click that takes the name runs the check's last steps.
        EXPECT_STATE(w->ExerciseState, StateReady,
                     table.next(StateRecordName, E::NameEntered, E::RightNotLast));
        QCOMPARE(w->FragmentIndex, 1);

        // The last fragment right (the prompt comes once a run), then the text loaded again.
        ShowWriteAndCheck(w.get(), "nein.");
        EXPECT_STATE(w->ExerciseState, StateFinished,
                     table.next(StateMatched, E::WorkClicked, E::CheckStarted, E::RightLast));
        Click(w->TextLoadBB);
        EXPECT_STATE(w->ExerciseState, StateReady, table.next(StateFinished, E::TextLoaded));

        QVERIFY2(table.missing().isEmpty(),
                 qPrintable("steps not in the table: " + table.missing()));
        QVERIFY2(table.unused().isEmpty(), qPrintable("rows no step used: " + table.unused()));
    }
};

} // namespace merk::flow

MERK_TEST_MAIN(merk::flow::StateTableTest)
#include "state_table_test.moc"
