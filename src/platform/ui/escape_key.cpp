#include "platform/ui/escape_key.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QShortcut>
#include <QWidget>

namespace bx {

void escapeClicks(QWidget* window, QAbstractButton* quit) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, [button = QPointer<QAbstractButton>(quit)] {
        // A calendar or a drop-down list open inside the window is a popup
        // of its own: its Escape closes it and nothing more.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
            return;
        }
        if (button && button->isEnabled() && button->isVisibleTo(button->window())) button->click();
    });
}

}  // namespace bx
