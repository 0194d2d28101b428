// Loading an exercise text and the load button.
#include "app/MerkflunderU.h"
#include "kit/Application.h"
#include "kit/BitBtn.h"
#include "kit/Codepage.h"
#include "kit/Colors.h"
#include "kit/Memo.h"
#include "kit/Zoom.h"
#include "text/Cutting.h"
#include "text/ExerciseText.h"
#include "text/FileBytes.h"
#include "text/FileMessages.h"
#include "text/ViewLayout.h"

#include <QFile>

namespace {

QString ReadFailureText(const std::string& name, ReadResult result, const ReadDetail& detail) {
    return QString("Die Datei \"%1\" konnte nicht gelesen werden. %2")
        .arg(ToQt(name), ToQt(ReadProblemText(result, detail, kMaxExerciseTextBytes)));
}

// Lavender, navy, 12 points: also undoes the look of the completion screen.
void SetReadingLook(TMemo* view) {
    view->setColor(ToQColor(kTextViewColor));
    view->setFontColor(ToQColor(kTextViewFontColor));
    QFont font = DesignFontOf(view);
    font.setPixelSize(kTextViewFontPixels); // 12 points
    SetDesignFont(view, font);
}

// Places the view for a text of displayLines lines; the followers take its left edge and width.
void FitToText(TMemo* view, int displayLines, std::initializer_list<TMemo*> followers) {
    const ViewColumns columns = TextViewColumns(displayLines);
    const QRect place = PlaceOf(view);
    SetPlace(view, {columns.left, place.y(), columns.width, place.height()});
    view->setVerticalScrollBar(columns.scrollBar);
    for (TMemo* follower : followers) {
        const QRect own = PlaceOf(follower);
        SetPlace(follower, {columns.left, own.y(), columns.width, own.height()});
    }
}

} // namespace

bool TMerkflunderF::LoadText() {
    TextFileName = FromQt(QFile::decodeName(QByteArray::fromStdString(TextFilePath)));
    std::string bytes;
    ReadDetail detail;
    ReadResult result = ReadFileBytes(TextFilePath, bytes, kMaxExerciseTextBytes, &detail);
    std::string openedName = TextFileName;
    if (result == ReadResult::CannotOpen) {
        OpenDialog1.filter = kTextFileFilter;
        OpenDialog1.defaultExt = "txt";
        if (auto chosen = OpenDialog1.execute(this)) {
            result = ReadFileBytes(chosen->path, bytes, kMaxExerciseTextBytes, &detail);
            openedName = chosen->name;
            if (result == ReadResult::CannotOpen) TextFileName = chosen->name;
        }
    }
    // Nothing has changed yet: the load stops here and the load button stays enabled.
    if (result == ReadResult::ReadError || result == ReadResult::TooLarge) {
        TApplication::showError(ReadFailureText(openedName, result, detail));
        return false;
    }

    SetReadingLook(textM);
    schnipsM->clearSilently();
    if (result == ReadResult::Ok) {
        const CutText cut = CutTextLines(ReadExerciseText(bytes).lines);
        textM->setLines(cut.displayLines);
        schnipsM->setLines(cut.fragments);
        FragmentCount = int(cut.fragments.size());
    } else {
        textM->setLines({"Datei \"" + TextFileName + "\" nicht gefunden!", " ",
                         "Bitte neu w\xE4hlen!"}); // "wählen" in Windows-1252
        if (Points != 0) ScoreEnteredAtFinish.reset();
        Points = 0; // the score label is not redrawn: it shows the old score until it changes
        FragmentCount = 0;
    }
    // Counted at the width the previous load set, before the layout changes it.
    TextLineCount = textM->displayLineCount();
    FitToText(textM, TextLineCount, {InOutM, dokuM});
    return true;
}

void TMerkflunderF::TextLoadBBClick() {
    dokuM->hide();
    dokuBB->setText("Doku-Text zeigen");
    dokuBB->setEnabled(true);
    if (!LoadText()) return;
    if (FragmentCount <= 0) {
        ShowHelp(HelpNoText);
        return;
    }
    StopFlag = false;
    FragmentIndex = 0;
    Go(StateEvent::TextLoaded);
    ShowHelp(HelpReadText);
    WorkBB->setEnabled(true);
    WorkBB->setFocus();
    WorkBB->setDefaultFlag(true);
    WorkBB->setText("Übung starten");
    TextLoadBB->setEnabled(false);
}
