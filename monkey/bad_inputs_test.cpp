// Bad forms of the program's outside inputs, through the real window: huge, binary, a folder
// in place of a file, no permission, an unwritable "sub" folder, odd clipboard contents and
// input that the box must refuse. Each case says what the program does with it; the table
// in docs/bad-inputs.md points here.
#include "testsupport/Harness.h"
#include "testsupport/MessageBoxes.h"
#include "testsupport/TestMain.h"

#include "base/Encoding.h"
#include "kit/Application.h"
#include "kit/OpenDialog.h"
#include "kit/Picture.h"
#include "score/RecordTable.h"
#include "score/RecordsFile.h"
#include "score/tests/RecordRows.h"
#include "text/Cutting.h"
#include "text/FileBytes.h"
#include "text/FileMessages.h"
#include "text/TextLines.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QMimeData>

#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <random>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace merk {

using namespace harness;

namespace {

constexpr std::size_t kMiB = 1024 * 1024;

// German prose with punctuation, in lines of about 60 characters.
std::string Prose(std::size_t size) {
    const std::string sentence = "Der Igel l\xE4uft \xFC"
                                 "ber die Br\xFC"
                                 "cke, und es regnet.\r\n";
    std::string text;
    while (text.size() < size)
        text += sentence;
    return text;
}

std::string Noise(std::size_t size, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& b : bytes)
        b = char(random());
    return bytes;
}

// Every byte value, NUL, line ends, Ctrl-Z and both markers included, in a shuffled order.
std::string AllBytes() {
    std::string bytes;
    for (int round = 0; round < 8; ++round)
        for (int b = 0; b < 256; ++b)
            if (b != 26) bytes += char(b); // Ctrl-Z would end the text at once
    std::shuffle(bytes.begin(), bytes.end(), std::mt19937(7));
    return bytes + "\x1A after the end";
}

QStringList ToQtList(const std::vector<std::string>& lines) {
    QStringList out;
    for (const std::string& line : lines)
        out << kit::ToQt(line);
    return out;
}

// Collects error boxes instead of showing them.
struct CaughtErrors {
    CaughtErrors() {
        kit::TApplication::errorHook = [this](const QString& t) { texts << t; };
    }
    ~CaughtErrors() { kit::TApplication::errorHook = nullptr; }
    QStringList texts;
};

// Makes a file or folder unwritable even for root: the immutable flag where the file system
// has it.
class Immutable {
  public:
    explicit Immutable(const QString& path) : path_(path.toStdString()) { set(true); }
    ~Immutable() {
        if (ok_) set(false);
    }
    bool ok() const { return ok_; }

  private:
    void set(bool on) {
        const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
        int flags = 0;
        ok_ = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok_ = ok_ && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (fd >= 0) ::close(fd);
    }
    std::string path_;
    bool ok_ = false;
};

// Lets no file grow beyond 0 bytes, as on a full disk; writing fails with EFBIG, also for root.
class FullDisk {
  public:
    FullDisk() {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit none = old_;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &old_); }

  private:
    rlimit old_{};
};

// Ends the run when a test hangs in a call that never returns to the event loop, such as an
// open() waiting on a FIFO, where Watchdog's timer cannot fire.
extern "C" void ReportHang(int) {
    const char text[] = "hard watchdog: the program hangs outside the event loop\n";
    (void)!::write(STDERR_FILENO, text, sizeof text - 1);
    ::_exit(1);
}
class HardWatchdog {
  public:
    explicit HardWatchdog(unsigned seconds) {
        std::signal(SIGALRM, ReportHang);
        ::alarm(seconds);
    }
    ~HardWatchdog() { ::alarm(0); }
};

bool IsFifo(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// The window with the one fragment "Er kam." loaded and shown, before the writing phase.
std::unique_ptr<TMerkflunderF> StartWithFragmentShown(WorkFolder& folder) {
    folder.writeText("Merkflunder.txt", "Er kam.");
    auto w = StartWindow();
    QTest::mouseClick(w->TextLoadBB, Qt::LeftButton);
    QTest::mouseClick(w->WorkBB, Qt::LeftButton);
    return w;
}

} // namespace

class BadInputsTest : public QObject {
    Q_OBJECT

    // Starts the window, loads, and checks the views against the cutting of the same bytes.
    void loadAndPractise(const std::string& bytes) {
        WorkFolder folder;
        folder.write("Merkflunder.txt", bytes);
        auto w = StartWindow();
        CaughtErrors errors;
        QTest::mouseClick(w->TextLoadBB, Qt::LeftButton);
        QCOMPARE(errors.texts, QStringList());
        const text::CutText cut = text::CutTextFile(bytes);
        QCOMPARE(Lines(w->schnipsM), ToQtList(cut.fragments));
        QCOMPARE(Lines(w->textM), ToQtList(cut.displayLines));
        QCOMPARE(w->FragmentCount, int(cut.fragments.size()));
        if (cut.fragments.empty()) {
            QCOMPARE(Text(w->HilfeM), kHelp90);
            return;
        }
        QTest::mouseClick(w->WorkBB, Qt::LeftButton);
        QCOMPARE(w->ExerciseState, StateShown);
        QCOMPARE(w->InOutM->text(), cut.fragments.front());
        QVERIFY(kit::IsWindows1252(w->InOutM->toPlainText()));
    }

  private slots:
    void oddExerciseTextsLoadAndArePractised_data() {
        QTest::addColumn<QByteArray>("bytes");
        const auto row = [](const char* name, const std::string& bytes) {
            QTest::newRow(name) << QByteArray::fromStdString(bytes);
        };
        row("binary: every byte value", AllBytes());
        row("binary: 1 MB of noise", Noise(kMiB, 1));
        std::string longLine = Prose(kMiB);
        std::erase_if(longLine, [](char c) { return c == '\r' || c == '\n'; });
        row("one line of 1 MB", longLine);
        // Qt lays out a visible run without a break opportunity in time square to its
        // length; wrapped at word boundaries, 1 MB took minutes (see docs/bad-inputs.md).
        row("one line of 64 KB without blank or punctuation", std::string(64 * 1024, 'a'));
        row("one line of 1 MB without blank or punctuation", std::string(kMiB, 'a'));
        row("one word of 1 MB, then a full stop", std::string(kMiB, 'a') + ".");
        row("broken UTF-8 among UTF-8",
            "Gr\xC3\xBC\xC3 \xE2\x82 \xF0\x9F\x98\x80 \xED\xA0\x80 ja.");
        row("UTF-8 mark only", "\xEF\xBB\xBF");
        row("empty", "");
    }
    void oddExerciseTextsLoadAndArePractised() {
        QFETCH(QByteArray, bytes);
        Watchdog dog(120);
        loadAndPractise(bytes.toStdString());
    }

    // What cannot be read does not replace the loaded text: an error box, or the open dialog.
    void exerciseTextThatCannotBeRead() {
        const bool root = ::geteuid() == 0;
        struct Row {
            const char* name;
            std::function<void(WorkFolder&)> make;
            bool dialog;   // the program asks for another file (answered with cancel)
            QString error; // the error box, if any
        };
        const std::string large = Prose(50 * kMiB);
        const std::vector<Row> rows = {
            {"50 MB", [&](WorkFolder& f) { f.write("Merkflunder.txt", large); }, false,
             "Die Datei \"Merkflunder.txt\" konnte nicht gelesen werden. " +
                 QString::fromStdString(base::Windows1252ToUtf8(text::ReadProblemText(
                     text::ReadResult::TooLarge, {0, large.size()}, text::kMaxExerciseTextBytes)))},
            {"a folder in its place",
             [](WorkFolder& f) { QDir(f.path()).mkdir("Merkflunder.txt"); },
             true,
             {}},
            {"no read permission (root reads it all the same)",
             [](WorkFolder& f) {
                 f.write("Merkflunder.txt", "Er kam.");
                 QFile::setPermissions(f.path("Merkflunder.txt"), {});
             },
             !root,
             {}},
        };
        for (const Row& row : rows) {
            const CaseLabel label(row.name);
            Watchdog dog(120);
            WorkFolder folder;
            row.make(folder);
            auto w = StartWindow();
            CaughtErrors errors;
            const int shown = kit::TOpenDialog::shownCount();
            kit::TOpenDialog::setNextAnswer(std::nullopt);
            QTest::mouseClick(w->TextLoadBB, Qt::LeftButton);
            kit::TOpenDialog::setNextAnswer(std::nullopt); // consumes an unused answer
            QVERIFY2((kit::TOpenDialog::shownCount() != shown) == row.dialog, row.name);
            QCOMPARE(errors.texts, row.error.isEmpty() ? QStringList() : QStringList{row.error});
            if (!row.error.isEmpty()) {
                QVERIFY2(w->TextLoadBB->isEnabled(), row.name);
                QCOMPARE(w->FragmentCount, 0);
            } else if (row.dialog) {
                QCOMPARE(Lines(w->textM).first(),
                         QString("Datei \"Merkflunder.txt\" nicht gefunden!"));
            } else {
                QCOMPARE(w->FragmentCount, 1);
            }
        }
    }

    void documentationThatCannotBeShown_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("shown");
        QTest::newRow("50 MB") << QByteArray::fromStdString(Prose(50 * kMiB)) << false;
        QTest::newRow("binary") << QByteArray::fromStdString(AllBytes()) << true;
        QTest::newRow("one line of 64 KB without blank") << QByteArray(64 * 1024, 'x') << true;
        QTest::newRow("one line of 1 MB without blank") << QByteArray(1024 * 1024, 'x') << true;
    }
    void documentationThatCannotBeShown() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, shown);
        Watchdog dog(120);
        WorkFolder folder;
        folder.write("Merkflunder.dok", bytes.toStdString());
        auto w = StartWindow();
        const QStringList expected =
            shown ? ToQtList(text::SplitDocLines(base::DecodeTextFile(bytes.toStdString())))
                  : QStringList{kNoDoc};
        QCOMPARE(Lines(w->dokuM), expected);
        QVERIFY(w->dokuM->isVisible());
    }

    // A records file that is no records file gives what its first lines hold, over the defaults.
    void recordsFileOfNoise() {
        Watchdog dog(120);
        WorkFolder folder;
        const std::string noise = Noise(50 * kMiB, 2);
        folder.write("sub/Merkflunder.rek", noise);
        auto w = StartWindow();
        score::RecordTable expected = score::DefaultRecords();
        score::ParseRecordsFile(noise, expected);
        QVERIFY(w->Records == expected);
        QVERIFY(ReadBytes(folder.path("sub/Merkflunder.rek")) == noise); // not rewritten
    }

    // A records file that opens but fails on reading counts what it read completely: here
    // nothing, so the defaults; it opened, so start-up does not replace it.
    void recordsFileThatFailsToRead() {
        Watchdog dog;
        WorkFolder folder;
        QVERIFY(QFile::link("/proc/self/mem", folder.path("sub/Merkflunder.rek")));
        auto w = StartWindow();
        QVERIFY(w->Records == score::DefaultRecords());
        QVERIFY(QFileInfo(folder.path("sub/Merkflunder.rek")).isSymLink());
    }

    void recordsFileIsAFolder() {
        Watchdog dog;
        WorkFolder folder;
        QDir(folder.path("sub")).mkpath("Merkflunder.rek/inside");
        auto w = StartWindow();
        CaughtErrors errors;
        QVERIFY(w->Records == score::DefaultRecords());
        QTest::mouseClick(w->EndeBB, Qt::LeftButton);
        QVERIFY(w->QuitFlag);
        QCOMPARE(errors.texts, QStringList());
        QCOMPARE(QDir(folder.path("sub")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList{"Merkflunder.rek"});
        QVERIFY(QFileInfo(folder.path("sub/Merkflunder.rek/inside")).isDir());
    }

    // The end button where the records cannot be written: the old file stays byte for byte,
    // no half-written file is left, the lost record is told, and the program ends. (A
    // writable file in a read-only folder is written in place; see RecordsFileSituationsTest.)
    void unwritableSubKeepsTheOldRecords_data() {
        QTest::addColumn<bool>("full");
        QTest::newRow("full disk") << true;
        QTest::newRow("read-only folder and file") << false;
    }
    void unwritableSubKeepsTheOldRecords() {
        QFETCH(bool, full);
        Watchdog dog;
        WorkFolder folder;
        const score::RecordTable old = score::records_test::Descending(50, 10);
        QVERIFY(score::SaveRecords(score::kRecordsPath, old));
        const std::string oldBytes = ReadBytes(folder.path(score::kRecordsPath));
        auto w = StartWindow();
        w->Points = 4000;
        CaughtErrors errors;
        QString told;
        {
            std::optional<FullDisk> disk;
            std::optional<Immutable> readOnlyFile, readOnlyFolder;
            if (full) {
                disk.emplace();
            } else {
                readOnlyFile.emplace(folder.path(score::kRecordsPath));
                readOnlyFolder.emplace(folder.path("sub"));
                if (!readOnlyFolder->ok() && ::geteuid() == 0)
                    QSKIP("no immutable flag here, and root ignores permissions");
                if (!readOnlyFolder->ok()) {
                    QFile::setPermissions(folder.path(score::kRecordsPath), QFile::ReadOwner);
                    QFile::setPermissions(folder.path("sub"), QFile::ReadOwner | QFile::ExeOwner);
                }
            }
            AnswerMessageBox(&told, "OK");
            QTest::mouseClick(w->EndeBB, Qt::LeftButton);
            QFile::setPermissions(folder.path("sub"),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        QVERIFY(w->QuitFlag);
        QCOMPARE(errors.texts, QStringList());
        const QString lost = "Die Rekorde konnten nicht gespeichert werden: sub/Merkflunder.rek\n";
        // A full disk as the test makes it is the size limit of a file, told as a full disk.
        const base::SaveProblem problem =
            full ? base::SaveProblem::DiskFull : base::SaveProblem::ReadOnlyFile;
        QCOMPARE(told, lost + QString::fromStdString(base::Windows1252ToUtf8(
                                  text::SaveProblemText({problem, 0}, score::kRecordsFolderName))));
        QVERIFY(ReadBytes(folder.path(score::kRecordsPath)) == oldBytes);
        QCOMPARE(QDir(folder.path("sub")).entryList(QDir::Files), QStringList{"Merkflunder.rek"});
    }

    // A FIFO at an input's name counts as a file that cannot be opened, and nothing waits for
    // a writer: start-up, the load button, the cues and the end button all go on.
    void fifoAtAnInputName_data() {
        QTest::addColumn<QStringList>("names");
        const QStringList all = {"Merkflunder.txt", "Merkflunder.dok", "sub/Merkflunder.rek",
                                 "sub/hex.jpg",     "sub/o-oh.wav",    "sub/bip.wav",
                                 "sub/hahn.wav",    "sub/tusch.wav"};
        for (const QString& name : all)
            QTest::newRow(qPrintable(name)) << QStringList{name};
        QTest::newRow("every name at once") << all;
    }
    void fifoAtAnInputName() {
        QFETCH(QStringList, names);
        HardWatchdog hard(60);
        Watchdog dog;
        WorkFolder folder;
        folder.copyDemoMedia();
        folder.writeText("Merkflunder.dok", "Hilfe.");
        folder.writeText("Merkflunder.txt", "Er kam. Sie ging.");
        for (const QString& name : names) {
            const CaseLabel label(name);
            QFile::remove(folder.path(name));
            QCOMPARE(::mkfifo(QFile::encodeName(folder.path(name)).constData(), 0644), 0);
        }
        const auto fifo = [&](const char* name) { return names.contains(name); };

        auto w = StartWindow();
        QCOMPARE(Lines(w->dokuM), QStringList{fifo("Merkflunder.dok") ? kNoDoc : "Hilfe."});
        QCOMPARE(w->jpgI->hasPicture(), !fifo("sub/hex.jpg"));
        QVERIFY(w->Records == score::DefaultRecords());

        QTest::mouseClick(w->wwwL, Qt::LeftButton); // sound on
        QVERIFY(w->SoundOn);
        for (CueKind kind : {CueWrong, CueRight, CueCompleted, CueRecordName})
            w->PlayCue(kind);

        const int shown = kit::TOpenDialog::shownCount();
        kit::TOpenDialog::setNextAnswer(std::nullopt);
        QTest::mouseClick(w->TextLoadBB, Qt::LeftButton);
        kit::TOpenDialog::setNextAnswer(std::nullopt); // consumes an unused answer
        QCOMPARE(kit::TOpenDialog::shownCount() != shown, fifo("Merkflunder.txt"));
        QCOMPARE(w->FragmentCount, fifo("Merkflunder.txt") ? 0 : 2);

        bool answered = false;
        QTimer::singleShot(0, [&] { answered = true; });
        WaitFor([&] { return answered; });

        QTest::mouseClick(w->EndeBB, Qt::LeftButton);
        QVERIFY(w->QuitFlag);
        for (const QString& name : names)
            QVERIFY2(IsFifo(folder.path(name)), qPrintable(name));
    }

    void pictureThatCannotBeShown_data() {
        QTest::addColumn<qint64>("size");
        QTest::newRow("50 MB of noise") << qint64(50 * kMiB);
        QTest::newRow("70 MB, beyond what is read at all") << qint64(70 * kMiB);
    }
    void pictureThatCannotBeShown() {
        QFETCH(qint64, size);
        Watchdog dog(120);
        WorkFolder folder;
        folder.copyDemoMedia();
        QFile::remove(folder.path("sub/hex.jpg"));
        if (size <= qint64(64 * kMiB)) {
            folder.write("sub/hex.jpg", Noise(std::size_t(size), 3));
        } else {
            QFile f(folder.path("sub/hex.jpg"));
            QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(size));
        }
        auto w = StartWindow();
        QVERIFY(!w->jpgI->hasPicture());
        w->jpgI->show();
        w->jpgI->repaint();
        QCOMPARE(w->jpgI->decodeAttempts(), 0);
    }

    // A few hundred bytes that claim 8192 x 8192 progressive CMYK pixels: the header is taken,
    // but decoding stops at libjpeg's memory cap instead of taking 512 MB, and nothing shows.
    void pictureThatWouldTakeTooMuchMemory() {
        Watchdog dog;
        WorkFolder folder;
        QVERIFY(QFile::copy(MERK_SOURCE_DIR
                            "/fuzz/corpus/jpeg/claims-8192x8192-progressive-cmyk.jpg",
                            folder.path("sub/hex.jpg")));
        auto w = StartWindow();
        QCOMPARE(w->jpgI->pictureSize(), QSize(8192, 8192));
        w->jpgI->show();
        w->jpgI->repaint();
        QCOMPARE(w->jpgI->decodeAttempts(), 1);
        QVERIFY(w->jpgI->decodeFailed());
    }

    // The start of a writing phase tests the clipboard for text and empties it.
    void clipboardAtTheWritingPhase_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("rebuke");
        QTest::newRow("a picture, no text") << 0 << false;
        QTest::newRow("50 MB of text") << 1 << true;
        QTest::newRow("text that Windows-1252 cannot hold") << 2 << true;
    }
    void clipboardAtTheWritingPhase() {
        QFETCH(int, kind);
        QFETCH(bool, rebuke);
        Watchdog dog(120);
        WorkFolder folder;
        auto w = StartWithFragmentShown(folder);
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (kind == 0) {
            QImage picture(32, 32, QImage::Format_RGB32);
            picture.fill(Qt::red);
            clipboard->setImage(picture);
        } else {
            clipboard->setText(kind == 1 ? QString(int(50 * kMiB), QChar(u'x'))
                                         : QString::fromUtf8("ł中😀"));
        }
        QString help;
        Later([&] {
            help = Text(w->HilfeM);
            QTest::mouseClick(w->EndeBB, Qt::LeftButton);
        });
        QTest::mouseClick(w->WorkBB, Qt::LeftButton); // the writing loop runs here
        QCOMPARE(help.startsWith("Die Kopierfunktion"), rebuke);
        const QMimeData* left = clipboard->mimeData();
        QVERIFY(!left || (!left->hasText() && !left->hasImage()));
    }

    // Input that reaches the box in the writing phase by other ways than single keys.
    void inputTheBoxRefusesOrTakes_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("box");
        const QString none;
        QTest::newRow("paste of two lines") << "paste"
                                            << "a\nb" << none;
        QTest::newRow("paste without Windows-1252") << "paste" << QString::fromUtf8("ł") << none;
        QTest::newRow("paste of 1 MB") << "paste" << QString(int(kMiB), QChar(u'a')) << none;
        QTest::newRow("paste of one umlaut") << "paste" << QString::fromUtf8("ü") << "ü";
        QTest::newRow("input method, umlaut") << "commit" << QString::fromUtf8("ä") << "ä";
        QTest::newRow("input method, no Windows-1252")
            << "commit" << QString::fromUtf8("中") << none;
        QTest::newRow("drop of one letter") << "drop"
                                            << "k"
                                            << "k";
        QTest::newRow("drop of two letters") << "drop"
                                             << "ab" << none;
        QTest::newRow("drop without Windows-1252") << "drop" << QString::fromUtf8("Ω") << none;
    }
    void inputTheBoxRefusesOrTakes() {
        QFETCH(QString, way);
        QFETCH(QString, input);
        QFETCH(QString, box);
        Watchdog dog(60);
        WorkFolder folder;
        auto w = StartWithFragmentShown(folder);
        QString seen;
        Later([&] {
            QMimeData mime;
            mime.setText(input);
            if (way == "paste") {
                QGuiApplication::clipboard()->setText(input);
                QTest::keyClick(w->InOutM, Qt::Key_V, Qt::ControlModifier);
            } else if (way == "commit") {
                QInputMethodEvent event;
                event.setCommitString(input);
                QApplication::sendEvent(w->InOutM, &event);
            } else {
                QWidget* target = w->InOutM->viewport();
                const QPoint at(5, 5);
                QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
                QApplication::sendEvent(target, &enter);
                QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
                QApplication::sendEvent(target, &drop);
            }
            seen = Text(w->InOutM);
            QTest::mouseClick(w->EndeBB, Qt::LeftButton);
        });
        QTest::mouseClick(w->WorkBB, Qt::LeftButton); // the writing loop runs here
        QCOMPARE(seen, box);
        QVERIFY(kit::IsWindows1252(w->InOutM->toPlainText()));
    }
};

} // namespace merk

MERK_TEST_MAIN(merk::BadInputsTest)
#include "bad_inputs_test.moc"
