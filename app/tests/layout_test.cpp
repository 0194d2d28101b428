// The window as designed: every control's parent, place, colours, font, text and settings
// after start-up, the stacking where controls overlap, the Tab order and the button glyphs; and
// the same design drawn at other factors.
#include "kit/Colors.h"
#include "kit/MediaPlayer.h"
#include "kit/Picture.h"
#include "kit/Zoom.h"
#include "kit/ZoomFactor.h"
#include "testsupport/Contrast.h"
#include "testsupport/Harness.h"
#include "testsupport/TestMain.h"

#include <QApplication>
#include <QFontInfo>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <optional>

namespace merk::app {

using namespace harness;

namespace {

// One expected font: the family, the size in pixels at factor 1 and two style flags. Leaving the
// flags out means neither bold nor italic, so {"Liberation Serif", 16, true} is bold and upright.
struct Face {
    const char* family;
    int pixels;
    bool bold = false;
    bool italic = false;
};
const Face kSans{"Liberation Sans", 11};
const Face kSansBold{"Liberation Sans", 11, true};

// Expected state of one control after start-up, in design pixels relative to its parent. An empty
// optional means the value is not compared, which differs from a value that is present but empty:
// text {} skips the check, while "" demands an empty box, as for textM and InOutM. The pointers
// belong to the window the row was built from, so a row must not outlive it.
struct Row {
    const char* name;
    QWidget* widget;
    QWidget* parent;
    QRect place;
    std::optional<QColor> color; // background
    Face face;
    std::optional<QColor> fontColor;
    std::optional<QString> text;
    // WidmungsM shows the difference: true here although its panel WidmungsP is false, so the memo
    // appears as soon as the panel is shown.
    bool visible; // the control's own visibility, whatever its parent's
};

// A memo is asked for its own colour; other controls are read through the palette's Window role.
// The rows of labels, buttons and the picture leave the colour empty, so in practice only panels
// and memos are compared by it.
QColor Background(QWidget* w) {
    if (auto* m = qobject_cast<kit::TMemo*>(w)) return m->color();
    return w->palette().color(QPalette::Window);
}

// The Active group is named on purpose in the palette lookups: a disabled widget's palette answers
// from its Disabled group by default, and WorkBB is disabled after start-up, so without it the
// greyed colour would be compared with the designed one. Push buttons draw their caption in
// ButtonText, labels in WindowText.
QColor FontColor(QWidget* w) {
    if (auto* m = qobject_cast<kit::TMemo*>(w)) return m->fontColor();
    if (qobject_cast<QPushButton*>(w))
        return w->palette().color(QPalette::Active, QPalette::ButtonText);
    return w->palette().color(QPalette::Active, QPalette::WindowText);
}

// Gives a null string for kinds that carry no text here, such as panels and the picture. A label
// answers with its caption, in which a line break is still '\r', not with the text it displays.
QString TextOf(QWidget* w) {
    if (auto* m = qobject_cast<kit::TMemo*>(w)) return Text(m);
    if (auto* l = qobject_cast<kit::TLabel*>(w)) return l->caption();
    if (auto* b = qobject_cast<QPushButton*>(w)) return b->text();
    return {};
}

// Builds the design table for one window; the scaling test and the start-up test both walk it.
// Places are relative to the parent given in the row: InOutM at (24, 8) inside InOutP at (8, 480)
// starts at (32, 488) in the window. A new control is covered by both tests once it has a row
// here. The text of wwwL is left empty because only its beginning is checked, separately.
std::vector<Row> LayoutRows(TMerkflunderF* w) {
    const QColor rgb0_0_193(0, 0, 193), pink(255, 223, 223);
    // The caption keeps its '\r', so the expected string needs one too; the displayed text() has
    // '\n' in its place, as labelsCentredAtTheTopWithoutWrapping checks.
    const QString version = QString("brumsel") + '\r' + "v. 1.03 - ix/mmxii";
    return {
        {"WidmungsP", w->WidmungsP, w, {8, 64, 825, 441}, kit::clPurple, kSans, {}, {}, false},
        {"WidmungsM",
         w->WidmungsM,
         w->WidmungsP,
         {32, 24, 761, 369},
         pink,
         {"Liberation Serif", 21, true, true},
         kit::clPurple,
         {},
         true},
        {"schnipsM", w->schnipsM, w, {8, 64, 825, 449}, {}, kSans, {}, "schnipsM", false},
        {"TextP", w->TextP, w, {8, 64, 609, 409}, rgb0_0_193, kSans, {}, {}, true},
        {"jpgI", w->jpgI, w->TextP, {24, 16, 561, 329}, {}, kSans, {}, {}, false},
        {"textM",
         w->textM,
         w->TextP,
         {24, 16, 561, 337},
         {},
         {"Liberation Serif", 16},
         kit::clNavy,
         "",
         true},
        {"KorrekturP",
         w->KorrekturP,
         w->TextP,
         {0, 352, 609, 57},
         kit::clRed,
         kSans,
         {},
         {},
         false},
        {"dokuM",
         w->dokuM,
         w->TextP,
         {24, 16, 561, 337},
         QColor(254, 223, 254),
         {"Liberation Serif", 16},
         kit::clNavy,
         "Die Doku.",
         true},
        {"InOutP", w->InOutP, w, {8, 480, 609, 65}, kit::clMaroon, kSans, {}, {}, true},
        {"InOutM",
         w->InOutM,
         w->InOutP,
         {24, 8, 561, 49},
         kit::clYellow,
         {"Liberation Serif", 16, true},
         kit::clMaroon,
         "",
         true},
        {"SchaltP",
         w->SchaltP,
         w,
         {624, 64, 209, 481},
         kit::clPurple,
         kSansBold,
         kit::clMaroon,
         {},
         true},
        {"DiffL",
         w->DiffL,
         w->SchaltP,
         {8, 120, 193, 25},
         {},
         kSans,
         kit::clYellow,
         "DiffL",
         false},
        {"EndeBB",
         w->EndeBB,
         w->SchaltP,
         {8, 440, 193, 33},
         {},
         kSansBold,
         kit::clMaroon,
         "Programm-Ende",
         true},
        {"TextLoadBB",
         w->TextLoadBB,
         w->SchaltP,
         {8, 312, 193, 33},
         {},
         kSansBold,
         kit::clMaroon,
         "Text laden",
         true},
        {"WorkBB",
         w->WorkBB,
         w->SchaltP,
         {8, 352, 193, 49},
         {},
         kSansBold,
         kit::clMaroon,
         "OK",
         true},
        {"HilfeM",
         w->HilfeM,
         w->SchaltP,
         {8, 16, 193, 97},
         pink,
         kSansBold,
         kit::clRed,
         "Du musst zuerst einen Text laden...",
         true},
        {"PunkteP",
         w->PunkteP,
         w->SchaltP,
         {8, 144, 193, 161},
         QColor(207, 0, 207),
         kSansBold,
         kit::clYellow,
         {},
         false},
        {"PunkteTL",
         w->PunkteTL,
         w->PunkteP,
         {8, 8, 177, 25},
         {},
         kSansBold,
         kit::clYellow,
         "Punkte:",
         true},
        {"PunkteL",
         w->PunkteL,
         w->PunkteP,
         {8, 24, 177, 81},
         {},
         {"Liberation Serif", 64, true},
         kit::clYellow,
         "0",
         true},
        {"AufgabeL",
         w->AufgabeL,
         w->PunkteP,
         {8, 112, 177, 21},
         {},
         kSansBold,
         kit::clSilver,
         "Aufgabe: 0",
         true},
        {"FehlerL",
         w->FehlerL,
         w->PunkteP,
         {8, 136, 177, 21},
         {},
         kSansBold,
         kit::clSilver,
         "Fehler: 0",
         true},
        {"dokuBB",
         w->dokuBB,
         w->SchaltP,
         {8, 408, 193, 25},
         {},
         kSansBold,
         kit::clMaroon,
         "Doku-Text verbergen",
         true},
        {"titelP", w->titelP, w, {8, 8, 825, 49}, rgb0_0_193, kSans, {}, {}, true},
        {"titelL",
         w->titelL,
         w->titelP,
         {200, 4, 425, 41},
         {},
         {"Liberation Serif", 32, true, true},
         kit::clYellow,
         "*****   Merkflunder   *****",
         true},
        {"versionsL",
         w->versionsL,
         w->titelP,
         {24, 8, 161, 33},
         {},
         kSans,
         kit::clSilver,
         version,
         true},
        {"wwwL", w->wwwL, w->titelP, {640, 8, 161, 33}, {}, kSans, kit::clSilver, {}, true},
    };
}

// The widget under a point given in parent coordinates is w or lies inside it.
bool Covers(QWidget* parent, QPoint p, QWidget* w) {
    // childAt skips hidden widgets and descends to the innermost one, so a point on a memo finds
    // the memo's viewport and a point on a panel may find a label. Hence the ancestor test;
    // comparing with w alone would fail there. Where nothing visible lies, it returns null and the
    // answer is false.
    QWidget* hit = parent->childAt(p);
    return hit && (hit == w || w->isAncestorOf(hit));
}

// A design place at factor, in its parent.
QRect Scaled(const QRect& r, double f) {
    // Scales the edges and takes the size as their difference, instead of scaling width and height
    // by themselves, so that controls meeting at a design edge still meet after rounding. The far
    // edge is left + width, not QRect::right(), which is one less: for TextP, {8, 64, 609, 409},
    // the right edge is scaled from 617 and the bottom edge from 473.
    const int left = kit::ScaledEdge(r.left(), f), top = kit::ScaledEdge(r.top(), f);
    return {left, top, kit::ScaledEdge(r.left() + r.width(), f) - left,
            kit::ScaledEdge(r.top() + r.height(), f) - top};
}

// The file has to exist before the window starts, since the table expects dokuM to be visible with
// this text right after start-up.
std::unique_ptr<TMerkflunderF> StartWithDoc(const WorkFolder& folder) {
    folder.writeText("Merkflunder.dok", "Die Doku.");
    return StartWindow();
}

} // namespace

// Qt Test runs the private slots as test functions, and a slot ending in _data supplies the rows
// for its namesake. Apart from that one, each slot makes its own folder and window, declared in
// that order so that the window is destroyed first. QVERIFY and QCOMPARE leave only the function
// they stand in, so helpers return a value and the slot does the checking.
class LayoutTest : public QObject {
    Q_OBJECT
  private slots:
    // Checks the window at factor 1 first and then after a free resize, where the design has to
    // pick its own factor and position.
    void theWindow() {
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWithDoc(folder);
        QCOMPARE(w->windowTitle(), QString("Merkflunder"));
        QCOMPARE(w->size(), QSize(841, 553));
        QCOMPARE(w->pos(), QPoint(14, 43));
        QCOMPARE(w->palette().color(QPalette::Window), kit::clNavy);
        QVERIFY(w->autoFillBackground());
        QCOMPARE(w->font().family(), QString("Liberation Sans"));
        QCOMPARE(w->font().pixelSize(), 11);
        QVERIFY(!w->font().bold());
        QCOMPARE(w->OpenDialog1.filter, QString("nur Text (*.txt)"));
        QCOMPARE(w->OpenDialog1.initialDir, QString("."));
        // The design follows the window's size: the largest factor that fits, centred.
        w->resize(1000, 700);
        // A new size can take effect only once events have been handled, so the factor and places
        // are read after the window reports it.
        WaitFor([&] { return w->size() == QSize(1000, 700); });
        // Width is the limit here: 1000 / 841 is about 1.189, while 700 / 553 is about 1.266. The
        // design therefore fills the width, giving origin x = 0, and is about 658 pixels high,
        // which leaves some 42 to share between top and bottom, so y is 21.
        const double f = kit::FittingZoom(100, {1000, 700}, {841, 553});
        QCOMPARE(w->zoom(), f);
        const QPoint origin(0, (700 - kit::ScaledEdge(553, f)) / 2);
        QCOMPARE(w->contentOrigin(), origin);
        QVERIFY(origin.y() > 0);
        // Direct children of the window are shifted by the origin. InOutM below is not, because
        // its place counts from its panel, which has already moved; adding the origin there would
        // count it twice.
        QCOMPARE(w->SchaltP->geometry(), Scaled({624, 64, 209, 481}, f).translated(origin));
        QCOMPARE(w->TextP->geometry(), Scaled({8, 64, 609, 409}, f).translated(origin));
        QCOMPARE(w->InOutM->geometry(), Scaled({24, 8, 561, 49}, f)); // in its panel
    }

    // The same window larger or smaller: every place, font and glyph at the factor, and back.
    void everyControlScalesWithTheFactor_data() {
        QTest::addColumn<double>("factor");
        QTest::newRow("1.25") << 1.25;
        // A factor as it arises from fitting, about 1.3436, at which the design is 743 pixels
        // high. It gives uneven edges that show rounding differences the rounder factors might
        // hide. The 743.0 keeps the division in floating point; whole numbers would give 1.
        QTest::newRow("a fitted 1.34") << 743.0 / 553;
        QTest::newRow("2") << 2.0;
        QTest::newRow("0.9") << 0.9;
    }
    // Runs once per factor. Going back to 1.0 at the end matters as much as the way out: places
    // and fonts must come from the stored design values, since scaling the current geometry again
    // would pile up rounding errors and miss the original numbers.
    void everyControlScalesWithTheFactor() {
        QFETCH(double, factor);
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWithDoc(folder);
        w->setZoom(factor);
        WaitFor([&] {
            return w->size() == QSize(kit::ScaledEdge(841, factor), kit::ScaledEdge(553, factor));
        });
        // The window has exactly the scaled design size, so nothing is left over to centre.
        QCOMPARE(w->contentOrigin(), QPoint(0, 0));
        for (const Row& r : LayoutRows(w.get())) {
            const CaseLabel label(r.name);
            // The design place stays the same at any factor; only the geometry on the next line is
            // scaled. A control that overwrote its design place while scaling would fail here.
            QCOMPARE(kit::PlaceOf(r.widget), r.place);
            QCOMPARE(r.widget->geometry(), Scaled(r.place, factor));
            QCOMPARE(r.widget->font().pixelSize(), kit::ScaledFontPixels(r.face.pixels, factor));
            QCOMPARE(r.widget->font().family(), QString(r.face.family));
            QCOMPARE(r.widget->font().bold(), r.face.bold);
        }
        // The 84 cells form 42 columns of two, numbered down each column before moving right. Cell
        // 5 is column 3, lower row, so it starts at (42, 29); the last one, 83, starts at (588,
        // 29) and ends at 601. With a step of 14 by 17 and cells of 13 by 16, one design pixel
        // stays free between neighbours.
        for (int i = 0; i < 84; ++i) {
            const int c = i / 2 + 1, row = i % 2;
            const CaseLabel label(QString("grid cell %1").arg(i));
            QCOMPARE(w->GridLabels[std::size_t(i)]->geometry(),
                     Scaled({14 * c, 12 + 17 * row, 13, 16}, factor));
            QCOMPARE(w->GridLabels[std::size_t(i)]->font().pixelSize(),
                     kit::ScaledFontPixels(11, factor));
        }
        const int glyph = kit::ScaledEdge(18, factor);
        for (kit::TBitBtn* b : {w->EndeBB, w->TextLoadBB, w->WorkBB})
            QCOMPARE(b->iconSize(), QSize(glyph, glyph));
        // The border may grow with the factor but must not vanish at a small one, hence the lower
        // limit of one pixel.
        QCOMPARE(w->TextP->lineWidth(), std::max(1, kit::ScaledEdge(1, factor)));

        w->setZoom(1.0);
        WaitFor([&] { return w->size() == QSize(841, 553); });
        // Exact design numbers are compared here, without Scaled, so an error shared by Scaled and
        // the window's own scaling cannot cancel out.
        for (const Row& r : LayoutRows(w.get())) {
            const CaseLabel label(r.name);
            QCOMPARE(r.widget->geometry(), r.place);
            QCOMPARE(r.widget->font().pixelSize(), r.face.pixels);
        }
        QCOMPARE(w->EndeBB->iconSize(), QSize(18, 18));
    }

    // Compares each row of the table with the window at factor 1. Colour, font colour and text are
    // compared only where the row gives them; parent, place, font and visibility are compared for
    // all rows.
    void everyControlAsDesigned() {
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWithDoc(folder);
        for (const Row& r : LayoutRows(w.get())) {
            const QString name = r.name;
            auto fail = [&](const char* what) { return qPrintable(name + ": " + what); };
            QVERIFY2(r.widget->parentWidget() == r.parent, fail("parent"));
            QVERIFY2(r.widget->geometry() == r.place, fail("place"));
            if (r.color) QVERIFY2(Background(r.widget) == *r.color, fail("colour"));
            const QFont f = r.widget->font();
            QVERIFY2(f.family() == r.face.family, fail("font family"));
            // The face is installed and drawn, not replaced by a fallback.
            QVERIFY2(QFontInfo(f).family() == r.face.family, fail("installed face"));
            QVERIFY2(f.pixelSize() == r.face.pixels, fail("font size"));
            QVERIFY2(f.bold() == r.face.bold, fail("bold"));
            QVERIFY2(f.italic() == r.face.italic, fail("italic"));
            if (r.fontColor) QVERIFY2(FontColor(r.widget) == *r.fontColor, fail("font colour"));
            if (r.text) QVERIFY2(TextOf(r.widget) == *r.text, fail("text"));
            // isHidden() reports the control's own flag. isVisible() would also be false for a
            // control whose parent is hidden, such as PunkteL in PunkteP, and could not be matched
            // with the row.
            QVERIFY2(r.widget->isHidden() == !r.visible, fail("visibility"));
        }
        // Completes the wwwL row, whose text is left open: the first line must be exactly this
        // word, ended by the carriage return, and the rest is free.
        QVERIFY(w->wwwL->caption().startsWith(QString("Freeware") + '\r'));
    }

    void memoSettings() {
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWithDoc(folder);
        // Settings that the layout table does not hold. Of the six memos only dokuM has a vertical
        // bar and only schnipsM does not wrap; the horizontal bar is off for all, so long lines in
        // schnipsM get no bar either.
        struct MemoRow {
            const char* name;
            kit::TMemo* memo;
            bool readOnly;
            bool verticalBar;
            bool wraps;
        };
        const MemoRow rows[] = {
            {"WidmungsM", w->WidmungsM, false, false, true},
            {"schnipsM", w->schnipsM, false, false, false},
            {"textM", w->textM, true, false, true},
            {"dokuM", w->dokuM, true, true, true},
            {"InOutM", w->InOutM, false, false, true},
            {"HilfeM", w->HilfeM, true, false, true},
        };
        for (const MemoRow& r : rows) {
            const char* name = r.name;
            QVERIFY2(r.memo->isReadOnly() == r.readOnly, name);
            QVERIFY2(r.memo->hasVerticalScrollBar() == r.verticalBar, name);
            QVERIFY2(r.memo->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff, name);
            QVERIFY2((r.memo->lineWrapMode() == QPlainTextEdit::WidgetWidth) == r.wraps, name);
        }
        // The alignment sits in the document's default text option, so it also holds for text put
        // in later, not just for paragraphs present now.
        QCOMPARE(w->WidmungsM->document()->defaultTextOption().alignment(), Qt::AlignHCenter);
    }

    void labelsCentredAtTheTopWithoutWrapping() {
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWithDoc(folder);
        for (kit::TLabel* label : {w->DiffL, w->PunkteTL, w->PunkteL, w->AufgabeL, w->FehlerL,
                                   w->titelL, w->versionsL, w->wwwL}) {
            const QByteArray name = label->objectName().toUtf8();
            QVERIFY2(label->alignment() == (Qt::AlignHCenter | Qt::AlignTop), name);
            QVERIFY2(!label->wordWrap(), name);
            // The switches look like plain text.
            QVERIFY2(label->cursor().shape() == Qt::ArrowCursor, name);
        }
        // A carriage return starts a new line.
        QCOMPARE(w->versionsL->text(), QString("brumsel\nv. 1.03 - ix/mmxii"));
    }

    // Probes one point after another while controls are hidden and shown, so the order of the
    // steps matters: each hide uncovers the next layer, dokuM, then textM, then jpgI. The picture
    // is shown while textM still covers it, which proves that showing does not raise it.
    void stackingWhereControlsOverlap() {
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWithDoc(folder);
        const QPoint memoMiddle(300, 150); // in TextP
        QVERIFY(Covers(w->TextP, memoMiddle, w->dokuM));
        w->dokuM->hide();
        QVERIFY(Covers(w->TextP, memoMiddle, w->textM));
        // The picture is drawn below the memos and is seen only where both are hidden.
        w->jpgI->show();
        QVERIFY(Covers(w->TextP, memoMiddle, w->textM));
        w->textM->hide();
        QVERIFY(Covers(w->TextP, memoMiddle, w->jpgI));
        // The correction panel covers the lowest pixel row of both memos.
        w->textM->show();
        w->dokuM->show();
        w->KorrekturP->show();
        // The memos begin at 16 and are 337 high, so their last row is 352, the very row at which
        // KorrekturP begins. One row higher only the memo is there.
        QVERIFY(Covers(w->TextP, QPoint(300, 352), w->KorrekturP));
        QVERIFY(Covers(w->TextP, QPoint(300, 351), w->dokuM));
        // The length label is drawn below the score panel where they share a row.
        w->DiffL->show();
        w->PunkteP->show();
        // The same kind of overlap: DiffL covers rows 120 to 144 and PunkteP begins at 144, so 144
        // is the only shared row.
        QVERIFY(Covers(w->SchaltP, QPoint(100, 144), w->PunkteP));
        QVERIFY(Covers(w->SchaltP, QPoint(100, 143), w->DiffL));
        // In every parent, labels and the picture lie below all windowed siblings.
        for (QWidget* parent : w->findChildren<QWidget*>()) {
            // Qt keeps the widget children in stacking order, lowest first. Once a windowed child
            // has been passed, a label or picture coming later would lie above it, and that is the
            // failure looked for. Objects that are not widgets have no place in the stacking and
            // are skipped.
            bool windowedSeen = false;
            for (QObject* child : parent->children()) {
                auto* widget = qobject_cast<QWidget*>(child);
                if (!widget) continue;
                const bool drawn =
                    qobject_cast<kit::TLabel*>(widget) || qobject_cast<kit::TImage*>(widget);
                QVERIFY2(!(drawn && windowedSeen), qPrintable(TextOf(widget)));
                windowedSeen = windowedSeen || !drawn;
            }
        }
    }

    // The end button stays usable by position, not by stacking: WidmungsP is in front of
    // everything and covers rows 64 to 504 of the window, and the button begins at 64 + 440 = 504.
    void dedicationPanelInFrontOfAllButTheEndButton() {
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWithDoc(folder);
        QWidget* front = nullptr; // the last widget child lies in front of the others
        // The window also has children that may not be widgets, so only widgets count when looking
        // for the last one.
        for (QObject* child : w->children())
            if (child->isWidgetType()) front = static_cast<QWidget*>(child);
        QCOMPARE(front, w->WidmungsP);
        w->WidmungsP->show();
        QVERIFY(Covers(w.get(), QPoint(300, 300), w->WidmungsP)); // text panel
        QVERIFY(Covers(w.get(), QPoint(300, 500), w->WidmungsP)); // input panel, top
        // InOutM covers rows 488 to 536 of the window, so its part below row 504 shows under the
        // dedication panel.
        QVERIFY(Covers(w.get(), QPoint(300, 530), w->InOutM));    // ... and below
        QVERIFY(Covers(w.get(), QPoint(720, 100), w->WidmungsP)); // help box
        QVERIFY(Covers(w.get(), QPoint(720, 400), w->WidmungsP)); // load button
        QVERIFY(Covers(w.get(), QPoint(720, 504), w->WidmungsP)); // its last row
        QVERIFY(Covers(w.get(), QPoint(720, 520), w->EndeBB));    // end button
        QVERIFY(Covers(w.get(), QPoint(400, 30), w->titelP));     // title panel
        QVERIFY(!w->EndeBB->visibleRegion().isEmpty());
        // In the button's own coordinates: its first row is window row 504, the panel's last, so
        // row 0 is covered and 32 of the 33 rows remain.
        QCOMPARE(w->EndeBB->visibleRegion().boundingRect(), QRect(0, 1, 193, 32));
    }

    void tabOrder() {
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWithDoc(folder);
        // The whole ring starting at textM, hidden and disabled controls included. The key presses
        // further down then check what a user actually reaches.
        const QList<QWidget*> chain = {w->textM,  w->dokuM,      w->schnipsM, w->InOutM,
                                       w->EndeBB, w->TextLoadBB, w->WorkBB,   w->HilfeM,
                                       w->dokuBB, w->WidmungsM};
        QList<QWidget*> seen;
        QWidget* at = w->textM;
        // The focus chain is a ring that also holds panels, labels and inner widgets, so only the
        // listed controls are collected. The body runs before the test because the walk starts on
        // the widget that ends it. The size limit stops the walk after one surplus entry if the
        // ring goes round the listed controls without coming back to textM.
        do {
            if (chain.contains(at)) seen << at;
            at = at->nextInFocusChain();
        } while (at != w->textM && seen.size() <= chain.size());
        QCOMPARE(seen, chain);
        // Panels, labels and the picture take no focus.
        for (QWidget* widget : w->findChildren<QWidget*>())
            if (qobject_cast<kit::TPanel*>(widget) || qobject_cast<kit::TLabel*>(widget) ||
                qobject_cast<kit::TImage*>(widget))
                QVERIFY2(widget->focusPolicy() == Qt::NoFocus, qPrintable(widget->objectName()));

        // The Tab key skips hidden and disabled controls: the work button is disabled, the
        // fragment list and the dedication are hidden.
        QCOMPARE(QApplication::focusWidget(), w->TextLoadBB);
        // The chain from TextLoadBB onwards without WorkBB, WidmungsM and schnipsM, ending where
        // it began. textM is included although dokuM lies over it, because covered is not hidden.
        // Leaving InOutM also proves that Tab moves the focus there instead of being typed into
        // the text.
        const QList<QWidget*> tabbed = {w->HilfeM, w->dokuBB, w->textM,     w->dokuM,
                                        w->InOutM, w->EndeBB, w->TextLoadBB};
        for (QWidget* next : tabbed) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY2(QApplication::focusWidget() == next, qPrintable(next->objectName()));
        }
    }

    // Every control is found by its member's name; the boxes whose text does not say what
    // they are carry a German name for screen readers.
    void controlsHaveObjectAndAccessibleNames() {
        WorkFolder folder;
        auto w = StartWindow();
        const std::pair<QObject*, const char*> members[] = {
            {w->TextP, "TextP"},           {w->textM, "textM"},
            {w->schnipsM, "schnipsM"},     {w->InOutP, "InOutP"},
            {w->SchaltP, "SchaltP"},       {w->EndeBB, "EndeBB"},
            {w->TextLoadBB, "TextLoadBB"}, {w->WorkBB, "WorkBB"},
            {w->titelP, "titelP"},         {w->HilfeM, "HilfeM"},
            {w->DiffL, "DiffL"},           {w->titelL, "titelL"},
            {w->versionsL, "versionsL"},   {w->wwwL, "wwwL"},
            {w->PunkteP, "PunkteP"},       {w->PunkteTL, "PunkteTL"},
            {w->PunkteL, "PunkteL"},       {w->AufgabeL, "AufgabeL"},
            {w->FehlerL, "FehlerL"},       {w->KorrekturP, "KorrekturP"},
            {w->InOutM, "InOutM"},         {w->dokuM, "dokuM"},
            {w->dokuBB, "dokuBB"},         {w->jpgI, "jpgI"},
            {w->WidmungsP, "WidmungsP"},   {w->WidmungsM, "WidmungsM"},
        };
        // Comparing the pointers, not just finding something, shows that the name belongs to this
        // very member. findChild searches the whole tree below the window, so controls inside
        // panels are found as well.
        for (const auto& [member, name] : members)
            QVERIFY2(w->findChild<QObject*>(name) == member, name);
        QCOMPARE(w->findChild<QObject*>("TonMP"), static_cast<QObject*>(w->TonMP));
        QCOMPARE(w->InOutM->accessibleName(), QString("Eingabefeld"));
        QCOMPARE(w->textM->accessibleName(), QString::fromUtf8("Übungstext"));
        QCOMPARE(w->HilfeM->accessibleName(), QString("Hilfe"));
        QCOMPARE(w->dokuM->accessibleName(), QString("Doku-Text"));
    }

    // A dark desktop palette does not reach the window: its buttons keep light faces behind their
    // maroon captions, a disabled caption stays readable on them, and so does selected text.
    void keepsItsLightFacesUnderADarkDesktopPalette() {
        WorkFolder folder;
        const QPalette desktop = QApplication::palette();
        // This constructor takes a button and a window colour and derives the others; the dark
        // window colour leads to light text. The two calls below then set Button and Base for all
        // colour groups.
        QPalette dark(QColor(252, 252, 252), QColor(42, 46, 50)); // light text on dark grey
        dark.setColor(QPalette::Button, QColor(49, 54, 59));
        dark.setColor(QPalette::Base, QColor(27, 30, 32));
        // Set before the window is made, so that start-up itself runs under the dark palette and
        // has to assert its own colours against it.
        QApplication::setPalette(dark);
        auto w = StartWindow();
        for (kit::TBitBtn* b : {w->EndeBB, w->TextLoadBB, w->WorkBB, w->dokuBB}) {
            const CaseLabel label(b->objectName());
            const QPalette& p = b->palette();
            QCOMPARE(p.color(QPalette::Active, QPalette::Button), QColor(239, 239, 239));
            QCOMPARE(p.color(QPalette::Active, QPalette::ButtonText), kit::clMaroon);
            QVERIFY(Contrast(p.color(QPalette::Active, QPalette::ButtonText),
                             p.color(QPalette::Active, QPalette::Button)) >= 4.5);
            // The Disabled group is read straight from the palette, so the buttons need not be
            // disabled for this check.
            QVERIFY(Contrast(p.color(QPalette::Disabled, QPalette::ButtonText),
                             p.color(QPalette::Disabled, QPalette::Button)) >= 4.5);
        }
        const QPalette& box = w->InOutM->palette();
        QVERIFY(Contrast(box.color(QPalette::Active, QPalette::HighlightedText),
                         box.color(QPalette::Active, QPalette::Highlight)) >= 4.5);
        // The layout table leaves the background of textM open; here its Base must stay white
        // although the desktop's is nearly black.
        QCOMPARE(w->textM->palette().color(QPalette::Active, QPalette::Base), QColor(Qt::white));
        QApplication::setPalette(desktop);
    }

    void buttonKindsAndGlyphs() {
        Watchdog dog;
        WorkFolder folder;
        auto w = StartWithDoc(folder);
        for (kit::TBitBtn* b : {w->EndeBB, w->TextLoadBB, w->WorkBB}) {
            const CaseLabel label(b->objectName());
            QVERIFY(!b->icon().isNull());
            QCOMPARE(b->iconSize(), QSize(18, 18));
            // Asks the icon for both modes at design size. The images must differ so that a
            // disabled button can be told from an enabled one, and the corner pixel must be clear
            // so that the button's face shows through around the glyph.
            const QImage normal = b->icon().pixmap(18, 18, QIcon::Normal).toImage();
            const QImage greyed = b->icon().pixmap(18, 18, QIcon::Disabled).toImage();
            QCOMPARE(normal.size(), QSize(18, 18));
            QVERIFY(normal != greyed);
            QCOMPARE(qAlpha(normal.pixel(0, 0)), 0); // transparent background
        }
        QVERIFY(w->dokuBB->icon().isNull());
        // The three glyphs differ from each other.
        auto image = [](kit::TBitBtn* b) { return b->icon().pixmap(18, 18).toImage(); };
        QVERIFY(image(w->EndeBB) != image(w->TextLoadBB));
        QVERIFY(image(w->TextLoadBB) != image(w->WorkBB));
        // Default flags: the work button's from its kind, the load button's from start-up.
        QVERIFY(w->WorkBB->defaultFlag());
        // Two buttons carry the flag at the same time, and WorkBB keeps it while disabled, so the
        // flag alone does not tell which button is currently active.
        QVERIFY(w->TextLoadBB->defaultFlag());
        QVERIFY(!w->EndeBB->defaultFlag());
        QVERIFY(!w->dokuBB->defaultFlag());
        QVERIFY(!w->WorkBB->isEnabled());
        QVERIFY(w->EndeBB->isEnabled());
        QVERIFY(w->dokuBB->isEnabled());
    }
};

} // namespace merk::app

// The class with Q_OBJECT is defined in a .cpp file, so the code moc generates for it is included
// below, after the class is complete; without it the class would lack its meta-object. This stands
// outside the namespace, hence the full class name.
MERK_TEST_MAIN(merk::app::LayoutTest)
#include "layout_test.moc"
