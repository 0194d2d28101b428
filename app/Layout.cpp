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

namespace merk {

namespace {

QFont SansFont(bool bold = false) {
    return kit::DesignFont("MS Sans Serif", 11, bold);
}
// The text views, the input box, the score digits and the title share one typeface constant; only
// size and style differ between them.
QFont SerifFont(int pixels, bool bold = false, bool italic = false) {
    return kit::DesignFont(text::kTextViewTypeface, pixels, bold, italic);
}

// The place is relative to parent, in unzoomed design pixels. Further arguments go to the
// control's constructor after the parent, as the button kind does for TBitBtn. The parent owns the
// control in Qt's manner, so nothing here deletes one.
template <class Control, class... Args>
Control* Place(QWidget* parent, int left, int top, int width, int height, Args... args) {
    auto* control = new Control(parent, args...);
    kit::SetPlace(control, {left, top, width, height});
    return control;
}

// Each label gets a colour of its own, so the panel colour set by SetFontColor does not decide how
// these labels look.
kit::TLabel* MakeLabel(QWidget* parent, int left, int top, int width, int height, const QFont& font,
                       const QColor& color, const QString& caption) {
    auto* label = Place<kit::TLabel>(parent, left, top, width, height);
    kit::SetDesignFont(label, font);
    label->setFontColor(color);
    label->setCaption(caption);
    return label;
}

kit::TMemo* MakeMemo(QWidget* parent, int left, int top, int width, int height, const QFont& font,
                     const QColor& fontColor) {
    auto* memo = Place<kit::TMemo>(parent, left, top, width, height);
    kit::SetDesignFont(memo, font);
    memo->setFontColor(fontColor);
    return memo;
}

// The font colour of a panel, inherited by the controls in it that set none.
void SetFontColor(QWidget* widget, const QColor& color) {
    // The palette is changed as a copy and takes effect only through setPalette. The Disabled
    // group is left out, so a disabled button keeps its own text colour and can still be told from
    // an enabled one.
    QPalette p = widget->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::ButtonText, color);
        p.setColor(group, QPalette::WindowText, color);
    }
    widget->setPalette(p);
}

// Line breaks go only between entries, so 13 entries give 12 breaks, and the empty entries become
// the blank lines that space the names.
QString DedicationText() {
    QStringList lines;
    for (const char* line : app::kDedicationLines)
        lines << QString::fromUtf8(line);
    return lines.join('\n');
}

} // namespace

// Creation order matters here: Qt stacks a later sibling above an earlier one, and the calls at
// the end use the pointers set before them. The constructor runs this once, before
// ConnectHandlers.
void TMerkflunderF::CreateControls() {
    setWindowTitle("Merkflunder");
    kit::SetDesignFont(this, SansFont());
    QPalette p = palette();
    p.setColor(QPalette::Window, kit::clNavy);
    setPalette(p);
    setAutoFillBackground(true);
    setDesignPlace({14, 43, 841, 553});

    // Created first, so the panels made later cover it. FormActivate hides it and raises it to the
    // top, and from then on a click on the title shows it above them.
    WidmungsP = Place<kit::TPanel>(this, 8, 64, 825, 441);
    WidmungsP->setColor(kit::clPurple);
    WidmungsM = MakeMemo(WidmungsP, 32, 24, 761, 369, SerifFont(21, true, true), kit::clPurple);
    WidmungsM->setCentered(true);
    WidmungsM->setPlainText(DedicationText());

    schnipsM = Place<kit::TMemo>(this, 8, 64, 825, 449);
    // Fragment looks a fragment up by its line number, so a long one must not be broken over
    // several lines.
    schnipsM->setWordWrap(false);
    schnipsM->setPlainText("schnipsM");
    schnipsM->hide();

    TextP = Place<kit::TPanel>(this, 8, 64, text::kTextPanelWidth, 409);
    TextP->setColor(kit::clBlue);
    // Both controls must exist before NameControls at the end, which uses their pointers.
    CreateMediaControls(); // jpgI and TonMP
    // One left edge and width serve the text view, the documentation view and the input box. Their
    // panels both start at 8 and are equally wide, so the three boxes line up.
    const text::ViewColumns firstLoad = text::TextViewColumns(0);
    textM =
        MakeMemo(TextP, firstLoad.left, text::kTextViewTop, firstLoad.width, text::kTextViewHeight,
                 SerifFont(text::kTextViewFontPixels), kit::ToQColor(text::kTextViewFontColor));
    textM->setReadOnly(true);
    // Fills the bottom of TextP exactly: 352 + 57 = 409, the panel's height.
    KorrekturP = Place<kit::TPanel>(TextP, 0, 352, text::kTextPanelWidth, 57);
    KorrekturP->setColor(kit::clRed);
    KorrekturP->hide();
    // Has the same place as textM and is created after it, so it covers the loaded text while
    // visible; dokuBBClick uncovers the text by hiding it.
    dokuM = MakeMemo(TextP, firstLoad.left, text::kTextViewTop, firstLoad.width,
                     text::kTextViewHeight, SerifFont(text::kTextViewFontPixels), kit::clNavy);
    dokuM->setReadOnly(true);
    dokuM->setVerticalScrollBar(true);
    KorrekturP->raise(); // its top row covers the lowest pixel row of both memos

    InOutP = Place<kit::TPanel>(this, 8, 480, text::kTextPanelWidth, text::kInputPanelHeight);
    InOutP->setColor(kit::clMaroon);
    InOutM = MakeMemo(InOutP, firstLoad.left, text::kInputBoxTop, firstLoad.width,
                      text::kInputBoxHeight, SerifFont(text::kTextViewFontPixels, true),
                      kit::ToQColor(text::kInputBoxFontColor));
    InOutM->setColor(kit::ToQColor(text::kInputBoxColor));

    SchaltP = Place<kit::TPanel>(this, 624, 64, 209, 481);
    SchaltP->setColor(kit::clPurple);
    kit::SetDesignFont(SchaltP, SansFont(true));
    SetFontColor(SchaltP, kit::clMaroon);
    DiffL = MakeLabel(SchaltP, 8, 120, 193, 25, SansFont(), kit::clYellow, "DiffL");
    DiffL->hide();
    // From the score panel down, the column keeps gaps of 7 pixels: the panel ends at 144 + 161 =
    // 305, and the buttons start at 312, 352, 408 and 440. A changed height means moving
    // everything below it.
    EndeBB = Place<kit::TBitBtn>(SchaltP, 8, 440, 193, 33, kit::TBitBtn::Kind::Abort);
    EndeBB->setText("Programm-Ende");
    TextLoadBB = Place<kit::TBitBtn>(SchaltP, 8, 312, 193, 33, kit::TBitBtn::Kind::Ignore);
    TextLoadBB->setText("Text laden");
    WorkBB = Place<kit::TBitBtn>(SchaltP, 8, 352, 193, 49, kit::TBitBtn::Kind::Ok);
    HilfeM = MakeMemo(SchaltP, 8, 16, 193, 97, SansFont(true), kit::clRed);
    HilfeM->setReadOnly(true);
    PunkteP = Place<kit::TPanel>(SchaltP, 8, 144, 193, 161);
    PunkteP->setColor(kit::clPurple);
    kit::SetDesignFont(PunkteP, SansFont(true));
    SetFontColor(PunkteP, kit::clYellow);
    PunkteTL = MakeLabel(PunkteP, 8, 8, 177, 25, SansFont(true), kit::clYellow, "Punkte:");
    PunkteL = MakeLabel(PunkteP, 8, 24, 177, 81, SerifFont(64, true), kit::clYellow, "0");
    // This caption and those of FehlerL, versionsL and wwwL stand only until FormActivate sets the
    // real ones.
    AufgabeL = MakeLabel(PunkteP, 8, 112, 177, 21, SansFont(true), kit::clSilver, "AufgabeL");
    FehlerL = MakeLabel(PunkteP, 8, 136, 177, 21, SansFont(true), kit::clSilver, "FehlerL");
    dokuBB = Place<kit::TBitBtn>(SchaltP, 8, 408, 193, 25, kit::TBitBtn::Kind::None);
    dokuBB->setText("Doku-Text verbergen");

    titelP = Place<kit::TPanel>(this, 8, 8, 825, 49);
    titelL = MakeLabel(titelP, 200, 4, 425, 41, SerifFont(32, true, true), kit::clYellow,
                       "*****   Merkflunder   *****");
    versionsL = MakeLabel(titelP, 24, 8, 161, 33, SansFont(), kit::clSilver, "versionsL");
    wwwL = MakeLabel(titelP, 640, 8, 161, 33, SansFont(), kit::clSilver, "wwwL");

    OpenDialog1.filter = "nur Text (*.txt)";
    // The dialog starts in the working directory, where the default exercise text is also looked
    // for.
    OpenDialog1.initialDir = ".";

    // Labels and the image are drawn on their parent, below all windowed siblings.
    for (kit::TLabel* label : findChildren<kit::TLabel*>())
        label->lower();
    setDefaultButtonOrder({TextLoadBB, WorkBB});
    // This and NameControls come last because they use controls from every panel.
    SetTabOrder();
    NameControls();
}

void TMerkflunderF::SetTabOrder() {
    QWidget* order[] = {textM,      dokuM,  schnipsM, InOutM, EndeBB,
                        TextLoadBB, WorkBB, HilfeM,   dokuBB, WidmungsM};
    // Each call puts the second widget right after the first, so the chain is built from the
    // front: ten widgets take nine calls. A new control that takes the focus belongs in the list
    // at its place.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

} // namespace merk
