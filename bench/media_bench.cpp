// Measures how long a sound cue request keeps the program busy (also the first request for a
// cue that must be converted, and later ones), and how long the record
// picture takes to load and to decode at its first paint. Prints figures; asserts nothing.

#include "kit/MediaPlayer.h"
#include "kit/Picture.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace merk {

namespace {

using Clock = std::chrono::steady_clock;

// The steady clock keeps system clock changes out of the result. Only the time until work returns
// counts; whatever it leaves running in the background is not measured.
double microseconds(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

struct Figures {
    double median, max;
};

// Takes the vector by value, so sorting leaves the caller's order alone. It needs at least one
// time, since back() of an empty vector is undefined. With an even count the median is the upper
// of the two middle values: for 50 times it is index 25, the 26th smallest.
Figures summarise(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
}

bool soundServerReachable() {
    QProcess p;
    p.start("pactl", {"info"});
    // A pactl that cannot be started or takes longer than 5 s makes waitForFinished return false,
    // which counts as unreachable. The exit code means something only after a normal exit, hence
    // the order of the tests.
    return p.waitForFinished(5000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Relative paths, so main has to set the current folder before a benchmark runs.
const char* const kCues[] = {"sub/o-oh.wav", "sub/bip.wav", "sub/hahn.wav", "sub/tusch.wav"};

// 50 requests cycling through the four cues, each open() + play() as a cue request makes them.
void benchCues(const char* title) {
    kit::TMediaPlayer player;
    std::vector<double> times;
    double first = 0;
    int failed = 0;
    // Runs 51 times: pass 0 goes into first, passes 1 to 50 into times. That keeps the cost of
    // creating the sound context out of the median and the maximum.
    for (int i = 0; i <= 50; ++i) {
        const double t = microseconds([&] {
            player.setFileName(kCues[i % 4]);
            if (player.open()) player.play();
        });
        if (i == 0)
            first = t;
        else
            times.push_back(t);
        // Checked outside the timed lambda and for pass 0 too, so the count is out of 51.
        if (player.lastPlayResult() != 0) ++failed;
    }
    const Figures f = summarise(times);
    std::printf("cue request, %s:\n", title);
    std::printf("  first (creates the sound context): %9.1f us\n", first);
    std::printf("  median of 50: %9.1f us, max %9.1f us; requests refused: %d of 51\n", f.median,
                f.max, failed);
}

void benchCuesWithoutService() {
    // qgetenv gives a null array for an unset variable and an empty one for a variable set to
    // nothing. The isNull tests below rely on this to restore either state exactly.
    const QByteArray driver = qgetenv("CANBERRA_DRIVER"), server = qgetenv("PULSE_SERVER");
    qputenv("CANBERRA_DRIVER", "pulse");
    // No socket exists at this path, so connecting fails. Both variables must be set before
    // benchCues creates its player.
    qputenv("PULSE_SERVER", "unix:/nonexistent/merkflunder-bench");
    benchCues("without a sound service");
    driver.isNull() ? qunsetenv("CANBERRA_DRIVER") : qputenv("CANBERRA_DRIVER", driver);
    server.isNull() ? qunsetenv("PULSE_SERVER") : qputenv("PULSE_SERVER", server);
}

// Cue files that need converting, made with sox in a temporary folder, converted into a
// temporary cache folder: the first request converts, later ones find the copy.
void benchConversion() {
    QTemporaryDir dir;
    const QByteArray cache = qgetenv("XDG_CACHE_HOME");
    // The cache lies inside the fresh temporary folder, so it starts empty and each first request
    // really has to convert.
    qputenv("XDG_CACHE_HOME", QDir(dir.path()).filePath("cache").toUtf8());
    struct Cue {
        const char* name;
        QStringList options;
        const char* seconds;
    };
    const std::vector<Cue> cues = {
        {"PCM 24-bit, 1 s", {"-e", "signed-integer", "-b", "24", "-t", "wav"}, "1"},
        {"float 32-bit, 1 s", {"-e", "floating-point", "-b", "32", "-t", "wav"}, "1"},
        {"IMA-ADPCM, 1 s", {"-e", "ima-adpcm", "-t", "wav"}, "1"},
        {"FLAC, 1 s", {"-t", "flac"}, "1"},
        {"Ogg Vorbis, 1 s", {"-t", "vorbis"}, "1"},
        {"PCM 24-bit stereo 44.1 kHz, 60 s",
         {"-e", "signed-integer", "-b", "24", "-t", "wav"},
         "60"},
    };
    std::printf("cue request with conversion (first) and from the cache (later), one player\n"
                "whose sound context exists already:\n");
    kit::TMediaPlayer player;
    player.setFileName(kCues[0]);
    // An untimed request creates the sound context, so the first figure of each format below shows
    // the conversion without that cost.
    if (player.open()) player.play();
    for (std::size_t i = 0; i < cues.size(); ++i) {
        // Each file is named .wav whatever it holds; the -t option decides the format, so cue3.wav
        // contains FLAC.
        const QString path = QDir(dir.path()).filePath(QString("cue%1.wav").arg(i));
        const bool long60 = QString(cues[i].seconds) == "60";
        QProcess sox;
        // sox applies the options before the path to the output file and reads what follows as
        // effects. The first cue becomes: -n -r 22050 -c 1 -e signed-integer -b 24 -t wav cue0.wav
        // synth 1 sine 440 vol 0.3.
        sox.start("sox",
                  QStringList{"-n", "-r", long60 ? "44100" : "22050", "-c", long60 ? "2" : "1"} +
                      cues[i].options +
                      QStringList{path, "synth", cues[i].seconds, "sine", "440", "vol", "0.3"});
        // Also true when sox is not installed or needs over 60 s. Only this format is skipped.
        if (!sox.waitForFinished(60000) || sox.exitCode() != 0) {
            std::printf("  %-34s sox failed, skipped\n", cues[i].name);
            continue;
        }
        const auto request = [&] {
            player.setFileName(path.toStdString());
            if (player.open()) player.play();
        };
        // Has to come before the loop, because this request fills the cache that the 20 later ones
        // read.
        const double first = microseconds(request);
        std::vector<double> later;
        for (int k = 0; k < 20; ++k)
            later.push_back(microseconds(request));
        const Figures f = summarise(later);
        std::printf("  %-34s first %9.1f us, later median %7.1f us, max %7.1f us\n", cues[i].name,
                    first, f.median, f.max);
    }
    cache.isNull() ? qunsetenv("XDG_CACHE_HOME") : qputenv("XDG_CACHE_HOME", cache);
}

void benchPicture() {
    const char* path = "sub/hex.jpg";
    std::vector<double> loads;
    for (int i = 0; i < 200; ++i) {
        // A new image for each pass, built outside the timed part, so that no load meets an
        // already filled one.
        kit::TImage image;
        loads.push_back(microseconds([&] { image.loadFromFile(path); }));
    }
    std::vector<double> firstPaints, repaints;
    QSize size;
    for (int i = 0; i < 20; ++i) {
        kit::TImage image;
        image.resize(561, 329);
        image.loadFromFile(path);
        size = image.pictureSize();
        // grab() paints the widget at once, without showing it or running the event loop. The
        // first call therefore includes the decoding, and the second on the same image shows
        // painting alone.
        firstPaints.push_back(microseconds([&] { image.grab(); }));
        repaints.push_back(microseconds([&] { image.grab(); }));
        // A failed decode is reported, but its times stay in the figures.
        if (!image.isDecoded()) std::printf("  decoding failed\n");
    }
    const Figures load = summarise(loads), first = summarise(firstPaints),
                  again = summarise(repaints);
    std::printf("picture %s, %d x %d:\n", path, size.width(), size.height());
    std::printf("  load (file + header), median of 200: %9.1f us, max %9.1f us\n", load.median,
                load.max);
    std::printf("  first paint with decode, median of 20: %9.1f us, max %9.1f us\n", first.median,
                first.max);
    std::printf("  later paint, median of 20:             %9.1f us, max %9.1f us\n", again.median,
                again.max);
}

} // namespace

} // namespace merk

int main(int argc, char** argv) {
    using namespace merk;
    // Must precede QApplication, which chooses its platform plugin when constructed. A platform
    // set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!QDir::setCurrent(MERK_DEMO_DIR "/..")) {
        std::printf("demo folder %s missing\n", MERK_DEMO_DIR);
        return 1;
    }
    if (soundServerReachable())
        benchCues("sound service reachable");
    else
        std::printf("cue request: no sound service reachable (pactl info fails)\n");
    // Runs whether or not a service was found, and restores the environment before the conversion
    // benchmark creates its own player.
    benchCuesWithoutService();
    benchConversion();
    benchPicture();
    return 0;
}
