#include "base/CueFormat.h"
#include "kit/MediaPlayer.h"
#include "testsupport/CaseLabel.h"
#include "testsupport/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <sys/stat.h>

namespace merk::kit {

namespace {

void appendLe(QByteArray& out, quint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A 16-bit PCM mono WAV of a quiet sine tone, the format of the program's cues.
QByteArray toneWav(double seconds) {
    const int rate = 22050;
    const int samples = static_cast<int>(seconds * rate);
    QByteArray wav("RIFF");
    appendLe(wav, 36 + samples * 2, 4);
    wav.append("WAVEfmt ");
    appendLe(wav, 16, 4);
    appendLe(wav, 1, 2); // PCM
    appendLe(wav, 1, 2); // mono
    appendLe(wav, rate, 4);
    appendLe(wav, rate * 2, 4);
    appendLe(wav, 2, 2);
    appendLe(wav, 16, 2);
    wav.append("data");
    appendLe(wav, samples * 2, 4);
    for (int i = 0; i < samples; ++i)
        appendLe(wav, static_cast<quint16>(qint16(3000 * std::sin(i * 2 * M_PI * 440 / rate))), 2);
    return wav;
}

// How long a test looks for a change at the sound server. The server tells this process
// nothing, so the tests ask pactl again and again; each look starts a process, which takes
// seconds on a busy machine. The streams looked for last until the test ends them, so a late
// look still sees them.
constexpr int kServerLooks = 30000;

// Runs pactl; an empty result when it is missing or no sound server answers.
QString pactl(const QStringList& args) {
    QProcess p;
    p.start("pactl", args);
    if (!p.waitForFinished(5000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool soundServerReachable() {
    return !pactl({"info"}).isEmpty();
}

// Streams of this process that the sound server is playing now.
int ourStreams() {
    const QString pid =
        QString("application.process.id = \"%1\"").arg(QCoreApplication::applicationPid());
    return pactl({"list", "sink-inputs"}).count(pid);
}

// media.role of each stream of this process that the sound server is playing now.
QStringList ourStreamRoles() {
    const QString pid =
        QString("application.process.id = \"%1\"").arg(QCoreApplication::applicationPid());
    QStringList roles;
    for (const QString& block : pactl({"list", "sink-inputs"}).split("Sink Input #")) {
        if (!block.contains(pid)) continue;
        const QRegularExpressionMatch m =
            QRegularExpression("media\\.role = \"([^\"]*)\"").match(block);
        roles << (m.hasMatch() ? m.captured(1) : QString("(none)"));
    }
    return roles;
}

QByteArray head(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(4096) : QByteArray();
}

bool isPlainPcmWav(const QString& path) {
    return base::IsPlainPcmWav(head(path).toStdString());
}

// Makes the players created in its lifetime find no sound service.
struct NoSoundService {
    QByteArray driver = qgetenv("CANBERRA_DRIVER");
    QByteArray server = qgetenv("PULSE_SERVER");
    NoSoundService() {
        qputenv("CANBERRA_DRIVER", "pulse");
        qputenv("PULSE_SERVER", "unix:/nonexistent/merkflunder-test");
    }
    ~NoSoundService() {
        restore("CANBERRA_DRIVER", driver);
        restore("PULSE_SERVER", server);
    }
    static void restore(const char* name, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
};

} // namespace

class MediaPlayerTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString absolute(const QString& relative) { return QDir(dir_.path()).filePath(relative); }

    bool write(const QString& relative, const QByteArray& bytes) {
        QFile file(absolute(relative));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

  private slots:
    // Makes a tone with sox; false when sox is missing or fails. It lasts 20 seconds, far
    // longer than a test looks at it, so that a slow look at the sound server still finds it
    // playing; the player's end stops it.
    bool sox(const QString& relative, const QStringList& options) {
        QProcess p;
        p.start("sox",
                QStringList{"-n", "-r", "22050", "-c", "1"} + options +
                    QStringList{absolute(relative), "synth", "20", "sine", "440", "vol", "0.3"});
        return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit &&
               p.exitCode() == 0;
    }

    void initTestCase() {
        QVERIFY(dir_.isValid());
        // Converted cues go to a cache folder of the test's own.
        qputenv("XDG_CACHE_HOME", absolute("cache").toUtf8());
        QVERIFY(QDir(dir_.path()).mkpath("sub/folder.wav"));
        QVERIFY(write("sub/short.wav", toneWav(0.2)));
        QVERIFY(write("sub/long.wav", toneWav(20.0))); // stopped by the test, see sox()
        QVERIFY(write("sub/text.wav", "Dies ist kein Klang.\r\n"));
        QVERIFY(write("sub/empty.wav", ""));
        QVERIFY(write("sub/header.wav", toneWav(0.2).left(30)));
        QCOMPARE(::mkfifo(qPrintable(dir_.filePath("sub/fifo.wav")), 0644), 0);
        QVERIFY(QFile::link("/dev/zero", dir_.filePath("sub/device.wav")));
        // A float WAV header with no samples, and a FLAC mark followed by noise.
        QByteArray floatHeader = toneWav(0).left(44);
        floatHeader[20] = 3;
        floatHeader[34] = 32;
        QVERIFY(write("sub/float-empty.wav", floatHeader));
        QVERIFY(write("sub/flac-noise.wav", "fLaC" + QByteArray(2000, '\x5A')));
        QVERIFY(QDir::setCurrent(dir_.path()));
    }

    void filesThatCannotBeOpened_data() {
        QTest::addColumn<QString>("path");
        QTest::addRow("missing file") << "sub/missing.wav";
        QTest::addRow("empty name gives the folder") << "sub/";
        QTest::addRow("folder") << "sub/folder.wav";
        // Handed to the sound service, a FIFO without writer would hold it for good.
        QTest::addRow("fifo") << "sub/fifo.wav";
        QTest::addRow("device") << "sub/device.wav";
        QTest::addRow("empty path") << "";
    }
    void filesThatCannotBeOpened() {
        QFETCH(QString, path);
        TMediaPlayer player;
        player.setFileName(path.toStdString());
        QVERIFY(!player.open());
        player.play();
        QCOMPARE(player.playRequests(), 0);
        QCOMPARE(player.lastFileName(), std::string());
    }

    void absolutePathIsHandedOver_data() {
        QTest::addColumn<QString>("path");
        QTest::addRow("plain") << "sub/short.wav";
        QTest::addRow("dot") << "./sub/short.wav";
        QTest::addRow("windows separators") << ".\\sub\\short.wav";
    }
    void absolutePathIsHandedOver() {
        QFETCH(QString, path);
        TMediaPlayer player;
        player.setFileName(path.toStdString());
        QVERIFY(player.open());
        player.play();
        QCOMPARE(player.playRequests(), 1);
        QCOMPARE(QString::fromStdString(player.lastFileName()), absolute("sub/short.wav"));
    }

    void openStopsThePreviousCue() {
        TMediaPlayer player;
        player.setFileName("sub/long.wav");
        QVERIFY(player.open());
        player.play();
        const auto first = player.cueId();
        QVERIFY(first != 0);
        player.setFileName("sub/short.wav");
        QVERIFY(player.open());
        QCOMPARE(player.cancelledCueId(), first);
        player.play();
        const auto second = player.cueId();
        QVERIFY(second != first);
        // Opening a missing file still stops what plays.
        player.setFileName("sub/missing.wav");
        QVERIFY(!player.open());
        QCOMPARE(player.cancelledCueId(), second);
        QCOMPARE(player.playRequests(), 2);
    }

    void damagedFilesAreSilent_data() {
        QTest::addColumn<QString>("path");
        QTest::addRow("text") << "sub/text.wav";
        QTest::addRow("empty") << "sub/empty.wav";
        QTest::addRow("header cut short") << "sub/header.wav";
        QTest::addRow("float header without samples") << "sub/float-empty.wav";
        QTest::addRow("FLAC mark and noise") << "sub/flac-noise.wav";
    }
    void damagedFilesAreSilent() {
        QFETCH(QString, path);
        TMediaPlayer player;
        player.setFileName(path.toStdString());
        QVERIFY(player.open());
        player.play();
        QCOMPARE(player.playRequests(), 1);
        QVERIFY(player.lastPlayResult() != 0);
        // The player is still usable afterwards.
        player.setFileName("sub/short.wav");
        QVERIFY(player.open());
        player.play();
        QCOMPARE(player.playRequests(), 2);
        if (soundServerReachable()) QCOMPARE(player.lastPlayResult(), 0);
    }

    // Each format is converted to 16-bit PCM where libcanberra needs it and sounds as a
    // "game" stream. Without a sound server the conversion is still checked.
    void everyCommonFormatSounds_data() {
        QTest::addColumn<QStringList>("soxOptions");
        QTest::addColumn<bool>("converted");
        const auto wav = [](const QString& encoding, const QString& bits) {
            return QStringList{"-e", encoding, "-b", bits, "-t", "wav"};
        };
        QTest::addRow("PCM 8-bit") << wav("unsigned-integer", "8") << false;
        QTest::addRow("PCM 16-bit") << wav("signed-integer", "16") << false;
        QTest::addRow("PCM 24-bit") << wav("signed-integer", "24") << true;
        QTest::addRow("PCM 32-bit") << wav("signed-integer", "32") << true;
        QTest::addRow("float 32-bit") << wav("floating-point", "32") << true;
        QTest::addRow("IMA-ADPCM") << QStringList{"-e", "ima-adpcm", "-t", "wav"} << true;
        QTest::addRow("mu-law") << wav("u-law", "8") << true;
        QTest::addRow("A-law") << wav("a-law", "8") << true;
        QTest::addRow("FLAC named .wav") << QStringList{"-t", "flac"} << true;
        QTest::addRow("Ogg Vorbis named .wav") << QStringList{"-t", "vorbis"} << true;
    }
    void everyCommonFormatSounds() {
        QFETCH(QStringList, soxOptions);
        QFETCH(bool, converted);
        const QString cue = QString("sub/%1.wav").arg(QTest::currentDataTag()).replace(' ', '-');
        if (!sox(cue, soxOptions)) QSKIP("sox is missing or cannot write this format");
        TMediaPlayer player;
        player.setFileName(cue.toStdString());
        QVERIFY(player.open());
        player.play();
        const QString handed = QString::fromStdString(player.lastFileName());
        QCOMPARE(handed != absolute(cue), converted);
        QVERIFY2(isPlainPcmWav(handed), qPrintable(handed));
        if (converted) QCOMPARE(QFileInfo(handed).path(), absolute("cache/merkflunder"));
        if (!soundServerReachable()) return;
        QCOMPARE(player.lastPlayResult(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(ourStreamRoles(), QStringList{"game"}, kServerLooks);
    }

    // A cue converted once is played from the cache; a replaced cue file is converted again
    // and the copy of the old one removed.
    void replacedCueIsConvertedAgain() {
        const QString cue = "sub/replaced.wav";
        const QStringList pcm24{"-e", "signed-integer", "-b", "24", "-t", "wav"};
        if (!sox(cue, pcm24)) QSKIP("sox is missing");
        TMediaPlayer player;
        player.setFileName(cue.toStdString());
        QVERIFY(player.open());
        player.play();
        const QString first = QString::fromStdString(player.lastFileName());
        QVERIFY(QFileInfo::exists(first));
        const qint64 firstModified = QFileInfo(first).lastModified().toMSecsSinceEpoch();

        QVERIFY(player.open());
        player.play();
        QCOMPARE(QString::fromStdString(player.lastFileName()), first);
        QCOMPARE(QFileInfo(first).lastModified().toMSecsSinceEpoch(), firstModified);

        QVERIFY(QFile::remove(absolute(cue)));
        QVERIFY(sox(cue, pcm24 + QStringList{"-c", "2"}));
        QVERIFY(player.open());
        player.play();
        const QString second = QString::fromStdString(player.lastFileName());
        QVERIFY(second != first);
        QVERIFY(QFileInfo::exists(second));
        QVERIFY(!QFileInfo::exists(first));
        QVERIFY(isPlainPcmWav(second));
        QCOMPARE(head(second)[22], char(2)); // the new file's two channels
    }

    void noSoundServiceIsSilent() {
        NoSoundService none;
        TMediaPlayer player;
        for (int i = 1; i <= 3; ++i) {
            const harness::CaseLabel label(QString("play %1").arg(i));
            player.setFileName("sub/short.wav");
            QVERIFY(player.open());
            player.play();
            QVERIFY(player.lastPlayResult() != 0);
        }
        QCOMPARE(player.playRequests(), 3);
        QCOMPARE(QString::fromStdString(player.lastFileName()), absolute("sub/short.wav"));
    }

    void cueSoundsAndIsStoppedByTheNext() {
        if (!soundServerReachable()) QSKIP("no sound server reachable (pactl info fails)");
        TMediaPlayer player;
        player.setFileName("sub/long.wav");
        QVERIFY(player.open());
        player.play();
        QCOMPARE(player.lastPlayResult(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(ourStreams(), 1, kServerLooks);
        player.setFileName("sub/long.wav");
        QVERIFY(player.open());
        QTRY_COMPARE_WITH_TIMEOUT(ourStreams(), 0, kServerLooks);
        player.play();
        QTRY_COMPARE_WITH_TIMEOUT(ourStreams(), 1, kServerLooks);
    }
};

} // namespace merk::kit

MERK_TEST_MAIN(merk::kit::MediaPlayerTest)
#include "media_player_test.moc"
