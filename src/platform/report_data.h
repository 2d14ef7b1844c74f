#pragma once
// The rows behind a report and their grouping. A report query's rows come in
// as a RowSet; grouping orders them into parent groups, one per distinct
// combination of a level's key columns, in ascending order of those keys (the
// first key first), and keeps the rows of one group in the query's own order.
// Text keys compare without regard to case, as the database compares codes.
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace bx::report {

// Whether a value read from the database is a number (any integer or
// floating type), as grouping compares and spreadsheet cells type it.
bool isNumericValue(const QVariant& v);

// The values of one row of a RowSet, read in place (a view: it is valid
// until the row set changes).
class RowValues {
public:
    RowValues() = default;
    RowValues(const QVariant* values, int count) : m_values(values), m_count(count) {}

    qsizetype size() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    const QVariant& at(qsizetype i) const { return m_values[i]; }
    const QVariant& operator[](qsizetype i) const { return m_values[i]; }
    // A null value past the row's end.
    QVariant value(qsizetype i) const { return i >= 0 && i < m_count ? m_values[i] : QVariant(); }
    const QVariant* begin() const { return m_values; }
    const QVariant* end() const { return m_values + m_count; }
    QVariantList toList() const { return QVariantList(begin(), end()); }

private:
    const QVariant* m_values = nullptr;
    int m_count = 0;
};

// A report's rows, one value per column each. The values sit in a few large
// blocks, row after row, rather than in a list per row: a year's listing of
// 60,000 rows is some sixty allocations, not 60,000, and a block given back
// is one free. Never copied by accident (a year's rows are tens of
// megabytes): hand it on with std::move, or ask for copy().
class RowSet {
public:
    RowSet() = default;
    explicit RowSet(QStringList columns);

    // Reads every row of an executed query (column names as the query gives them).
    static RowSet fromQuery(QSqlQuery& query);
    // Rows already read, each one value per column.
    RowSet(QStringList columns, const std::vector<QVariantList>& rows);

    RowSet(RowSet&& other) noexcept;
    RowSet& operator=(RowSet&& other) noexcept;
    RowSet(const RowSet&) = delete;
    RowSet& operator=(const RowSet&) = delete;
    ~RowSet();
    // The same columns and values (texts shared, as QString shares them).
    RowSet copy() const;

    const QStringList& columns() const { return m_columns; }
    // Column index by name without regard to case, -1 when missing.
    int indexOf(const QString& column) const;
    // Throws ReportError naming the missing column.
    int require(const QString& column) const;

    // A row shorter than the columns is filled with nulls; a longer one is
    // a std::logic_error (a value no column names).
    void addRow(const QVariantList& values);
    void addRow(const RowValues& values);
    // A new row of null values (one per column), filled in place by whoever
    // reads rows in: nothing is allocated for the row itself.
    QVariant* appendRow();
    int size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    RowValues row(int i) const;
    QVariant value(int row, const QString& column) const;

    // Stable sort of the rows by `keys`, each ascending (see keyCompare).
    void sortBy(const std::vector<int>& keyColumns);

    // The index of `column`, added at the right (null on every row) when the
    // rows do not have it yet.
    int ensureColumn(const QString& column);
    // The same for several columns, added together (the rows move once).
    std::vector<int> ensureColumns(const QStringList& columns);
    void setValue(int row, int column, const QVariant& value);
    // Gives back the memory of a row nothing will read again; it then reads
    // as null in every column. Rows given back in their order (as pages are
    // laid out) free their blocks as each block's last row goes.
    void releaseRow(int row);

private:
    struct Place {
        size_t block;
        int offset;  // rows into the block
    };
    static Place placeOf(int row);
    static int blockRows(size_t block);
    QVariant* rowAt(int row) const;
    // The same rows in the order `order` names, `width` values each (the
    // columns beyond the old width null).
    void rebuild(const std::vector<int>& order, int width);

    QStringList m_columns;
    int m_width = 0;  // values a row holds: m_columns.size()
    int m_size = 0;
    int m_releasedBelow = 0;  // rows [0, m_releasedBelow) given back in order
    std::vector<std::unique_ptr<QVariant[]>> m_blocks;
    std::unique_ptr<QVariant[]> m_nullRow;  // what a row of a freed block reads
};

// The value in `column` of `row` without copying it; a null value for a
// column the row does not have.
const QVariant& cell(const QVariantList& row, int column);
const QVariant& cell(const RowValues& row, int column);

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
// The same for two texts (neither null).
int textKeyCompare(const QString& a, const QString& b);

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
