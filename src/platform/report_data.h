#pragma once
// The rows behind a report and their grouping. A report query's rows come in
// as a RowSet; grouping orders them into parent groups, one per distinct
// combination of a level's key columns, in ascending order of those keys (the
// first key first), and keeps the rows of one group in the query's own order.
// Text keys compare without regard to case, as the database compares codes.
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace bx::report {

// Whether a value read from the database is a number (any integer or
// floating type), as grouping compares and spreadsheet cells type it.
bool isNumericValue(const QVariant& v);

class RowSet {
public:
    RowSet() = default;
    explicit RowSet(QStringList columns) : m_columns(std::move(columns)) {}

    // Reads every row of an executed query (column names as the query gives them).
    static RowSet fromQuery(QSqlQuery& query);
    // Rows already read, each one value per column.
    RowSet(QStringList columns, std::vector<QVariantList> rows)
        : m_columns(std::move(columns)), m_rows(std::move(rows)) {}

    const QStringList& columns() const { return m_columns; }
    // Column index by name without regard to case, -1 when missing.
    int indexOf(const QString& column) const;
    // Throws ReportError naming the missing column.
    int require(const QString& column) const;

    void addRow(QVariantList values);
    int size() const { return static_cast<int>(m_rows.size()); }
    bool empty() const { return m_rows.empty(); }
    const QVariantList& row(int i) const { return m_rows[static_cast<size_t>(i)]; }
    QVariant value(int row, const QString& column) const;

    // Stable sort of the rows by `keys`, each ascending (see keyCompare).
    void sortBy(const std::vector<int>& keyColumns);

    // The index of `column`, added at the right (null on every row) when the
    // rows do not have it yet.
    int ensureColumn(const QString& column);
    // The same for several columns, added together (each row grows once).
    std::vector<int> ensureColumns(const QStringList& columns);
    void setValue(int row, int column, const QVariant& value);
    // Gives back the memory of a row nothing will read again; it then reads
    // as null in every column.
    void releaseRow(int row) { m_rows[static_cast<size_t>(row)] = QVariantList(); }

private:
    QStringList m_columns;
    std::vector<QVariantList> m_rows;
};

// The value in `column` of `row` without copying it; a null value for a
// column the row does not have.
const QVariant& cell(const QVariantList& row, int column);

// A value as an amount: null is 0, a number as it is, a text in the
// "standard" format read back (0 when it is no number).
double amountValue(const QVariant& v);

// Fills `column` (added when missing) with a running balance: on each row,
// `opening` plus the `add` columns less the `subtract` columns of that row
// and of every row above it, in the rows' order. Returns the balance after
// the last row (`opening` when there is none). A column it names that the
// rows lack is a ReportError.
double addRunningSum(RowSet& rows, const QString& column, const QStringList& add, const QStringList& subtract,
                     double opening);

// Order of two key values: nulls first, numbers by value, dates by day, any
// other value as text without regard to case. 0 means the same group.
int keyCompare(const QVariant& a, const QVariant& b);

// One group: the rows [begin, end) of the sorted row set, and the groups of
// the next level inside it.
struct GroupNode {
    int begin = 0;
    int end = 0;
    std::vector<GroupNode> children;
};

// Sorts `rows` by the key columns of every level (outermost first) and returns
// the groups of the outermost level. `levels` holds the key names per level.
std::vector<GroupNode> groupRows(RowSet& rows, const std::vector<QStringList>& levels);

}  // namespace bx::report
