#include "kit/Accessible.h"

#include "kit/Form.h"
#include "kit/Panel.h"

#include <QAccessibleWidget>
#include <QApplication>

namespace {

// A widget that hands its focus on to another (a scroll area's viewport to the area, a tab
// widget to its tab bar) counts as focused for Qt whenever that other one is. Screen readers
// would then see two focused objects at once: only the one that takes the keys is focused.
class HandsFocusOn : public QAccessibleWidget {
  public:
    explicit HandsFocusOn(QWidget* widget) : QAccessibleWidget(widget) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (QApplication::focusWidget() != widget()) s.focused = false;
        return s;
    }
};

QAccessibleInterface* KitRoles(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    // The class itself, not a subclass: each class of the chain is asked in turn.
    if (className == QLatin1String(TForm::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String(TPanel::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::Pane);
    if (className == QLatin1String(TNotice::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    // A plain widget, which Qt would describe the same way, but for its focus.
    if (className == QLatin1String("QWidget") && widget->focusProxy())
        return new HandsFocusOn(widget);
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
    hide();
}

TAnnouncer::TAnnouncer(QWidget* parent) {
    InstallAccessibleRoles();
    for (TNotice*& notice : notices_)
        notice = new TNotice(parent);
}

void TAnnouncer::announce(const QString& text) {
    announced_ << text;
    TNotice* notice = notices_[next_];
    next_ = (next_ + 1) % notices_.size();
    notice->hide();
    notice->setAccessibleName(text);
    notice->show();
}
