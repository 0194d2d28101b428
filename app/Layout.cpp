// The window's controls: parents, places, colours, fonts and texts as designed, in pixels at
// 96 dpi; the window draws them at its zoom factor (kit/Zoom.h).
#include "app/DedicationText.h"
#include "app/MerkflunderU.h"
#include "kit/BitBtn.h"
#include "kit/Colors.h"
#include "kit/Fonts.h"
#include "kit/Label.h"
#include "kit/Memo.h"
#include "kit/Panel.h"
#include "kit/Zoom.h"
#include "text/ViewLayout.h"

namespace {

QFont SansFont(bool bold = false) {
    return DesignFont("MS Sans Serif", 11, bold);
}
QFont SerifFont(int pixels, bool bold = false, bool italic = false) {
    return DesignFont(kTextViewTypeface, pixels, bold, italic);
}

template <class Control, class... Args>
Control* Place(QWidget* parent, int left, int top, int width, int height, Args... args) {
    auto* control = new Control(parent, args...);
    SetPlace(control, {left, top, width, height});
    return control;
}

TLabel* MakeLabel(QWidget* parent, int left, int top, int width, int height, const QFont& font,
                  const QColor& color, const QString& caption) {
    auto* label = Place<TLabel>(parent, left, top, width, height);
    SetDesignFont(label, font);
    label->setFontColor(color);
    label->setCaption(caption);
    return label;
}

TMemo* MakeMemo(QWidget* parent, int left, int top, int width, int height, const QFont& font,
                const QColor& fontColor) {
    auto* memo = Place<TMemo>(parent, left, top, width, height);
    SetDesignFont(memo, font);
    memo->setFontColor(fontColor);
    return memo;
}

// The font colour of a panel, inherited by the controls in it that set none.
void SetFontColor(QWidget* widget, const QColor& color) {
    QPalette p = widget->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::ButtonText, color);
        p.setColor(group, QPalette::WindowText, color);
    }
    widget->setPalette(p);
}

QString DedicationText() {
    QStringList lines;
    for (const char* line : kDedicationLines)
        lines << QString::fromUtf8(line);
    return lines.join('\n');
}

} // namespace

void TMerkflunderF::CreateControls() {
    setWindowTitle("Merkflunder");
    SetDesignFont(this, SansFont());
    QPalette p = palette();
    p.setColor(QPalette::Window, clNavy);
    setPalette(p);
    setAutoFillBackground(true);
    setDesignPlace({14, 43, 841, 553});

    WidmungsP = Place<TPanel>(this, 8, 64, 825, 441);
    WidmungsP->setColor(clPurple);
    WidmungsM = MakeMemo(WidmungsP, 32, 24, 761, 369, SerifFont(21, true, true), clPurple);
    WidmungsM->setCentered(true);
    WidmungsM->setPlainText(DedicationText());

    schnipsM = Place<TMemo>(this, 8, 64, 825, 449);
    schnipsM->setWordWrap(false);
    schnipsM->setPlainText("schnipsM");
    schnipsM->hide();

    TextP = Place<TPanel>(this, 8, 64, kTextPanelWidth, 409);
    TextP->setColor(clBlue);
    CreateMediaControls(); // jpgI and TonMP
    const ViewColumns firstLoad = TextViewColumns(0);
    textM = MakeMemo(TextP, firstLoad.left, kTextViewTop, firstLoad.width, kTextViewHeight,
                     SerifFont(kTextViewFontPixels), ToQColor(kTextViewFontColor));
    textM->setReadOnly(true);
    KorrekturP = Place<TPanel>(TextP, 0, 352, kTextPanelWidth, 57);
    KorrekturP->setColor(clRed);
    KorrekturP->hide();
    dokuM = MakeMemo(TextP, firstLoad.left, kTextViewTop, firstLoad.width, kTextViewHeight,
                     SerifFont(kTextViewFontPixels), clNavy);
    dokuM->setReadOnly(true);
    dokuM->setVerticalScrollBar(true);
    KorrekturP->raise(); // its top row covers the lowest pixel row of both memos

    InOutP = Place<TPanel>(this, 8, 480, kTextPanelWidth, kInputPanelHeight);
    InOutP->setColor(clMaroon);
    InOutM = MakeMemo(InOutP, firstLoad.left, kInputBoxTop, firstLoad.width, kInputBoxHeight,
                      SerifFont(kTextViewFontPixels, true), ToQColor(kInputBoxFontColor));
    InOutM->setColor(ToQColor(kInputBoxColor));

    SchaltP = Place<TPanel>(this, 624, 64, 209, 481);
    SchaltP->setColor(clPurple);
    SetDesignFont(SchaltP, SansFont(true));
    SetFontColor(SchaltP, clMaroon);
    DiffL = MakeLabel(SchaltP, 8, 120, 193, 25, SansFont(), clYellow, "DiffL");
    DiffL->hide();
    EndeBB = Place<TBitBtn>(SchaltP, 8, 440, 193, 33, TBitBtn::Kind::Abort);
    EndeBB->setText("Programm-Ende");
    TextLoadBB = Place<TBitBtn>(SchaltP, 8, 312, 193, 33, TBitBtn::Kind::Ignore);
    TextLoadBB->setText("Text laden");
    WorkBB = Place<TBitBtn>(SchaltP, 8, 352, 193, 49, TBitBtn::Kind::Ok);
    HilfeM = MakeMemo(SchaltP, 8, 16, 193, 97, SansFont(true), clRed);
    HilfeM->setReadOnly(true);
    PunkteP = Place<TPanel>(SchaltP, 8, 144, 193, 161);
    PunkteP->setColor(clPurple);
    SetDesignFont(PunkteP, SansFont(true));
    SetFontColor(PunkteP, clYellow);
    PunkteTL = MakeLabel(PunkteP, 8, 8, 177, 25, SansFont(true), clYellow, "Punkte:");
    PunkteL = MakeLabel(PunkteP, 8, 24, 177, 81, SerifFont(64, true), clYellow, "0");
    AufgabeL = MakeLabel(PunkteP, 8, 112, 177, 21, SansFont(true), clSilver, "AufgabeL");
    FehlerL = MakeLabel(PunkteP, 8, 136, 177, 21, SansFont(true), clSilver, "FehlerL");
    dokuBB = Place<TBitBtn>(SchaltP, 8, 408, 193, 25, TBitBtn::Kind::None);
    dokuBB->setText("Doku-Text verbergen");

    titelP = Place<TPanel>(this, 8, 8, 825, 49);
    titelL = MakeLabel(titelP, 200, 4, 425, 41, SerifFont(32, true, true), clYellow,
                       "*****   Merkflunder   *****");
    versionsL = MakeLabel(titelP, 24, 8, 161, 33, SansFont(), clSilver, "versionsL");
    wwwL = MakeLabel(titelP, 640, 8, 161, 33, SansFont(), clSilver, "wwwL");

    OpenDialog1.filter = "nur Text (*.txt)";
    OpenDialog1.initialDir = ".";

    // Labels and the image are drawn on their parent, below all windowed siblings.
    for (TLabel* label : findChildren<TLabel*>())
        label->lower();
    setDefaultButtonOrder({TextLoadBB, WorkBB});
    SetTabOrder();
    NameControls();
}

void TMerkflunderF::SetTabOrder() {
    QWidget* order[] = {textM,      dokuM,  schnipsM, InOutM, EndeBB,
                        TextLoadBB, WorkBB, HilfeM,   dokuBB, WidmungsM};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}
