// The yardstick for the start-up benchmark: a bare Qt window with as many controls as the
// program's window, built the same way (plain Qt classes, fixed geometry, the grid's 84
// labels), shown and painted once. Prints "<ms since spawn> <peak RSS KiB>" and ends.
#include "bench/FirstPaint.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace merk {

namespace {

// The parent passed to the constructor owns the control and deletes it, so callers may drop the
// returned pointer. The position counts from the parent's top left corner, not the window's.
template <class Control> Control* Place(QWidget* parent, int left, int top, int width, int height) {
    auto* control = new Control(parent);
    control->setGeometry(left, top, width, height);
    return control;
}

QFrame* Panel(QWidget* parent, int left, int top, int width, int height) {
    auto* panel = Place<QFrame>(parent, left, top, width, height);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // A child widget does not fill its background by default; without this, panels stacked
    // underneath would show through.
    panel->setAutoFillBackground(true);
    return panel;
}

QPlainTextEdit* Memo(QWidget* parent, int left, int top, int width, int height) {
    auto* memo = Place<QPlainTextEdit>(parent, left, top, width, height);
    memo->setPlainText("Memo");
    return memo;
}

QLabel* Label(QWidget* parent, int left, int top, int width, int height, const char* text) {
    auto* label = Place<QLabel>(parent, left, top, width, height);
    label->setText(text);
    return label;
}

QPushButton* Button(QWidget* parent, int left, int top, int width, int height, const char* text) {
    auto* button = Place<QPushButton>(parent, left, top, width, height);
    button->setText(text);
    return button;
}

} // namespace

} // namespace merk

int main(int argc, char** argv) {
    using namespace merk;
    // Must exist before the first widget; declared first, it also outlives the window.
    QApplication app(argc, argv);
    QWidget window;
    window.resize(841, 553);
    window.setAutoFillBackground(true);

    // 7 panels, 6 memos, 8 labels, 4 buttons, a picture area and 84 grid cells.
    QFrame* dedication = Panel(&window, 8, 64, 825, 441);
    Memo(dedication, 32, 24, 761, 369);
    // Hidden before the window is shown, so show() leaves it hidden: it is built and takes memory
    // but is not painted.
    Memo(&window, 8, 64, 825, 449)->hide();
    QFrame* text = Panel(&window, 8, 64, 609, 409);
    Place<QWidget>(text, 24, 16, 561, 329)->hide();
    Memo(text, 24, 16, 561, 337);
    // Cells are 13 wide at steps of 14: column 42 starts at 588 and ends at 601, inside the
    // panel's 609. The rows start at 12 and 29, so the second ends at 45 of 57.
    QFrame* grid = Panel(text, 0, 352, 609, 57);
    for (int r = 0; r < 2; ++r)
        for (int c = 1; c <= 42; ++c)
            Label(grid, 14 * c, 12 + 17 * r, 13, 16, " ");
    Memo(text, 24, 16, 561, 337);
    QFrame* input = Panel(&window, 8, 480, 609, 65);
    Memo(input, 24, 8, 561, 49);
    QFrame* buttons = Panel(&window, 624, 64, 209, 481);
    Label(buttons, 8, 120, 193, 25, "DiffL")->hide();
    Button(buttons, 8, 440, 193, 33, "Programm-Ende");
    Button(buttons, 8, 312, 193, 33, "Text laden");
    Button(buttons, 8, 352, 193, 49, "Übung starten");
    Memo(buttons, 8, 16, 193, 97);
    QFrame* points = Panel(buttons, 8, 144, 193, 161);
    Label(points, 8, 8, 177, 25, "Punkte:");
    Label(points, 8, 24, 177, 81, "0");
    Label(points, 8, 112, 177, 21, "Aufgabe: 0");
    Label(points, 8, 136, 177, 21, "Fehler: 0");
    Button(buttons, 8, 408, 193, 25, "Doku-Text verbergen");
    QFrame* title = Panel(&window, 8, 8, 825, 49);
    Label(title, 200, 4, 425, 41, "*****   Merkflunder   *****");
    Label(title, 24, 8, 161, 33, "versionsL");
    Label(title, 640, 8, 161, 33, "wwwL");

    // Must come before show() so that the filter sees the first paint. Unless MERK_SPAWNED_AT_NS
    // is set, the time counts from here and leaves out building the controls.
    bench::FirstPaint report(&window);
    window.show();
    window.activateWindow();
    // Runs until FirstPaint has printed its figures and ends the loop with exit code 0.
    return app.exec();
}
