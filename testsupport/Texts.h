#pragma once
// The messages of the help box as the user reads them, named by their help code, so that
// every test compares against one copy of each text.
#include <QString>

namespace harness {

inline const QString kHelp1 = QString::fromUtf8("Du musst zuerst einen Text laden...");
inline const QString kHelp2 =
    QString::fromUtf8("Lies den Text aufmerksam durch und klicke dann auf \"Übung starten\"...");
inline const QString kHelp3 = QString::fromUtf8(
    "Merke dir den Teilsatz, der im gelben Fenster steht (mit allen Satzzeichen!) "
    "und klicke dann auf \"Schreiben\"");
inline const QString kHelp4 =
    QString::fromUtf8("Schreibe den Teilsatz jetzt aus dem Gedächtnis in das gelbe Fenster und "
                      "klicke dann auf \"Prüfen\"!");
inline const QString kHelp5 =
    QString::fromUtf8("Deine Eingabe war leider falsch. Vergleiche noch einmal mit dem Original "
                      "und klicke dann wieder auf \"Schreiben\"!");
inline const QString kHelp6 =
    QString::fromUtf8("Jawohl, das war perfekt!!! Klicke jetzt auf \"Fortsetzen\"!");
inline const QString kHelp9 =
    QString::fromUtf8("Du kannst jetzt Feierabend machen oder wieder einen Text laden...");
inline const QString kHelp77 = QString::fromUtf8(
    "Ups!!! Deine Punktzahl ist rekordverdächtig! Gib deinen Namen ein und klicke auf "
    "\"Fortsetzen\"!");
inline const QString kHelp90 = QString::fromUtf8("Oh - ohne Text ist alles verhext!");
inline const QString kHelp99 = QString::fromUtf8(
    "Die Kopierfunktion ist ausgeschaltet, du Schlitzohr!!!  Schreibe den Teilsatz jetzt aus "
    "dem Gedächtnis in das gelbe Fenster und klicke dann auf \"Prüfen\"!");

// The documentation view when there is no documentation file to show.
inline const QString kNoDoc = QString::fromUtf8("Keinen Doku-Text gefunden...");

} // namespace harness
