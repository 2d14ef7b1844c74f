#include "platform/ui/enter_as_tab.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>

namespace bx {
namespace {

// The key of a press of Enter with no modifier (the keypad's aside), or null.
const QKeyEvent* plainEnterPress(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return nullptr;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    return enter && !(key->modifiers() & ~Qt::KeypadModifier) ? key : nullptr;
}

// A button Enter clicks: push and tool buttons, not check boxes or option
// buttons, which are fields like boxes.
QAbstractButton* clickable(QObject* o) {
    auto* button = qobject_cast<QAbstractButton*>(o);
    if (!button || qobject_cast<QCheckBox*>(o) || qobject_cast<QRadioButton*>(o)) return nullptr;
    return button;
}

// On the application, so it sees a key before any screen's own filter: the
// one place where Enter clicks a button.
class EnterOnButtons : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QKeyEvent* key = plainEnterPress(event);
        if (!key) return false;
        QAbstractButton* button = clickable(watched);
        if (!button) return false;
        // A held Enter repeats: it must not save a document twice.
        if (!key->isAutoRepeat() && button->isEnabled() && button->isVisible()) button->click();
        return true;
    }
};

class EnterAsTab : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!plainEnterPress(event)) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || qobject_cast<QAbstractItemView*>(w) || qobject_cast<QTextEdit*>(w) ||
            qobject_cast<QPlainTextEdit*>(w))
            return false;
        // Enter on a push or tool button clicks it (the application's filter
        // does that before this one sees the key); a check box or an option
        // button is a field like a box and Enter moves on.
        if (clickable(w)) return false;
        // A field can claim Enter for itself (the password box of the login).
        if (w->property("bxOwnEnter").toBool()) return false;
        // A key a field inside `w` left unused comes up to `w` as well: the
        // field with the focus has had its turn, the box around it moves nothing.
        if (QWidget* focus = QApplication::focusWidget(); focus && focus != w && w->isAncestorOf(focus)) return false;
        // Send a Tab keystroke: the widget moves on by the screen's own tab order.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &tab);
        return true;
    }
};

}  // namespace

void installEnterAsTab(QWidget* screen) {
    installEnterOnButtons();
    static const QString kName = QStringLiteral("bxEnterAsTab");
    QObject* filter = screen->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly);
    if (!filter) {
        filter = new EnterAsTab(screen);
        filter->setObjectName(kName);
    }
    for (QWidget* w : screen->findChildren<QWidget*>()) w->installEventFilter(filter);
    // The arrows a tab bar shows when its tabs do not fit are no fields: Tab
    // passes them by (Enter on one would only scroll the tabs), the arrow
    // keys on the tab bar change the tab.
    for (QTabBar* bar : screen->findChildren<QTabBar*>())
        for (QToolButton* arrow : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
            arrow->setFocusPolicy(Qt::NoFocus);
}

void installEnterOnButtons() {
    static EnterOnButtons* filter = nullptr;
    if (filter || !QCoreApplication::instance()) return;
    filter = new EnterOnButtons(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

}  // namespace bx
