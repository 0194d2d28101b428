#pragma once

// Offering the teacher the text of a workshop that ended without saving it (a crash, a kill, a
// logout), from the recovery copies it left (werkstatt/RecoveryFile.h).
class QWidget;

namespace merk::werkstatt {

class RecoveryCopy;
class TextEditor;
class WorkshopDocument;

// Asks about each copy left over for the document's file (untitled: for untitled texts), newest
// first, showing when it was made and whether the file on disk is newer. "Wiederherstellen"
// puts the copy's exact text into the editor as a change not yet saved (for an untitled copy,
// as a new untitled text) and ends the offer; the copy then becomes this window's own.
// "Verwerfen" removes the copy and goes on to the next. A box closed otherwise keeps the copy
// for the next time. True when a text was restored.
bool OfferLeftOverCopies(QWidget* parent, WorkshopDocument* document, TextEditor* editor,
                         RecoveryCopy* recovery, bool untitled);

} // namespace merk::werkstatt
