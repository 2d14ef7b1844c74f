#include "platform/ui/widgets.h"

#include "platform/clock.h"
#include "platform/ui/date_box.h"
#include "platform/ui/line_grid.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace bx {

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& tip) {
    return button(parent, QLatin1String(name), caption, tip);
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, const QString& tip) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
}

QLineEdit* box(QWidget* parent, const char* name) { return box(parent, QLatin1String(name)); }

QLineEdit* box(QWidget* parent, const char* name, bool readOnly) {
    QLineEdit* edit = box(parent, name);
    edit->setReadOnly(readOnly);
    if (readOnly) edit->setFocusPolicy(Qt::ClickFocus);
    return edit;
}

QLineEdit* box(QWidget* parent, const char* name, const QString& text) {
    return box(parent, QLatin1String(name), text);
}

QLineEdit* box(QWidget* parent, const QString& name, const QString& text) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    return edit;
}

QLineEdit* amountBox(QWidget* parent, const char* name, bool readOnly) {
    QLineEdit* edit = box(parent, name, readOnly);
    fitAmountBox(edit);
    edit->setText(QStringLiteral("0"));
    return edit;
}

QRadioButton* option(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QLineEdit* shownAmountBox(QWidget* parent, const char* name) {
    QLineEdit* edit = box(parent, name);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    edit->setFocusPolicy(Qt::NoFocus);
    fitAmountBox(edit);
    return edit;
}

QDateEdit* datePicker(QWidget* parent, const char* name) {
    auto* d = new DateBox(clock::today(), parent);
    d->setObjectName(QLatin1String(name));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

bool isEnterKey(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

bool refusedKey(const QKeyEvent* key, const QString& extra) {
    const QString text = key->text();
    if (text.isEmpty() || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    const QChar c = text.at(0);
    if (c.isDigit() || extra.contains(c)) return false;
    return c.isPrint();
}

void bringToFront(QWidget* window, QWidget* focus) {
    if (!window) return;
    QTimer::singleShot(0, window, [w = QPointer<QWidget>(window), f = QPointer<QWidget>(focus)] {
        if (!w) return;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
            if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
            sub->raise();
        } else {
            w->raise();
            w->activateWindow();
        }
        if (f) f->setFocus();
    });
}

}  // namespace bx
