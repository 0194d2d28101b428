// The workshop window's layout across starts: window size and place, the splitters, the zoom,
// wrapped lines and line numbers (WorkshopSettings names the keys). Without a kept layout the
// window takes most of the screen, the text half its width, and the hints the height of a few
// rows.
#include "werkstatt/WorkshopWindow.h"

#include "werkstatt/TextEditor.h"
#include "werkstatt/WorkshopSettings.h"

#include <QAction>
#include <QHeaderView>
#include <QScreen>
#include <QSplitter>
#include <QTableView>

namespace merk::werkstatt {

namespace {

// The hints' rows a first start shows, when the screen has room for them.
constexpr int kHintRows = 6;

} // namespace

void WorkshopWindow::restoreLayout() {
    const QSize room = screen()->availableGeometry().size() * 9 / 10;
    resize(std::min(1280, room.width()), std::min(800, room.height()));
    restoreGeometry(WorkshopSettings::value("window/geometry").toByteArray());
    splitColumns_ = !findChild<QSplitter*>("columns")->restoreState(
        WorkshopSettings::value("window/columns").toByteArray());
    fitHints_ = !findChild<QSplitter*>("rows")->restoreState(
        WorkshopSettings::value("window/rows").toByteArray());
    // A zoom step out of range is no choice the window made: the normal size.
    const int zoom = WorkshopSettings::value("editor/zoom", 0).toInt();
    if (zoom >= TextEditor::kMinZoom && zoom <= TextEditor::kMaxZoom) editor_->setZoomStep(zoom);
    findChild<QAction*>("wrapAction")
        ->setChecked(WorkshopSettings::value("editor/wrap", true).toBool());
    findChild<QAction*>("lineNumbersAction")
        ->setChecked(WorkshopSettings::value("editor/lineNumbers", true).toBool());
}

void WorkshopWindow::keepLayout() const {
    WorkshopSettings::setValue("window/geometry", saveGeometry());
    WorkshopSettings::setValue("window/columns", findChild<QSplitter*>("columns")->saveState());
    WorkshopSettings::setValue("window/rows", findChild<QSplitter*>("rows")->saveState());
    WorkshopSettings::setValue("editor/zoom", editor_->zoomStep());
    WorkshopSettings::setValue("editor/wrap", editor_->lineWrapMode() != QPlainTextEdit::NoWrap);
    WorkshopSettings::setValue("editor/lineNumbers", editor_->lineNumbersShown());
}

void WorkshopWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (splitColumns_) {
        // The text and the preview get half the width each.
        auto* columns = findChild<QSplitter*>("columns");
        const int half = (columns->width() - columns->handleWidth()) / 2;
        columns->setSizes({half, half});
        splitColumns_ = false;
    }
    if (!fitHints_) return;
    fitHints_ = false;
    // Laid out now: the hints' side gets its title and kHintRows and a half of the table, at most
    // two fifths of the height; the text's side the rest.
    auto* rows = findChild<QSplitter*>("rows");
    const int rowHeight = hintsTable_->verticalHeader()->defaultSectionSize();
    const int table = hintsTable_->horizontalHeader()->sizeHint().height() +
                      2 * hintsTable_->frameWidth() + kHintRows * rowHeight + rowHeight / 2;
    const int total = rows->height() - rows->handleWidth();
    const int hints =
        std::min(rows->widget(1)->height() - hintsTable_->height() + table, total * 2 / 5);
    rows->setSizes({total - hints, hints});
}

} // namespace merk::werkstatt
