// Loading a text through the real window: the file, the open dialog, the two views, the
// layout rule, the buttons, and the failures.
#include "testsupport/Harness.h"
#include "testsupport/TestMain.h"

#include "kit/Application.h"
#include "kit/Colors.h"
#include "kit/OpenDialog.h"
#include "text/FileBytes.h"
#include "text/FileMessages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextDocumentLayout>
#include <QStyle>
#include <QTextBlock>
#include <QTextLayout>
#include <cerrno>

namespace merk::text {

using namespace harness;

namespace {

// The middle line is one space, not an empty string. The name is put in as given, so callers pass
// either the bare name or the full path, whichever the window is expected to show.
QStringList NotFoundLines(const QString& name) {
    return {"Datei \"" + name + "\" nicht gefunden!", " ", QString::fromUtf8("Bitte neu wählen!")};
}

// Display lines as the view itself lays them out at its present size.
int LaidOutLines(kit::TMemo* m) {
    // The cast relies on the memo using Qt's plain text layout, which is the class that offers
    // ensureBlockLayout.
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(m->document()->documentLayout());
    int lines = 0;
    for (QTextBlock b = m->document()->begin(); b.isValid(); b = b.next()) {
        // Qt lays out plain text blocks lazily. Without this call a block that has not been laid
        // out at the present width could report no lines or a stale number.
        layout->ensureBlockLayout(b);
        lines += b.layout()->lineCount();
    }
    // An empty document still holds one block, which would count as one line, so it is mapped to 0
    // here.
    return m->document()->isEmpty() ? 0 : lines;
}

// Takes the error reports that would otherwise open a box.
struct CaughtErrors {
    QStringList texts;
    // The hook keeps a pointer to this object, so the object must not be copied or moved while it
    // is installed. The destructor sets the hook to null and does not bring back an earlier one,
    // so only one instance may live at a time.
    CaughtErrors() {
        kit::TApplication::errorHook = [this](const QString& text) { texts << text; };
    }
    ~CaughtErrors() { kit::TApplication::errorHook = nullptr; }
};

// Writes "Grüß dich." right, so the window ends in StateFinished with the completion screen.
void FinishOneFragmentText(TMerkflunderF* w, const WorkFolder& folder) {
    // Leaves the file in the folder; a caller that wants the next load to miss it must remove it
    // first.
    folder.writeText("Merkflunder.txt", QString::fromUtf8("Grüß dich."));
    QTest::mouseClick(w->TextLoadBB, Qt::LeftButton);
    QTest::mouseClick(w->WorkBB, Qt::LeftButton);
    // The typing has to be queued before the last click, because that click does not return until
    // the writing loop has ended. The lambda holds the bare pointer, so the window must outlive
    // it.
    Later([w] {
        Type(w->InOutM, QString::fromUtf8("Grüß dich."));
        // Return is held back until the work button is enabled, which happens only after the typed
        // text has been taken in.
        When([w] { return w->WorkBB->isEnabled(); },
             [w] { QTest::keyClick(w->InOutM, Qt::Key_Return); });
    });
    QTest::mouseClick(w->WorkBB, Qt::LeftButton); // the writing loop runs inside
    // A QVERIFY here would only return from this helper and let the calling test run on with a
    // half-done exercise; qFatal ends the run.
    if (w->ExerciseState != StateFinished) qFatal("the text was not finished");
}

// A line wider than the narrow text view but narrower than the wide one.
QString BetweenTheWidths(kit::TMemo* m) {
    // Both views lose the frame and the document margin on either side, and the wide one also
    // loses the scroll bar. With a frame of 1, a margin of 4 and a bar of 16, narrow is 551, wide
    // is 567 and the target is 559. The bar must be thinner than 593 - 561 = 32 pixels, or no
    // width lies between the two.
    const int edges = 2 * m->frameWidth() + 2 * int(m->document()->documentMargin());
    const int narrow = 561 - edges;
    const int wide = 593 - edges - m->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m);
    const QFontMetrics metrics(m->font());
    QString line = "Zeile";
    // Growing by the thin letter "i" keeps the overshoot past the midpoint below one letter's
    // width, so the line stays short of the wide limit.
    while (metrics.horizontalAdvance(line) < (narrow + wide) / 2)
        line += 'i';
    return line;
}

// Gives "Zeile 1", "Zeile 2" and so on, with no line end after the last, so count is also the
// number of lines in the file. The numbering adds no separator, so the text yields no fragments.
QString Repeat(const QString& line, int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << line + ' ' + QString::number(i);
    return lines.join("\r\n");
}

} // namespace

// The tests prepare files in a working folder, click the load button of a real window and read the
// outcome back from its widgets and fields. In each test the watchdog and the folder are declared
// before the window, so the window is destroyed first, while its folder still exists. A slot
// ending in _data feeds the test of the same name; other tests loop over a local table.
class LoadTextTest : public QObject {
    Q_OBJECT
  private slots:
    void loadsTheTextOfTheWorkingFolderWithoutDialog() {
        Watchdog dog;
        WorkFolder folder;
        // Sixty repeats add 420 characters, far more than fits on one display line, so the later
        // count of display lines would show any wrapping.
        const QString longSentence = QString::fromUtf8("Der Fuchs lief über die große Wiese und ") +
                                     QString("weiter ").repeated(60) + "bis zum Wald.";
        folder.writeText("Merkflunder.txt",
                         QString::fromUtf8("Der Fuchs im Wald#\r\n#\r\nEr kam. Dann\r\n\r\n"
                                           "ging er, $sagte sie.\r\n") +
                             longSentence + "\r\n");
        auto w = StartWindow();
        // The document view is opened and its button disabled by hand, so that the checks for a
        // hidden view and an enabled button prove the load's own work and not the starting state.
        w->dokuM->show();
        w->dokuBB->setEnabled(false);
        const int shown = kit::TOpenDialog::shownCount();

        QTest::mouseClick(w->TextLoadBB, Qt::LeftButton);

        QCOMPARE(kit::TOpenDialog::shownCount(), shown);
        QCOMPARE(w->TextFileName, std::string("Merkflunder.txt"));
        // The "#" at the end of the title, the line holding only "#", the blank line and the "$"
        // are all missing from the view.
        QCOMPARE(Lines(w->textM), (QStringList{"Der Fuchs im Wald", "Er kam. Dann",
                                               "ging er, sagte sie.", longSentence}));
        // The empty fragment of the lone "#" is a line of its own; the long one is not wrapped.
        const QStringList fragments = {"Der Fuchs im Wald", "", "Er kam.",
                                       "Dann ging er, sagte sie.", longSentence};
        // The fourth fragment joins "Dann" with the text after the blank line, so a line end alone
        // does not cut there. The comma before the "$" does not cut either.
        QCOMPARE(Lines(w->schnipsM), fragments);
        // Five fragments on five display lines means that none is wrapped, as a wrapped one would
        // raise the count.
        QCOMPARE(w->schnipsM->displayLineCount(), int(fragments.size()));
        QCOMPARE(w->FragmentCount, int(fragments.size()));
        QCOMPARE(Text(w->HilfeM), kHelp2);
        QCOMPARE(w->ExerciseState, StateReady);
        QCOMPARE(w->FragmentIndex, 0);
        QVERIFY(w->WorkBB->isEnabled());
        QVERIFY(w->WorkBB->hasFocus());
        QVERIFY(w->WorkBB->defaultFlag());
        QCOMPARE(w->WorkBB->text(), QString::fromUtf8("Übung starten"));
        // A text with fragments hands over to the work button: it takes the focus and the default
        // role, and loading is locked.
        QVERIFY(!w->TextLoadBB->isEnabled());
        QVERIFY(w->dokuM->isHidden());
        QCOMPARE(w->dokuBB->text(), QString("Doku-Text zeigen"));
        QVERIFY(w->dokuBB->isEnabled());
        QCOMPARE(w->textM->color(), QColor(223, 223, 254));
        QCOMPARE(w->textM->fontColor(), kit::clNavy);
        QCOMPARE(w->textM->font().pixelSize(), 16);
    }

    // One window loads texts without separators (the load button stays enabled) and the
    // not-found text in turn; each load counts its lines at the width the previous one set.
    void layoutFollowsTheNumberOfDisplayLines() {
        Watchdog dog;
        WorkFolder folder;
        const QString longLine = QString("Ein langer Satz ohne jedes Satzzeichen ").repeated(12);
        auto w = StartWindow();
        // Fifteen short lines plus the measured one make 16 display lines where it fits and 17
        // where it wraps, which puts the text right at the switch.
        const QString between = Repeat("Zeile", 15) + "\r\n" + BetweenTheWidths(w->textM);
        struct Row {
            const char* name;
            QString text; // empty: no file, the dialog is cancelled
            bool wide;
        };
        // The order of the rows matters, as each starts from the layout the one before left. The
        // measured text comes twice: first at the wide size, where it counts 16 lines and turns
        // the view narrow, then at the narrow size, where it counts 17 and turns it wide. The row
        // with long lines has only 11 lines in the file; the three long ones must fill at least
        // nine display lines to reach 17.
        const std::vector<Row> rows = {
            {"16 lines", Repeat("Zeile", 16), false},
            {"17 lines", Repeat("Zeile", 17), true},
            {"16 lines after the wide view", Repeat("Zeile", 16), false},
            {"17 lines again", Repeat("Zeile", 17), true},
            {"one line wraps in the narrow view only, after the wide view", between, false},
            {"the same after the narrow view", between, true},
            {"a few long lines that wrap", Repeat("Zeile", 8) + "\r\n" + Repeat(longLine, 3), true},
            {"not found after the wide view", {}, false},
            {"16 lines after not found", Repeat("Zeile", 16), false},
        };
        // Tops and heights are noted before the first load, since a load may change only the left
        // edge and the width.
        const int textTop = w->textM->y(), textHeight = w->textM->height();
        const int inOutTop = w->InOutM->y(), inOutHeight = w->InOutM->height();
        const int dokuTop = w->dokuM->y(), dokuHeight = w->dokuM->height();
        for (const Row& row : rows) {
            const QByteArray name = row.name;
            // With the file gone the load falls back to the dialog, whose answer must be set
            // before the click; nullopt stands for cancelling.
            if (row.text.isEmpty()) {
                QFile::remove(folder.path("Merkflunder.txt"));
                kit::TOpenDialog::setNextAnswer(std::nullopt);
            } else {
                folder.writeText("Merkflunder.txt", row.text);
            }
            // Taken before the click, because the load counts at this size and only then changes
            // it.
            const QRect before = w->textM->geometry();
            const bool scrollBefore = w->textM->hasVerticalScrollBar();

            QTest::mouseClick(w->TextLoadBB, Qt::LeftButton);

            QVERIFY2(w->TextLoadBB->isEnabled(), name);
            const QByteArray count = " (" + QByteArray::number(w->TextLineCount) + " lines)";
            QVERIFY2((w->TextLineCount >= 17) == row.wide, name + count);
            QCOMPARE(w->textM->geometry(), row.wide ? QRect(8, textTop, 593, textHeight)
                                                    : QRect(24, textTop, 561, textHeight));
            QCOMPARE(w->textM->hasVerticalScrollBar(), row.wide);
            // The input and document views have to follow the text view's left edge and width.
            QCOMPARE(w->InOutM->geometry(),
                     QRect(w->textM->x(), inOutTop, w->textM->width(), inOutHeight));
            QCOMPARE(w->dokuM->geometry(),
                     QRect(w->textM->x(), dokuTop, w->textM->width(), dokuHeight));

            // The count is what the view shows at the size it had before this load.
            const QRect after = w->textM->geometry();
            // Size and scroll bar both affect the wrapping, so both are put back for the recount.
            // Afterwards the new layout is restored, or the next row would start from the wrong
            // width.
            w->textM->setGeometry(before);
            w->textM->setVerticalScrollBar(scrollBefore);
            QVERIFY2(LaidOutLines(w->textM) == w->TextLineCount, name + count);
            w->textM->setGeometry(after);
            w->textM->setVerticalScrollBar(row.wide);
        }
    }

    void cancelledDialogAfterAFinishedText() {
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWindow();
        FinishOneFragmentText(w.get(), folder);
        const QString shownScore = w->PunkteL->caption();
        // The score must be above zero here, or the later check for 0 could not tell a reset from
        // no change.
        QVERIFY(w->Points > 0);
        QCOMPARE(shownScore, QString::number(w->Points));
        // The helper left its text in the folder; it has to go so that the click reaches the
        // dialog.
        QFile::remove(folder.path("Merkflunder.txt"));
        kit::TOpenDialog::setNextAnswer(std::nullopt);
        const int shown = kit::TOpenDialog::shownCount();

        QTest::mouseClick(w->TextLoadBB, Qt::LeftButton);

        QCOMPARE(kit::TOpenDialog::shownCount(), shown + 1);
        QCOMPARE(w->OpenDialog1.filter, QString("nur Text (*.txt)"));
        QCOMPARE(w->OpenDialog1.defaultExt, QString("txt"));
        QCOMPARE(Lines(w->textM), NotFoundLines("Merkflunder.txt"));
        QCOMPARE(Text(w->HilfeM), kHelp90);
        QCOMPARE(w->Points, 0);
        // The points are reset to 0, but the label goes on showing the score of the finished text.
        QCOMPARE(w->PunkteL->caption(), shownScore);
        QCOMPARE(w->schnipsM->lineCount(), 0);
        QCOMPARE(w->FragmentCount, 0);
        // A load without a file does not touch the exercise state, so it is still the one the
        // finished text left.
        QCOMPARE(w->ExerciseState, StateFinished);
        QVERIFY(!w->WorkBB->isEnabled());
        QVERIFY(w->TextLoadBB->isEnabled());
        QCOMPARE(w->textM->geometry().left(), 24);
        // The completion screen's look is gone also without a file.
        QCOMPARE(w->textM->color(), QColor(223, 223, 254));
        QCOMPARE(w->textM->fontColor(), kit::clNavy);
        QCOMPARE(w->textM->font().pixelSize(), 16);
    }

    void fileChosenInTheDialog() {
        struct Row {
            const char* name;
            QString answer;  // as typed, relative to the working folder
            QString content; // empty: the file does not exist
        };
        const std::vector<Row> rows = {
            {"missing file", QString::fromUtf8("Übungen/nichtda.txt"), {}},
            {"existing file elsewhere", QString::fromUtf8("Übungen/Geschichte.txt"),
             QString::fromUtf8("Die Gänse schnattern. Laut!")},
        };
        // Folder and window are made anew for each row, so the first row's failed load cannot
        // affect the second.
        for (const Row& row : rows) {
            Watchdog dog;
            WorkFolder folder;
            QDir(folder.path()).mkdir(QString::fromUtf8("Übungen"));
            if (!row.content.isEmpty()) folder.writeText(row.answer, row.content);
            auto w = StartWindow();
            // The answer is relative, but the not-found text is expected to name the full path.
            kit::TOpenDialog::setNextAnswer(row.answer);

            QTest::mouseClick(w->TextLoadBB, Qt::LeftButton);

            const QString full = folder.path(row.answer);
            if (row.content.isEmpty()) {
                QCOMPARE(Lines(w->textM), NotFoundLines(full));
                // A chosen file that is missing puts its full path into TextFileName. One that
                // loads leaves the default name there, as the other branch checks.
                QCOMPARE(kit::ToQt(w->TextFileName), full);
                QCOMPARE(Text(w->HilfeM), kHelp90);
            } else {
                QCOMPARE(Lines(w->textM), QStringList{row.content});
                QCOMPARE(Lines(w->schnipsM),
                         (QStringList{QString::fromUtf8("Die Gänse schnattern."), "Laut!"}));
                QCOMPARE(w->TextFileName, std::string("Merkflunder.txt"));
                QCOMPARE(Text(w->HilfeM), kHelp2);
            }
        }
    }

    void textWithoutSeparatorsIsShownButNotPractised() {
        Watchdog dog;
        WorkFolder folder;
        folder.writeText("Merkflunder.txt",
                         QString::fromUtf8("Der Fuchs im Wald\r\nDie Gänse im Stall\r\n"));
        auto w = StartWindow();
        // A value other than zero shows that this load keeps the points, unlike a load that finds
        // no file, though both give the same help text.
        w->Points = 37;
        w->versionsLClick(); // the hidden switch enables the work button
        // Noted after the hidden switch, because the load must leave the work button just as it
        // found it.
        const bool workEnabled = w->WorkBB->isEnabled();
        const QString workCaption = w->WorkBB->text();

        QTest::mouseClick(w->TextLoadBB, Qt::LeftButton);

        QCOMPARE(Lines(w->textM),
                 (QStringList{"Der Fuchs im Wald", QString::fromUtf8("Die Gänse im Stall")}));
        QCOMPARE(w->schnipsM->lineCount(), 0);
        QCOMPARE(w->FragmentCount, 0);
        QCOMPARE(Text(w->HilfeM), kHelp90);
        QCOMPARE(w->Points, 37);
        QCOMPARE(w->ExerciseState, StateReady);
        QCOMPARE(w->WorkBB->isEnabled(), workEnabled);
        QCOMPARE(w->WorkBB->text(), workCaption);
        QVERIFY(w->TextLoadBB->isEnabled());
        QVERIFY(w->TextLoadBB->defaultFlag());
    }

    void secondTextAfterTheFirstIsFinished() {
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWindow();
        FinishOneFragmentText(w.get(), folder);
        QCOMPARE(w->textM->color(), kit::clRed); // the completion screen
        w->ErrorCount = 2;                       // as if the first text had gone wrong twice
        // Score, task number and error count run on from one text to the next; only the fragment
        // index starts again at 0.
        const int points = w->Points, tasks = w->TaskNumber;
        folder.writeText("Merkflunder.txt", "Eins. Zwei.");

        QTest::mouseClick(w->TextLoadBB, Qt::LeftButton);

        QCOMPARE(Lines(w->schnipsM), (QStringList{"Eins.", "Zwei."}));
        QCOMPARE(w->ExerciseState, StateReady);
        QCOMPARE(w->FragmentIndex, 0);
        QVERIFY(!w->StopFlag);
        QCOMPARE(w->Points, points);
        QCOMPARE(w->TaskNumber, tasks);
        QCOMPARE(w->ErrorCount, 2);
        QCOMPARE(w->textM->color(), QColor(223, 223, 254));
        QCOMPARE(w->textM->fontColor(), kit::clNavy);
        QCOMPARE(w->textM->font().pixelSize(), 16);
        QVERIFY(w->WorkBB->isEnabled());
        QCOMPARE(w->WorkBB->text(), QString::fromUtf8("Übung starten"));
        QVERIFY(!w->TextLoadBB->isEnabled());
    }

    void encodingsGiveTheSameFragments_data() {
        // The quotation marks and the euro sign lie between 0x80 and 0x9F in Windows-1252, where
        // Latin-1 has control characters, so decoding the bytes as Latin-1 would show up.
        const QString text = QString::fromUtf8(
            "Grüße aus Köln, sagte „Jürgen“.\r\nÄrger? Nein: Öl und Maß kosten 5 €.\r\n");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("Windows-1252") << QByteArray::fromStdString(kit::FromQt(text));
        QTest::newRow("UTF-8") << text.toUtf8();
        QTest::newRow("UTF-8 with BOM") << "\xEF\xBB\xBF" + text.toUtf8();
        // Each buffer starts with its byte order mark, the only hint at the byte order.
        QByteArray le("\xFF\xFE"), be("\xFE\xFF");
        // A QChar is one UTF-16 unit, split here into low and high byte: the euro sign, U+20AC,
        // becomes AC 20 in little endian and 20 AC in big endian.
        for (QChar c : text) {
            le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
            be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
        }
        QTest::newRow("UTF-16 LE") << le;
        QTest::newRow("UTF-16 BE") << be;
    }

    void encodingsGiveTheSameFragments() {
        QFETCH(QByteArray, bytes);
        Watchdog dog;
        WorkFolder folder;
        // toStdString takes the array's full length, so the zero bytes of the UTF-16 rows reach
        // the file.
        folder.write("Merkflunder.txt", bytes.toStdString());
        auto w = StartWindow();

        QTest::mouseClick(w->TextLoadBB, Qt::LeftButton);

        QCOMPARE(Lines(w->schnipsM),
                 (QStringList{QString::fromUtf8("Grüße aus Köln,"),
                              QString::fromUtf8("sagte „Jürgen“."), QString::fromUtf8("Ärger?"),
                              "Nein:", QString::fromUtf8("Öl und Maß kosten 5 €.")}));
        QCOMPARE(Lines(w->textM).first(), QString::fromUtf8("Grüße aus Köln, sagte „Jürgen“."));
    }

    // The texts of the preview tool's fixtures, loaded by the window: every NAME.txt beside a
    // NAME.json, whose display lines and fragments the window must show.
    void sameCutAsThePreviewTool_data() {
        QTest::addColumn<QString>("name");
        const QDir fixtures(MERK_TEST_DATA "/schnipsel");
        // The JSON files decide which cases run; a text without one is passed over.
        for (const QString& json : fixtures.entryList({"*.json"}, QDir::Files, QDir::Name)) {
            // Cuts off the five characters of ".json" and keeps any other dots in the name.
            const QString name = json.chopped(5);
            QTest::addRow("%s", qPrintable(name)) << name;
        }
    }

    void sameCutAsThePreviewTool() {
        QFETCH(QString, name);
        const QDir fixtures(MERK_TEST_DATA "/schnipsel");
        QFile text(fixtures.filePath(name + ".txt")), json(fixtures.filePath(name + ".json"));
        QVERIFY(text.open(QIODevice::ReadOnly) && json.open(QIODevice::ReadOnly));
        const QJsonObject expected = QJsonDocument::fromJson(json.readAll()).object();
        // A missing key or a value that is no array gives an empty list, so the view would then
        // have to be empty.
        const auto strings = [](const QJsonValue& list) {
            QStringList out;
            for (const QJsonValue& v : list.toArray())
                out << v.toString();
            return out;
        };
        Watchdog dog;
        WorkFolder folder;
        // The fixture's bytes are copied unchanged, which leaves the decoding to the window.
        folder.write("Merkflunder.txt", text.readAll().toStdString());
        auto w = StartWindow();

        QTest::mouseClick(w->TextLoadBB, Qt::LeftButton);

        QCOMPARE(Lines(w->textM), strings(expected["display_lines"]));
        QCOMPARE(Lines(w->schnipsM), strings(expected["fragments"]));
    }

    // merkflunder [DATEI]: the load button reads DATEI instead of "Merkflunder.txt" (which is
    // there too, and must not be read); a DATEI that cannot be opened is handled as a missing
    // "Merkflunder.txt", and the not-found line names DATEI as given. The working folder, where
    // the records are, stays the folder the program was started in.
    void fileNamedOnTheCommandLine() {
        struct Row {
            const char* name;
            QString argument;      // as the command line gives it; empty: no argument
            bool absolute;         // the argument is made a full path in the working folder
            // A "-" means that the dialog is cancelled.
            QString dialogAnswer;  // the dialog is shown and answered so; empty: not shown
            // Empty: the not-found lines with the full path, which is known only once the row's
            // folder exists.
            QStringList shown;     // the text view after the load
            // Empty: the argument as it was passed, here a full path.
            QString fileNameAfter; // TextFileName after the load
        };
        const QString igel = QString::fromUtf8("Der Igel schläft. Leise!");
        const QString merk = "Eins. Zwei.";
        const QString other = "Anders. Ganz anders.";
        const QString missing = QString::fromUtf8("Übungen/fehlt.txt");
        const std::vector<Row> rows = {
            {"no argument", {}, false, {}, {merk}, "Merkflunder.txt"},
            {"a file in a folder below",
             QString::fromUtf8("Übungen/Igel.txt"),
             false,
             {},
             {igel},
             QString::fromUtf8("Übungen/Igel.txt")},
            {"a file by its full path",
             QString::fromUtf8("Übungen/Igel.txt"),
             true,
             {},
             {igel},
             {}},
            {"a missing file, the dialog cancelled", missing, false, "-", NotFoundLines(missing),
             missing},
            {"a missing file by its full path, the dialog cancelled", missing, true, "-", {}, {}},
            {"a missing file, another chosen in the dialog",
             missing,
             false,
             "anders.txt",
             {other},
             missing},
        };
        for (const Row& row : rows) {
            const QByteArray name = row.name;
            Watchdog dog;
            WorkFolder folder;
            // Files with different texts stand side by side, so reading the wrong one shows in the
            // text view.
            QDir(folder.path()).mkdir(QString::fromUtf8("Übungen"));
            folder.writeText(QString::fromUtf8("Übungen/Igel.txt"), igel);
            folder.writeText("Merkflunder.txt", merk);
            folder.writeText("anders.txt", other);
            const QString argument = row.absolute ? folder.path(row.argument) : row.argument;
            auto w = StartWindow();
            // As the program's entry takes it: the argument's bytes, in the file system's coding.
            if (!row.argument.isEmpty())
                w->TextFilePath = QFile::encodeName(argument).toStdString();
            if (row.dialogAnswer == "-")
                kit::TOpenDialog::setNextAnswer(std::nullopt);
            else if (!row.dialogAnswer.isEmpty())
                kit::TOpenDialog::setNextAnswer(row.dialogAnswer);
            // Counted just before the click, so the check below sees only dialogs opened by this
            // load.
            const int dialogs = kit::TOpenDialog::shownCount();

            QTest::mouseClick(w->TextLoadBB, Qt::LeftButton);

            QVERIFY2(kit::TOpenDialog::shownCount() ==
                         dialogs + (row.dialogAnswer.isEmpty() ? 0 : 1),
                     name);
            // Only a cancelled dialog ends without a text; without a dialog the named file itself
            // was loaded.
            const bool found = row.dialogAnswer.isEmpty() || row.dialogAnswer != "-";
            const QStringList shown = row.shown.isEmpty() ? NotFoundLines(argument) : row.shown;
            QVERIFY2(Lines(w->textM) == shown, name + ": " + Lines(w->textM).join('|').toUtf8());
            QCOMPARE(Text(w->HilfeM), found ? kHelp2 : kHelp90);
            QCOMPARE(w->WorkBB->isEnabled(), found);
            // The name from the command line stays in TextFileName even when another file was
            // chosen in the dialog.
            QCOMPARE(kit::ToQt(w->TextFileName),
                     row.fileNameAfter.isEmpty() ? argument : row.fileNameAfter);
            if (!found) QCOMPARE(w->Points, 0);

            // The end button saves the records in the working folder's "sub", not beside DATEI.
            QFile::remove(folder.path("sub/Merkflunder.rek"));
            // The records file has just been removed, so finding it afterwards proves that this
            // click wrote it.
            QTest::mouseClick(w->EndeBB, Qt::LeftButton);
            QVERIFY2(QFile::exists(folder.path("sub/Merkflunder.rek")), name);
            QVERIFY2(!QDir(folder.path(QString::fromUtf8("Übungen/sub"))).exists(), name);
        }
    }

    // A file that opens but cannot be read is reported, and the load stops there.
    void failedReadIsReportedAndChangesNothing() {
        struct Row {
            const char* name;
            bool inDialog; // the failing file is chosen in the dialog, not found by name
            // Creates the failing file at the given path, where nothing may exist yet.
            std::function<void(const QString& path)> make;
            QString message; // %1: the file's name as shown
        };
        // Leaves %1 open, because the name to be shown may be a full path in a folder that is made
        // only inside the loop.
        const auto told = [](ReadResult result, ReadDetail detail) {
            return "Die Datei \"%1\" konnte nicht gelesen werden. " +
                   kit::ToQt(ReadProblemText(result, detail, kMaxExerciseTextBytes));
        };
        // Reading address 0 of the process fails with EIO.
        const QString readError = told(ReadResult::ReadError, {EIO, 0});
        const std::vector<Row> rows = {
            {"read error", false, [](const QString& path) { QFile::link("/proc/self/mem", path); },
             readError},
            {"read error in the chosen file", true,
             [](const QString& path) { QFile::link("/proc/self/mem", path); }, readError},
            {"too large", false,
             [](const QString& path) {
                 // The limit itself is still allowed, so the file is made one byte longer.
                 // Resizing sets the length without writing the content.
                 QFile f(path);
                 if (!f.open(QIODevice::WriteOnly) || !f.resize(qint64(kMaxExerciseTextBytes) + 1))
                     qFatal("cannot make the large file");
             },
             told(ReadResult::TooLarge, {0, kMaxExerciseTextBytes + 1})},
        };
        for (const Row& row : rows) {
            Watchdog dog;
            WorkFolder folder;
            // This text has no separators, so the first load shows it but keeps the load button
            // enabled for the second click and the work button disabled.
            folder.writeText("Merkflunder.txt", "Nur ein Titel");
            auto w = StartWindow();
            QTest::mouseClick(w->TextLoadBB, Qt::LeftButton); // shown, not practised
            w->Points = 37;
            // A file found by its default name is reported by that name, one chosen in the dialog
            // by its full path.
            const QString failing = row.inDialog ? folder.path("kaputt.txt") : "Merkflunder.txt";
            // Has to come before make: QFile::link does not replace an existing file, and in the
            // dialog case a readable default file would keep the dialog from opening.
            QFile::remove(folder.path("Merkflunder.txt"));
            row.make(folder.path(row.inDialog ? "kaputt.txt" : "Merkflunder.txt"));
            if (row.inDialog) kit::TOpenDialog::setNextAnswer("kaputt.txt");
            const QStringList text = Lines(w->textM);
            const QRect geometry = w->textM->geometry();
            const QString help = Text(w->HilfeM);
            // Installed only after the first load, so the list holds nothing but the reports of
            // the failing click.
            CaughtErrors errors;

            QTest::mouseClick(w->TextLoadBB, Qt::LeftButton);

            // Comparing the whole list also demands that the failure is reported exactly once.
            QCOMPARE(errors.texts, QStringList{QString(row.message).arg(failing)});
            QVERIFY2(w->TextLoadBB->isEnabled(), row.name);
            QCOMPARE(Lines(w->textM), text);
            QCOMPARE(w->textM->geometry(), geometry);
            QCOMPARE(w->schnipsM->lineCount(), 0);
            QCOMPARE(Text(w->HilfeM), help);
            // A failed read keeps the points, whereas a cancelled dialog sets them to 0.
            QCOMPARE(w->Points, 37);
            QCOMPARE(w->ExerciseState, StateReady);
            QVERIFY(!w->WorkBB->isEnabled());
        }
    }
};

} // namespace merk::text

// The moc file is included below because the Q_OBJECT class is defined in a .cpp file; without it
// the class's meta-object code would be missing at link time.
MERK_TEST_MAIN(merk::text::LoadTextTest)
#include "load_text_test.moc"
