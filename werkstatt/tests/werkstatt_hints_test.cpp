// The workshop's hints on the real window, by clicks and keys: the characters a child cannot
// type and their replacement (one click, "Alle ersetzen", undo), the hints on "#" and "$" that
// a teacher can follow without losing a fragment, and the wording of the hints. With
// MERKFLUNDER_SCREENSHOTS set to a folder, the hints table is saved there.
#include "testsupport/CaseLabel.h"
#include "testsupport/Watch.h"
#include "werkstatt/TextEditor.h"
#include "werkstatt/WorkshopWindow.h"
#include "werkstatt/tests/WorkshopTesting.h"

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextBlock>

#include <memory>

namespace merk::werkstatt {

using namespace harness;
using namespace workshoptest;

namespace {

constexpr int kHintColumn = 1, kReplaceColumn = 2;

} // namespace

class WerkstattHintsTest : public QObject, protected WorkshopFixture {
    Q_OBJECT

  private:
    QAbstractItemModel* hintRows() { return table("hints")->model(); }
    QPushButton* replaceAll() { return window_->findChild<QPushButton*>("replaceAll"); }

    // Opens a UTF-8 file with the text, as a teacher would open one from a word processor.
    void open(const QString& text) {
        const QString file = path("Text.txt");
        WriteAll(file, text.toUtf8());
        QVERIFY(window_->openFile(file));
        settle();
    }

    // Clicks a cell of a table as a user would.
    void clickCell(QTableView* view, int row, int column) {
        const QRect cell = view->visualRect(view->model()->index(row, column));
        QVERIFY(view->viewport()->rect().contains(cell.center()));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // The row of the hint whose text starts with the words, or -1.
    int hintRow(const QString& words) {
        const QStringList hints = Column(hintRows(), kHintColumn);
        for (int row = 0; row < hints.size(); ++row)
            if (hints[row].startsWith(words)) return row;
        return -1;
    }

    // The text as the editor holds it (toPlainText would turn no-break spaces into blanks).
    QString text() {
        QStringList lines;
        for (QTextBlock b = editor()->document()->begin(); b.isValid(); b = b.next())
            lines << b.text();
        return lines.join('\n');
    }
    QString line(int n) { return text().section('\n', n, n); }

    void undo() { QTest::keySequence(editor(), QKeySequence::Undo); }

  private slots:
    void init() {
        enterFolder();
        startWindow();
        new QAbstractItemModelTester(
            hintRows(), QAbstractItemModelTester::FailureReportingMode::QtTest, window_.get());
    }

    void cleanup() {
        closeWindow();
        leaveFolder();
    }

    // Each character a child cannot type has its hint with line and column, and a button
    // that puts in its place what the child would type; undo takes each click back.
    void untypeableCharactersOneByOne() {
        open("Mut\u00ADter\tkommt\u00A0heim.\nEr\x01 ging.\n");
        QCOMPARE(Column(hintRows(), 0), QStringList({"1", "1", "1", "2"}));
        QCOMPARE(Column(hintRows(), kHintColumn),
                 QStringList({"Bedingter Trennstrich in Spalte 4: Das Kind kann dieses Zeichen "
                              "nicht tippen; die Übung lässt es weg.",
                              "Tabulator in Spalte 8: Das Kind kann dieses Zeichen nicht tippen; "
                              "die Übung lässt dafür ein Leerzeichen gelten.",
                              "Geschütztes Leerzeichen in Spalte 14: Das Kind kann dieses Zeichen "
                              "nicht tippen; die Übung lässt dafür ein Leerzeichen gelten.",
                              "Steuerzeichen U+0001 in Spalte 3: Das Kind kann dieses Zeichen "
                              "nicht tippen."}));
        QCOMPARE(Column(hintRows(), kReplaceColumn),
                 QStringList({"Entfernen", "Durch Leerzeichen ersetzen",
                              "Durch Leerzeichen ersetzen", "Entfernen"}));
        QVERIFY(replaceAll()->isVisible());
        const QString screenshots = qEnvironmentVariable("MERKFLUNDER_SCREENSHOTS");
        if (!screenshots.isEmpty()) window_->grab().save(screenshots + "/werkstatt-hints.png");

        // A click on the hint itself only shows the place.
        clickCell(table("hints"), 1, kHintColumn);
        QCOMPARE(editor()->textCursor().selectedText(), QString("\t"));
        QCOMPARE(hintRows()->rowCount(), 4);

        const QString original = text();
        clickCell(table("hints"), hintRow("Tabulator"), kReplaceColumn);
        QCOMPARE(line(0), QString("Mut\u00ADter kommt\u00A0heim."));
        QCOMPARE(hintRows()->rowCount(), 3);
        QCOMPARE(hintRow("Tabulator"), -1);
        clickCell(table("hints"), hintRow("Steuerzeichen"), kReplaceColumn);
        QCOMPARE(line(1), QString("Er ging."));
        clickCell(table("hints"), hintRow("Bedingter Trennstrich"), kReplaceColumn);
        QCOMPARE(line(0), QString("Mutter kommt\u00A0heim."));
        // The remaining hint moved one column to the left with the text.
        QCOMPARE(Column(hintRows(), kHintColumn).value(0).section(':', 0, 0),
                 QString("Geschütztes Leerzeichen in Spalte 13"));

        // One undo step for each click.
        undo();
        QCOMPARE(line(0), QString("Mut\u00ADter kommt\u00A0heim."));
        undo();
        QCOMPARE(line(1), QString("Er\x01 ging."));
        undo();
        QCOMPARE(text(), original);
        settle();
        QCOMPARE(hintRows()->rowCount(), 4);
    }

    // "Alle ersetzen" replaces every such character, as one step of undo; quotation marks,
    // dashes and "…" stay, since the German keyboard types them: their hints only name the keys.
    void replaceAllAsOneStep() {
        open("Mut\u00ADter\tkommt\u00A0heim.\n5\u202Fkm\x01 weit.\nEr sagte: „Ja – gut … "
             "nein.“\n");
        QCOMPARE(hintRows()->rowCount(), 9);
        const QString original = text();
        QTest::mouseClick(replaceAll(), Qt::LeftButton);
        QCOMPARE(text(), QString("Mutter kommt heim.\n5 km weit.\nEr sagte: „Ja – gut … nein.“\n"));
        settle();
        QCOMPARE(Column(hintRows(), kHintColumn),
                 QStringList(
                     {"„„“ tippt das Kind mit AltGr+V.", "„–“ tippt das Kind mit AltGr+Strich.",
                      "„…“ tippt das Kind mit AltGr+Punkt.", "„““ tippt das Kind mit AltGr+B."}));
        QCOMPARE(Column(hintRows(), kReplaceColumn), QStringList(4, QString()));
        QVERIFY(!replaceAll()->isVisible());
        undo();
        QCOMPARE(text(), original);
        settle();
        QCOMPARE(hintRows()->rowCount(), 9);
        QVERIFY(replaceAll()->isVisible());
        QTest::keySequence(editor(), QKeySequence("Ctrl+Y"));
        QCOMPARE(text(), QString("Mutter kommt heim.\n5 km weit.\nEr sagte: „Ja – gut … nein.“\n"));
    }

    // From the keyboard: to the button's cell and Return.
    void replaceByKeyboard() {
        open("Ja\tnein.\n");
        QTableView* hints = table("hints");
        hints->setFocus();
        QTest::keyClick(hints, Qt::Key_Down);
        while (hints->currentIndex().column() < kReplaceColumn) {
            const int column = hints->currentIndex().column();
            QTest::keyClick(hints, Qt::Key_Right);
            QVERIFY(hints->currentIndex().column() > column);
        }
        QTest::keyClick(hints, Qt::Key_Return);
        QCOMPARE(text(), QString("Ja nein.\n"));
        QVERIFY(editor()->hasFocus());
    }

    void markerHints_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("hints"); // "line: start of the hint"
        QTest::addColumn<QStringList>("fragments");
        QTest::addRow("title_cut_then_join")
            << "Titel eins#$\nEr kam." << QStringList{"1: „$“ hat hier keine Wirkung."}
            << QStringList{"Titel eins", "Er kam."};
        QTest::addRow("title_join_then_cut")
            << "Titel eins$#\nEr kam."
            << QStringList{"1: „#“ wirkt hier nicht und bleibt in Schnipsel 1 stehen"}
            << QStringList{"Titel eins#", "Er kam."};
        QTest::addRow("cut_and_join_in_a_sentence")
            << "Wir gehen heute#$ in den Zoo." << QStringList{"1: „$“ hat hier keine Wirkung."}
            << QStringList{"Wir gehen heute", "in den Zoo."};
        QTest::addRow("doubled_cut")
            << "Wir gehen heute## in den Zoo." << QStringList{"1: „#“ hat hier keine Wirkung."}
            << QStringList{"Wir gehen heute", "in den Zoo."};
        QTest::addRow("cut_and_join_end_a_carry")
            << "Er kam. Er hatte\n#$drei Töchter." << QStringList{"2: „$“ hat hier keine Wirkung."}
            << QStringList{"Er kam.", "Er hatte", "drei Töchter."};
        QTest::addRow("join_at_line_end")
            << "Ja, nein$\nGut."
            << QStringList{"1: „$“ am Zeilenende verbindet nicht mit der nächsten Zeile"}
            << QStringList{"Ja,", "nein", "Gut."};
        QTest::addRow("join_before_the_last_mark")
            << "Er kam$." << QStringList{"1: „$“ hat hier keine Wirkung."}
            << QStringList{"Er kam."};
    }

    // The hints on "#" and "$" agree with the cutting: a teacher who deletes every marker
    // that a hint calls useless, by clicking the hint and pressing Delete, keeps every
    // fragment.
    void markerHints() {
        QFETCH(QString, text);
        QFETCH(QStringList, hints);
        QFETCH(QStringList, fragments);
        Type(editor(), text);
        settle();
        QCOMPARE(Column(table("fragments")->model(), 1), fragments);
        QStringList shown;
        const QStringList lines = Column(hintRows(), 0), texts = Column(hintRows(), kHintColumn);
        for (int row = 0; row < lines.size(); ++row)
            shown << lines[row] + ": " + texts[row];
        QCOMPARE(shown.size(), hints.size());
        for (int row = 0; row < hints.size(); ++row) {
            const harness::CaseLabel label(hints[row]);
            QVERIFY2(shown[row].startsWith(hints[row]), qPrintable(shown[row]));
        }
        for (int row = hintRows()->rowCount() - 1; row >= 0; --row) {
            if (!texts[row].contains("keine Wirkung")) continue;
            clickCell(table("hints"), row, kHintColumn);
            QCOMPARE(editor()->textCursor().selectedText().size(), 1);
            QVERIFY(QString("#$").contains(editor()->textCursor().selectedText()));
            QTest::keyClick(editor(), Qt::Key_Delete);
            settle();
        }
        QCOMPARE(Column(table("fragments")->model(), 1), fragments);
    }

    void wording_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("hints");
        QTest::addColumn<QStringList>("fixes"); // what the hints' buttons say
        QTest::addRow("one_more_character")
            << "A → B ≠ C ∞ D ≈ E."
            << QStringList{"Die Übung ersetzt 4 Zeichen: „→“ durch „_“, „≠“ durch „_“, „∞“ durch "
                           "„_“ und 1 "
                           "weiteres Zeichen."}
            << QStringList{""};
        QTest::addRow("two_more_characters")
            << "A → B ≠ C ∞ D ≈ E √ F."
            << QStringList{"Die Übung ersetzt 5 Zeichen: „→“ durch „_“, „≠“ durch „_“, „∞“ durch "
                           "„_“ und 2 "
                           "weitere Zeichen."}
            << QStringList{""};
        QTest::addRow("each_character_once")
            << "A → B → C ≠ D."
            << QStringList{"Die Übung ersetzt 3 Zeichen: „→“ durch „_“, „≠“ durch „_“."}
            << QStringList{""};
        QTest::addRow("line_separator_by_its_code")
            << "Ja,\u2028nein,\u2028gut."
            << QStringList{"Die Übung ersetzt 2 Zeichen: U+2028 durch ein Leerzeichen."}
            << QStringList{"Ersetzen"};
        QTest::addRow("invisible_character_by_its_code")
            << "Ja\u200Bnein." << QStringList{"Die Übung ersetzt ein Zeichen: U+200B fällt weg."}
            << QStringList{"Ersetzen"};
        QTest::addRow("ellipsis_at_line_end")
            << "Er kam. Dann wartete er …"
            << QStringList{"„…“ am Zeilenende ist kein Satzzeichen zum Schneiden: Hier wird "
                           "nicht geschnitten. Drei Punkte „...“ schneiden.",
                           "„…“ tippt das Kind mit AltGr+Punkt."}
            << QStringList{"", ""};
    }

    // What the hints table shows for a line opened from a UTF-8 file.
    void wording() {
        QFETCH(QString, text);
        QFETCH(QStringList, hints);
        QFETCH(QStringList, fixes);
        open(text + "\n");
        QCOMPARE(Column(hintRows(), kHintColumn), hints);
        QCOMPARE(Column(hintRows(), kReplaceColumn), fixes);
        QCOMPARE(replaceAll()->isVisible(), fixes.join("") == "Ersetzen");
    }

    // A cut at a number: one click puts "$" behind the number, and the fragments join; "Alle
    // ersetzen" is for characters only.
    void numberCutJoinedByOneClick() {
        open("Sie hatte 2,50 € für ein Eis.\n");
        QCOMPARE(Column(table("fragments")->model(), 1),
                 QStringList({"Sie hatte 2,50", "€ für ein Eis."}));
        QCOMPARE(Column(hintRows(), kReplaceColumn), QStringList{"„$“ einfügen"});
        QVERIFY(!replaceAll()->isVisible());
        clickCell(table("hints"), 0, kReplaceColumn);
        QCOMPARE(text(), QString("Sie hatte 2,50$ € für ein Eis.\n"));
        settle();
        QCOMPARE(Column(table("fragments")->model(), 1),
                 QStringList{"Sie hatte 2,50 € für ein Eis."});
        QCOMPARE(hintRows()->rowCount(), 0);
    }

    void sameFindingsAsTheTool_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("word_processor_utf8")
            << QString("Einkauf:\n\u2022 2 kg \u00C4pfel f\u00FCr 2,50 \u20AC,\n\u0152uvre und "
                       "5\u2030 Zucker,\nZeile,\vund \u2020 Ende. Wir \uFB01nden \u2192 es am 12. "
                       "Mai \u2013 „gut“ \u2026")
                   .toUtf8();
        QTest::addRow("windows_1252_misread_and_long") << QByteArray("Gr\xC3\xBC\xC3\x9F"
                                                                     "e aus K\xF6ln, \x84"
                                                                     "da\x93.\n") +
                                                              QByteArray(255, 'x') +
                                                              ".\nTitel ohne Satzzeichen\n";
        const QString utf16 = "Halt! #Weiter.\tJa$$ nein.\n10\u00A0km, Caf\u00E9 um 16:30 Uhr.\n";
        QTest::addRow("utf16_markers_and_blanks")
            << QByteArray("\xFF\xFE", 2) +
                   QByteArray(reinterpret_cast<const char*>(utf16.utf16()), 2 * utf16.size());
        QTest::addRow("end_of_text_and_empty_fragment")
            << QByteArray("#\nEr kam. Er wartete \xE2\x80\xA6\nJa, nein$\n\x1A"
                          "Rest.\n");
    }

    // The workshop and merkflunder-schnipsel say the same of the same file: the same hints on
    // the same lines with the same fixes (but the workshop's hints on fragments too wide for
    // the input box, which need its font).
    void sameFindingsAsTheTool() {
        QFETCH(QByteArray, bytes);
        const QString file = path("Text.txt");
        WriteAll(file, bytes);
        QProcess tool;
        tool.start(MERK_SCHNIPSEL, {"--json", file});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 0);
        QStringList fromTool;
        for (const QJsonValue& hint : QJsonDocument::fromJson(tool.readAllStandardOutput())
                                          .object()
                                          .value("hints")
                                          .toArray())
            fromTool << QString("%1:%2 %3 [%4]")
                            .arg(hint["line"].toInt())
                            .arg(hint["column"].toInt())
                            .arg(hint["text"].toString(), hint["fix"].toString());
        QVERIFY(window_->openFile(file));
        settle();
        QStringList fromWorkshop;
        for (const text::Hint& hint : window_->hints())
            if (hint.kind != text::HintKind::FragmentTooWide)
                fromWorkshop << QString("%1:%2 %3 [%4]")
                                    .arg(hint.line + 1)
                                    .arg(hint.column + 1)
                                    .arg(QString::fromStdString(hint.text),
                                         QString::fromStdString(hint.fixLabel));
        QVERIFY(fromTool.size() >= 3);
        QCOMPARE(fromWorkshop, fromTool);
    }

    // A text pasted from a word processor: every character a child cannot type has its hint,
    // and after "Alle ersetzen" the text holds only what the keyboard types (a control
    // character between two words became a blank, not nothing).
    void wordProcessorTextBecomesTypeable() {
        open("Einkauf:\n\u2022 2 kg \u00C4pfel,\n\u0152uvre und 5\u2030 Zucker,\nZeile,\vund "
             "\u2020 Ende.\nWir tre\uFB00en uns, \uFB01nden \uFF2Dama.\n");
        QCOMPARE(
            Column(hintRows(), kReplaceColumn),
            QStringList({"Durch „-“ ersetzen", "Durch „Oe“ ersetzen", "Durch „Promille“ ersetzen",
                         "Durch Leerzeichen ersetzen", "Durch „+“ ersetzen", "Ersetzen"}));
        QTest::mouseClick(replaceAll(), Qt::LeftButton);
        QCOMPARE(text(), QString("Einkauf:\n- 2 kg Äpfel,\nOeuvre und 5 Promille Zucker,\nZeile, "
                                 "und + Ende.\nWir treffen uns, finden Mama.\n"));
        settle();
        QCOMPARE(hintRows()->rowCount(), 0);
        QVERIFY(!replaceAll()->isVisible());
    }
};

} // namespace merk::werkstatt

MERK_WORKSHOP_TEST_MAIN(merk::werkstatt::WerkstattHintsTest)

#include "werkstatt_hints_test.moc"
