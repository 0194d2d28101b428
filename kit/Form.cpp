#include "kit/Form.h"

#include "kit/BitBtn.h"

#include <QApplication>
#include <QCloseEvent>

TForm::TForm(QWidget* parent) : QWidget(parent) {
    connect(qApp, &QApplication::focusChanged, this, [this] { refreshDefaultFrame(); });
}

TForm::~TForm() {
    // The children are hidden while the base class destroys them: stop listening first.
    disconnect(qApp, nullptr, this, nullptr);
    for (TBitBtn* b : defaultOrder_)
        b->onStateChange = nullptr;
}

void TForm::setDefaultButtonOrder(std::vector<TBitBtn*> buttons) {
    defaultOrder_ = std::move(buttons);
    buttons_.clear();
    for (TBitBtn* b : findChildren<TBitBtn*>())
        buttons_.emplace_back(b);
    for (TBitBtn* b : defaultOrder_)
        b->onStateChange = [this] { refreshDefaultFrame(); };
    refreshDefaultFrame();
}

TBitBtn* TForm::defaultButton() const {
    for (TBitBtn* b : defaultOrder_)
        if (b->defaultFlag() && b->isEnabled() && b->isVisible()) return b;
    return nullptr;
}

void TForm::clickDefaultButton() {
    if (TBitBtn* b = defaultButton()) b->click();
}

void TForm::refreshDefaultFrame() {
    // A focused button takes Enter itself; otherwise the default button does.
    auto* focused = qobject_cast<TBitBtn*>(QApplication::focusWidget());
    TBitBtn* target = focused && focused->window() == this ? focused : defaultButton();
    for (const QPointer<TBitBtn>& b : buttons_)
        if (b) b->setDefault(b == target);
}

void TForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activated_) {
        activated_ = true;
        if (onActivate) onActivate();
    }
}

void TForm::closeEvent(QCloseEvent* event) {
    closed_ = true;
    QWidget::closeEvent(event);
}
