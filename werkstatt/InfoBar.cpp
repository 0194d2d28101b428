/*
 * Shows one message at a time in a panel above the text. Closing only hides the panel, so text()
 * still returns the last message afterwards.
 */
#include "werkstatt/InfoBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace merk::werkstatt {

InfoBar::InfoBar(QWidget* parent) : QFrame(parent) {
    setObjectName("infoBar");
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    // Background and text colour both come from the tooltip pair, so they match in any theme;
    // Window is painted only because autoFillBackground is on, and the label inherits WindowText.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipText));
    setPalette(colours);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 3, 3);
    text_ = new QLabel;
    text_->setObjectName("infoText");
    text_->setWordWrap(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* close = new QPushButton("Schließen");
    close->setObjectName("infoClose");
    close->setAutoDefault(false);
    layout->addWidget(text_, 1);
    layout->addWidget(close, 0, Qt::AlignTop);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    hide();
}

void InfoBar::showMessage(const QString& text) {
    text_->setText(text);
    show();
}

QString InfoBar::text() const {
    return text_->text();
}

} // namespace merk::werkstatt
