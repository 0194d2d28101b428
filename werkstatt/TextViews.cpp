/*
 * Chooses the save encoding, writes the lines to bytes in memory, reads those back as the exercise
 * does and checks the editor's lines against the lines read.
 */
#include "werkstatt/TextViews.h"

#include "text/ExerciseText.h"

#include <utility>

namespace merk::werkstatt {

TextViews WorkOutViews(const text::TextFile& file, std::vector<std::string> lines) {
    TextViews views;
    // The exercise reads the bytes the next save writes.
    views.saveEncoding = text::ChooseSaveEncoding(file.encoding, lines).encoding;
    const std::vector<std::string> exerciseLines =
        text::ReadExerciseText(text::WriteTextFile(file, lines, views.saveEncoding)).lines;
    text::CheckedText checked = text::CheckText(lines, exerciseLines);
    views.placed = std::move(checked.placed);
    views.hints = std::move(checked.hints);
    // Moved only now: the encoding choice, the writing and the check above still read lines.
    views.lines = std::move(lines);
    return views;
}

} // namespace merk::werkstatt
