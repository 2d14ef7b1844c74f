#include "platform/ui/escape_key.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <QWidget>

namespace bx {
namespace {

// The keys go back to `caller` once the window left by Escape has gone (the
// main window's area would otherwise give them to whatever its frame last
// held, a button where any key opens another picker).
void focusBack(const QPointer<QWidget>& caller) {
    if (caller && caller->isVisible() && caller->isEnabled()) caller->setFocus(Qt::OtherFocusReason);
}

}  // namespace

void escapeClicks(QWidget* window, QAbstractButton* quit) {
    // Built on demand by the box or button that asked for it, which has the keys now.
    QPointer<QWidget> caller = QApplication::focusWidget();
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(
        shortcut, &QShortcut::activated, window, [window, caller, button = QPointer<QAbstractButton>(quit)] {
            // A calendar or a drop-down list open inside the window is a popup
            // of its own: its Escape closes it and nothing more.
            if (QWidget* popup = QApplication::activePopupWidget()) {
                popup->close();
                return;
            }
            if (!button || !button->isEnabled() || !button->isVisibleTo(button->window())) return;
            if (caller && !window->isAncestorOf(caller)) {
                QObject::connect(window, &QObject::destroyed, caller,
                                 [caller] { QTimer::singleShot(0, caller, [caller] { focusBack(caller); }); });
                QTimer::singleShot(0, caller, [caller] { focusBack(caller); });
            }
            button->click();
        });
}

}  // namespace bx
