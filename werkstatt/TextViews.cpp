#include "werkstatt/TextViews.h"

#include "text/ExerciseText.h"

#include <utility>

TextViews WorkOutViews(const TextFile& file, std::vector<std::string> lines) {
    TextViews views;
    // The exercise reads the bytes the next save writes.
    views.saveEncoding = ChooseSaveEncoding(file.encoding, lines).encoding;
    const std::vector<std::string> exerciseLines =
        ReadExerciseText(WriteTextFile(file, lines, views.saveEncoding)).lines;
    CheckedText checked = CheckText(lines, exerciseLines);
    views.placed = std::move(checked.placed);
    views.hints = std::move(checked.hints);
    views.lines = std::move(lines);
    return views;
}
