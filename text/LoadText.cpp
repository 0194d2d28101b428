// Loading an exercise text and the load button.
#include "app/MerkflunderU.h"
#include "kit/Application.h"
#include "kit/BitBtn.h"
#include "kit/Codepage.h"
#include "kit/Colors.h"
#include "kit/Memo.h"
#include "text/Cutting.h"
#include "text/FileBytes.h"

namespace {
// Far beyond any exercise text; a larger file is refused with a message.
constexpr std::size_t kMaxTextBytes = 16 * 1024 * 1024;

QString ReadFailureText(const std::string& name, ReadResult result) {
    const QString file = ToQt(name);
    if (result == ReadResult::TooLarge)
        return QString("Die Datei \"%1\" ist zu groß für einen Übungstext.").arg(file);
    return QString("Die Datei \"%1\" konnte nicht gelesen werden.").arg(file);
}
} // namespace

bool TMerkflunderF::LoadText() {
    TextFileName = "Merkflunder.txt";
    std::string bytes;
    ReadResult result = ReadFileBytes(TextFileName, bytes, kMaxTextBytes);
    std::string openedName = TextFileName;
    if (result == ReadResult::CannotOpen) {
        OpenDialog1.defaultExt = "txt";
        if (auto chosen = OpenDialog1.execute(this)) {
            result = ReadFileBytes(chosen->path, bytes, kMaxTextBytes);
            openedName = chosen->name;
            if (result == ReadResult::CannotOpen) TextFileName = chosen->name;
        }
    }
    if (result == ReadResult::ReadError || result == ReadResult::TooLarge) {
        TApplication::showError(ReadFailureText(openedName, result));
        return false;
    }

    textM->setColor(QColor(223, 223, 254));
    textM->setFontColor(clNavy);
    QFont font = textM->font();
    font.setPixelSize(16); // 12 points
    textM->setFont(font);
    schnipsM->clearSilently();
    if (result == ReadResult::Ok) {
        const CutText cut = CutTextFile(bytes);
        textM->setLines(cut.displayLines);
        schnipsM->setLines(cut.fragments);
    } else {
        textM->setLines({"Datei \"" + TextFileName + "\" nicht gefunden!", " ",
                         "Bitte neu w\xE4hlen!"}); // "wählen" in Windows-1252
        Points = 0;
    }
    FragmentCount = schnipsM->lineCount();
    TextLineCount = textM->displayLineCount();

    const bool wide = TextLineCount >= 17;
    textM->setGeometry(wide ? 8 : 24, textM->y(), wide ? 593 : 561, textM->height());
    textM->setVerticalScrollBar(wide);
    for (TMemo* follower : {InOutM, dokuM})
        follower->setGeometry(textM->x(), follower->y(), textM->width(), follower->height());
    return true;
}

void TMerkflunderF::TextLoadBBClick() {
    dokuM->hide();
    dokuBB->setText("Doku-Text zeigen");
    dokuBB->setEnabled(true);
    if (!LoadText()) return;
    if (FragmentCount <= 0) {
        ShowHelp(90);
        return;
    }
    StopFlag = false;
    FragmentIndex = 0;
    ExerciseState = StateReady;
    ShowHelp(2);
    WorkBB->setEnabled(true);
    WorkBB->setFocus();
    WorkBB->setDefaultFlag(true);
    WorkBB->setText("Übung starten");
    TextLoadBB->setEnabled(false);
}
