// The help box's messages.
#include "app/HelpMessages.h"

namespace merk::app {

// The returned pointer is to a string literal, so it stays valid for the whole run and the caller
// frees nothing. ShowHelp clears the box before it asks for the message, so a code without a case,
// such as 7, leaves the box empty.
const char* HelpMessage(int code) {
    switch (code) {
    case HelpLoadFirst:
        return "Du musst zuerst einen Text laden...";
    case HelpReadText:
        return "Lies den Text aufmerksam durch und klicke dann auf \"Übung starten\"...";
    case HelpMemorise:
        return "Merke dir den Teilsatz, der im gelben Fenster steht (mit allen Satzzeichen!) "
               "und klicke dann auf \"Schreiben\"";
    case HelpWrite:
        return "Schreibe den Teilsatz jetzt aus dem Gedächtnis in das gelbe Fenster und klicke "
               "dann auf \"Prüfen\"!";
    case HelpWrong:
        return "Deine Eingabe war leider falsch. Vergleiche noch einmal mit dem Original und "
               "klicke dann wieder auf \"Schreiben\"!";
    case HelpRight:
        return "Jawohl, das war perfekt!!! Klicke jetzt auf \"Fortsetzen\"!";
    case HelpFinished:
        return "Du kannst jetzt Feierabend machen oder wieder einen Text laden...";
    case HelpRecordName:
        return "Ups!!! Deine Punktzahl ist rekordverdächtig! Gib deinen Namen ein und klicke auf "
               "\"Fortsetzen\"!";
    case HelpNoText:
        return "Oh - ohne Text ist alles verhext!";
    // Repeats the instruction of HelpWrite after the rebuke, because ShowHelp shows one message at
    // a time and this one takes the other's place.
    case HelpClipboardRebuke:
        return "Die Kopierfunktion ist ausgeschaltet, du Schlitzohr!!!  Schreibe den Teilsatz "
               "jetzt aus dem Gedächtnis in das gelbe Fenster und klicke dann auf \"Prüfen\"!";
    // The switch runs over a plain int, so the compiler does not report a HelpCode without a case:
    // a new code needs its case here and its entry in kHelpCodes.
    default:
        return nullptr;
    }
}

} // namespace merk::app
