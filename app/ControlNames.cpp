// Names of the controls: the object name is the member's name, so tests and tools find a
// control by it; the accessible name is what a screen reader says for a control whose text
// does not name it (the buttons and labels say their own text, the score says "Punkte: 56").
#include "app/MerkflunderU.h"
#include "kit/BitBtn.h"
#include "kit/Label.h"
#include "kit/MediaPlayer.h"
#include "kit/Memo.h"
#include "kit/Panel.h"
#include "kit/Picture.h"

namespace merk {

void TMerkflunderF::NameControls() {
    const std::pair<QObject*, const char*> names[] = {
        {TextP, "TextP"},
        {textM, "textM"},
        {schnipsM, "schnipsM"},
        {InOutP, "InOutP"},
        {SchaltP, "SchaltP"},
        {EndeBB, "EndeBB"},
        {TextLoadBB, "TextLoadBB"},
        {WorkBB, "WorkBB"},
        {titelP, "titelP"},
        {HilfeM, "HilfeM"},
        {DiffL, "DiffL"},
        {titelL, "titelL"},
        {versionsL, "versionsL"},
        {wwwL, "wwwL"},
        {PunkteP, "PunkteP"},
        {PunkteTL, "PunkteTL"},
        {PunkteL, "PunkteL"},
        {AufgabeL, "AufgabeL"},
        {FehlerL, "FehlerL"},
        {KorrekturP, "KorrekturP"},
        {InOutM, "InOutM"},
        {dokuM, "dokuM"},
        {dokuBB, "dokuBB"},
        {TonMP, "TonMP"},
        {jpgI, "jpgI"},
        {WidmungsP, "WidmungsP"},
        {WidmungsM, "WidmungsM"},
    };
    for (const auto& [control, name] : names)
        control->setObjectName(name);

    const std::pair<QWidget*, const char*> spoken[] = {
        {textM, "Übungstext"}, {InOutM, "Eingabefeld"}, {HilfeM, "Hilfe"},
        {dokuM, "Doku-Text"},  {WidmungsM, "Widmung"},  {KorrekturP, "Korrektur"},
        {jpgI, "Rekordbild"},
    };
    for (const auto& [control, name] : spoken)
        control->setAccessibleName(QString::fromUtf8(name));
    // The score is said with what it counts, and the length label is said with the input box.
    PunkteL->setSpokenPrefix("Punkte: ");
    DiffL->setDescribes(InOutM);
}

} // namespace merk
