#include "platform/ui/widgets.h"

#include "platform/clock.h"
#include "platform/ui/date_box.h"
#include "platform/ui/line_grid.h"

#include <QLineEdit>
#include <QPushButton>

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

}  // namespace bx
