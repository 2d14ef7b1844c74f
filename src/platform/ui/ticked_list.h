#pragma once
// The ticked list of the posting screens (a QTreeWidget with a tick box in
// one column): ticking every row, the sum and count of the ticked rows,
// sorting by a column (a second click on the same column reverses), and the
// search that goes on after the row last found when Enter is pressed again
// with the same text.
#include <QString>
#include <Qt>

class QTreeWidget;

namespace bx {

void tickAllRows(QTreeWidget* list, int tickColumn, bool on);

struct TickedSum {
    double total = 0;
    int count = 0;
};
// The ticked rows' amounts held under `amountRole` in `amountColumn`.
TickedSum tickedSum(const QTreeWidget* list, int tickColumn, int amountColumn, int amountRole);

class ListSort {
public:
    // Sorts by `column`: ascending, or reversed when it is already the key.
    void sortBy(QTreeWidget* list, int column);
    void reset() { m_column = -1; }
    // Sorts a list filled again as it was sorted (nothing when it was not).
    void again(QTreeWidget* list) const;

private:
    int m_column = -1;
    Qt::SortOrder m_order = Qt::AscendingOrder;
};

class ListSearch {
public:
    // The next row whose `column` contains `text`: after the row last found
    // when `text` is the text searched last, else from the first row. -1
    // when there is none (the position is then cleared).
    int next(const QTreeWidget* list, int column, const QString& text, Qt::CaseSensitivity cs);
    // Whether the last next() searched from the first row.
    bool startedAtFirst() const { return m_fromFirst; }
    void reset() {
        m_last.clear();
        m_found = -1;
    }
    // The position only (a sorted list keeps the text).
    void forgetRow() { m_found = -1; }

private:
    QString m_last;
    int m_found = -1;
    bool m_fromFirst = true;
};

}  // namespace bx
