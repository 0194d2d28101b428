#include "kit/Form.h"

#include "kit/BitBtn.h"

#include <QApplication>
#include <QCloseEvent>

TForm::TForm(QWidget* parent) : QWidget(parent) {
    InstallAccessibleRoles();
    setPalette(designPalette());
    connect(qApp, &QApplication::focusChanged, this, [this] { refreshDefaultFrame(); });
}

QPalette TForm::designPalette() {
    const QColor face(239, 239, 239);
    // Every role of every group is set, so that no colour of the desktop's palette shows through.
    QPalette p;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, face);
        p.setColor(group, QPalette::WindowText, Qt::black);
        p.setColor(group, QPalette::Base, Qt::white);
        p.setColor(group, QPalette::AlternateBase, QColor(247, 247, 247));
        p.setColor(group, QPalette::ToolTipBase, QColor(255, 255, 220));
        p.setColor(group, QPalette::ToolTipText, Qt::black);
        p.setColor(group, QPalette::PlaceholderText, QColor(0, 0, 0, 128));
        p.setColor(group, QPalette::Text, Qt::black);
        p.setColor(group, QPalette::Button, face);
        p.setColor(group, QPalette::ButtonText, Qt::black);
        p.setColor(group, QPalette::BrightText, Qt::white);
        p.setColor(group, QPalette::Light, face.lighter(150));
        p.setColor(group, QPalette::Midlight, face.darker(130).lighter(110));
        p.setColor(group, QPalette::Mid, face.darker(130));
        p.setColor(group, QPalette::Dark, face.darker(150));
        p.setColor(group, QPalette::Shadow, face.darker(150).darker(135));
        // White selected text on it, and the focus frame drawn from it, keep 4.5:1.
        p.setColor(group, QPalette::Highlight, QColor(0, 110, 200));
        p.setColor(group, QPalette::HighlightedText, Qt::white);
        p.setColor(group, QPalette::Link, QColor(0, 0, 255));
        p.setColor(group, QPalette::LinkVisited, QColor(255, 0, 255));
    }
    // A disabled caption is grey, yet readable on the face: 4.8:1 and more.
    const QColor disabledText(105, 105, 105);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Base, face);
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
    return p;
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
