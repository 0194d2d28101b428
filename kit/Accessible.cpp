/*
 * Gives Qt the kit's own accessible descriptions of its widgets, and announces messages by showing
 * invisible notices. KitRoles is the entry point: installed as a factory, it picks an interface
 * for the class name Qt asks about. TabBarAccessible creates and owns the objects for its tabs.
 * TAnnouncer hands each message to the next notice in a ring; a reader asking for that notice's
 * name goes through NoticeAccessible to wasRead, which queues the hiding.
 */
#include "kit/Accessible.h"

#include "kit/Form.h"
#include "kit/Panel.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QTabBar>
#include <algorithm>

namespace merk::kit {

namespace {

// A widget that hands its focus on to another (a scroll area's viewport to the area, a tab
// widget to its tab bar) counts as focused for Qt whenever that other one is. Screen readers
// would then see two focused objects at once: only the one that takes the keys is focused.
class HandsFocusOn : public QAccessibleWidget {
  public:
    explicit HandsFocusOn(QWidget* widget) : QAccessibleWidget(widget) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // QWidget::hasFocus follows the focus proxy, so the comparison is with the application's
        // focus widget instead. The flag is only taken away here, never set.
        if (QApplication::focusWidget() != widget()) s.focused = false;
        return s;
    }
};

// One tab of a tab bar. Qt's own tab says it is focused whenever it is the current one, also
// while the focus is elsewhere; this one only while its bar has the focus.
class TabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    TabAccessible(QTabBar* bar, int index) : bar_(bar), index_(index) {}

    // Turns false when the bar is destroyed, which clears the QPointer, or when tabs are removed:
    // with 3 tabs left, the object for index 3 is invalid. A reader may still hold such an object.
    bool isValid() const override { return bar_ && index_ < bar_->count(); }
    // A tab is no QObject, so Qt cannot find this interface through one; TabBarAccessible::child
    // registers it by hand.
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(bar_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        if (t == QAccessible::Name) return bar_->tabText(index_).remove(u'&');
        if (t == QAccessible::Description) return bar_->tabToolTip(index_);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect r = bar_->tabRect(index_);
        return QRect(bar_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const bool current = bar_->currentIndex() == index_;
        s.focusable = bar_->focusPolicy() != Qt::NoFocus;
        s.selectable = true;
        s.selected = current;
        s.focused = current && bar_->hasFocus();
        s.disabled = !bar_->isEnabled() || !bar_->isTabEnabled(index_);
        s.invisible = !bar_->isVisible() || !bar_->isTabVisible(index_);
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (isValid() && name == pressAction()) bar_->setCurrentIndex(index_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    QPointer<QTabBar> bar_;
    int index_;
};

// A notice that hides once a reader has fetched its message.
class NoticeAccessible : public QAccessibleWidget {
  public:
    explicit NoticeAccessible(TNotice* notice)
        : QAccessibleWidget(notice, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override {
        // wasRead only queues the hiding, so the notice is still shown while this request is
        // answered.
        if (t == QAccessible::Name) static_cast<TNotice*>(widget())->wasRead();
        return QAccessibleWidget::text(t);
    }
};

// A panel, with its spoken lines as a text that a reader reads line by line; no caret, no
// selection, nothing to edit.
class PanelAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit PanelAccessible(TPanel* panel) : QAccessibleWidget(panel, QAccessible::Pane) {}
    TPanel* panel() const { return static_cast<TPanel*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface && !panel()->spokenText().isEmpty())
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(int startOffset, int endOffset) const override {
        const QString all = panel()->spokenText();
        // Offsets are clamped to the text, and a negative end means its end. With 10 characters,
        // (4, -1) gives 4 to 10, (8, 20) gives 8 to 10, and (5, 2) gives an empty string.
        const int from = std::clamp(startOffset, 0, int(all.size()));
        const int to =
            endOffset < 0 ? int(all.size()) : std::clamp(endOffset, from, int(all.size()));
        return all.mid(from, to - from);
    }
    int characterCount() const override { return int(panel()->spokenText().size()); }
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return {};
    }
};

class TabBarAccessible : public QAccessibleWidget {
  public:
    explicit TabBarAccessible(QTabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
    // The tab interfaces were registered without a QObject whose end would remove them, so they
    // are deleted here by id.
    ~TabBarAccessible() override {
        for (QAccessible::Id id : std::as_const(tabs_))
            QAccessible::deleteAccessibleInterface(id);
    }
    QTabBar* bar() const { return static_cast<QTabBar*>(object()); }
    int childCount() const override { return bar()->count(); }
    // Creates a tab's interface on first request and keeps its id under the index. The entry
    // belongs to the position, not to a particular tab: caption and state are read from the bar at
    // each call. An index out of range, such as the -1 of an empty bar, gives null; focusChild and
    // childAt rely on that.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= bar()->count()) return nullptr;
        if (!tabs_.contains(index))
            tabs_.insert(index,
                         QAccessible::registerAccessibleInterface(new TabAccessible(bar(), index)));
        return QAccessible::accessibleInterface(tabs_.value(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (auto it = tabs_.cbegin(); it != tabs_.cend(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child) return it.key();
        return -1;
    }
    QAccessibleInterface* focusChild() const override {
        return bar()->hasFocus() ? child(bar()->currentIndex()) : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        return child(bar()->tabAt(bar()->mapFromGlobal(QPoint(x, y))));
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return bar()->tabText(bar()->currentIndex()).remove(u'&');
        return QAccessibleWidget::text(t);
    }

  private:
    // Ids of the interfaces made so far, by tab index; mutable because the const child() fills it.
    mutable QHash<int, QAccessible::Id> tabs_;
};

QAccessibleInterface* KitRoles(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    // The class itself, not a subclass: each class of the chain is asked in turn.
    if (className == QLatin1String(TForm::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String(TPanel::staticMetaObject.className()))
        return new PanelAccessible(static_cast<TPanel*>(widget));
    if (className == QLatin1String(TNotice::staticMetaObject.className()))
        return new NoticeAccessible(static_cast<TNotice*>(widget));
    if (className == QLatin1String("QTabBar"))
        return new TabBarAccessible(static_cast<QTabBar*>(widget));
    // A plain widget, which Qt would describe the same way, but for its focus.
    if (className == QLatin1String("QWidget") && widget->focusProxy())
        return new HandsFocusOn(widget);
    // Null passes the question on: Qt asks again with the superclass name and in the end uses its
    // own description.
    return nullptr;
}

} // namespace

void InstallAccessibleRoles() {
    static const bool installed = [] {
        QAccessible::installFactory(KitRoles);
        return true;
    }();
    (void)installed;
}

TNotice::TNotice(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    // A child hidden explicitly stays hidden when its parent is shown, so the notice appears only
    // through say.
    hide();
}

TAnnouncer::TAnnouncer(QWidget* parent) {
    // The factory has to be there before a notice is first queried, because Qt keeps the interface
    // it made for an object.
    InstallAccessibleRoles();
    for (TNotice*& notice : notices_)
        notice = new TNotice(parent);
}

// Showing a widget that is already shown does nothing, so hide comes first to make each message a
// fresh appearance. The name is set before show, so it is in place when the showing is reported.
void TNotice::say(const QString& text) {
    ++said_;
    hide();
    setAccessibleName(text);
    show();
}

// If message 1 is fetched and say raises said_ to 2 before the queued call runs, 1 differs from 2
// and the new message stays shown. The notice is also the call's context, so the call is dropped
// if the notice is destroyed first.
void TNotice::wasRead() {
    if (isHidden()) return;
    QMetaObject::invokeMethod(
        this,
        [this, said = said_] {
            if (said == said_) hide();
        },
        Qt::QueuedConnection);
}

void TAnnouncer::announce(const QString& text) {
    announced_ << text;
    TNotice* notice = notices_[next_];
    // Goes 0, 1, 2, 3 and back to 0, so a notice is reused by the fourth message after its own.
    next_ = (next_ + 1) % notices_.size();
    notice->say(text);
}

} // namespace merk::kit
