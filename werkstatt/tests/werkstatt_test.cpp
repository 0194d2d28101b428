// The text workshop's real window, driven by key events and clicks: what typing shows, the
// hints, saving byte for byte, the questions before UTF-8 and before closing, the open dialog
// and starting the exercise.
#include "base/Encoding.h"
#include "kit/Codepage.h"
#include "kit/Fonts.h"
#include "kit/Memo.h"
#include "testsupport/CaseLabel.h"
#include "testsupport/Watch.h"
#include "text/Cutting.h"
#include "text/Preview.h"
#include "text/ViewLayout.h"
#include "werkstatt/ExerciseView.h"
#include "werkstatt/TextEditor.h"
#include "werkstatt/TrialFolder.h"
#include "werkstatt/WorkshopWindow.h"
#include "werkstatt/tests/WorkshopTesting.h"

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemWatcher>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QTest>

#include <csignal>
#include <functional>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace merk::werkstatt {

using namespace harness;
using namespace workshoptest;

namespace {

// Text as a UTF-16 file with its byte-order mark.
QByteArray Utf16File(const QString& text, bool bigEndian) {
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
        bytes.append(bigEndian ? high : low).append(bigEndian ? low : high);
    }
    return bytes;
}

} // namespace

class WerkstattTest : public QObject, protected WorkshopFixture {
    Q_OBJECT

  private:
    // Clicks a row of a table as a user would.
    void clickRow(QTableView* view, int row) {
        const QRect cell = view->visualRect(view->model()->index(row, 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }

    QString selectedText() {
        return editor()->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
    }

  private slots:
    void init() {
        enterFolder();
        startWindow();
        // The tables are told only what changed: every signal must match the rows.
        for (const char* name : {"fragments", "hints"})
            new QAbstractItemModelTester(table(name)->model(),
                                         QAbstractItemModelTester::FailureReportingMode::QtTest,
                                         window_.get());
    }

    void cleanup() {
        closeWindow();
        leaveFolder();
    }

    // The window alone is untitled; started without a file it opens "Merkflunder.txt" in the
    // working folder, a new one when there is none.
    void startsWithANewDefaultFile() {
        QCOMPARE(window_->filePath(), QString());
        QVERIFY(window_->windowTitle().startsWith("Unbenannt"));
        QVERIFY(window_->openFile("Merkflunder.txt"));
        QCOMPARE(window_->filePath(), path("Merkflunder.txt"));
        QVERIFY(window_->windowTitle().startsWith("Merkflunder.txt (neu)"));
        QCOMPARE(window_->fileEncoding(), base::TextEncoding::Utf8);
    }

    void typingShowsTheLibrarysFragments_data() {
        QTest::addColumn<QString>("text");
        // Where a row says, the fragments it must give as well; empty: not checked.
        QTest::addColumn<QStringList>("fragments");
        QTest::addRow("cut_and_join") << "Der Fuchs im Wald#\nEr rief laut:$ Hilfe! Dann lief er.\n"
                                      << QStringList();
        QTest::addRow("carry_over_a_title") << "Am Morgen ging Greta. Dort sah sie\nTitel\n"
                                               "einen Fuchs, der lief."
                                            << QStringList();
        QTest::addRow("markers_that_stay_and_empty_fragment")
            << "#\nHalt! #Weiter. Ja$$ nein.\n#" << QStringList();
        QTest::addRow("umlauts_and_quotes")
            << "„Komm her!“, rief Jürgen. Öl$ ist teuer?! Ende" << QStringList();
        QTest::addRow("edge_blanks") << "   Er kam.   Dann  \n  ging er." << QStringList();
        QTest::addRow("no_separator") << "Der Fuchs im Wald" << QStringList();
        QTest::addRow("arrow_is_no_cut")
            << "Er lief → schnell weg." << QStringList{"Er lief _ schnell weg."};
    }

    // What the fragment list and the text view show is what the library makes of the saved
    // bytes, with edge blanks made visible and empty fragments named.
    void typingShowsTheLibrarysFragments() {
        QFETCH(QString, text);
        QFETCH(QStringList, fragments);
        Type(editor(), text);
        settle();
        const text::CutText cut = text::CutTextFile(text.toStdString());
        QStringList expected;
        for (const std::string& f : cut.fragments)
            expected << QString::fromStdString(
                f.empty() ? std::string(text::kEmptyFragmentText)
                          : text::MarkEdgeBlanks(base::Windows1252ToUtf8(f)));
        QCOMPARE(Column(table("fragments")->model(), 1), expected);
        if (!fragments.isEmpty()) QCOMPARE(expected, fragments);
        QStringList shown;
        for (const std::string& line : cut.displayLines)
            shown << kit::ToQt(line);
        kit::TMemo* view = window_->findChild<ExerciseView*>()->textView();
        QCOMPARE(view->toPlainText(), shown.join('\n'));
    }

    // Typing goes on while the views are worked out. A result for an older text that comes
    // after the views were brought up to date is dropped; a window closed while the worker is
    // busy waits for it.
    void viewsNeverGoBackToAnOlderText() {
        Type(editor(), "Eins. Zwei.");
        QVERIFY(window_->updatePending());
        QVERIFY(window_->viewsBeingWorkedOut());
        window_->updateViews();
        const int shown = window_->updateCount();
        harness::WaitFor([this] { return !window_->viewsBeingWorkedOut(); });
        QCOMPARE(window_->updateCount(), shown);
        QVERIFY(!window_->updatePending());
        QCOMPARE(window_->placedCut().cut.fragments, text::CutTextFile("Eins. Zwei.").fragments);

        auto other = std::make_unique<WorkshopWindow>();
        auto* otherEditor = other->findChild<TextEditor*>("editor");
        Type(otherEditor, "Drei.");
        QVERIFY(other->viewsBeingWorkedOut());
        otherEditor->document()->setModified(false);
        other.reset();
    }

    // The buttons and shortcuts put the markers at the cursor; undo and redo take them back.
    void markersAtTheCursorAndUndo() {
        Type(editor(), "Wir gehen heute in den Zoo.");
        QTest::keyClick(editor(), Qt::Key_Home);
        for (int i = 0; i < 15; ++i)
            QTest::keyClick(editor(), Qt::Key_Right);
        window_->findChild<QPushButton*>("cutButton")->click();
        settle();
        QCOMPARE(Column(table("fragments")->model(), 1),
                 QStringList({"Wir gehen heute", "in den Zoo."}));
        QTest::keyClick(editor(), Qt::Key_End);
        QTest::keyClick(editor(), Qt::Key_Left);
        QTest::keySequence(window_.get(), QKeySequence("Ctrl+Shift+T"));
        QCOMPARE(editor()->toPlainText(), QString("Wir gehen heute# in den Zoo$."));
        QTest::keySequence(window_.get(), QKeySequence("Ctrl+T"));
        QCOMPARE(editor()->toPlainText(), QString("Wir gehen heute# in den Zoo$#."));
        trigger("undoAction");
        trigger("undoAction");
        QCOMPARE(editor()->toPlainText(), QString("Wir gehen heute# in den Zoo."));
        trigger("redoAction");
        QCOMPARE(editor()->toPlainText(), QString("Wir gehen heute# in den Zoo$."));
        QVERIFY(window_->findChild<QWidget*>("markerHelp")
                    ->property("text")
                    .toString()
                    .contains("Hilfe!"));
    }

    // A click on a fragment selects the text it was cut from, across lines for a carry.
    void clickOnAFragmentSelectsItsPlace() {
        Type(editor(), "Er kam. Dann\n\nging er. Ende.");
        settle();
        clickRow(table("fragments"), 1);
        QCOMPARE(selectedText(), QString("Dann\n\nging er."));
        clickRow(table("fragments"), 2);
        QCOMPARE(selectedText(), QString("Ende."));
    }

    void hints_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected"); // "line: words of the hint"
        QTest::addRow("clean") << "Der Fuchs im Wald#\nEr kam." << QStringList();
        QTest::addRow("long_line") << QString(255, u'a') + ".\nEr kam."
                                   << QStringList{"1: Schnipsel 1 braucht", "1: 256 Zeichen"};
        QTest::addRow("replaced") << "Er kam.\nPfeil → hier." << QStringList{"2: „→“ durch „_“"};
        QTest::addRow("narrow_no_break_space")
            << "Er kam.\n5\u202Fkm weit."
            << QStringList{"2: Schmales geschütztes Leerzeichen in Spalte 2"};
        QTest::addRow("combining_diaeresis")
            << "Er kam.\nGru\u0308n ist es."
            << QStringList{"2: „u“ mit dem Akzent U+0308 durch „ü“"};
        QTest::addRow("no_punctuation") << "Titel\nEr kam." << QStringList{"1: Ohne Satzzeichen"};
        QTest::addRow("markers") << "Halt! #Weiter.\nJa, nein$\nEr kam$."
                                 << QStringList{"1: „#“ wirkt hier nicht und bleibt in Schnipsel 1",
                                                "2: „$“ am Zeilenende",
                                                "3: „$“ hat hier keine Wirkung"};
        QTest::addRow("empty_fragment") << "#\nEr kam." << QStringList{"1: Schnipsel 1 ist leer"};
        QTest::addRow("fragment_too_wide")
            << "Heute scheint die Sonne " + QString("und ").repeated(30) + "es ist warm.\n" +
                   "Heute scheint die Sonne " + QString("und ").repeated(12) + "es ist warm."
            << QStringList{"1: Schnipsel 1 braucht 3 Zeilen im Eingabefeld; es zeigt 2"};
    }

    // Each hint names its line; a click on it selects that place in the text.
    void hints() {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        Type(editor(), text);
        settle();
        QAbstractItemModel* model = table("hints")->model();
        QCOMPARE(model->rowCount(), expected.size());
        for (int row = 0; row < expected.size(); ++row) {
            const harness::CaseLabel label(expected[row]);
            const QString line = expected[row].section(": ", 0, 0);
            const QString words = expected[row].section(": ", 1);
            QCOMPARE(model->index(row, 0).data().toString(), line);
            QVERIFY2(model->index(row, 1).data().toString().contains(words),
                     qPrintable(model->index(row, 1).data().toString()));
            clickRow(table("hints"), row);
            QCOMPARE(editor()->textCursor().blockNumber() + 1, line.toInt());
        }
    }

    // The exercise's layout choice: 16 display lines narrow, 17 wide, long lines count wrapped.
    void textViewLayoutChoice() {
        auto* view = window_->findChild<ExerciseView*>();
        const QString line = "Er kam.\n";
        editor()->setPlainText(line.repeated(16));
        settle();
        QCOMPARE(view->textLineCount(), 16);
        QCOMPARE(view->isWide(), false);
        QCOMPARE(view->textView()->geometry(), QRect(24, 16, 561, 337));
        editor()->setPlainText(line.repeated(17));
        settle();
        QCOMPARE(view->isWide(), true);
        QCOMPARE(view->textView()->geometry(), QRect(8, 16, 593, 337));
        QVERIFY(view->textView()->hasVerticalScrollBar());
        editor()->setPlainText(line.repeated(14) + QString("Ein langer Satz und ").repeated(20) +
                               ".");
        settle();
        QVERIFY2(view->textLineCount() >= 17, qPrintable(QString::number(view->textLineCount())));
        QCOMPARE(view->isWide(), true);
    }

    // The workshop's verdict "does not fit into the input box at once" agrees with a box set up
    // as the exercise's (narrow placement, bold serif), that must scroll.
    void inputBoxVerdictAgreesWithARealBox() {
        auto* view = window_->findChild<ExerciseView*>();
        QWidget panel;
        panel.resize(text::kTextPanelWidth, text::kInputPanelHeight);
        auto* box = new kit::TMemo(&panel);
        const text::ViewColumns narrow = text::TextViewColumns(0);
        box->setGeometry(narrow.left, text::kInputBoxTop, narrow.width, text::kInputBoxHeight);
        box->setFont(kit::DesignFont(text::kTextViewTypeface, text::kTextViewFontPixels, true));
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        int fits = 0, overflows = 0;
        for (int words = 2; words < 60; ++words) {
            std::string fragment = "Das";
            for (int i = 0; i < words; ++i)
                fragment += i % 3 ? " kleine" : " Fr\xF6sche";
            fragment += ".";
            box->setText(fragment);
            QCoreApplication::processEvents();
            const bool scrolls = box->verticalScrollBar()->maximum() > 0;
            const bool tooWide = view->inputBoxLines(fragment) > view->inputBoxVisibleLines();
            QVERIFY2(scrolls == tooWide, fragment.c_str());
            ++(tooWide ? overflows : fits);
        }
        QVERIFY(fits > 5 && overflows > 5);
    }

    void saveRoundTrip_data() {
        QTest::addColumn<QByteArray>("original");
        QTest::addColumn<QByteArray>("edited"); // " Öl." typed at the end of line 2
        QTest::addRow("cp1252_crlf")
            << QByteArray("Gr\xFC\xDF Gott.\r\nZwei.\r\n\x84Ja\x93.\r\n")
            << QByteArray("Gr\xFC\xDF Gott.\r\nZwei. \xD6l.\r\n\x84Ja\x93.\r\n");
        QTest::addRow("cp1252_lf") << QByteArray("Gr\xFC\xDF Gott.\nZwei.\n\x84Ja\x93.")
                                   << QByteArray("Gr\xFC\xDF Gott.\nZwei. \xD6l.\n\x84Ja\x93.");
        QTest::addRow("utf8_crlf") << QByteArray("Grüß Gott.\r\nZwei.\r\n„Ja“.\r\n")
                                   << QByteArray("Grüß Gott.\r\nZwei. Öl.\r\n„Ja“.\r\n");
        QTest::addRow("utf8_lf") << QByteArray("Grüß Gott.\nZwei.\n„Ja“.\n")
                                 << QByteArray("Grüß Gott.\nZwei. Öl.\n„Ja“.\n");
        QTest::addRow("utf8_bom_mixed_ends")
            << QByteArray("\xEF\xBB\xBFGrüß Gott.\nZwei.\r\n„Ja“.\n")
            << QByteArray("\xEF\xBB\xBFGrüß Gott.\nZwei. Öl.\n„Ja“.\n");
        for (const bool bigEndian : {false, true}) {
            const char* flavour = bigEndian ? "utf16be" : "utf16le";
            QTest::addRow("%s_crlf", flavour)
                << Utf16File("Grüß → Gott.\r\nZwei.\r\n„Ja“.\r\n", bigEndian)
                << Utf16File("Grüß → Gott.\r\nZwei. Öl.\r\n„Ja“.\r\n", bigEndian);
            QTest::addRow("%s_lf", flavour)
                << Utf16File("Grüß Gott.\nZwei.\n„Ja“ 🐟.", bigEndian)
                << Utf16File("Grüß Gott.\nZwei. Öl.\n„Ja“ 🐟.", bigEndian);
        }
    }

    // Saving an unchanged text writes the same bytes; an edited line gets the file's encoding
    // and line end while the other lines keep theirs.
    void saveRoundTrip() {
        QFETCH(QByteArray, original);
        QFETCH(QByteArray, edited);
        WriteAll(path("Text.txt"), original);
        QVERIFY(window_->openFile(path("Text.txt")));
        trigger("saveAction");
        QCOMPARE(FileBytes(path("Text.txt")), original);
        QTest::keyClick(editor(), Qt::Key_Down);
        QTest::keyClick(editor(), Qt::Key_End);
        Type(editor(), " Öl.");
        QVERIFY(window_->isWindowModified());
        trigger("saveAction");
        QCOMPARE(FileBytes(path("Text.txt")), edited);
        QVERIFY(!window_->isWindowModified());
    }

    // A character that Windows-1252 cannot hold: the file is saved as UTF-8 only when the
    // teacher agrees; afterwards it stays UTF-8 without asking again.
    void askBeforeSavingAsUtf8() {
        const QByteArray original("Gr\xFC\xDF dich.\r\n");
        WriteAll(path("Text.txt"), original);
        QVERIFY(window_->openFile(path("Text.txt")));
        QTest::keyClick(editor(), Qt::Key_End);
        Type(editor(), " →");
        {
            NextBox answer("Abbrechen");
            trigger("saveAction");
            QVERIFY(answer.shown());
            QVERIFY(answer.text().contains("„→“"));
        }
        QCOMPARE(FileBytes(path("Text.txt")), original);
        QVERIFY(window_->isWindowModified());
        {
            NextBox answer("Als UTF-8 speichern");
            trigger("saveAction");
            QVERIFY(answer.shown());
        }
        QCOMPARE(FileBytes(path("Text.txt")), QByteArray("Grüß dich. →\r\n"));
        QCOMPARE(window_->fileEncoding(), base::TextEncoding::Utf8);
        Type(editor(), "!");
        trigger("saveAction"); // no box: a box would stay unanswered and block here
        QCOMPARE(FileBytes(path("Text.txt")), QByteArray("Grüß dich. →!\r\n"));
    }

    // Closing with unsaved changes asks: cancel keeps the window, "Nicht speichern" closes and
    // leaves the file, "Speichern" saves and closes.
    void askBeforeClosing() {
        WriteAll(path("Merkflunder.txt"), "Er kam.\n");
        QVERIFY(window_->openFile(path("Merkflunder.txt")));
        Type(editor(), "Ja. ");
        {
            NextBox answer("Abbrechen");
            QVERIFY(!window_->close());
            QVERIFY(answer.shown());
        }
        QVERIFY(window_->isVisible());
        {
            NextBox answer("Nicht speichern");
            QVERIFY(window_->close());
        }
        QCOMPARE(FileBytes(path("Merkflunder.txt")), QByteArray("Er kam.\n"));
        window_->show();
        {
            NextBox answer("Speichern");
            QVERIFY(window_->close());
        }
        QCOMPARE(FileBytes(path("Merkflunder.txt")), QByteArray("Ja. Er kam.\n"));
        QVERIFY(!QFile::exists(path("sub/Merkflunder.rek")));
    }

    // The real open dialog, typed into; Qt's dialog history goes to no file.
    void openDialog() {
        WriteAll(path("Geschichte.txt"), "Es war einmal.\n");
        QString typedInto;
        const auto dialog = [] {
            return qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        };
        // An open dialog that does not come within ten seconds fails the test run.
        harness::When([&] { return dialog() != nullptr; },
                      [&] {
                          auto* name = dialog()->findChild<QLineEdit*>("fileNameEdit");
                          typedInto = dialog()->directory().absolutePath();
                          QTest::keyClicks(name, "Geschichte.txt");
                          QTest::keyClick(name, Qt::Key_Return);
                      },
                      10000);
        trigger("openAction");
        QCOMPARE(typedInto, QDir(folder_->path()).canonicalPath());
        QCOMPARE(window_->filePath(), path("Geschichte.txt"));
        QCOMPARE(editor()->toPlainText(), QString("Es war einmal.\n"));
        QCOMPARE(Column(table("fragments")->model(), 1), QStringList{"Es war einmal."});
        for (const QString& config :
             {qEnvironmentVariable("XDG_CONFIG_HOME"),
              QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)}) {
            QVERIFY(!config.isEmpty());
            QVERIFY2(QDir(config).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty(),
                     qPrintable(config));
        }
    }

    // A workshop that crashed during a trial left its trial folder; the next start removes
    // it, and nothing but it.
    void startRemovesTheTrialFolderOfACrashedWorkshop() {
        const std::string base = TrialFoldersBase();
        QVERIFY(QString::fromStdString(base).startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR")));
        // What a crash leaves: the folder with its marker, which no one holds any more.
        QDir trials(QString::fromStdString(base));
        QVERIFY(trials.mkpath("probelauf-Ab12Cd/sub"));
        QFile::setPermissions(trials.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        WriteAll(trials.filePath("probelauf-Ab12Cd/.probelauf"), "");
        WriteAll(trials.filePath("probelauf-Ab12Cd/sub/Merkflunder.rek"), "Lena");
        trials.mkdir("eigenes");
        const auto entries = [&] {
            return trials.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        };
        QCOMPARE(entries().size(), 2);
        closeWindow();
        startWindow();
        QCOMPARE(entries(), QStringList{"eigenes"});
        trials.rmdir("eigenes");
    }

    // "Ausprobieren" runs the exercise on the text as shown, unsaved, in a trial folder of its
    // own: the text in the file's encoding and line ends, links to the documentation and the
    // picture, and a copy of the class's records, which the trial may change. The file and the
    // records stay as they were. A second F5 closes the running trial first (a close request,
    // which the stand-in answers as the exercise does) and starts it anew once it has ended;
    // each trial's folder goes with it, and the workshop's end ends the trial and its folder.
    void tryOutRunsTheTextAsShownInATrialFolderAndChangesNothing() {
        // Each step of the stand-in appears as a file of its own, complete, by a rename; the
        // folder watcher wakes the waits. "sleep" keeps it running until it is asked to close.
        // Like the exercise at its end, it writes its records file.
        const QString program = path("merkflunder-stand-in");
        WriteAll(program,
                 "#!/bin/sh\n"
                 "exec </dev/null >/dev/null 2>&1\n"
                 "step() { printf '%s\\n' \"$2\" >\"$0.part\" && mv \"$0.part\" \"$0.$1\"; }\n"
                 "trap 'kill $sleeper; echo Lena >sub/Merkflunder.rek; step closed-$$ closed; "
                 "exit 0' TERM\n"
                 "sleep 300 & sleeper=$!\n"
                 "step text-$$ \"$(cat \"$1\")|$(cat sub/Merkflunder.rek)|$(cat sub/hex.jpg)|"
                 "$(cat Merkflunder.dok)\"\n"
                 "step started-$$ \"$PWD|$1|$#\"\n"
                 "wait $sleeper\n");
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("MERKFLUNDER_PROGRAM", program.toLocal8Bit());
        WriteAll(path("sub/Merkflunder.rek"), "Rekorde der Klasse");
        WriteAll(path("sub/hex.jpg"), "Bild");
        WriteAll(path("Merkflunder.dok"), "Anleitung");
        QDir(folder_->path()).mkdir("Klasse 3");
        const QByteArray original("Der B\xE4r.\r\n"); // Windows-1252, CR LF
        WriteAll(path("Klasse 3/Igel.txt"), original);
        QVERIFY(window_->openFile(path("Klasse 3/Igel.txt")));
        Type(editor(), "Er kam. ");
        QFileSystemWatcher folderWatch({folder_->path()});
        const QDir folder(folder_->path());
        auto steps = [&](const QString& kind) {
            return folder.entryList({"merkflunder-stand-in." + kind + "-*"}, QDir::Files,
                                    QDir::Time | QDir::Reversed);
        };
        const QString base = qEnvironmentVariable("XDG_RUNTIME_DIR") + "/merkflunder-probelauf";
        auto trialFolders = [&] {
            return QDir(base).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        };
        // Checks the trial started as the n-th and returns its process number.
        auto startedTrial = [&](int n, const QByteArray& text) {
            harness::WaitFor([&] { return steps("started").size() == n; });
            const QString pid = steps("started").last().section('-', -1);
            const QString place = window_->trialFolder();
            [&] {
                QVERIFY(place.startsWith(base + "/probelauf-"));
                QCOMPARE(FileBytes(path("merkflunder-stand-in.started-" + pid)),
                         QFile::encodeName(place + "|" + place + "/Igel.txt|1\n"));
                QCOMPARE(FileBytes(path("merkflunder-stand-in.text-" + pid)),
                         text + "|Rekorde der Klasse|Bild|Anleitung\n");
                QCOMPARE(window_->statusBar()->currentMessage(), QString(kTrialMessage));
            }();
            return pid;
        };
        auto unchanged = [&] {
            QCOMPARE(FileBytes(path("Klasse 3/Igel.txt")), original);
            QCOMPARE(FileBytes(path("sub/Merkflunder.rek")), QByteArray("Rekorde der Klasse"));
            QVERIFY(window_->isWindowModified());
        };

        QTest::keyClick(window_.get(), Qt::Key_F5);
        const QString first = startedTrial(1, "Er kam. Der B\xE4r.\r");
        if (QTest::currentTestFailed()) return;
        const QString firstFolder = window_->trialFolder();
        unchanged();
        // A running trial's folder is no left-over for another workshop.
        QCOMPARE(RemoveStaleTrialFolders(QFile::encodeName(base).toStdString()), 0);

        Type(editor(), "Er ging. ");
        QTest::keyClick(window_.get(), Qt::Key_F5);
        const QString second = startedTrial(2, "Er kam. Er ging. Der B\xE4r.\r");
        if (QTest::currentTestFailed()) return;
        // The first trial was closed before the second started, and its folder went with it,
        // records and all.
        QCOMPARE(steps("closed"), QStringList{"merkflunder-stand-in.closed-" + first});
        QVERIFY(!QFileInfo::exists(firstFolder));
        QCOMPARE(trialFolders().size(), 1);
        unchanged();

        // A trial that ends by itself takes its folder along.
        ::kill(pid_t(second.toLongLong()), SIGTERM);
        harness::WaitFor([&] { return trialFolders().isEmpty(); });
        QCOMPARE(window_->trialFolder(), QString());
        QVERIFY(window_->statusBar()->currentMessage().isEmpty());

        // The workshop's end closes the running trial and removes its folder.
        QTest::keyClick(window_.get(), Qt::Key_F5);
        startedTrial(3, "Er kam. Er ging. Der B\xE4r.\r");
        closeWindow();
        qunsetenv("MERKFLUNDER_PROGRAM");
        QCOMPARE(steps("closed").size(), 3);
        QCOMPARE(trialFolders(), QStringList());
        QCOMPARE(FileBytes(path("Klasse 3/Igel.txt")), original);
        QCOMPARE(FileBytes(path("sub/Merkflunder.rek")), QByteArray("Rekorde der Klasse"));
    }
};

} // namespace merk::werkstatt

MERK_WORKSHOP_TEST_MAIN(merk::werkstatt::WerkstattTest)

#include "werkstatt_test.moc"
