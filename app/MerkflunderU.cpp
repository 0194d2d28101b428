/*
 * Builds the window and routes what the user does to the member routines. The constructor creates
 * the controls and then hangs a handler on each, so every later click, change or key arrives in
 * one of them. Loading and resetting wait for FormActivate. The small queries at the end serve the
 * other routines.
 */
#include "app/MerkflunderU.h"

#include "flow/Amounts.h"
#include "kit/BitBtn.h"
#include "kit/Label.h"
#include "kit/Memo.h"

#include <QShortcut>

namespace merk {

// ConnectHandlers uses the control pointers that CreateControls sets, so the order is fixed.
TMerkflunderF::TMerkflunderF() {
    CreateControls();
    ConnectHandlers();
}

TMerkflunderF::~TMerkflunderF() = default;

void TMerkflunderF::ConnectHandlers() {
    onActivate = [this] { FormActivate(); };
    EndeBB->onClick = [this] { EndeBBClick(); };
    TextLoadBB->onClick = [this] { TextLoadBBClick(); };
    WorkBB->onClick = [this] { WorkBBClick(); };
    InOutM->onChange = [this] { InOutMChange(); };
    InOutM->onEnter = [this] { clickDefaultButton(); };
    InOutM->acceptInput = [this](const QString& input) { return InputAllowed(input); };
    InOutM->onRefused = [this](const QString& input) { InOutMRefused(input); };
    dokuBB->onClick = [this] { dokuBBClick(); };
    // Shares the button's handler, so a click on the open view hides it just as the button does.
    dokuM->onClick = [this] { dokuBBClick(); };
    versionsL->onClick = [this] { versionsLClick(); };
    titelL->onClick = [this] { titelLClick(); };
    WidmungsM->onClick = [this] { titelLClick(); };
    wwwL->onClick = [this] { wwwLClick(); };
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this, [this] { F1KeyPress(); });
}

int TMerkflunderF::RandomDigit() {
    return flow::DrawDigit(random_);
}

bool TMerkflunderF::MustQuit() const {
    return QuitFlag || isClosed();
}

std::string TMerkflunderF::Fragment(int index) const {
    return schnipsM->line(index);
}

} // namespace merk
