// The real open dialog, run through each way a person chooses a file or leaves it, with the
// program's own application object (German dialog texts). Nothing is pre-answered: each row
// waits for the dialog, works it with keys and the mouse, and then checks what the window
// shows, that it still takes input, and that no settings file was written.
#include "testsupport/Harness.h"
#include "testsupport/TestMain.h"

#include "kit/Application.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStandardPaths>

#include <functional>

namespace merk::text {

using namespace harness;

namespace {

// What is in the folders Qt would write its dialog history to: the test home's configuration
// folder, and the one QStandardPaths names in test mode.
QStringList ConfigFiles() {
    QStringList files;
    for (const QString& folder :
         {qEnvironmentVariable("XDG_CONFIG_HOME"),
          QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)})
        files += QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    return files;
}

QStringList NotFoundLines(const QString& name) {
    return {"Datei \"" + name + "\" nicht gefunden!", " ", QString::fromUtf8("Bitte neu wählen!")};
}

QFileDialog* OpenDialog() {
    return qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
}
QLineEdit* NameBox(QFileDialog* d) {
    return d->findChild<QLineEdit*>("fileNameEdit");
}
QListView* FileList(QFileDialog* d) {
    return d->findChild<QListView*>("listView");
}
QPushButton* DialogButton(QFileDialog* d, QDialogButtonBox::StandardButton which) {
    return d->findChild<QDialogButtonBox*>("buttonBox")->button(which);
}
QString Plain(QString caption) {
    return caption.remove('&');
}

// The index of a file in the dialog's list, or an invalid index while it is not listed yet.
QModelIndex Listed(QFileDialog* d, const QString& name) {
    QListView* list = FileList(d);
    QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
        const QModelIndex index = model->index(row, 0, list->rootIndex());
        if (index.data().toString() == name) return index;
    }
    return {};
}

// Types into the name box as keys, as a person does.
void TypeName(QFileDialog* d, const QString& name) {
    NameBox(d)->setFocus();
    QTest::keyClicks(NameBox(d), name);
}

// Each way through the dialog; `script` runs once the dialog is shown.
using Script = std::function<void(QFileDialog*)>;

// "other" is a prefix of "other.txt": the completer's list opens with it, and Return takes
// the typed name, which gets the default extension.
void PrefixWithCompleterAndReturn(QFileDialog* d) {
    TypeName(d, "other");
    QAbstractItemView* popup = NameBox(d)->completer()->popup();
    When([popup] { return popup->isVisible() && popup->model()->rowCount() > 0; },
         [popup] { QTest::keyClick(popup, Qt::Key_Return); });
}

void FullNameAndReturn(QFileDialog* d) {
    TypeName(d, "other.txt");
    QTest::keyClick(NameBox(d), Qt::Key_Return);
}

void ClickFileAndOpen(QFileDialog* d) {
    When([d] { return Listed(d, "other.txt").isValid(); },
         [d] {
             QListView* list = FileList(d);
             const QRect place = list->visualRect(Listed(d, "other.txt"));
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
             QPushButton* open = DialogButton(d, QDialogButtonBox::Open);
             if (Plain(open->text()) != QString::fromUtf8("Öffnen")) qFatal("no Öffnen button");
             QTest::mouseClick(open, Qt::LeftButton);
         });
}

void DoubleClickFile(QFileDialog* d) {
    When([d] { return Listed(d, "other.txt").isValid(); },
         [d] {
             QListView* list = FileList(d);
             const QPoint at = list->visualRect(Listed(d, "other.txt")).center();
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
             QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
         });
}

void Escape(QFileDialog* d) {
    TypeName(d, "ot");
    QTest::keyClick(NameBox(d), Qt::Key_Escape); // closes the completer list first, if open
    if (OpenDialog() == d) QTest::keyClick(d, Qt::Key_Escape);
}

void Cancel(QFileDialog* d) {
    QPushButton* cancel = DialogButton(d, QDialogButtonBox::Cancel);
    if (Plain(cancel->text()) != "Abbrechen") qFatal("no Abbrechen button");
    QTest::mouseClick(cancel, Qt::LeftButton);
}

void MissingNameAndReturn(QFileDialog* d) {
    TypeName(d, "fehlt");
    QTest::keyClick(NameBox(d), Qt::Key_Return);
}

// Return on a folder's name goes into the folder; the dialog stays open there until the
// person cancels it.
bool gStayedOpenInFolder = false;
void FolderNameAndReturn(QFileDialog* d) {
    TypeName(d, "mehr");
    QTest::keyClick(NameBox(d), Qt::Key_Return);
    When([d] { return d->directory().dirName() == "mehr"; },
         [d] {
             gStayedOpenInFolder = OpenDialog() == d && d->isVisible();
             Cancel(d);
         });
}

} // namespace

} // namespace merk::text

Q_DECLARE_METATYPE(merk::text::Script)

namespace merk::text {

class OpenDialogTest : public QObject {
    Q_OBJECT
  private slots:
    void aPersonChoosesInTheRealDialog_data() {
        QTest::addColumn<Script>("script");
        QTest::addColumn<bool>("loaded");          // "Eins. Zwei." is loaded
        QTest::addColumn<QString>("notFoundName"); // else the name in the not-found lines
        QTest::newRow("typed prefix, completer list, Return")
            << Script(PrefixWithCompleterAndReturn) << true << "";
        QTest::newRow("full name, Return") << Script(FullNameAndReturn) << true << "";
        QTest::newRow("click on the file, Öffnen") << Script(ClickFileAndOpen) << true << "";
        QTest::newRow("double-click on the file") << Script(DoubleClickFile) << true << "";
        QTest::newRow("Escape") << Script(Escape) << false << "Merkflunder.txt";
        QTest::newRow("Abbrechen") << Script(Cancel) << false << "Merkflunder.txt";
        QTest::newRow("name of a missing file, Return")
            << Script(MissingNameAndReturn) << false << "/fehlt.txt";
        QTest::newRow("folder name, Return, then Abbrechen")
            << Script(FolderNameAndReturn) << false << "Merkflunder.txt";
    }
    void aPersonChoosesInTheRealDialog() {
        QFETCH(Script, script);
        QFETCH(bool, loaded);
        QFETCH(QString, notFoundName);
        Watchdog dog;
        WorkFolder folder;
        folder.writeText("other.txt", "Eins. Zwei.");
        QDir(folder.path()).mkdir("mehr");
        auto w = StartWindow();
        gStayedOpenInFolder = false;

        When([] { return OpenDialog() && OpenDialog()->isVisible(); },
             [script] { script(OpenDialog()); });
        QTest::mouseClick(w->TextLoadBB, Qt::LeftButton); // returns when the dialog has closed
        QVERIFY(!OpenDialog());

        if (loaded) {
            QCOMPARE(Lines(w->textM), QStringList{"Eins. Zwei."});
            QCOMPARE(Lines(w->schnipsM), (QStringList{"Eins.", "Zwei."}));
            QCOMPARE(Text(w->HilfeM), kHelp2);
            // The program goes on: the exercise starts.
            QTest::mouseClick(w->WorkBB, Qt::LeftButton);
            QCOMPARE(Text(w->InOutM), QString("Eins."));
        } else {
            const QString name = notFoundName.startsWith('/')
                                     ? QDir(folder.path()).absolutePath() + notFoundName
                                     : notFoundName;
            QCOMPARE(Lines(w->textM), NotFoundLines(name));
            QCOMPARE(Text(w->HilfeM), kHelp90);
            QVERIFY(w->TextLoadBB->isEnabled());
            // The program goes on: the documentation button still answers.
            const bool docShown = w->dokuM->isVisible();
            QTest::mouseClick(w->dokuBB, Qt::LeftButton);
            QCOMPARE(w->dokuM->isVisible(), !docShown);
        }
        if (QTest::currentDataTag() == QByteArray("folder name, Return, then Abbrechen"))
            QVERIFY(gStayedOpenInFolder);
        // The dialog saved no history or settings.
        QCOMPARE(ConfigFiles(), QStringList());
    }
};

} // namespace merk::text

int main(int argc, char** argv) {
    using namespace merk;
    using namespace merk::text;
    return harness::RunWindowTest<OpenDialogTest, kit::TApplication>(argc, argv);
}

#include "open_dialog_test.moc"
