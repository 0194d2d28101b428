#pragma once

namespace merk::app {

// The help box's messages, each named by its code, and the documentation view's text when there
// is no documentation. Window-free, so that the tests and the end-to-end suite compare against
// these texts instead of copies of them.

// Codes of the help messages (ShowHelp); any other code leaves the help box empty.
enum HelpCode : int {
    HelpLoadFirst = 1,       // "Du musst zuerst einen Text laden..."
    HelpReadText = 2,        // a text is loaded: read it, then "Übung starten"
    HelpMemorise = 3,        // memorise the fragment, then "Schreiben"
    HelpWrite = 4,           // write it from memory, then "Prüfen"
    HelpWrong = 5,           // the input was wrong
    HelpRight = 6,           // the input was right: "Fortsetzen"
    HelpFinished = 9,        // the whole text is done
    HelpRecordName = 77,     // the score beats a record: type the name
    HelpNoText = 90,         // no text, or nothing to practise in it
    HelpClipboardRebuke = 99 // the clipboard held text at the writing phase
};

// Every code that has a message, in ascending order.
inline constexpr HelpCode kHelpCodes[] = {
    HelpLoadFirst, HelpReadText, HelpMemorise,   HelpWrite,  HelpWrong,
    HelpRight,     HelpFinished, HelpRecordName, HelpNoText, HelpClipboardRebuke};

// The message of code as UTF-8 text, or nullptr for a code without one.
const char* HelpMessage(int code);

// What the documentation view shows when there is no documentation file to show (UTF-8).
inline constexpr const char* kNoDocumentation = "Keinen Doku-Text gefunden...";

} // namespace merk::app
