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
#include <string>
#include <string_view>
#include <vector>

namespace bx::report {

// Whether a value read from the database is a number (any integer or
// floating type), as grouping compares and spreadsheet cells type it.
bool isNumericValue(const QVariant& v);

class RowSet;

// The values of one row of a RowSet (a view: it is valid until the row set
// changes). A value is made when it is read: the rows keep numbers and
// texts in their own compact form, not as QVariants.
class RowValues {
public:
    RowValues() = default;
    RowValues(const RowSet* rows, int row, int count) : m_rows(rows), m_row(row), m_count(count) {}

    qsizetype size() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    QVariant at(qsizetype i) const;
    QVariant operator[](qsizetype i) const { return at(i); }
    // A null value past the row's end.
    QVariant value(qsizetype i) const { return i >= 0 && i < m_count ? at(i) : QVariant(); }
    QVariantList toList() const;

private:
    const RowSet* m_rows = nullptr;
    int m_row = 0;
    int m_count = 0;
};

// The texts of one column of a RowSet, each kept once where it repeats: the
// many rows of a report that repeat a document's header, a customer's or an
// item's name hold one copy of it and an index each.
class ColumnTexts {
public:
    // The index of a text read as UTF-8, shared with an equal text read
    // before (bytes of 0 are the empty, not a null, text).
    quint32 fromUtf8(const char* utf8, int bytes);
    // The index of `text` (not null), shared with an equal text put before.
    quint32 add(const QString& text);
    const QString& at(quint32 i) const { return m_texts[i]; }
    // Reading is over: the table that found texts put before goes.
    void stopLookingUp();

private:
    // A place in the table of texts put: the text (its index + 1, 0 for an
    // empty place), its hash and where its key sits in m_keys. A key is the
    // text's UTF-8 bytes, or its UTF-16 ones (`wide`) when it came as a QString.
    struct Entry {
        quint32 hash = 0;
        quint32 text = 0;
        quint32 offset = 0;
        quint32 length : 31 = 0;
        quint32 wide : 1 = 0;
    };
    // The index of the text whose key is `key`, made by `make` when no
    // equal one is found.
    template <typename Make>
    quint32 share(std::string_view key, bool wide, Make make);
    void keep(std::string_view key, bool wide, quint32 hash, quint32 index);
    std::vector<QString> m_texts;
    std::string m_last;       // the UTF-8 bytes read last, compared first
    bool m_lastRead = false;  // m_last holds them
    quint32 m_lastIndex = 0;  // the text put last
    // The texts put so far, by their keys: open addressing, at most half full.
    std::vector<Entry> m_table;
    std::string m_keys;
    size_t m_kept = 0;
    bool m_asking = true;  // m_table still looked in
    int m_asked = 0;
    int m_found = 0;
};

// A report's rows, one value per column each. The values sit in a few large
// blocks, each holding its rows column by column in eight bytes and a kind
// per value (a number as it is, a text as an index into its column's texts),
// rather than in a list per row: a year's listing of 60,000 rows is some
// sixty allocations of a few megabytes in all, not 60,000 lists of
// QVariants, and a block given back is one free. Never copied by accident:
// hand it on with std::move, or ask for copy().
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
    // A new row of null values (one per column), returned by its index and
    // filled in place by whoever reads rows in.
    int appendRow();
    int size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    RowValues row(int i) const;
    QVariant value(int row, const QString& column) const;
    // The value in `column` of `row`; null outside the rows.
    QVariant valueAt(int row, int column) const;
    // The value as an amount (amountValue), read without making it.
    double amountAt(int row, int column) const;
    // The text in `column` of `row` when it holds one (not null), else null;
    // valid until a text is put into that column.
    const QString* textAt(int row, int column) const;

    // Stable sort of the rows by `keys`, each ascending (see keyCompare).
    void sortBy(const std::vector<int>& keyColumns);
    // keyCompare of the values in `column` of two rows.
    int compareAt(int rowA, int rowB, int column) const;
    // The same over `columns` in turn: the first that differs, 0 when none.
    int compareRows(int rowA, int rowB, const std::vector<int>& columns) const;

    // The index of `column`, added at the right (null on every row) when the
    // rows do not have it yet.
    int ensureColumn(const QString& column);
    // The same for several columns, added together (the rows move once).
    std::vector<int> ensureColumns(const QStringList& columns);
    void setValue(int row, int column, const QVariant& value);
    // The value in `from` of `row` put into its column `to` as it is.
    void copyValue(int row, int from, int to);
    // Values as the database gives them, stored without a QVariant: a text
    // read as UTF-8 (shared with an equal one the column read before), a
    // whole number, a real number, a NULL (a null text, as Qt's drivers
    // read it).
    void setUtf8Text(int row, int column, const char* utf8, int bytes);
    void setInteger(int row, int column, qlonglong value);
    void setNumber(int row, int column, double value);
    void setNullText(int row, int column);
    // The rows are all read in: what shared the texts read is given back.
    void readingDone();
    // Gives back the memory of a row nothing will read again; it then reads
    // as null in every column. Rows given back in their order (as pages are
    // laid out) free their blocks as each block's last row goes.
    void releaseRow(int row);

private:
    // What a value is: its payload's meaning.
    enum Kind : quint8 { Null = 0, NullText, Text, Integer, Number, Int, Other };
    struct Slot {
        quint64* payload = nullptr;
        quint8* kind = nullptr;
    };
    struct Place {
        size_t block;
        int offset;  // rows into the block
    };
    static Place placeOf(int row);
    static int blockRows(size_t block);
    // Where the value of `column` in `row` sits; empty once the row is given back.
    Slot slot(int row, int column) const;
    // Where the values of `row` start (its first column's) and the step from
    // one column to the next; empty once the row is given back.
    Slot rowStart(int row, size_t& stride) const;
    void setSlot(int row, int column, Kind kind, quint64 payload);
    // A new block for rows `blockRows(block)` and the current width, every value null.
    std::unique_ptr<std::byte[]> newBlock(size_t block) const;

    QStringList m_columns;
    int m_width = 0;  // values a row holds: m_columns.size()
    int m_size = 0;
    int m_releasedBelow = 0;  // rows [0, m_releasedBelow) given back in order
    std::vector<std::unique_ptr<std::byte[]>> m_blocks;
    std::vector<ColumnTexts> m_texts;  // one per column
    std::vector<QVariant> m_others;    // values of no kind of their own
    // Where the row appended last sits (it is filled value by value): its
    // first column's payload and kind, and the block's rows between columns.
    int m_fillRow = -1;
    quint64* m_fillPayload = nullptr;
    quint8* m_fillKind = nullptr;
    size_t m_fillStride = 0;
};

// The value in `column` of `row`; a null value for a column the row does
// not have.
const QVariant& cell(const QVariantList& row, int column);
QVariant cell(const RowValues& row, int column);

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
