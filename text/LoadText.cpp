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

namespace merk {

namespace {

QString ReadFailureText(const std::string& name, text::ReadResult result,
                        const text::ReadDetail& detail) {
    return QString("Die Datei \"%1\" konnte nicht gelesen werden. %2")
        .arg(kit::ToQt(name),
             kit::ToQt(text::ReadProblemText(result, detail, text::kMaxExerciseTextBytes)));
}

// Lavender, navy, 12 points: also undoes the look of the completion screen.
void SetReadingLook(kit::TMemo* view) {
    view->setColor(kit::ToQColor(text::kTextViewColor));
    view->setFontColor(kit::ToQColor(text::kTextViewFontColor));
    QFont font = kit::DesignFontOf(view);
    font.setPixelSize(text::kTextViewFontPixels); // 12 points
    kit::SetDesignFont(view, font);
}

// Places the view for a text of displayLines lines; the followers take its left edge and width.
void FitToText(kit::TMemo* view, int displayLines, std::initializer_list<kit::TMemo*> followers) {
    const text::ViewColumns columns = text::TextViewColumns(displayLines);
    const QRect place = kit::PlaceOf(view);
    kit::SetPlace(view, {columns.left, place.y(), columns.width, place.height()});
    view->setVerticalScrollBar(columns.scrollBar);
    for (kit::TMemo* follower : followers) {
        const QRect own = kit::PlaceOf(follower);
        kit::SetPlace(follower, {columns.left, own.y(), columns.width, own.height()});
    }
}

} // namespace

bool TMerkflunderF::LoadText() {
    TextFileName = kit::FromQt(QFile::decodeName(QByteArray::fromStdString(TextFilePath)));
    std::string bytes;
    text::ReadDetail detail;
    text::ReadResult result =
        text::ReadFileBytes(TextFilePath, bytes, text::kMaxExerciseTextBytes, &detail);
    std::string openedName = TextFileName;
    if (result == text::ReadResult::CannotOpen) {
        OpenDialog1.filter = text::kTextFileFilter;
        OpenDialog1.defaultExt = "txt";
        if (auto chosen = OpenDialog1.execute(this)) {
            result = text::ReadFileBytes(chosen->path, bytes, text::kMaxExerciseTextBytes, &detail);
            openedName = chosen->name;
            if (result == text::ReadResult::CannotOpen) TextFileName = chosen->name;
        }
    }
    // Nothing has changed yet: the load stops here and the load button stays enabled.
    if (result == text::ReadResult::ReadError || result == text::ReadResult::TooLarge) {
        kit::TApplication::showError(ReadFailureText(openedName, result, detail));
        return false;
    }

    SetReadingLook(textM);
    schnipsM->clearSilently();
    if (result == text::ReadResult::Ok) {
        const text::CutText cut = text::CutTextLines(text::ReadExerciseText(bytes).lines);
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
        ShowHelp(app::HelpNoText);
        return;
    }
    StopFlag = false;
    FragmentIndex = 0;
    Go(StateEvent::TextLoaded);
    ShowHelp(app::HelpReadText);
    WorkBB->setEnabled(true);
    WorkBB->setFocus();
    WorkBB->setDefaultFlag(true);
    WorkBB->setText("Übung starten");
    TextLoadBB->setEnabled(false);
}

} // namespace merk
