#pragma once
// The program's main window base: a top-level widget with a fixed design, drawn at a zoom factor
// (see kit/Zoom.h), with
//  - an activation handler that runs once per run, when the window first takes the focus;
//  - a factor that starts at the desktop's text size, fits the screen, follows the window's size
//    and steps with Ctrl+Plus, Ctrl+Minus and Ctrl+0;
//  - the Enter rule for default buttons, which Qt only provides inside dialogs;
//  - a flag that tells waiting loops that the window was closed;
//  - announcements for screen readers (see kit/Accessible.h);
//  - the light palette the window is designed on, whatever colour scheme the desktop uses.
#include "kit/Accessible.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace merk::kit {

class TBitBtn;

class TForm : public QWidget {
    Q_OBJECT
  public:
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    std::function<void()> onActivate;

    // Buttons that may carry the default flag, in the order Enter tries them. Called once the
    // window's controls exist: the window's buttons are collected here, once.
    void setDefaultButtonOrder(std::vector<TBitBtn*> buttons);
    // The enabled, visible button with the default flag that Enter clicks, or nullptr.
    TBitBtn* defaultButton() const;
    // Enter pressed outside a button: clicks the default button, if any.
    void clickDefaultButton();
    // Draws the heavier frame on the button Enter would click now.
    void refreshDefaultFrame();

    // The window's designed place on the screen and the size of its client area, at factor 1.
    // A window without one is drawn at factor 1 whatever its size.
    void setDesignPlace(const QRect& place);
    // The factor the design is drawn at, and where the design's top left corner stands in the
    // window: at (0, 0) when the window has the design's size at that factor, else centred.
    double zoom() const { return zoom_; }
    QPoint contentOrigin() const { return origin_; }
    // Draws the design at factor, and gives the window the design's size at that factor (a
    // maximised or full-screen window keeps its size and takes the design at factor, or the
    // largest factor that fits, in its middle). The window stays inside the screen's work area.
    void setZoom(double factor);
    // The factor at start: the one chosen with the zoom keys in an earlier run, else the one at
    // which the window's text is as large as the desktop's default text of desktopTextPixels
    // (DesktopTextPixels()). Either is reduced until the window fits the screen's available
    // area; below 1 only on a screen smaller than the design. Call before the window is shown.
    void startZoom(std::optional<double> chosen, double desktopTextPixels);
    // The zoom keys: one step larger (Ctrl+Plus), one step smaller (Ctrl+Minus), and back to
    // the desktop's text size (Ctrl+0).
    void zoomIn();
    void zoomOut();
    void zoomReset();
    // Told the factor the user chose with the zoom keys, or nothing after Ctrl+0.
    std::function<void(std::optional<double>)> onZoomChosen;

    // True once the window was closed, by the program or by its frame.
    bool isClosed() const { return closed_; }

    // Reads text out through assistive technology; nothing changes on the screen.
    void announce(const QString& text) { announcer_.announce(text); }
    const QStringList& announced() const { return announcer_.announced(); }

    // The colours the window's controls take where the program sets none: light faces and
    // boxes, black text. The program's own colours were chosen against them, so a dark desktop
    // scheme would leave its maroon captions on dark grey buttons.
    static QPalette designPalette();

  protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QSize contentSize(double factor) const;
    // Width and height the window manager's frame adds to the client area.
    QSize frameExtra() const;
    // The largest factor at which the window fits: into the screen's available area, or into
    // the window itself while it is maximised.
    double largestZoom() const;
    void chooseZoom(double factor);
    // Lays the design out at zoom_ and origin_ after the window's size changed.
    void fitContent();
    // Moves the window into the screen's available area, and makes it smaller when it does not
    // fit there (as when the window manager's frame is larger than expected). Only a window
    // started by startZoom keeps to the screen; tests place theirs where they like.
    void keepOnScreen();
    bool keepsOnScreen_ = false;
    // Once shown, with the window manager's frame known: the start factor as large as it fits.
    void settleOnScreen();
    double startWanted_ = 1.0;
    QRect design_; // none: the window is not zoomed, whatever its size
    double zoom_ = 1.0;
    double requested_ = 1.0; // the factor last asked for, while the window takes its size
    QPoint origin_;
    double desktopTextPixels_ = 0;

    TAnnouncer announcer_{this};
    bool activated_ = false;
    bool closed_ = false;
    std::vector<TBitBtn*> defaultOrder_;
    // Every button of the window, for drawing the heavier frame. Kept as a list because the
    // frame is redrawn on every focus change, also while a dialog parented to the window is
    // being destroyed: a walk over the window's children would reach its half-deleted widgets.
    std::vector<QPointer<TBitBtn>> buttons_;
};

} // namespace merk::kit
