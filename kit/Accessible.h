#pragma once
// What assistive technology (screen readers, through AT-SPI) learns from the kit's controls
// beyond what Qt tells it by itself:
//  - roles: the window is a frame, a panel is a panel (Qt would call a bare top-level widget a
//    filler and a framed rectangle a frame);
//  - focus: only the widget that takes the keys says it is focused, not the widgets that hand
//    their focus on to it;
//  - announcements: a message read out at once, without moving the focus and without
//    anything changing on the screen.
//
// How an announcement reaches a screen reader. Qt 6.4 has no call for it, and its AT-SPI
// bridge drops the alert event. What it does pass on is the showing of an object: each
// message is the name of an invisible object of the role "notification" (it has no size and
// draws nothing), and showing that object sends "object:state-changed:showing" with detail 1.
// Screen readers read a notification that appears, whatever has the focus: Orca speaks its
// role and name ("Benachrichtigung, Punkte: 56"), flashes it on a braille display and keeps it
// in its list of notifications. Queued behind what is being spoken, it interrupts nothing.
// A reader fetches the name when it handles the event, which may be later: so each message
// has an object of its own, and an object gets a new message only when several others have
// been announced since. Once a reader has fetched the name, the object is hidden again, so that
// no message stays "showing" in the tree after it was read.
//  - text: a panel given spoken lines (TPanel::setSpokenLines) offers them as its text, so that
//    a reader reads it line by line (the correction grid's two rows).
#include <QString>
#include <QWidget>

#include <array>

namespace merk::kit {

// Lets screen readers see the kit's roles; called by the window base, more calls do nothing.
void InstallAccessibleRoles();

// An invisible object whose appearance announces its name.
class TNotice : public QWidget {
    Q_OBJECT
  public:
    explicit TNotice(QWidget* parent);
    // Shows the notice with text as its name.
    void say(const QString& text);
    // A reader fetched the name: the notice is hidden once control is back in the event loop
    // (unless it says another message by then).
    void wasRead();

  private:
    unsigned said_ = 0; // messages said so far
};

class TAnnouncer {
  public:
    // The notices become children of parent, hidden, at its top left corner with no size.
    explicit TAnnouncer(QWidget* parent);

    // Reads text out. Nothing is sent while the parent is not on the screen.
    void announce(const QString& text);
    // Every message announced so far, in order (for tests).
    const QStringList& announced() const { return announced_; }

  private:
    std::array<TNotice*, 4> notices_{};
    std::size_t next_ = 0;
    QStringList announced_;
};

} // namespace merk::kit
