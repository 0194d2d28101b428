#include "kit/Picture.h"
#include "testsupport/CaseLabel.h"
#include "testsupport/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

namespace merk::kit {

namespace {

const QColor kPanel(128, 0, 128);
const QColor kRed(255, 0, 0), kBlue(0, 0, 255), kGreen(0, 255, 0), kWhite(255, 255, 255);

// JPEG is lossy: colours count as equal within a small distance per channel.
bool near(QColor a, QColor b) {
    return qAbs(a.red() - b.red()) <= 24 && qAbs(a.green() - b.green()) <= 24 &&
           qAbs(a.blue() - b.blue()) <= 24;
}

QString describe(QColor c) {
    return QString("(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

#define COMPARE_COLOUR(actual, expected)                                                           \
    QVERIFY2(near(actual, expected),                                                               \
             qPrintable(describe(actual) + " instead of " + describe(expected)))

// The image sits in a coloured panel as in the window, so that "nothing painted" is visible.
struct Panel {
    QWidget panel;
    TImage* image;
    Panel() : image(new TImage(&panel)) {
        panel.resize(609, 409);
        QPalette palette = panel.palette();
        palette.setColor(QPalette::Window, kPanel);
        panel.setPalette(palette);
        panel.setAutoFillBackground(true);
        // A background of its own that the image must never paint.
        palette.setColor(QPalette::Window, Qt::black);
        image->setPalette(palette);
        image->setGeometry(24, 16, 561, 329);
    }
    QImage grab() { return panel.grab().toImage(); }
    // Colour at a point of the image widget, seen on the grabbed panel.
    static QColor at(const QImage& shot, int x, int y) { return shot.pixelColor(24 + x, 16 + y); }
};

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives a Huffman table of three or more codes three codes of length one, which cannot exist.
// The header stays readable; libjpeg finds the fault when decoding starts.
QByteArray breakHuffmanTable(QByteArray jpeg) {
    for (int dht = jpeg.indexOf("\xFF\xC4"); dht >= 0; dht = jpeg.indexOf("\xFF\xC4", dht + 2)) {
        char* counts = jpeg.data() + dht + 5; // after marker, length and table class/id
        int total = 0;
        for (int i = 0; i < 16; ++i)
            total += static_cast<unsigned char>(counts[i]);
        if (total < 3) continue;
        std::fill(counts, counts + 16, 0);
        counts[0] = 3;
        counts[1] = static_cast<char>(total - 3);
        return jpeg;
    }
    return {};
}

// Claims a size of 60000 x 60000 in the frame header.
QByteArray hugeSize(QByteArray jpeg) {
    const int sof = jpeg.indexOf("\xFF\xC0");
    if (sof < 0) return {};
    const char big[4] = {char(0xEA), char(0x60), char(0xEA), char(0x60)};
    jpeg.replace(sof + 5, 4, QByteArray(big, 4));
    return jpeg;
}

} // namespace

class PictureTest : public QObject {
    Q_OBJECT

    QTemporaryDir temp_;
    QString fixture(const QString& name) { return QString(MERK_TEST_DATA "/picture/") + name; }
    QString write(const QString& name, const QByteArray& bytes) {
        QFile file(temp_.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
        return file.fileName();
    }

  private slots:
    void initTestCase() {
        QVERIFY(temp_.isValid());
        QVERIFY(QDir::setCurrent(MERK_TEST_DATA));
        const QByteArray jpeg = readFile(fixture("rgb-16x8.jpg"));
        QVERIFY(!write("RGB-16X8.JPG", jpeg).isEmpty());
        QVERIFY(!write("rgb-16x8.jpeg", jpeg).isEmpty());
    }

    void loadReadsHeaderOnly_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::addRow("baseline") << "picture/rgb-16x8.jpg" << QSize(16, 8);
        QTest::addRow("progressive") << "picture/progressive-16x8.jpg" << QSize(16, 8);
        QTest::addRow("grey") << "picture/gray-16x8.jpg" << QSize(16, 8);
        QTest::addRow("cmyk") << "picture/cmyk-16x8.jpg" << QSize(16, 8);
        QTest::addRow("large") << "picture/big-800x500.jpg" << QSize(800, 500);
        QTest::addRow("windows separator") << ".\\picture\\rgb-16x8.jpg" << QSize(16, 8);
        QTest::addRow("upper-case extension") << temp_.filePath("RGB-16X8.JPG") << QSize(16, 8);
        QTest::addRow("jpeg extension") << temp_.filePath("rgb-16x8.jpeg") << QSize(16, 8);
    }
    void loadReadsHeaderOnly() {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        TImage image;
        QVERIFY(image.loadFromFile(path.toStdString()));
        QVERIFY(image.hasPicture());
        QCOMPARE(image.pictureSize(), size);
        QVERIFY(!image.isDecoded());
        QCOMPARE(image.decodeAttempts(), 0);
    }

    void firstPaintDecodesOnce_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QColor>("left");
        QTest::addColumn<QColor>("right");
        QTest::addRow("baseline") << "rgb-16x8.jpg" << kRed << kBlue;
        QTest::addRow("progressive") << "progressive-16x8.jpg" << kRed << kBlue;
        QTest::addRow("grey") << "gray-16x8.jpg" << QColor(64, 64, 64) << QColor(192, 192, 192);
        QTest::addRow("cmyk") << "cmyk-16x8.jpg" << kRed << kBlue;
    }
    void firstPaintDecodesOnce() {
        QFETCH(QString, file);
        QFETCH(QColor, left);
        QFETCH(QColor, right);
        Panel p;
        QVERIFY(p.image->loadFromFile(fixture(file).toStdString()));
        QImage shot = p.grab();
        QVERIFY(p.image->isDecoded());
        QVERIFY(!p.image->decodeFailed());
        COMPARE_COLOUR(Panel::at(shot, 0, 0), left);
        COMPARE_COLOUR(Panel::at(shot, 5, 7), left);
        COMPARE_COLOUR(Panel::at(shot, 10, 0), right);
        COMPARE_COLOUR(Panel::at(shot, 15, 7), right);
        // A small picture leaves the rest of the area to the panel.
        COMPARE_COLOUR(Panel::at(shot, 16, 0), kPanel);
        COMPARE_COLOUR(Panel::at(shot, 0, 8), kPanel);
        p.grab();
        QCOMPARE(p.image->decodeAttempts(), 1);
    }

    void largePictureIsClippedNotScaled() {
        Panel p;
        QVERIFY(p.image->loadFromFile(fixture("big-800x500.jpg").toStdString()));
        const QImage shot = p.grab();
        COMPARE_COLOUR(Panel::at(shot, 0, 0), kRed);
        COMPARE_COLOUR(Panel::at(shot, 97, 97), kRed);
        COMPARE_COLOUR(Panel::at(shot, 103, 103), kWhite);
        COMPARE_COLOUR(Panel::at(shot, 560, 328), kBlue);
        COMPARE_COLOUR(Panel::at(shot, 495, 275), kWhite);
        // Beyond the widget's right and lower edges the panel shows, not the picture.
        COMPARE_COLOUR(Panel::at(shot, 562, 300), kPanel);
        COMPARE_COLOUR(Panel::at(shot, 300, 330), kPanel);
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (near(shot.pixelColor(x, y), kGreen)) QFAIL("the bottom right corner shows");
    }

    void truncatedPictureShowsWhatDecodes() {
        const QByteArray whole = readFile(fixture("big-800x500.jpg"));
        const QString path = write("cut.jpg", whole.left(whole.size() / 2));
        Panel p;
        QVERIFY(p.image->loadFromFile(path.toStdString()));
        const QImage shot = p.grab();
        QVERIFY(p.image->isDecoded());
        COMPARE_COLOUR(Panel::at(shot, 10, 10), kRed);
        COMPARE_COLOUR(Panel::at(shot, 10, 320), QColor(128, 128, 128));
    }

    void refusedFilesLeaveThePictureEmpty_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray jpeg = readFile(fixture("rgb-16x8.jpg"));
        QTest::addRow("text named .jpg") << "hex.jpg" << QByteArray("Dies ist kein Bild.\r\n");
        QTest::addRow("empty file") << "empty.jpg" << QByteArray();
        QTest::addRow("missing file") << "missing.jpg" << QByteArray();
        QTest::addRow("other extension") << "rgb.png" << jpeg;
        QTest::addRow("no extension") << "rgb" << jpeg;
        QTest::addRow("header cut short") << "short.jpg" << jpeg.left(40);
        QTest::addRow("absurd size") << "huge.jpg" << hugeSize(jpeg);
    }
    void refusedFilesLeaveThePictureEmpty() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        const QString path = name.startsWith("missing") ? temp_.filePath(name) : write(name, bytes);
        QVERIFY(!path.isEmpty());
        Panel p;
        QVERIFY(!p.image->loadFromFile(path.toStdString()));
        QVERIFY(!p.image->hasPicture());
        COMPARE_COLOUR(Panel::at(p.grab(), 5, 5), kPanel);
        QCOMPARE(p.image->decodeAttempts(), 0);
    }

    // What is no regular file is refused without being waited for: a FIFO without writer
    // would hold the start-up for good, /dev/zero would read up to the size limit.
    void notARegularFileIsRefused_data() {
        QTest::addColumn<QString>("name");
        QVERIFY(QDir(temp_.path()).mkpath("folder.jpg"));
        QCOMPARE(::mkfifo(qPrintable(temp_.filePath("fifo.jpg")), 0644), 0);
        QVERIFY(QFile::link("/dev/zero", temp_.filePath("device.jpg")));
        QTest::addRow("folder") << "folder.jpg";
        QTest::addRow("fifo") << "fifo.jpg";
        QTest::addRow("device") << "device.jpg";
    }
    void notARegularFileIsRefused() {
        QFETCH(QString, name);
        TImage image;
        QVERIFY(!image.loadFromFile(temp_.filePath(name).toStdString()));
        QVERIFY(!image.hasPicture());
    }

    void damagedDataFailOnceAtFirstPaint() {
        const QByteArray damaged = breakHuffmanTable(readFile(fixture("rgb-16x8.jpg")));
        QVERIFY(!damaged.isEmpty());
        Panel p;
        QVERIFY(p.image->loadFromFile(write("damaged.jpg", damaged).toStdString()));
        QCOMPARE(p.image->pictureSize(), QSize(16, 8));
        for (int i = 1; i <= 3; ++i) {
            const harness::CaseLabel label(QString("paint %1").arg(i));
            COMPARE_COLOUR(Panel::at(p.grab(), 5, 5), kPanel);
        }
        QVERIFY(p.image->decodeFailed());
        QVERIFY(!p.image->isDecoded());
        QCOMPARE(p.image->decodeAttempts(), 1);
    }

    void failedLoadReplacesEarlierPicture() {
        Panel p;
        QVERIFY(p.image->loadFromFile(fixture("rgb-16x8.jpg").toStdString()));
        p.grab();
        QVERIFY(!p.image->loadFromFile(temp_.filePath("missing.jpg").toStdString()));
        QVERIFY(!p.image->isDecoded());
        COMPARE_COLOUR(Panel::at(p.grab(), 5, 5), kPanel);
    }

    void noPictureLeavesTheAreaToTheParent() {
        Panel p;
        const QImage shot = p.grab();
        COMPARE_COLOUR(Panel::at(shot, 0, 0), kPanel);
        COMPARE_COLOUR(Panel::at(shot, 560, 328), kPanel);
    }
};

} // namespace merk::kit

MERK_TEST_MAIN(merk::kit::PictureTest)
#include "picture_test.moc"
