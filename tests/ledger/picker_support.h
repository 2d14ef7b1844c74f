#pragma once
// Finding the account pickers a screen test opened, and closing them again.
#include "ledger/ui/dperkiraan_sok.h"

#include <QApplication>
#include <QTreeWidget>
#include <vector>

namespace bx::test {

// The pickers now open, oldest first.
inline std::vector<Dperkiraan_sok*> openPickers() {
    std::vector<Dperkiraan_sok*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* picker = qobject_cast<Dperkiraan_sok*>(w); picker && picker->isVisible()) out.push_back(picker);
    return out;
}

inline void closePickers() {
    for (Dperkiraan_sok* picker : openPickers()) picker->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Numbers listed by a picker, in list order.
inline QStringList listedNumbers(const Dperkiraan_sok* picker) {
    QStringList out;
    for (int i = 0; i < picker->list()->topLevelItemCount(); ++i) out << picker->list()->topLevelItem(i)->text(0);
    return out;
}

// Makes the row of `number` the picker's current row; false when not listed.
inline bool highlight(Dperkiraan_sok* picker, const QString& number) {
    const auto found = picker->list()->findItems(number, Qt::MatchExactly, 0);
    if (found.isEmpty()) return false;
    picker->list()->setCurrentItem(found.front());
    return true;
}

}  // namespace bx::test
