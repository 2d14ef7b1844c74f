#pragma once
// What the report layer's tests share: rows made from a list, the texts of a
// page in reading order, and a list printed whole when a comparison fails.
#include "platform/report_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QStringList& list, std::ostream* os) { *os << list.join(" | ").toStdString(); }
QT_END_NAMESPACE

namespace bx::test {

inline report::RowSet rowsOf(const QStringList& columns, const std::vector<QVariantList>& rows) {
    report::RowSet out(columns);
    for (const QVariantList& r : rows) out.addRow(r);
    return out;
}

// Texts of one page, top to bottom, left to right.
inline QStringList texts(const report::Page& page) {
    std::vector<const report::PageItem*> items;
    for (const report::PageItem& it : page.items)
        if (it.kind == report::PageItem::Kind::Text) items.push_back(&it);
    std::stable_sort(items.begin(), items.end(), [](const report::PageItem* a, const report::PageItem* b) {
        return a->y < b->y || (a->y == b->y && a->x < b->x);
    });
    QStringList out;
    for (const report::PageItem* it : items) out << it->text;
    return out;
}

}  // namespace bx::test
