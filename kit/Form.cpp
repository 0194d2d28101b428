/*
 * Keeps a fixed design laid out in a top-level window and marks the button that Enter clicks. Zoom
 * requests go through setZoom, which records the factor in requested_, lays out the content and
 * resizes the window. Size and state changes come back through fitContent, which works out zoom_
 * and origin_ from the size the window really has. setDesignPlace has to come before startZoom,
 * because an empty design_ turns the zoom code off.
 */
#include "kit/Form.h"

#include "kit/BitBtn.h"
#include "kit/Panel.h"
#include "kit/Zoom.h"
#include "kit/ZoomFactor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QShortcut>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace merk::kit {

namespace {
// The frame a window manager puts around the window, until the real one is known: the design's
// own, 849 x 584 around a client area of 841 x 553.
constexpr QSize kDesignFrame(8, 31);

Extent ExtentOf(QSize size) {
    return {double(size.width()), double(size.height())};
}
} // namespace

TForm::TForm(QWidget* parent) : QWidget(parent) {
    InstallAccessibleRoles();
    setPalette(designPalette());
    // The signal covers the whole application, so the frame is also redrawn when the focus goes to
    // another window.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        refreshDefaultFrame();
        TPanel::focusMoved(old, now);
    });
    // Ctrl+Plus is Ctrl++ on a German keyboard and Ctrl+= where "+" needs Shift. A text box
    // takes none of these keys, so they zoom wherever the focus is.
    for (const QKeySequence& keys : {QKeySequence(QKeySequence::ZoomIn), QKeySequence("Ctrl+=")})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [this] { zoomIn(); });
    connect(new QShortcut(QKeySequence(QKeySequence::ZoomOut), this), &QShortcut::activated, this,
            [this] { zoomOut(); });
    connect(new QShortcut(QKeySequence("Ctrl+0"), this), &QShortcut::activated, this,
            [this] { zoomReset(); });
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
        // Light comes out white, since 1.5 x 239 passes 255; Dark is about 159.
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
    // Has to follow the loop, which sets these roles to black in the disabled group too.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Base, face);
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
    return p;
}

TForm::~TForm() {
    // The children are hidden while the base class destroys them: stop listening first.
    disconnect(qApp, nullptr, this, nullptr);
    // The callbacks capture this, and the base class deletes the buttons only after the members
    // that refreshDefaultFrame reads are gone.
    for (TBitBtn* b : defaultOrder_)
        b->onStateChange = nullptr;
}

// defaultOrder_ holds plain pointers, unlike buttons_, so the buttons passed here must live until
// the window's destructor has run.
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
    // The first match wins, so the order of the list is the priority. isVisible() is false for the
    // children of a hidden window, so there is no default button before the window is shown.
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
    // A focused button of another window, such as a dialog, does not count. With no target at all,
    // b == target is false for each live button and the frame disappears.
    TBitBtn* target = focused && focused->window() == this ? focused : defaultButton();
    for (const QPointer<TBitBtn>& b : buttons_)
        if (b) b->setDefault(b == target);
}

void TForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // activated_ is set before onActivate runs, so an activation that arrives while the handler
    // pumps events does not start it again. The window is settled first, so the handler finds it
    // at its fitted size.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activated_) {
        activated_ = true;
        settleOnScreen();
        if (onActivate) onActivate();
    }
    if (event->type() == QEvent::ActivationChange) TPanel::focusMoved(nullptr, focusWidget());
    if (event->type() == QEvent::WindowStateChange) {
        // Maximised, the design fills the screen; the zoom keys make it smaller in there.
        if (isMaximized() || isFullScreen()) requested_ = std::end(kZoomSteps)[-1];
        fitContent();
    }
}

void TForm::closeEvent(QCloseEvent* event) {
    // Nothing clears the flag, so a window that is shown again still counts as closed.
    closed_ = true;
    QWidget::closeEvent(event);
}

void TForm::setDesignPlace(const QRect& place) {
    design_ = place;
    // Set before the resize, whose event runs fitContent: that compares the new size with
    // contentSize(requested_).
    zoom_ = requested_ = 1.0;
    origin_ = {};
    // Also stops the user from dragging the window smaller than the design at the smallest zoom.
    setMinimumSize(contentSize(kSmallestZoom));
    resize(place.size());
    move(place.topLeft());
    ApplyZoom(this);
}

QSize TForm::contentSize(double factor) const {
    return {ScaledEdge(design_.width(), factor), ScaledEdge(design_.height(), factor)};
}

QSize TForm::frameExtra() const {
    // Until the window manager has added its frame, both sizes are equal, so a zero difference is
    // taken as "not known yet".
    const QSize extra = frameGeometry().size() - size();
    return extra.isNull() ? kDesignFrame : extra;
}

double TForm::largestZoom() const {
    const double any = std::numeric_limits<double>::infinity();
    if (isMaximized() || isFullScreen())
        return FittingZoom(any, ExtentOf(size()), ExtentOf(design_.size()));
    // An available area of 1920 x 1040 with a frame of 8 x 31 leaves 1912 x 1009 for the design.
    const QSize space = screen()->availableGeometry().size() - frameExtra();
    return FittingZoom(any, ExtentOf(space), ExtentOf(design_.size()));
}

void TForm::setZoom(double factor) {
    if (design_.isEmpty()) return;
    requested_ = factor;
    if (isMaximized() || isFullScreen()) {
        fitContent();
        return;
    }
    // zoom_ and requested_ agree before the resize, so its event finds the expected size and lays
    // nothing out again. If the window manager imposes another size, fitContent fits the design to
    // that one.
    zoom_ = factor;
    origin_ = {};
    ApplyZoom(this);
    resize(contentSize(factor));
    keepOnScreen();
}

void TForm::startZoom(std::optional<double> chosen, double desktopTextPixels) {
    if (design_.isEmpty()) return;
    keepsOnScreen_ = true;
    desktopTextPixels_ = desktopTextPixels;
    // startWanted_ keeps the factor before it is reduced, so that settleOnScreen can try it again.
    // If 2.0 is wanted and the guessed frame allows 1.8, the window starts at 1.8, and goes to
    // 1.85 if the real frame allows that.
    startWanted_ = chosen ? *chosen : TextZoom(desktopTextPixels, DesignFontOf(this).pixelSize());
    setZoom(std::min(startWanted_, largestZoom()));
}

void TForm::chooseZoom(double factor) {
    if (std::abs(factor - zoom_) < 1e-9) return;
    setZoom(factor);
    // Reports zoom_ and not factor, because setZoom may have ended on a smaller one that fits.
    if (onZoomChosen) onZoomChosen(zoom_);
}

void TForm::zoomIn() {
    chooseZoom(ZoomInStep(zoom_, largestZoom()));
}

void TForm::zoomOut() {
    chooseZoom(ZoomOutStep(zoom_));
}

void TForm::zoomReset() {
    const double text = TextZoom(desktopTextPixels_, DesignFontOf(this).pixelSize());
    // Goes past chooseZoom, which would report the factor as a choice, or report nothing if it is
    // unchanged. Ctrl+0 has to report nullopt in both cases.
    setZoom(std::min(text, largestZoom()));
    if (onZoomChosen) onZoomChosen(std::nullopt);
}

void TForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitContent();
}

void TForm::fitContent() {
    if (design_.isEmpty()) return;
    const double wasZoom = zoom_;
    const QPoint wasOrigin = origin_;
    // Sizes are whole pixels, so a factor worked back from one may differ slightly from the factor
    // asked for. When the size matches, requested_ itself is taken.
    if (size() == contentSize(requested_) && !isMaximized() && !isFullScreen()) {
        zoom_ = requested_;
        origin_ = {};
    } else {
        const double fits = FittingZoom(std::numeric_limits<double>::infinity(), ExtentOf(size()),
                                        ExtentOf(design_.size()));
        // A maximised window may show the design smaller than it could, as the zoom keys ask; a
        // window of any other size is filled as far as it goes.
        zoom_ = isMaximized() || isFullScreen() ? std::min(requested_, fits) : fits;
        const QSize content = contentSize(zoom_);
        // Content 841 wide in a window 1000 wide starts at x = 79.
        origin_ = {(width() - content.width()) / 2, (height() - content.height()) / 2};
    }
    if (zoom_ != wasZoom || origin_ != wasOrigin) ApplyZoom(this);
}

void TForm::settleOnScreen() {
    if (!keepsOnScreen_ || isMaximized() || isFullScreen() || !screen()) return;
    const double fits = std::min(startWanted_, largestZoom());
    // setZoom ends in keepOnScreen itself, so the place is corrected on both paths.
    if (std::abs(fits - zoom_) > 1e-9)
        setZoom(fits);
    else
        keepOnScreen();
}

void TForm::keepOnScreen() {
    if (!keepsOnScreen_ || design_.isEmpty() || isMaximized() || isFullScreen() || !screen())
        return;
    const QRect area = screen()->availableGeometry();
    const QSize extra = frameExtra();
    // setZoom calls this method again, but zoom_ is then no larger than largestZoom(), and the
    // second pass goes on to place the window.
    if (zoom_ > largestZoom() + 1e-9) {
        setZoom(largestZoom());
        return;
    }
    // Uses the size asked for, as the window may not have taken it yet.
    const QSize outer = contentSize(requested_) + extra;
    // QRect::right() is the last pixel inside, hence the + 1. On an area from 0 to 1919, a window
    // 849 wide may stand at x = 0 to 1071, so x = 1500 becomes 1071. std::max keeps the upper
    // bound from falling below the lower one, which std::clamp does not allow; a window that is
    // too wide stands at the left edge.
    const QPoint inside(
        std::clamp(x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())),
        std::clamp(y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
    if (inside != pos()) move(inside);
}

} // namespace merk::kit
