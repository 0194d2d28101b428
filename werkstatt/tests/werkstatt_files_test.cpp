// The text workshop's real window keeping the teacher's file: opening what cannot be read,
// new names, changes by other programs (noticed while open and at save time), two workshops on
// one file, and the exercise's size limit. Every file is real, in a temporary folder.
#include "base/Encoding.h"
#include "text/FileBytes.h"
#include "text/FileMessages.h"
#include "werkstatt/TextEditor.h"
#include "werkstatt/WorkshopWindow.h"
#include "werkstatt/tests/WorkshopTesting.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QProcess>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace merk::werkstatt {

using namespace harness;
using namespace workshoptest;

namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

// Runs f as an ordinary user: as the user "nobody" when the tests run as root, who passes every
// permission check. False when root cannot become another user here.
bool AsOrdinaryUser(const std::function<void()>& f) {
    if (::geteuid() != 0) {
        f();
        return true;
    }
    if (::setegid(kNogroup) != 0) return false;
    if (::seteuid(kNobody) != 0) {
        if (::setegid(0) != 0) qFatal("cannot take back the group root");
        return false;
    }
    f();
    if (::seteuid(0) != 0 || ::setegid(0) != 0) qFatal("cannot become root again");
    return true;
}

// A small file system of its own, mounted while it lives (tests running as root only).
class SmallDisk {
  public:
    explicit SmallDisk(const QString& folder) : folder_(folder) {
        mounted_ =
            ::geteuid() == 0 && QDir().mkpath(folder) &&
            QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", folder}) == 0;
    }
    ~SmallDisk() {
        if (mounted_ && QProcess::execute("umount", {folder_}) != 0) qFatal("umount failed");
    }
    bool mounted() const { return mounted_; }

    // Fills the file system to the last byte with the file name.
    void fill(const QString& name) const {
        QFile f(folder_ + "/" + name);
        if (!f.open(QIODevice::WriteOnly)) qFatal("cannot fill the small disk");
        const QByteArray block(512, 'x');
        while (f.write(block) == block.size() && f.flush()) {
        }
        for (char c = 'x'; f.write(&c, 1) == 1 && f.flush();) {
        }
    }

  private:
    QString folder_;
    bool mounted_ = false;
};

QString Told(const std::string& windows1252) {
    return QString::fromStdString(base::Windows1252ToUtf8(windows1252));
}

// Another program replacing the file as careful editors do: a new file renamed over it.
void ReplaceByRename(const QString& path, const QByteArray& bytes) {
    WriteAll(path + ".neu", bytes);
    if (std::rename(qPrintable(path + ".neu"), qPrintable(path)) != 0) qFatal("rename failed");
}

} // namespace

class WorkshopFilesTest : public QObject, protected WorkshopFixture {
    Q_OBJECT

  private:
    static TextEditor* editorOf(WorkshopWindow* w) { return w->findChild<TextEditor*>("editor"); }
    using WorkshopFixture::trigger;
    static void trigger(WorkshopWindow* w, const char* action) {
        w->findChild<QAction*>(action)->trigger();
    }
    bool modified() { return editor()->document()->isModified(); }

    // Saves with the given action and fails when any message box comes.
    void saveWithoutQuestion(WorkshopWindow* w, const char* action = "saveAction") {
        NextBox unexpected;
        trigger(w, action);
        QVERIFY2(!unexpected.shown(), qPrintable(unexpected.text()));
    }

    // Opens path, expecting the refusal that names why.
    void refusedOpen(const QString& file, const QString& why, bool asUser) {
        NextBox box;
        bool opened = true;
        const auto open = [&] { opened = window_->openFile(file); };
        if (asUser)
            QVERIFY(AsOrdinaryUser(open));
        else
            open();
        QVERIFY(!opened);
        QVERIFY(box.shown());
        QVERIFY2(box.text().contains(why), qPrintable(box.text()));
    }

  private slots:
    void init() {
        enterFolder();
        // Open to all, so that another user can reach a file in it.
        QFile::setPermissions(folder_->path(), QFile::ReadOwner | QFile::WriteOwner |
                                                   QFile::ExeOwner | QFile::ReadOther |
                                                   QFile::ExeOther);
        startWindow();
    }

    void cleanup() {
        closeWindow();
        leaveFolder();
    }

    void failedOpenKeepsTheText_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("why");
        const auto why = [](text::ReadResult result, text::ReadDetail detail) {
            return Told(text::ReadProblemText(result, detail, text::kMaxExerciseTextBytes));
        };
        QTest::addRow("too_large")
            << "too_large" << why(text::ReadResult::TooLarge, {0, text::kMaxExerciseTextBytes + 1});
        QTest::addRow("folder") << "folder" << why(text::ReadResult::CannotOpen, {EISDIR, 0});
        QTest::addRow("unreadable")
            << "unreadable" << why(text::ReadResult::CannotOpen, {EACCES, 0});
    }

    // A file that exists but is refused binds the window to nothing: at start-up the text stays
    // untitled and saving asks for a name; with a text open, that text and its file stay.
    void failedOpenKeepsTheText() {
        QFETCH(QString, kind);
        QFETCH(QString, why);
        const QString bad = path("Merkflunder.txt");
        if (kind == "too_large")
            WriteAll(bad, QByteArray(qsizetype(text::kMaxExerciseTextBytes) + 1, 'a'));
        else if (kind == "folder")
            QVERIFY(QDir(folder_->path()).mkdir("Merkflunder.txt"));
        else
            WriteAll(bad, "Geheim.\n");
        const bool asUser = kind == "unreadable";
        if (asUser) {
            QVERIFY(QFile::setPermissions(bad, QFile::WriteOwner));
            if (!AsOrdinaryUser([] {})) QSKIP("root cannot become an ordinary user here");
        }
        const QByteArray before = FileBytes(bad);

        refusedOpen(bad, why, asUser);
        QCOMPARE(window_->filePath(), QString());
        QVERIFY(window_->windowTitle().startsWith("Unbenannt"));
        Type(editor(), "Er kam.");
        {
            OnNext<QFileDialog> dialog([](QFileDialog* d) { d->reject(); });
            trigger("saveAction");
            QVERIFY(dialog.shown());
        }
        QVERIFY(modified());
        QCOMPARE(FileBytes(bad), before);

        WriteAll(path("Gut.txt"), "Sie kam.\n");
        QVERIFY(window_->openFile(path("Gut.txt")));
        Type(editor(), "Ja. ");
        refusedOpen(bad, why, asUser);
        QCOMPARE(window_->filePath(), path("Gut.txt"));
        QCOMPARE(editor()->toPlainText(), QString("Ja. Sie kam.\n"));
        QVERIFY(modified());
        saveWithoutQuestion(window_.get());
        QCOMPARE(FileBytes(path("Gut.txt")), QByteArray("Ja. Sie kam.\n"));
        QCOMPARE(FileBytes(bad), before);
    }

    void newName_data() {
        QTest::addColumn<QByteArray>("appears"); // what another program writes meanwhile, if any
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("modified");
        QTest::addRow("nobody_else")
            << QByteArray() << "" << QByteArray("Er kam.") << "Er kam." << false;
        QTest::addRow("appears_cancel") << QByteArray("Sie ging.") << "Abbrechen"
                                        << QByteArray("Sie ging.") << "Er kam." << true;
        QTest::addRow("appears_keep_mine") << QByteArray("Sie ging.") << "Meine Fassung behalten"
                                           << QByteArray("Er kam.") << "Er kam." << false;
        QTest::addRow("appears_reload") << QByteArray("Sie ging.") << "Neu laden"
                                        << QByteArray("Sie ging.") << "Sie ging." << false;
    }

    // A name with no file starts a new text under it, saved without a question; a file that
    // appears at that name meanwhile is not replaced without asking.
    void newName() {
        QFETCH(QByteArray, appears);
        QFETCH(QString, answer);
        QFETCH(QByteArray, file);
        QFETCH(QString, shown);
        QFETCH(bool, modified);
        QVERIFY(QDir(folder_->path()).mkdir("Klasse 3"));
        const QString name = path("Klasse 3/Neu.txt");
        QVERIFY(window_->openFile(name));
        QCOMPARE(window_->filePath(), name);
        QVERIFY(window_->windowTitle().startsWith("Neu.txt (neu)"));
        Type(editor(), "Er kam.");
        if (appears.isEmpty()) {
            saveWithoutQuestion(window_.get());
        } else {
            WriteAll(name, appears);
            NextBox box(answer);
            trigger("saveAction");
            QVERIFY(box.shown());
            QVERIFY2(box.text().contains("„Neu.txt“ gibt es inzwischen"), qPrintable(box.text()));
        }
        QCOMPARE(FileBytes(name), file);
        QCOMPARE(editor()->toPlainText(), shown);
        QCOMPARE(this->modified(), modified);
        QCOMPARE(window_->windowTitle().startsWith("Neu.txt (neu)"), answer == "Abbrechen");
    }

    void changedWhileOpen_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("modified");
        QTest::addRow("cancel") << "Abbrechen" << QByteArray("Sie ging.\n") << "Ja. Er kam.\n"
                                << true;
        QTest::addRow("keep_mine")
            << "Meine Fassung behalten" << QByteArray("Ja. Er kam.\n") << "Ja. Er kam.\n"
            << false;
        QTest::addRow("reload") << "Neu laden" << QByteArray("Sie ging.\n") << "Sie ging.\n"
                                << false;
    }

    // A save over a file that another program changed since it was read asks first. After
    // "Meine Fassung behalten" the next save asks no more.
    void changedWhileOpen() {
        QFETCH(QString, answer);
        QFETCH(QByteArray, file);
        QFETCH(QString, shown);
        QFETCH(bool, modified);
        const QString name = path("Merkflunder.txt");
        WriteAll(name, "Er kam.\n");
        QVERIFY(window_->openFile(name));
        Type(editor(), "Ja. ");
        WriteAll(name, "Sie ging.\n");
        {
            NextBox box(answer);
            trigger("saveAction");
            QVERIFY(box.shown());
            QVERIFY2(box.text().contains("„Merkflunder.txt“ wurde von einem anderen Programm "
                                         "geändert"),
                     qPrintable(box.text()));
            QVERIFY(box.text().contains("noch nicht gespeichert"));
        }
        QCOMPARE(FileBytes(name), file);
        QCOMPARE(editor()->toPlainText(), shown);
        QCOMPARE(this->modified(), modified);
        if (answer != "Meine Fassung behalten") return;
        Type(editor(), "Oh. ");
        saveWithoutQuestion(window_.get());
        QCOMPARE(FileBytes(name), QByteArray("Ja. Oh. Er kam.\n"));
    }

    // While the file is open the workshop notices changes: after a rename over it (it watches
    // the new file), and after a write in place.
    void changeNoticedWhileOpen() {
        const QString name = path("Merkflunder.txt");
        WriteAll(name, "Er kam.\n");
        QVERIFY(window_->openFile(name));
        {
            NextBox box("Neu laden");
            ReplaceByRename(name, "Sie ging.\n");
            QVERIFY(box.wait());
            QVERIFY2(box.text().contains("wurde von einem anderen Programm geändert"),
                     qPrintable(box.text()));
        }
        QCOMPARE(editor()->toPlainText(), QString("Sie ging.\n"));
        QVERIFY(!modified());
        {
            NextBox box("Meine Fassung behalten");
            WriteAll(name, "Er lief.\n");
            QVERIFY(box.wait());
        }
        QCOMPARE(editor()->toPlainText(), QString("Sie ging.\n"));
        QVERIFY(modified());
        saveWithoutQuestion(window_.get());
        QCOMPARE(FileBytes(name), QByteArray("Sie ging.\n"));
        QVERIFY(!modified());
    }

    // A file deleted while open: the text is only in the window now, so it counts as changed,
    // and saving creates the file anew without a question.
    void deletedWhileOpen() {
        const QString name = path("Merkflunder.txt");
        WriteAll(name, "Er kam.\n");
        QVERIFY(window_->openFile(name));
        QSignalSpy title(window_.get(), &QWidget::windowTitleChanged);
        QVERIFY(QFile::remove(name));
        QVERIFY(title.wait(10000));
        QVERIFY(window_->windowTitle().startsWith("Merkflunder.txt (neu)"));
        QVERIFY(modified());
        QVERIFY(window_->statusBar()->currentMessage().contains("gelöscht oder umbenannt"));
        saveWithoutQuestion(window_.get());
        QCOMPARE(FileBytes(name), QByteArray("Er kam.\n"));
    }

    // Two workshops on one file: the second save asks, and the first learns of it.
    void twoWorkshopsOnOneFile() {
        const QString name = path("Merkflunder.txt");
        WriteAll(name, "Er kam.\n");
        auto second = std::make_unique<WorkshopWindow>();
        second->show();
        QVERIFY(window_->openFile(name));
        QVERIFY(second->openFile(name));
        Type(editor(), "Erste. ");
        saveWithoutQuestion(window_.get());
        Type(editorOf(second.get()), "Zweite. ");
        {
            NextBox box("Meine Fassung behalten");
            trigger(second.get(), "saveAction");
            QVERIFY(box.shown());
        }
        QCOMPARE(FileBytes(name), QByteArray("Zweite. Er kam.\n"));
        {
            NextBox box("Neu laden");
            QVERIFY(box.wait());
        }
        QCOMPARE(editor()->toPlainText(), QString("Zweite. Er kam.\n"));
        QVERIFY(!modified());
    }

    // A text the exercise could not open is not saved; one at the limit is.
    void saveRefusedOverTheSizeLimit() {
        const QString name = path("Merkflunder.txt");
        const QByteArray line = QByteArray(1023, 'a') + '\n';
        const QByteArray atLimit =
            line.repeated(qsizetype(text::kMaxExerciseTextBytes) / line.size());
        QCOMPARE(qsizetype(atLimit.size()), qsizetype(text::kMaxExerciseTextBytes));
        WriteAll(name, "Er kam.\n");
        QVERIFY(window_->openFile(name));
        editor()->setPlainText(QString::fromLatin1(atLimit));
        QTest::keyClick(editor(), Qt::Key_Home, Qt::ControlModifier);
        Type(editor(), "b");
        {
            NextBox box;
            trigger("saveAction");
            QVERIFY(box.shown());
            const QString told = Told(
                text::OverLimitText(text::kMaxExerciseTextBytes + 1, text::kMaxExerciseTextBytes));
            QVERIFY2(box.text().endsWith("Der Text " + told), qPrintable(box.text()));
        }
        QCOMPARE(FileBytes(name), QByteArray("Er kam.\n"));
        QVERIFY(modified());
        QTest::keyClick(editor(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(editor(), Qt::Key_Backspace);
        saveWithoutQuestion(window_.get());
        QCOMPARE(FileBytes(name).size(), atLimit.size());
        QVERIFY(!modified());
    }

    // A save that does not fit on the disk: the old file stays whole, no temporary file stays,
    // the text stays unsaved, and the message names the path and the reason.
    void saveOnAFullDisk() {
        const QString folder = path("Stick");
        SmallDisk disk(folder);
        if (!disk.mounted()) QSKIP("no small file system can be mounted here (needs root)");
        const QString name = folder + "/Merkflunder.txt";
        const QByteArray old = "Er kam.\n";
        WriteAll(name, old);
        disk.fill("Füllung");
        QVERIFY(window_->openFile(name));
        editor()->insertPlainText(QString("Ein langer Satz. ").repeated(500));
        {
            NextBox box;
            trigger("saveAction");
            QVERIFY(box.shown());
            QVERIFY2(box.text().contains(name), qPrintable(box.text()));
            QVERIFY2(
                box.text().contains(Told(text::SaveProblemText(base::ProblemOf(ENOSPC), "Stick"))),
                qPrintable(box.text()));
        }
        QCOMPARE(FileBytes(name), old);
        const QDir::Filters all =
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        QCOMPARE(QDir(folder).entryList(all, QDir::Name),
                 QStringList({"Füllung", "Merkflunder.txt"}));
        QVERIFY(modified());
        QVERIFY(!window_->statusBar()->currentMessage().contains("Gespeichert"));
    }

    // A file with a second name (a hard link) keeps its inode, so both names show each saved
    // text; the status bar tells why at the first save only.
    void fileWithTwoNamesKeepsBoth() {
        const QString name = path("Merkflunder.txt");
        const QString other = path("Kopie.txt");
        WriteAll(name, "Er kam.\n");
        QCOMPARE(::link(qPrintable(name), qPrintable(other)), 0);
        struct stat before {};
        QCOMPARE(::stat(qPrintable(name), &before), 0);
        QVERIFY(window_->openFile(name));
        for (const bool first : {true, false}) {
            Type(editor(), first ? "Ja. " : "Nein. ");
            saveWithoutQuestion(window_.get());
            QVERIFY(!modified());
            QCOMPARE(FileBytes(name), QByteArray(first ? "Ja. Er kam.\n" : "Ja. Nein. Er kam.\n"));
            QCOMPARE(FileBytes(other), FileBytes(name));
            struct stat after {};
            QCOMPARE(::stat(qPrintable(name), &after), 0);
            QCOMPARE(after.st_ino, before.st_ino);
            const QString message = window_->statusBar()->currentMessage();
            QCOMPARE(message.contains("harte Verknüpfungen"), first);
        }
        const QDir::Filters all =
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        QCOMPARE(QDir(path(QString())).entryList({"*"}, all).filter(".tmp-"), QStringList());
    }
};

} // namespace merk::werkstatt

MERK_WORKSHOP_TEST_MAIN(merk::werkstatt::WorkshopFilesTest)

#include "werkstatt_files_test.moc"
