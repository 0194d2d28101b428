#pragma once
// The program's main window base: a fixed-layout top-level widget with
//  - an activation handler that runs once per run, when the window first takes the focus;
//  - the Enter rule for default buttons, which Qt only provides inside dialogs;
//  - a flag that tells waiting loops that the window was closed;
//  - announcements for screen readers (see kit/Accessible.h);
//  - the light palette the window is designed on, whatever colour scheme the desktop uses.
#include "kit/Accessible.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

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

  private:
    TAnnouncer announcer_{this};
    bool activated_ = false;
    bool closed_ = false;
    std::vector<TBitBtn*> defaultOrder_;
    // Every button of the window, for drawing the heavier frame. Kept as a list because the
    // frame is redrawn on every focus change, also while a dialog parented to the window is
    // being destroyed: a walk over the window's children would reach its half-deleted widgets.
    std::vector<QPointer<TBitBtn>> buttons_;
};
