// The window drawn at a zoom factor: places, fonts, glyphs and the picture scale, the text in a
// box wraps where it wraps at factor 1, and the design follows the window's size.
#include "kit/BitBtn.h"
#include "kit/Fonts.h"
#include "kit/Form.h"
#include "kit/Label.h"
#include "kit/Memo.h"
#include "kit/Panel.h"
#include "kit/Picture.h"
#include "kit/Zoom.h"
#include "kit/ZoomChoice.h"
#include "kit/ZoomFactor.h"
#include "testsupport/CaseLabel.h"
#include "testsupport/TestMain.h"
#include "testsupport/Watch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPlainTextDocumentLayout>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <memory>
#include <numeric>
#include <vector>

namespace merk::kit {

using harness::CaseLabel;
using harness::WaitFor;

namespace {

const double kFactors[] = {12.0 / 11, 1.25, 743.0 / 553, 1.5, 1.7, 2.0, 0.93};

// A small window in the manner of the exercise: a panel with a help box, a text view with a
// scroll bar, a button with a glyph, a label and a picture.
struct Window {
    TForm form;
    TPanel* panel;
    TMemo* help;
    TMemo* view;
    TBitBtn* button;
    TLabel* label;
    TImage* picture;

    Window() {
        form.setDesignPlace({14, 43, 420, 300});
        SetDesignFont(&form, DesignFont("MS Sans Serif", 11));
        panel = new TPanel(&form);
        SetPlace(panel, {8, 8, 404, 284});
        help = new TMemo(panel);
        SetPlace(help, {8, 16, 193, 97});
        SetDesignFont(help, DesignFont("MS Sans Serif", 11, true));
        view = new TMemo(panel);
        SetPlace(view, {208, 16, 188, 200});
        SetDesignFont(view, DesignFont("Times New Roman", 16));
        view->setVerticalScrollBar(true);
        button = new TBitBtn(panel, TBitBtn::Kind::Ok);
        SetPlace(button, {8, 120, 193, 49});
        button->setText("Schreiben");
        label = new TLabel(panel);
        SetPlace(label, {8, 176, 193, 25});
        SetDesignFont(label, DesignFont("Times New Roman", 21, true, true));
        label->setCaption("Punkte");
        picture = new TImage(panel);
        SetPlace(picture, {8, 210, 180, 60});
        picture->loadFromFile(MERK_SOURCE_DIR "/demo/sub/hex.jpg");
        picture->show();
    }

    void zoom(double factor) {
        form.setZoom(factor);
        const QSize size(ScaledEdge(420, factor), ScaledEdge(300, factor));
        WaitFor([&] { return form.size() == size; });
    }
};

// Lines of each paragraph of a box, as laid out on the screen.
std::vector<int> LaidOutLines(TMemo* memo) {
    std::vector<int> lines;
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(memo->document()->documentLayout());
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next()) {
        layout->ensureBlockLayout(b);
        lines.push_back(b.layout()->lineCount());
    }
    return lines;
}

QString Help99() {
    return QString::fromUtf8("Die Kopierfunktion ist ausgeschaltet, du Schlitzohr!!!  Schreibe den "
                             "Teilsatz jetzt aus dem Gedächtnis in das gelbe Fenster und klicke "
                             "dann auf \"Prüfen\"!");
}

QString LongText() {
    QString text;
    for (int i = 0; i < 12; ++i)
        text += QString::fromUtf8("Der Igel schläft im Laub, er träumt von Würmern, Käfern und "
                                  "Schnecken; im Frühling wacht er auf. ");
    return text + "\n" + text.left(200);
}

// The user's configuration folder in a temporary folder while it lives.
class ConfigFolder {
  public:
    ConfigFolder() {
        qputenv("HOME", dir_.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", dir_.filePath("config").toUtf8());
    }
    QString file() const { return ZoomChoiceFile(); }

  private:
    QTemporaryDir dir_;
};

bool InsideTheWorkArea(const TForm& form) {
    return form.screen()->availableGeometry().contains(form.frameGeometry());
}

} // namespace

class ZoomTest : public QObject {
    Q_OBJECT
  private slots:
    // Places and fonts keep their design values and are drawn at the factor; a place or font
    // given while zoomed is drawn at the factor too.
    void placesFontsGlyphsAndBevelsScale() {
        Window w;
        w.form.show();
        for (double f : kFactors) {
            const CaseLabel label(QString::number(f));
            w.zoom(f);
            QCOMPARE(w.form.zoom(), f);
            QCOMPARE(PlaceOf(w.help), QRect(8, 16, 193, 97));
            QCOMPARE(w.help->geometry().topLeft(), QPoint(ScaledEdge(8, f), ScaledEdge(16, f)));
            QCOMPARE(w.help->geometry().bottomRight() + QPoint(1, 1),
                     QPoint(ScaledEdge(8 + 193, f), ScaledEdge(16 + 97, f)));
            QCOMPARE(w.panel->geometry().topLeft(), QPoint(ScaledEdge(8, f), ScaledEdge(8, f)));
            QCOMPARE(DesignFontOf(w.label).pixelSize(), 21);
            QCOMPARE(w.label->font().pixelSize(), ScaledFontPixels(21, f));
            QVERIFY(w.label->font().bold() && w.label->font().italic());
            QCOMPARE(w.form.font().pixelSize(), ScaledFontPixels(11, f));
            const int glyph = ScaledEdge(18, f);
            QCOMPARE(w.button->labelPlaces().glyph.size(), QSize(glyph, glyph));
            QCOMPARE(w.button->labelPlaces().caption.left() -
                         w.button->labelPlaces().glyph.right() - 1,
                     ScaledEdge(4, f));
            QCOMPARE(w.panel->lineWidth(), std::max(1, ScaledEdge(1, f)));
        }
        // Given while zoomed.
        w.zoom(2.0);
        auto* late = new TLabel(w.panel);
        SetPlace(late, {10, 20, 30, 40});
        SetDesignFont(late, DesignFont("MS Sans Serif", 11));
        QCOMPARE(late->geometry(), QRect(20, 40, 60, 80));
        QCOMPARE(late->font().pixelSize(), 22);
        w.zoom(1.0);
        QCOMPARE(late->geometry(), QRect(10, 20, 30, 40));
        QCOMPARE(late->font().pixelSize(), 11);
        QCOMPARE(w.button->labelPlaces().glyph.size(), QSize(18, 18));
    }

    // The text keeps to its lines: at every factor a paragraph of a box takes no more lines
    // than at factor 1 (so a box that holds its text at factor 1 holds it at every factor), a
    // line that just fits at factor 1 stays one line, and the count of display lines the text
    // view's placement depends on is the same.
    void textKeepsToItsLines() {
        Window w;
        const QString tight = "Du musst zuerst einen Text laden...";
        w.help->setPlainText(tight + "\n" + Help99());
        w.view->setPlainText(LongText());
        w.form.show();
        const std::vector<int> help = LaidOutLines(w.help);
        const std::vector<int> view = LaidOutLines(w.view);
        const int displayLines = w.view->displayLineCount();
        // The tight line fills its line to within a pixel.
        QVERIFY(QFontMetricsF(w.help->font()).horizontalAdvance(tight) >
                w.help->viewport()->width() - 2 * w.help->document()->documentMargin() - 1);
        QCOMPARE(help[0], 1);
        QVERIFY(help[1] >= 5);
        QVERIFY(view[0] >= 40);
        QCOMPARE(std::accumulate(view.begin(), view.end(), 0), displayLines);
        for (double f : kFactors) {
            const CaseLabel label(QString::number(f));
            w.zoom(f);
            const std::vector<int> helpAt = LaidOutLines(w.help), viewAt = LaidOutLines(w.view);
            QCOMPARE(helpAt[0], 1);
            for (std::size_t i = 0; i < help.size(); ++i)
                QVERIFY(helpAt[i] <= help[i]);
            for (std::size_t i = 0; i < view.size(); ++i)
                QVERIFY(viewAt[i] <= view[i]);
            QCOMPARE(w.view->displayLineCount(), displayLines);
        }
    }

    // The glyph's pixels become square blocks, and the picture grows with the factor.
    void glyphAndPictureAreDrawnAtTheFactor() {
        Window w;
        w.form.show();
        const QImage art = w.button->icon().pixmap(18, 18).toImage();
        const QImage pictureAtOne = w.picture->grab().toImage();
        w.zoom(2.0);
        const QImage glyph = w.button->grab().toImage().copy(w.button->labelPlaces().glyph);
        const QImage picture = w.picture->grab().toImage();
        QCOMPARE(glyph.size(), QSize(36, 36));
        int differing = 0, opaque = 0;
        for (int y = 0; y < 36; ++y)
            for (int x = 0; x < 36; ++x) {
                const QColor source = art.pixelColor(x / 2, y / 2);
                if (source.alpha() < 255) continue; // the face shows through
                ++opaque;
                differing += glyph.pixelColor(x, y) != source;
            }
        QVERIFY(opaque > 40);
        QCOMPARE(differing, 0);
        // The picture's pixel at (x, y) now stands at (2x, 2y), up to the smoothing.
        for (const QPoint p : {QPoint(20, 10), QPoint(90, 30), QPoint(170, 50)}) {
            const QColor one = pictureAtOne.pixelColor(p), two = picture.pixelColor(p * 2);
            QVERIFY2(std::abs(one.red() - two.red()) + std::abs(one.green() - two.green()) +
                             std::abs(one.blue() - two.blue()) <
                         60,
                     qPrintable(QString("at %1,%2").arg(p.x()).arg(p.y())));
        }
    }

    // Resized, the window draws the design at the largest factor that fits, centred; maximised
    // the same; restored, at the factor of its size again.
    void theDesignFollowsTheWindowsSize() {
        Window w;
        w.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.form));
        struct Case {
            QSize size;
        };
        for (const QSize size : {QSize(840, 300), QSize(420, 600), QSize(300, 200)}) {
            const CaseLabel label(QString("%1x%2").arg(size.width()).arg(size.height()));
            w.form.resize(size);
            WaitFor([&] { return w.form.size() == size; });
            const double f =
                FittingZoom(100, {double(size.width()), double(size.height())}, {420, 300});
            QCOMPARE(w.form.zoom(), f);
            const QPoint origin((size.width() - ScaledEdge(420, f)) / 2,
                                (size.height() - ScaledEdge(300, f)) / 2);
            QCOMPARE(w.form.contentOrigin(), origin);
            QCOMPARE(w.panel->geometry().topLeft(),
                     origin + QPoint(ScaledEdge(8, f), ScaledEdge(8, f)));
            QCOMPARE(w.help->geometry().topLeft(), QPoint(ScaledEdge(8, f), ScaledEdge(16, f)));
        }
        w.form.showMaximized();
        WaitFor([&] { return w.form.isMaximized() && w.form.width() > 420; });
        const QSize screen = w.form.size();
        const double f =
            FittingZoom(100, {double(screen.width()), double(screen.height())}, {420, 300});
        QCOMPARE(w.form.zoom(), f);
        QVERIFY(f > 1);
        // The zoom keys make the design smaller inside the maximised window, and larger again
        // up to what fits.
        w.form.zoomOut();
        QCOMPARE(w.form.zoom(), ZoomOutStep(f));
        QCOMPARE(w.form.size(), screen);
        QCOMPARE(w.form.contentOrigin().x(), (screen.width() - ScaledEdge(420, w.form.zoom())) / 2);
        w.form.zoomIn();
        w.form.zoomIn();
        QCOMPARE(w.form.zoom(), f);
        w.form.showNormal();
        WaitFor([&] { return !w.form.isMaximized() && w.form.width() < screen.width(); });
        QCOMPARE(w.form.zoom(),
                 FittingZoom(100, {double(w.form.width()), double(w.form.height())}, {420, 300}));
    }

    // Ctrl+Plus and Ctrl+Minus step through the factors wherever the focus is, also in a text
    // box, which takes none of these keys; the window grows up to what the screen leaves room
    // for and stays on it; each choice is kept, and Ctrl+0 goes back to the desktop's text size
    // and forgets the choice.
    void keysStepAndTheChoiceIsKept() {
        ConfigFolder config;
        Window w;
        w.form.onZoomChosen = [](std::optional<double> factor) { SaveZoomChoice(factor); };
        w.form.startZoom(std::nullopt, 11);
        w.view->setPlainText("Hallo");
        w.form.show();
        w.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        w.view->setFocus();
        const auto key = [&](int k) {
            QTest::keyClick(w.view, Qt::Key(k), Qt::ControlModifier);
            const double f = w.form.zoom();
            WaitFor([&] { return w.form.size().width() == ScaledEdge(420, f); });
            return f;
        };
        QCOMPARE(key(Qt::Key_Plus), 1.1);
        QCOMPARE(LoadZoomChoice(), std::optional<double>(1.1));
        QCOMPARE(key(Qt::Key_Equal), 1.25); // where "+" takes Shift
        QCOMPARE(key(Qt::Key_Minus), 1.1);
        QCOMPARE(LoadZoomChoice(), std::optional<double>(1.1));
        QCOMPARE(w.view->toPlainText(), QString("Hallo"));
        double last = 0;
        for (int i = 0; i < 12; ++i)
            last = key(Qt::Key_Plus);
        QVERIFY(last > 1.5);
        QVERIFY(InsideTheWorkArea(w.form));
        QCOMPARE(key(Qt::Key_Plus), last); // no further
        QCOMPARE(LoadZoomChoice(), std::optional<double>(last));
        QCOMPARE(key(Qt::Key_0), 1.0);
        QCOMPARE(LoadZoomChoice(), std::nullopt);
        QVERIFY(!QSettings(config.file(), QSettings::IniFormat).contains("zoom"));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(key(Qt::Key_Minus), 1.0); // never below 1 by the keys
    }

    // At start: the kept choice, else the desktop's text size over the design's; either made
    // smaller until the window and its frame fit the screen's work area.
    void startFollowsTheChoiceOrTheDesktopTextAndFits() {
        ConfigFolder config;
        struct Case {
            const char* name;
            std::optional<double> chosen;
            double desktopTextPixels;
            double factor; // 0: as large as fits
        };
        const Case cases[] = {
            {"design text", std::nullopt, 11, 1.0},
            {"smaller desktop text", std::nullopt, 9, 1.0},
            {"fourteen points", std::nullopt, 14 * 96 / 72.0, 14 * 96 / 72.0 / 11},
            {"kept choice", 1.5, 14 * 96 / 72.0, 1.5},
            {"larger than the screen", std::nullopt, 60, 0},
            {"kept choice larger than the screen", 4.0, 11, 0},
        };
        for (const Case& c : cases) {
            const CaseLabel label(c.name);
            Window w;
            w.form.startZoom(c.chosen, c.desktopTextPixels);
            w.form.show();
            w.form.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w.form));
            if (c.factor > 0) {
                QCOMPARE(w.form.zoom(), c.factor);
            } else {
                QVERIFY(w.form.zoom() < 3.0);
                const QRect area = w.form.screen()->availableGeometry();
                const QSize frame = w.form.frameGeometry().size();
                // As large as fits: one more pixel of height or width would not.
                QVERIFY(frame.width() >= area.width() - 1 || frame.height() >= area.height() - 1);
            }
            QVERIFY(InsideTheWorkArea(w.form));
            QCOMPARE(w.form.size(),
                     QSize(ScaledEdge(420, w.form.zoom()), ScaledEdge(300, w.form.zoom())));
        }
    }

    // A kept factor outside the steps, or no number at all, is not used; a folder that cannot
    // be written keeps nothing and says so.
    void keptChoiceFileIsCheckedAndItsFailuresTold() {
        ConfigFolder config;
        QCOMPARE(LoadZoomChoice(), std::nullopt);
        QVERIFY(SaveZoomChoice(std::nullopt));
        QVERIFY(!QFile::exists(config.file())); // forgetting nothing writes nothing
        for (const char* value : {"abc", "9", "0.2", ""}) {
            const CaseLabel label(value);
            QSettings(config.file(), QSettings::IniFormat).setValue("zoom", value);
            QCOMPARE(LoadZoomChoice(), std::nullopt);
        }
        QVERIFY(SaveZoomChoice(1.75));
        QCOMPARE(LoadZoomChoice(), std::optional<double>(1.75));
        // The program's configuration folder is a file: nothing can be written below it.
        const QString folder = QFileInfo(config.file()).path();
        QVERIFY(QDir(folder).removeRecursively());
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        QVERIFY(!SaveZoomChoice(1.5));
        QCOMPARE(LoadZoomChoice(), std::nullopt);
    }
};

} // namespace merk::kit

MERK_TEST_MAIN(merk::kit::ZoomTest)
#include "zoom_test.moc"
