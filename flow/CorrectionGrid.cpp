// The correction grid: two rows of 42 one-character cells, the fragment above the input.
#include "app/MerkflunderU.h"
#include "flow/CorrectionWindow.h"
#include "kit/Codepage.h"
#include "kit/Colors.h"
#include "kit/Events.h"
#include "kit/Label.h"
#include "kit/Panel.h"
#include "kit/Zoom.h"

namespace merk {

namespace {
int CellIndex(int row, int column) {
    return (column - 1) * 2 + (row - 1);
}

QString CharAt(const std::string& s, int position) {
    return kit::ToQt(std::string(1, s[std::size_t(position - 1)]));
}

// A wrong input cell says so to screen readers, not only by its colours; every other cell,
// also one that kept the colours of an earlier check, says nothing more than its character.
void MarkWrong(kit::TLabel* cell, bool wrong) {
    const QString description = wrong ? QStringLiteral("falsch") : QString();
    if (cell->accessibleDescription() != description) cell->setAccessibleDescription(description);
}
} // namespace

void TMerkflunderF::BuildCorrectionGrid() {
    // One palette, built once, for all 84 cells: this runs at start-up.
    QPalette red = KorrekturP->palette();
    red.setColor(QPalette::Window, QColor(224, 0, 0));
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= flow::kGridColumns; ++c) {
            auto* cell = new kit::TLabel(KorrekturP);
            GridLabels[std::size_t(CellIndex(r, c))] = cell;
            cell->setPalette(red);
            cell->setAutoFillBackground(true);
            kit::SetPlace(cell, {14 * c, 12 + 17 * (r - 1), 13, 16});
            cell->setCaption(" ");
            cell->show();
        }
}

void TMerkflunderF::FillCorrectionGrid(const std::string& F, const std::string& I) {
    const int LF = int(F.size());
    const int LI = int(I.size());
    for (int c = 1; c <= flow::kGridColumns; ++c)
        MarkWrong(GridLabels[std::size_t(CellIndex(2, c))], false);
    // One pump per compared position, up to and including the first difference.
    const int p = flow::FirstDifference(F, I);
    for (int compared = 0; compared < p; ++compared)
        kit::PumpEvents();

    const int s = flow::GridWindowStart(p);
    for (int c = 1; c <= flow::kGridColumns; ++c) {
        const int j = s + c - 1;
        kit::TLabel* top = GridLabels[std::size_t(CellIndex(1, c))];
        if (j > LF) {
            top->setCaption("");
        } else {
            top->setCaption(CharAt(F, j));
            top->setColor(kit::clSilver);
            top->setFontColor(kit::clNavy);
        }
        kit::TLabel* bottom = GridLabels[std::size_t(CellIndex(2, c))];
        if (j > LI) {
            bottom->setCaption("");
        } else {
            const bool same =
                j <= LF && flow::TypedAs(F[std::size_t(j - 1)], I[std::size_t(j - 1)]);
            bottom->setCaption(CharAt(I, j));
            bottom->setColor(same ? kit::clSilver : kit::clWhite);
            bottom->setFontColor(same ? kit::clBlack : kit::clRed);
            MarkWrong(bottom, !same);
        }
        kit::PumpEvents();
    }
    // Read out as two lines, the cells of each row one after the other.
    QString rows[2];
    for (int c = 1; c <= flow::kGridColumns; ++c)
        for (int r = 1; r <= 2; ++r)
            rows[r - 1] += GridLabels[std::size_t(CellIndex(r, c))]->caption();
    KorrekturP->setSpokenLines({"Original: " + rows[0], "Deine Eingabe: " + rows[1]});
}

} // namespace merk
