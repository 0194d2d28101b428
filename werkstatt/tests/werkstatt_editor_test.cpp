// The workshop as an editor, driven by key events, clicks and drops on the real window: the
// markers beside a selection, Tab, the edit menu, a new text, finding and replacing with its
// options, spelling with a small dictionary of our own (ignoring, adding and removing words),
// zoom, dropped and refused files, the recent files across a restart, the encoding of new and
// plain-ASCII texts and printing to a PDF file.
#include "testsupport/CaseLabel.h"
#include "testsupport/Watch.h"
#include "text/ExerciseText.h"
#include "werkstatt/ExerciseView.h"
#include "werkstatt/FindBar.h"
#include "werkstatt/InfoBar.h"
#include "werkstatt/SpellChecker.h"
#include "werkstatt/SpellHighlighter.h"
#include "werkstatt/TextEditor.h"
#include "werkstatt/WorkshopWindow.h"
#include "werkstatt/tests/WorkshopTesting.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QUrl>

#include <memory>

namespace merk::werkstatt {

using namespace harness;
using namespace workshoptest;

namespace {

const QString kDictionaries = QStringLiteral(MERK_TEST_DATA "/hunspell");

// The underlined stretches of a line as "word" strings.
QStringList Underlined(const QTextBlock& block) {
    QStringList words;
    for (const QTextLayout::FormatRange& range : block.layout()->formats())
        if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
            words << block.text().mid(range.start, range.length);
    return words;
}

// Drags data onto widget and drops it there, as a file manager would.
void Drop(QWidget* widget, QMimeData* data) {
    const QPoint at = widget->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
}

} // namespace

class WerkstattEditorTest : public QObject, protected WorkshopFixture {
    Q_OBJECT

  private:
    template <class T = QWidget> T* child(const char* name) { return window_->findChild<T*>(name); }
    QString text() { return editor()->toPlainText(); }

    // The underlined words of a line once spelling has caught up with the text: how many words
    // are looked up at once depends on a time budget, the rest follows from the event loop.
    QStringList underlined(int line) {
        if (auto* highlighter = window_->findChild<SpellHighlighter*>())
            harness::WaitFor([highlighter] { return !highlighter->isBehind(); });
        return Underlined(editor()->document()->findBlockByNumber(line));
    }

    void startWindow() {
        WorkshopFixture::startWindow();
        editor()->setFocus();
    }

    // The context menu of a right-click on the character at position, on its left or right half.
    std::unique_ptr<QMenu> menuAt(int position, bool rightHalf = false) {
        QTextCursor c(editor()->document());
        c.setPosition(position);
        const int left = editor()->cursorRect(c).left();
        c.setPosition(position + 1);
        const int right = editor()->cursorRect(c).left();
        const QPoint at((rightHalf ? left + 3 * right : 3 * left + right) / 4,
                        editor()->cursorRect(c).center().y());
        return std::unique_ptr<QMenu>(editor()->createContextMenu(at));
    }
    static QString spellingTitle(QMenu* menu) {
        auto* title = menu->findChild<QAction*>("spellingTitle");
        return title && menu->actions().first() == title ? title->text() : QString();
    }

  private slots:
    void init() {
        qputenv("MERKFLUNDER_HUNSPELL_DIR", kDictionaries.toLocal8Bit());
        enterFolder();
        startWindow();
    }

    void cleanup() {
        closeWindow();
        leaveFolder();
    }

    void markersBesideASelection_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("backwards"); // selected from right to left: the cursor at its start
        QTest::addColumn<QString>("expected");
        QTest::addRow("cut_forwards") << "cutButton" << false << "Wir gehen heute# in den Zoo.";
        QTest::addRow("join_forwards") << "joinButton" << false << "Wir gehen heute$ in den Zoo.";
        QTest::addRow("cut_backwards") << "cutButton" << true << "Wir gehen #heute in den Zoo.";
    }

    // A click on a fragment or hint selects text; the marker then goes in at the cursor and the
    // selected words stay.
    void markersBesideASelection() {
        QFETCH(QString, button);
        QFETCH(bool, backwards);
        QFETCH(QString, expected);
        Type(editor(), "Wir gehen heute in den Zoo.");
        editor()->selectPlace(0, backwards ? 15 : 10, 0, backwards ? 10 : 15);
        QCOMPARE(editor()->textCursor().selectedText(), QString("heute"));
        window_->findChild<QPushButton*>(button)->click();
        QCOMPARE(text(), expected);
        trigger("undoAction");
        QCOMPARE(text(), QString("Wir gehen heute in den Zoo."));
    }

    // Tab leaves the text for the next control and types nothing; Ctrl+Y redoes; lines wrap.
    void tabRedoAndWrap() {
        Type(editor(), "Er kam.");
        QTest::keyClick(editor(), Qt::Key_Tab);
        QCOMPARE(text(), QString("Er kam."));
        QVERIFY(!editor()->hasFocus());
        QCOMPARE(editor()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        editor()->setFocus();
        trigger("undoAction");
        QCOMPARE(text(), QString());
        QTest::keySequence(window_.get(), QKeySequence("Ctrl+Y"));
        QCOMPARE(text(), QString("Er kam."));
    }

    // "Bearbeiten" holds the usual entries, and the context menu names redo as the menu does.
    void editMenus() {
        QStringList entries;
        for (QMenu* menu : window_->findChildren<QMenu*>())
            if (menu->title() == "&Bearbeiten")
                for (QAction* action : menu->actions())
                    entries << QString(action->text()).remove(u'&');
        for (const char* expected : {"Rückgängig", "Wiederherstellen", "Ausschneiden", "Kopieren",
                                     "Einfügen", "Alles auswählen"})
            QVERIFY2(entries.contains(expected), expected);
        Type(editor(), "Er kam.");
        trigger("undoAction");
        std::unique_ptr<QMenu> menu(editor()->createContextMenu(QPoint(5, 5)));
        QStringList shown;
        for (QAction* action : menu->actions())
            shown << QString(action->text()).remove(u'&').section(u'\t', 0, 0);
        QVERIFY2(shown.contains("Wiederherstellen"), qPrintable(shown.join('|')));
        QVERIFY(child<QAction>("saveAsAction")->shortcuts().contains(QKeySequence("Ctrl+Shift+S")));
    }

    // "Neu" asks about unsaved changes; every button of the question has its own accelerator.
    void newTextAsksFirst() {
        Type(editor(), "Er kam.");
        QStringList buttons;
        {
            OnNext<QMessageBox> look([&](QMessageBox* box) {
                for (QAbstractButton* b : box->buttons())
                    buttons << b->text();
                for (QAbstractButton* b : box->buttons())
                    if (b->text() == "&Abbrechen") b->click();
            });
            QTest::keySequence(window_.get(), QKeySequence("Ctrl+N"));
            QVERIFY(look.shown());
        }
        QCOMPARE(text(), QString("Er kam."));
        QSet<QChar> keys;
        for (const QString& b : buttons) {
            const qsizetype amp = b.indexOf(u'&');
            QVERIFY2(amp >= 0, qPrintable(b));
            keys.insert(b.at(amp + 1).toLower());
        }
        QCOMPARE(keys.size(), buttons.size());
        NextBox discard("Nicht speichern");
        trigger("newAction");
        QVERIFY(discard.shown());
        QCOMPARE(text(), QString());
        QVERIFY(window_->windowTitle().startsWith("Unbenannt"));
    }

    // Ctrl+F finds from the cursor and starts again at the top; Ctrl+H "Alle ersetzen" replaces
    // every one as a single step of undo.
    void findAndReplace() {
        const QString original = "Der Fuchs sah den fuchs.\nEin Fuchs!";
        Type(editor(), original);
        QTest::keySequence(window_.get(), QKeySequence("Ctrl+F"));
        auto* find = child<QLineEdit>("findText");
        QVERIFY(find->isVisible() && find->hasFocus());
        QVERIFY(!child<QLineEdit>("replaceText")->isVisible());
        QTest::keyClicks(find, "Fuchs");
        QTest::keyClick(find, Qt::Key_Return);
        QCOMPARE(editor()->textCursor().blockNumber(), 0);
        QCOMPARE(editor()->textCursor().selectionStart(), 4); // wrapped to the top
        QTest::keyClick(find, Qt::Key_Return);
        QCOMPARE(editor()->textCursor().selectionStart(), 18);
        QTest::keySequence(window_.get(), QKeySequence("Ctrl+H"));
        auto* replace = child<QLineEdit>("replaceText");
        QVERIFY(replace->isVisible());
        QTest::keyClicks(replace, "Hase");
        QTest::mouseClick(child<QPushButton>("replaceAllButton"), Qt::LeftButton);
        QCOMPARE(text(), QString("Der Hase sah den Hase.\nEin Hase!"));
        QCOMPARE(child<QLabel>("findResult")->text(), QString("3-mal ersetzt."));
        trigger("undoAction");
        QCOMPARE(text(), original);
        find->setText("Bär");
        QTest::keyClick(find, Qt::Key_Return);
        QVERIFY(child<QLabel>("findResult")->text().contains("nicht vor"));
        QTest::keyClick(find, Qt::Key_Escape);
        QVERIFY(!child<FindBar>("findBar")->isVisible());
        QVERIFY(editor()->hasFocus());
    }

    void findOptions_data() {
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<bool>("wholeWords");
        QTest::addColumn<QString>("replaced");
        QTest::addRow("neither") << false << false
                                 << "Dsie Hsiebstwind weht übsie das Feld,\n"
                                    "sie singt, sie pfeift, die Blättsie fallen.\nsie lacht.";
        QTest::addRow("whole_words") << false << true
                                     << "Der Herbstwind weht über das Feld,\n"
                                        "sie singt, sie pfeift, die Blätter fallen.\nsie lacht.";
        QTest::addRow("both") << true << true
                              << "Der Herbstwind weht über das Feld,\n"
                                 "sie singt, sie pfeift, die Blätter fallen.\nEr lacht.";
        QTest::addRow("case") << true << false
                              << "Dsie Hsiebstwind weht übsie das Feld,\n"
                                 "sie singt, sie pfeift, die Blättsie fallen.\nEr lacht.";
    }

    // "er" by "sie" in a poem: whole words leave "Der", "Herbstwind", "über" and "Blätter"
    // alone, case leaves "Er". Finding skips the same places. The options are clicked, kept in
    // the settings and back in a new window; "Alle ersetzen" counts and undoes in one step.
    void findOptions() {
        QFETCH(bool, caseSensitive);
        QFETCH(bool, wholeWords);
        QFETCH(QString, replaced);
        const QString poem = "Der Herbstwind weht über das Feld,\n"
                             "er singt, er pfeift, die Blätter fallen.\nEr lacht.";
        Type(editor(), poem);
        editor()->moveCursor(QTextCursor::Start);
        QTest::keySequence(window_.get(), QKeySequence("Ctrl+H"));
        for (const char* name : {"findCaseSensitive", "findWholeWords"})
            QVERIFY2(!child<QCheckBox>(name)->isChecked(), name);
        if (caseSensitive) QTest::mouseClick(child<QCheckBox>("findCaseSensitive"), Qt::LeftButton);
        if (wholeWords) QTest::mouseClick(child<QCheckBox>("findWholeWords"), Qt::LeftButton);
        auto* find = child<QLineEdit>("findText");
        QTest::keyClicks(find, "er");
        QTest::keyClick(find, Qt::Key_Return);
        const QTextCursor found = editor()->textCursor();
        QCOMPARE(found.selectedText(), QString("er"));
        QCOMPARE(found.blockNumber(), wholeWords ? 1 : 0);
        QTest::keyClicks(child<QLineEdit>("replaceText"), "sie");
        QTest::mouseClick(child<QPushButton>("replaceAllButton"), Qt::LeftButton);
        QCOMPARE(text(), replaced);
        QCOMPARE(child<QLabel>("findResult")->text(),
                 QString("%1-mal ersetzt.").arg(replaced.count("sie")));
        trigger("undoAction");
        QCOMPARE(text(), poem);

        closeWindow();
        startWindow();
        QCOMPARE(child<QCheckBox>("findCaseSensitive")->isChecked(), caseSensitive);
        QCOMPARE(child<QCheckBox>("findWholeWords")->isChecked(), wholeWords);
    }

    void spelling_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("suggestion");
        QTest::addRow("swapped") << "Wlad"
                                 << "Wald";
        QTest::addRow("wrong_letter") << "Fucks"
                                      << "Fuchs";
        QTest::addRow("umlaut") << "lauft"
                                << "läuft";
    }

    // With the test dictionary: unknown words are underlined, their suggestions come first in
    // the context menu and replace the word; an added word is kept in the user's word list.
    void spelling() {
        QFETCH(QString, word);
        QFETCH(QString, suggestion);
        QVERIFY(child<QLabel>("spellInfo")->text().contains("de_DE"));
        Type(editor(), "Der Fuchs im " + word + ", 3er Zoo#.");
        QCOMPARE(underlined(0), QStringList{word});
        QTextCursor inWord(editor()->document());
        inWord.setPosition(14);
        const QRect at = editor()->cursorRect(inWord);
        std::unique_ptr<QMenu> menu(editor()->createContextMenu(at.center()));
        QCOMPARE(spellingTitle(menu.get()), "„" + word + "“: " + suggestion);
        QAction* first = menu->actions().at(1);
        QCOMPARE(first->text(), suggestion);
        first->trigger();
        QCOMPARE(text(), "Der Fuchs im " + suggestion + ", 3er Zoo#.");
        QVERIFY(underlined(0).isEmpty());
    }

    // A text of many different words: the open looks up only what fits into its budget, the
    // rest follows between the keys. A key typed meanwhile has its line checked at once, not
    // after the lines that wait. In the end every line is underlined as if it had been checked
    // at once, also the line typed into. The budgets are set here: none for the open, so that
    // every line waits, and plenty for the key.
    void spellingOfALargeTextFollowsAfterTheOpen() {
        QStringList lines;
        for (int i = 0; i < 5000; ++i) {
            QString words;
            for (int w = 0; w < 8; ++w) {
                QString word = "Q";
                for (int n = i * 8 + w + 1; n > 0; n /= 26)
                    word += QChar(u'a' + n % 26);
                words += word + " ";
            }
            lines << "Der Fuchs im Wlad " + words.trimmed() + ".";
        }
        WriteAll(path("Lang.txt"), lines.join("\n").toUtf8() + "\n");
        auto* highlighter = window_->findChild<SpellHighlighter*>();
        QVERIFY(highlighter);
        highlighter->setBudget({.burstMs = 0});
        QVERIFY(window_->openFile(path("Lang.txt")));
        QVERIFY(highlighter->isBehind());
        QVERIFY(Underlined(editor()->document()->firstBlock()).isEmpty());
        highlighter->setBudget({.burstMs = 3600 * 1000});
        QTextCursor end(editor()->document());
        end.movePosition(QTextCursor::End);
        editor()->setTextCursor(end);
        Type(editor(), "Der Fucks.");
        QVERIFY(highlighter->isBehind());
        QCOMPARE(Underlined(editor()->document()->lastBlock()), QStringList{"Fucks"});
        harness::WaitFor([&] { return !highlighter->isBehind(); }, 120000);
        for (const int line : {0, 2500, 4999}) {
            const QStringList underlined =
                Underlined(editor()->document()->findBlockByNumber(line));
            QVERIFY2(underlined.size() == 9 && underlined.first() == "Wlad",
                     qPrintable(QString::number(line) + ": " + underlined.join(' ')));
        }
        QCOMPARE(Underlined(editor()->document()->lastBlock()), QStringList{"Fucks"});
    }

    void addToDictionary() {
        Type(editor(), "Der Fuchs im Forst.");
        QCOMPARE(underlined(0), QStringList{"Forst"});
        QTextCursor c(editor()->document());
        c.setPosition(15);
        {
            std::unique_ptr<QMenu> menu(
                editor()->createContextMenu(editor()->cursorRect(c).center()));
            QAction* add = menu->findChild<QAction*>("addToDictionary");
            QVERIFY(add);
            QCOMPARE(add->text(), QString("Zum Wörterbuch hinzufügen"));
            add->trigger();
        }
        QVERIFY(underlined(0).isEmpty());
        const QString list = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                             "/merkflunder/woerterbuch.txt";
        QCOMPARE(FileBytes(list), QByteArray("Forst\n"));
        // A new window reads the list.
        closeWindow();
        startWindow();
        Type(editor(), "Forst.");
        QVERIFY(underlined(0).isEmpty());
        QFile::remove(list);
    }

    // The menu is for the word under the click: its first line names the word, a click beside
    // words offers no spelling at all (not the next word's suggestions). "Ignorieren" takes every
    // occurrence until the window closes; an added word can be taken out again.
    void spellingMenuNamesTheWordAndTakesItBack() {
        Type(editor(), "Der Wlad, Wlad Forst.");
        QCOMPARE(underlined(0), QStringList({"Wlad", "Wlad", "Forst"}));
        QCOMPARE(spellingTitle(menuAt(4).get()), QString("„Wlad“: Wald"));
        QCOMPARE(spellingTitle(menuAt(7, true).get()), QString("„Wlad“: Wald"));
        QCOMPARE(spellingTitle(menuAt(14).get()), QString()); // the blank before "Forst"
        QCOMPARE(spellingTitle(menuAt(14, true).get()), QString());
        QCOMPARE(spellingTitle(menuAt(8).get()), QString()); // the comma behind "Wlad"
        QVERIFY(spellingTitle(menuAt(15).get()).startsWith("„Forst“: "));

        // From the keyboard (the menu key), the menu is for the word at the text cursor, also
        // just behind it.
        QTextCursor behind(editor()->document());
        behind.setPosition(8);
        editor()->setTextCursor(behind);
        const QPoint at = editor()->cursorRect().center();
        QContextMenuEvent key(QContextMenuEvent::Keyboard, at,
                              editor()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(editor()->viewport(), &key);
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(popup);
        QCOMPARE(spellingTitle(popup), QString("„Wlad“: Wald"));
        popup->close();

        menuAt(4)->findChild<QAction*>("ignoreWord")->trigger();
        QCOMPARE(underlined(0), QStringList{"Forst"});
        QCOMPARE(spellingTitle(menuAt(10).get()), QString()); // ignored: correct

        menuAt(15)->findChild<QAction*>("addToDictionary")->trigger();
        QVERIFY(underlined(0).isEmpty());
        {
            std::unique_ptr<QMenu> added = menuAt(15);
            QCOMPARE(spellingTitle(added.get()), QString("„Forst“: im eigenen Wörterbuch"));
            QAction* remove = added->findChild<QAction*>("removeFromDictionary");
            QVERIFY(remove);
            QCOMPARE(remove->text(), QString("Aus dem Wörterbuch entfernen"));
            remove->trigger();
        }
        QCOMPARE(underlined(0), QStringList{"Forst"});
        QCOMPARE(FileBytes(SpellChecker::personalListPath()), QByteArray());
        QVERIFY(!child<InfoBar>("infoBar")->isVisible());

        // An ignored word is wrong again in the next window.
        closeWindow();
        startWindow();
        Type(editor(), "Wlad.");
        QCOMPARE(underlined(0), QStringList{"Wlad"});
        QFile::remove(SpellChecker::personalListPath());
    }

    // A word list that cannot be written (a folder at its name): the info bar says so, and the
    // added word counts as correct until the window closes.
    void unwritableWordListIsTold() {
        const QString list = SpellChecker::personalListPath();
        QVERIFY(QDir().mkpath(list));
        Type(editor(), "Der Forst.");
        menuAt(5)->findChild<QAction*>("addToDictionary")->trigger();
        QVERIFY(underlined(0).isEmpty());
        auto* bar = child<InfoBar>("infoBar");
        QVERIFY(bar->isVisible());
        QVERIFY2(bar->text().contains("„Forst“") && bar->text().contains(list),
                 qPrintable(bar->text()));
        closeWindow();
        startWindow();
        Type(editor(), "Der Forst.");
        QCOMPARE(underlined(0), QStringList{"Forst"});
        QVERIFY(QDir(list).removeRecursively());
    }

    // Without a German dictionary spelling is off; the status bar and a bar above the text say
    // so, the bar with the package to install.
    void noDictionary() {
        QTemporaryDir empty;
        qputenv("MERKFLUNDER_HUNSPELL_DIR", empty.path().toLocal8Bit());
        closeWindow();
        startWindow();
        QVERIFY(child<QLabel>("spellInfo")->text().startsWith("Rechtschreibprüfung aus"));
        auto* bar = child<InfoBar>("infoBar");
        QVERIFY(bar->isVisible());
        QVERIFY2(bar->text().contains("„hunspell-de-de“"), qPrintable(bar->text()));
        Type(editor(), "Der Fucks.");
        QVERIFY(underlined(0).isEmpty());
    }

    void dictionaryByLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("dictionary");
        QTest::addRow("austria") << "de_AT"
                                 << "de_AT";
        QTest::addRow("switzerland_not_installed") << "de_CH"
                                                   << "de_DE";
        QTest::addRow("germany") << "de_DE"
                                 << "de_DE";
        QTest::addRow("english") << "en_US"
                                 << "de_DE";
    }

    void dictionaryByLocale() {
        QFETCH(QString, locale);
        QFETCH(QString, dictionary);
        qputenv("MERKFLUNDER_HUNSPELL_DIR", MERK_TEST_DATA "/hunspell-at");
        const QLocale old;
        QLocale::setDefault(QLocale(locale));
        closeWindow();
        startWindow();
        QLocale::setDefault(old);
        QCOMPARE(child<QLabel>("spellInfo")->text(), "Rechtschreibung: " + dictionary);
    }

    // A dropped file opens, after the question about unsaved changes; dropped text is typed in.
    void droppedFileOpens() {
        WriteAll(path("Zoo.txt"), "Im Zoo.\n");
        Type(editor(), "Er kam.");
        {
            NextBox discard("Nicht speichern");
            auto* data = new QMimeData;
            data->setUrls({QUrl::fromLocalFile(path("Zoo.txt"))});
            Drop(editor()->viewport(), data);
            delete data;
            QVERIFY(discard.shown());
        }
        QCOMPARE(window_->filePath(), path("Zoo.txt"));
        QCOMPARE(text(), QString("Im Zoo.\n"));
        QMimeData plain;
        plain.setText("Hallo ");
        Drop(editor()->viewport(), &plain);
        QVERIFY2(text().contains("Hallo "), qPrintable(text()));
        QVERIFY(!text().contains("file:"));
    }

    void refusesDocuments_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("what"); // empty: opens
        QTest::addRow("docx") << QByteArray("PK\x03\x04\x14\x00\x06\x00", 8) << "DOCX oder ODT";
        QTest::addRow("pdf") << QByteArray("%PDF-1.4\n%\xE2\xE3\n") << "PDF-Dokument";
        QTest::addRow("rtf") << QByteArray("{\\rtf1\\ansi Er kam.}") << "RTF-Dokument";
        QTest::addRow("nul") << QByteArray("Er kam.\0\0\x01\x02", 11) << "Nullzeichen";
        QTest::addRow("utf16") << QByteArray("\xFF\xFE"
                                             "E\0r\0 \0k\0a\0m\0.\0",
                                             16)
                               << "";
    }

    void refusesDocuments() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, what);
        WriteAll(path("Datei.txt"), bytes);
        NextBox box;
        const bool opened = window_->openFile(path("Datei.txt"));
        QCOMPARE(opened, what.isEmpty());
        QCOMPARE(box.shown(), !what.isEmpty());
        if (what.isEmpty()) {
            QCOMPARE(text(), QString("Er kam."));
            return;
        }
        QVERIFY2(box.text().contains(what), qPrintable(box.text()));
        QVERIFY(box.text().endsWith("In Writer: Datei → Speichern unter → Text (.txt)"));
        QCOMPARE(window_->filePath(), QString());
    }

    // The recent files survive closing the workshop: a second window lists them newest first
    // and opens one from the menu.
    void recentFilesAcrossARestart() {
        WriteAll(path("Eins.txt"), "Eins.\n");
        WriteAll(path("Zwei.txt"), "Zwei.\n");
        QVERIFY(window_->openFile(path("Eins.txt")));
        QVERIFY(window_->openFile(path("Zwei.txt")));
        closeWindow();
        startWindow();
        auto* menu = child<QMenu>("recentMenu");
        emit menu->aboutToShow();
        QStringList data;
        for (QAction* action : menu->actions())
            data << action->data().toString();
        QCOMPARE(data.mid(0, 2), QStringList({path("Zwei.txt"), path("Eins.txt")}));
        menu->actions().at(1)->trigger();
        QCOMPARE(window_->filePath(), path("Eins.txt"));
        QCOMPARE(text(), QString("Eins.\n"));
    }

    // Ctrl++ and Ctrl+- change the text's size in steps, Ctrl+0 and the wheel as well.
    void zoomSteps() {
        const qreal normal = editor()->font().pointSizeF();
        QTest::keySequence(window_.get(), QKeySequence("Ctrl++"));
        QTest::keySequence(window_.get(), QKeySequence("Ctrl++"));
        QCOMPARE(editor()->zoomStep(), 2);
        QVERIFY(editor()->font().pointSizeF() > normal * 1.15);
        QTest::keySequence(window_.get(), QKeySequence("Ctrl+-"));
        QCOMPARE(editor()->zoomStep(), 1);
        QTest::keySequence(window_.get(), QKeySequence("Ctrl+0"));
        QCOMPARE(editor()->font().pointSizeF(), normal);
        const QPointF at = editor()->viewport()->rect().center();
        QWheelEvent wheel(at, editor()->viewport()->mapToGlobal(at), {}, {0, 120}, Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(editor()->viewport(), &wheel);
        QCOMPARE(editor()->zoomStep(), 1);
        for (int i = 0; i < 20; ++i)
            QTest::keySequence(window_.get(), QKeySequence("Ctrl+-"));
        QCOMPARE(editor()->zoomStep(), TextEditor::kMinZoom);
    }

    // The status bar names the cursor's line and column; the margin numbers the lines.
    void cursorPlaceAndLineNumbers() {
        Type(editor(), "Er kam.\n");
        editor()->insertPlainText("Dann 🐟 ging"); // the fish is one character of two units
        QTest::keyClick(editor(), Qt::Key_Left);
        QCOMPARE(child<QLabel>("cursorInfo")->text(), QString("Zeile 2, Spalte 11"));
        QVERIFY(editor()->lineNumberArea()->isVisible());
        QVERIFY(editor()->lineNumberArea()->width() >=
                editor()->fontMetrics().horizontalAdvance("99"));
    }

    void newAndAsciiTextsSaveAsUtf8_data() {
        QTest::addColumn<QByteArray>("before"); // empty: no file yet
        QTest::addColumn<QByteArray>("after");
        QTest::addRow("new") << QByteArray() << QByteArray("„Grüß“ dich.");
        QTest::addRow("ascii") << QByteArray("Er kam.\r\n")
                               << QByteArray("„Grüß“ dich.Er kam.\r\n");
    }

    // A new text and a plain-ASCII file gain umlauts and quotation marks: saved as UTF-8
    // without a question, and the exercise reads what was typed.
    void newAndAsciiTextsSaveAsUtf8() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        if (!before.isEmpty()) WriteAll(path("Text.txt"), before);
        QVERIFY(window_->openFile(path("Text.txt")));
        Type(editor(), "„Grüß“ dich.");
        NextBox question("Abbrechen");
        trigger("saveAction");
        QVERIFY(!question.shown());
        QCOMPARE(FileBytes(path("Text.txt")), after);
        QCOMPARE(window_->fileEncoding(), base::TextEncoding::Utf8);
        const text::ExerciseText read = text::ReadExerciseText(after.toStdString());
        QCOMPARE(read.encoding, base::TextEncoding::Utf8);
        QCOMPARE(QString::fromStdString(base::Windows1252ToUtf8(read.lines.at(0))),
                 QString::fromUtf8(after).section('\r', 0, 0));
    }

    // Runs a poppler tool on a PDF and returns what it printed.
    QString poppler(const QString& tool, const QStringList& arguments) {
        const QString found = QStandardPaths::findExecutable(tool);
        if (found.isEmpty()) qFatal("%s (poppler-utils) is not installed", qPrintable(tool));
        QProcess process;
        process.start(found, arguments);
        process.waitForFinished(-1);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // Exports through "Als PDF exportieren", typing the file's name into its dialog.
    void exportPdfAs(const QString& file) {
        OnNext<QFileDialog> dialog([file](QFileDialog* d) {
            auto* name = d->findChild<QLineEdit*>("fileNameEdit");
            name->setText(file);
            QTest::keyClick(name, Qt::Key_Return);
        });
        trigger("pdfAction");
        QVERIFY(dialog.shown());
    }

    // The worksheet shows the text as the exercise does: the markers gone, the exercise's
    // display lines (a line without a separator stays whole; a line longer than the page wraps
    // at a blank), under the file's title, in the exercise's typeface, each page numbered.
    // The text printed is the one typed last, unsaved. The pages, rendered, carry ink.
    void worksheetPrintsTheTextAsTheExerciseShowsIt() {
        const QByteArray story = "Wir gehen heute# in den Zoo.\r\nEr rief laut:$ Hilfe! Dann "
                                 "lief er.\r\n\r\nDer B\xE4r schl\xE4"
                                 "ft.\r\nDie Kinder der Klasse drei gingen am Montag mit ihrer "
                                 "Lehrerin in den gro\xDF"
                                 "en Zoo am Rande der Stadt\r\n";
        WriteAll(path("Zoo.txt"), story);
        QVERIFY(window_->openFile(path("Zoo.txt")));
        QTextCursor end(editor()->document());
        end.movePosition(QTextCursor::End);
        editor()->setTextCursor(end);
        // Enough lines for a second page, typed.
        for (int k = 1; k <= 40; ++k)
            Type(editor(), QString("Zeile %1 von vierzig.\n").arg(k));
        exportPdfAs(path("Zoo.pdf"));
        QCOMPARE(window_->statusBar()->currentMessage(), "PDF gespeichert: " + path("Zoo.pdf"));
        QCOMPARE(FileBytes(path("Zoo.txt")), story);

        const QString text = poppler("pdftotext", {"-enc", "UTF-8", path("Zoo.pdf"), "-"});
        const QStringList pages = text.split(QChar('\f'), Qt::SkipEmptyParts);
        QVERIFY2(pages.size() >= 2, qPrintable(text));
        // The lines break where the exercise's text view breaks them: the long one in two.
        const QStringList shown = window_->findChild<ExerciseView*>()->shownLines();
        QCOMPARE(shown.mid(0, 6),
                 (QStringList{"Wir gehen heute in den Zoo.", "Er rief laut: Hilfe! Dann lief er.",
                              QString::fromUtf8("Der Bär schläft."),
                              QString::fromUtf8("Die Kinder der Klasse drei gingen am Montag "
                                                "mit ihrer Lehrerin in den großen Zoo am "),
                              "Rande der Stadt", "Zeile 1 von vierzig."}));
        QStringList printed;
        for (const QString& page : pages) {
            QStringList lines = page.split('\n', Qt::SkipEmptyParts);
            lines.removeLast(); // the page number
            printed << lines;
        }
        QStringList expected{"Zoo"};
        for (const QString& line : shown)
            if (!line.trimmed().isEmpty()) expected << line.trimmed();
        QCOMPARE(printed, expected);
        QVERIFY2(!text.contains('#') && !text.contains('$'), qPrintable(text));
        QVERIFY(text.contains("Zeile 40 von vierzig."));
        // The page numbers stand at the foot of each page.
        for (int page = 0; page < pages.size(); ++page)
            QCOMPARE(pages[page].split('\n', Qt::SkipEmptyParts).last().trimmed(),
                     QString::number(page + 1));
        QVERIFY2(poppler("pdffonts", {path("Zoo.pdf")}).contains("LiberationSerif"),
                 qPrintable(poppler("pdffonts", {path("Zoo.pdf")})));
        poppler("pdftoppm",
                {"-png", "-r", "40", "-f", "1", "-l", "1", path("Zoo.pdf"), path("Zoo")});
        QImage page(path("Zoo-1.png"));
        if (page.isNull()) page.load(path("Zoo-01.png"));
        QVERIFY(!page.isNull());
        QVERIFY(page.height() > page.width()); // A4 upright
        int dark = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                dark += qGray(page.pixel(x, y)) < 128;
        QVERIFY2(dark > 500, qPrintable(QString::number(dark)));
    }

    // "Quelltext drucken" keeps the text as it stands, markers and all.
    void sourcePrintKeepsTheMarkers() {
        WriteAll(path("Zoo.txt"), "Wir gehen heute# in den Zoo.\n");
        QVERIFY(window_->openFile(path("Zoo.txt")));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path("Quelltext.pdf"));
        window_->printSourceTo(&printer);
        const QString text = poppler("pdftotext", {"-enc", "UTF-8", path("Quelltext.pdf"), "-"});
        QVERIFY2(text.contains("Zoo.txt") && text.contains("Wir gehen heute# in den Zoo."),
                 qPrintable(text));
        QVERIFY(window_->findChild<QAction*>("printSourceAction"));
    }

    // A PDF that cannot be written is told as such, never as saved.
    void pdfExportFailureIsTold() {
        WriteAll(path("Zoo.txt"), "Er kam.\n");
        QVERIFY(window_->openFile(path("Zoo.txt")));
        window_->statusBar()->clearMessage();
        NextBox box;
        exportPdfAs(path("fehlt/Zoo.pdf"));
        QVERIFY(box.shown());
        QVERIFY2(box.text().startsWith(QString::fromUtf8("„") + path("fehlt/Zoo.pdf") +
                                       QString::fromUtf8("“ konnte nicht gespeichert werden: ")),
                 qPrintable(box.text()));
        QVERIFY(!window_->statusBar()->currentMessage().contains("PDF gespeichert"));
        QVERIFY(!QFileInfo::exists(path("fehlt")));
    }
};

} // namespace merk::werkstatt

MERK_WORKSHOP_TEST_MAIN(merk::werkstatt::WerkstattEditorTest)

#include "werkstatt_editor_test.moc"
