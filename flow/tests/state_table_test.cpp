// The exercise's transition table (kStateTransitions in app/MerkflunderU.h) against the window:
// a whole exercise by real clicks, each step compared with the row the table has for it, and
// every row used; and against the sources: each row's handler is defined in the file it names,
// and every state the sources set is the "to" of a row for that file.
#include "flow/tests/FlowSupport.h"
#include "testsupport/TestMain.h"

#include <QDirIterator>
#include <QRegularExpression>

#include <iterator>
#include <set>
#include <utility>

using namespace harness;
using namespace flowtest;

namespace {

const char* EventName(StateEvent e) {
    switch (e) {
    case StateEvent::TextLoaded:
        return "TextLoaded";
    case StateEvent::WorkClicked:
        return "WorkClicked";
    case StateEvent::LengthMatched:
        return "LengthMatched";
    case StateEvent::RightNotLast:
        return "RightNotLast";
    case StateEvent::RightLast:
        return "RightLast";
    case StateEvent::Wrong:
        return "Wrong";
    case StateEvent::RecordBeaten:
        return "RecordBeaten";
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
    }
    return QString::number(int(s));
}

// Looks the steps up in the table and remembers which rows were used.
class Table {
  public:
    // The state the table gives after event in state from; -1 when it has no such row.
    StateCode next(StateCode from, StateEvent event) {
        for (std::size_t i = 0; i < std::size(kStateTransitions); ++i) {
            const StateTransition& row = kStateTransitions[i];
            if (row.from == from && row.event == event) {
                used_.insert(i);
                return row.to;
            }
        }
        missing_ += StateName(from) + " + " + EventName(event) + "; ";
        return StateCode(-1);
    }
    // Two steps that follow each other within one handler, with no event between them.
    StateCode next(StateCode from, StateEvent first, StateEvent second) {
        return next(next(from, first), second);
    }
    // An event the table has no row for in this state: the state stays as it is.
    StateCode stays(StateCode state, StateEvent event) {
        for (const StateTransition& row : kStateTransitions)
            if (row.from == state && row.event == event)
                missing_ += StateName(state) + " + " + EventName(event) + " has a row; ";
        return state;
    }
    QString unused() const {
        QString rows;
        for (std::size_t i = 0; i < std::size(kStateTransitions); ++i)
            if (!used_.count(i))
                rows += StateName(kStateTransitions[i].from) + " + " +
                        EventName(kStateTransitions[i].event) + "; ";
        return rows;
    }
    // Steps the window made that the table does not have.
    const QString& missing() const { return missing_; }

  private:
    std::set<std::size_t> used_;
    QString missing_;
};

QString Source(const QString& file) {
    QFile f(QString(MERK_SOURCE_DIR "/") + file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

} // namespace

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
        QCOMPARE(w->ExerciseState, table.next(StateReady, E::TextLoaded));
        Click(w->WorkBB);
        QCOMPARE(w->ExerciseState, table.next(StateReady, E::WorkClicked));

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
        QCOMPARE(writing, table.next(StateShown, E::WorkClicked));
        QCOMPARE(matched, table.next(StateShown, E::LengthMatched));
        QCOMPARE(w->ExerciseState, table.next(StateMatched, E::WorkClicked, E::Wrong));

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
        QCOMPARE(writing, table.next(StateWrong, E::WorkClicked, E::LengthMatched));
        QCOMPARE(matched, table.stays(StateMatched, E::LengthMatched)); // typed over it
        QCOMPARE(counting, table.next(StateMatched, E::WorkClicked));
        QCOMPARE(afterClick, table.next(StateChecking, E::WorkClicked));
        QCOMPARE(prompt, table.next(StateChecking, E::RecordBeaten));
        QCOMPARE(w->ExerciseState, table.next(StateRecordName, E::WorkClicked, E::RightNotLast));
        QCOMPARE(w->FragmentIndex, 1);

        // The last fragment right (the prompt comes once a run), then the text loaded again.
        ShowWriteAndCheck(w.get(), "nein.");
        QCOMPARE(w->ExerciseState, table.next(StateMatched, E::WorkClicked, E::RightLast));
        Click(w->TextLoadBB);
        QCOMPARE(w->ExerciseState, table.next(StateFinished, E::TextLoaded));

        QVERIFY2(table.missing().isEmpty(),
                 qPrintable("steps not in the table: " + table.missing()));
        QVERIFY2(table.unused().isEmpty(), qPrintable("rows no step used: " + table.unused()));
    }

    // Each row's handler is a member defined in the file the row names.
    void handlersLiveInTheirFiles() {
        for (const StateTransition& row : kStateTransitions) {
            const QString source = Source(row.file);
            QVERIFY2(!source.isEmpty(), row.file);
            QVERIFY2(source.contains(QString("TMerkflunderF::%1(").arg(row.handler)),
                     qPrintable(QString("%1 in %2").arg(row.handler, row.file)));
        }
    }

    // Every state a source of the window sets by name is the "to" of a row naming that file:
    // a new step in the code without a row fails here.
    void everyStateSetIsInTheTable() {
        const QRegularExpression set(R"(ExerciseState = (State[A-Za-z]+);)");
        int found = 0;
        for (const char* folder : {"app", "flow", "media", "score", "text"}) {
            QDirIterator files(QString(MERK_SOURCE_DIR "/") + folder, {"*.cpp"}, QDir::Files);
            while (files.hasNext()) {
                const QString path = files.next();
                if (path.contains("/tests/")) continue;
                const QString file = QString(folder) + "/" + QFileInfo(path).fileName();
                auto matches = set.globalMatch(Source(file));
                while (matches.hasNext()) {
                    const QString state = matches.next().captured(1);
                    ++found;
                    bool inTable = false;
                    for (const StateTransition& row : kStateTransitions)
                        inTable = inTable || (row.file == file && StateName(row.to) == state);
                    QVERIFY2(inTable, qPrintable(file + " sets " + state));
                }
            }
        }
        QVERIFY(found >= 7); // the sources were read
    }
};

MERK_TEST_MAIN(StateTableTest)
#include "state_table_test.moc"
