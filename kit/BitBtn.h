#pragma once
// A push button with a glyph left of its caption and a default flag of its own.
// Enter on the focused button clicks it; the form decides which button Enter
// clicks elsewhere (see TForm).
#include <QPushButton>
#include <functional>

namespace merk::kit {

class TBitBtn : public QPushButton {
    Q_OBJECT
  public:
    enum class Kind { None, Ok, Ignore, Abort };

    TBitBtn(QWidget* parent, Kind kind);

    void setDefaultFlag(bool on);
    bool defaultFlag() const { return defaultFlag_; }

    std::function<void()> onClick;
    // Called when the default flag, enabled state or visibility changes.
    std::function<void()> onStateChange;

    // Where the glyph and the caption are drawn: 4 pixels apart, centred together.
    struct LabelPlaces {
        QRect glyph;
        QRect caption;
    };
    LabelPlaces labelPlaces() const;

    // Draws the glyph, and the gap beside it, at factor (kit/Zoom.h).
    void setZoom(double factor);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void notifyState();
    bool defaultFlag_ = false;
    int glyphGap_; // pixels between the glyph and the caption
};

} // namespace merk::kit
