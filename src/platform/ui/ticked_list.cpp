/*
 * Helpers for the top-level rows of a QTreeWidget: ticking all rows, summing the ticked amounts,
 * toggling the sort and resuming a text search. ListSort and ListSearch keep state between calls,
 * so each instance serves one list, and reset clears that state when the list's contents change
 * meaning.
 */
#include "platform/ui/ticked_list.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace bx {

void tickAllRows(QTreeWidget* list, int tickColumn, bool on) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        list->topLevelItem(i)->setCheckState(tickColumn, on ? Qt::Checked : Qt::Unchecked);
}

TickedSum tickedSum(const QTreeWidget* list, int tickColumn, int amountColumn, int amountRole) {
    TickedSum sum;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        if (item->checkState(tickColumn) != Qt::Checked) continue;
        // An amount that is not numeric converts to 0, so its row still counts but adds nothing to
        // the total.
        sum.total += item->data(amountColumn, amountRole).toDouble();
        ++sum.count;
    }
    return sum;
}

void ListSort::sortBy(QTreeWidget* list, int column) {
    // Example: sortBy(2) three times gives ascending, then descending, then ascending; switching
    // to column 3 always starts ascending.
    m_order = (column == m_column && m_order == Qt::AscendingOrder) ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_column = column;
    list->sortItems(column, m_order);
    list->header()->setSortIndicatorShown(true);
}

void ListSort::again(QTreeWidget* list) const {
    if (m_column < 0) return;
    list->sortItems(m_column, m_order);
    list->header()->setSortIndicatorShown(true);
}

int ListSearch::next(const QTreeWidget* list, int column, const QString& text, Qt::CaseSensitivity cs) {
    // Example: if row 3 matched "AB", the next "AB" search starts at row 4, while "ABC" starts
    // again at row 0.
    const int from = (text == m_last && m_found >= 0) ? m_found + 1 : 0;
    m_fromFirst = from == 0;
    m_last = text;
    for (int i = from; i < list->topLevelItemCount(); ++i) {
        if (!list->topLevelItem(i)->text(column).contains(text, cs)) continue;
        m_found = i;
        return i;
    }
    m_found = -1;
    return -1;
}

}  // namespace bx
