// The help box and its numbered messages.
#include "app/MerkflunderU.h"
#include "kit/Memo.h"

namespace {

const char* HelpMessage(int code) {
    switch (code) {
    case 1: return "Du musst zuerst einen Text laden...";
    case 2: return "Lies den Text aufmerksam durch und klicke dann auf \"Übung starten\"...";
    case 3:
        return "Merke dir den Teilsatz, der im gelben Fenster steht (mit allen Satzzeichen!) "
               "und klicke dann auf \"Schreiben\"";
    case 4:
        return "Schreibe den Teilsatz jetzt aus dem Gedächtnis in das gelbe Fenster und klicke "
               "dann auf \"Prüfen\"!";
    case 5:
        return "Deine Eingabe war leider falsch. Vergleiche noch einmal mit dem Original und "
               "klicke dann wieder auf \"Schreiben\"!";
    case 6: return "Jawohl, das war perfekt!!! Klicke jetzt auf \"Fortsetzen\"!";
    case 9: return "Du kannst jetzt Feierabend machen oder wieder einen Text laden...";
    case 77:
        return "Ups!!! Deine Punktzahl ist rekordverdächtig! Gib deinen Namen ein und klicke auf "
               "\"Fortsetzen\"!";
    case 90: return "Oh - ohne Text ist alles verhext!";
    case 99:
        return "Die Kopierfunktion ist ausgeschaltet, du Schlitzohr!!!  Schreibe den Teilsatz "
               "jetzt aus dem Gedächtnis in das gelbe Fenster und klicke dann auf \"Prüfen\"!";
    default: return nullptr;
    }
}

} // namespace

void TMerkflunderF::ShowHelp(int code) {
    HilfeM->clear();
    if (const char* message = HelpMessage(code)) HilfeM->setPlainText(QString::fromUtf8(message));
}
