#include "platform/report_data.h"

#include "platform/format.h"
#include "platform/report_layout.h"

#include <QDate>
#include <QSqlRecord>
#include <algorithm>
#include <bit>
#include <stdexcept>
#include <utility>

namespace bx::report {

namespace {

// Blocks grow from 16 rows to 1,024, so a document's few rows take a small
// block and a year's listing some sixty large ones.
constexpr int kFirstBlockRows = 16;
constexpr int kGrowingBlocks = 6;
constexpr int kMostBlockRows = kFirstBlockRows << kGrowingBlocks;
constexpr int kRowsInGrowingBlocks = kFirstBlockRows * ((1 << kGrowingBlocks) - 1);

}  // namespace

RowSet::RowSet(QStringList columns) : m_columns(std::move(columns)), m_width(int(m_columns.size())) {}

RowSet::RowSet(QStringList columns, const std::vector<QVariantList>& rows) : RowSet(std::move(columns)) {
    for (const QVariantList& r : rows) addRow(r);
}

RowSet::RowSet(RowSet&& other) noexcept
    : m_columns(std::move(other.m_columns)),
      m_width(std::exchange(other.m_width, 0)),
      m_size(std::exchange(other.m_size, 0)),
      m_releasedBelow(std::exchange(other.m_releasedBelow, 0)),
      m_blocks(std::move(other.m_blocks)),
      m_nullRow(std::move(other.m_nullRow)) {
    other.m_columns.clear();
    other.m_blocks.clear();
}

RowSet& RowSet::operator=(RowSet&& other) noexcept {
    if (this == &other) return *this;
    m_blocks.clear();
    m_columns = std::move(other.m_columns);
    m_width = std::exchange(other.m_width, 0);
    m_size = std::exchange(other.m_size, 0);
    m_releasedBelow = std::exchange(other.m_releasedBelow, 0);
    m_blocks = std::move(other.m_blocks);
    m_nullRow = std::move(other.m_nullRow);
    other.m_columns.clear();
    other.m_blocks.clear();
    return *this;
}

RowSet::~RowSet() = default;

RowSet RowSet::copy() const {
    RowSet out(m_columns);
    for (int r = 0; r < m_size; ++r) out.addRow(row(r));
    return out;
}

RowSet::Place RowSet::placeOf(int row) {
    if (row < kRowsInGrowingBlocks) {
        const size_t block = size_t(std::bit_width(unsigned(row / kFirstBlockRows + 1)) - 1);
        return {block, row - kFirstBlockRows * ((1 << block) - 1)};
    }
    const int past = row - kRowsInGrowingBlocks;
    return {size_t(kGrowingBlocks + past / kMostBlockRows), past % kMostBlockRows};
}

int RowSet::blockRows(size_t block) {
    return block < size_t(kGrowingBlocks) ? kFirstBlockRows << block : kMostBlockRows;
}

QVariant* RowSet::rowAt(int row) const {
    if (row < m_releasedBelow) return nullptr;
    const Place at = placeOf(row);
    QVariant* block = m_blocks[at.block].get();
    return block ? block + size_t(at.offset) * size_t(m_width) : nullptr;
}

QVariant* RowSet::appendRow() {
    const Place at = placeOf(m_size);
    if (at.block == m_blocks.size())
        m_blocks.push_back(std::make_unique<QVariant[]>(size_t(blockRows(at.block)) * size_t(m_width)));
    ++m_size;
    return m_blocks[at.block].get() + size_t(at.offset) * size_t(m_width);
}

RowSet RowSet::fromQuery(QSqlQuery& query) {
    QSqlRecord rec = query.record();
    QStringList columns;
    for (int i = 0; i < rec.count(); ++i) columns << rec.fieldName(i);
    RowSet out(columns);
    while (query.next()) {
        QVariant* values = out.appendRow();
        for (int i = 0; i < rec.count(); ++i) values[i] = query.value(i);
    }
    return out;
}

int RowSet::indexOf(const QString& column) const {
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(column, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int RowSet::require(const QString& column) const {
    int i = indexOf(column);
    if (i < 0) throw ReportError(QStringLiteral("Kolom %1 tidak ada pada data laporan.").arg(column));
    return i;
}

void RowSet::addRow(const QVariantList& values) {
    if (values.size() > m_width) throw std::logic_error("a report row holds a value no column names");
    QVariant* to = appendRow();
    std::copy(values.begin(), values.end(), to);
}

void RowSet::addRow(const RowValues& values) {
    if (values.size() > m_width) throw std::logic_error("a report row holds a value no column names");
    QVariant* to = appendRow();
    std::copy(values.begin(), values.end(), to);
}

RowValues RowSet::row(int i) const {
    if (i < 0 || i >= m_size) return {};
    const QVariant* values = rowAt(i);
    return RowValues(values ? values : m_nullRow.get(), m_width);
}

QVariant RowSet::value(int row, const QString& column) const {
    int c = indexOf(column);
    if (c < 0 || row < 0 || row >= size()) return {};
    return this->row(row).value(c);
}

const QVariant& cell(const QVariantList& row, int column) {
    static const QVariant none;
    return column >= 0 && column < row.size() ? row.at(column) : none;
}

const QVariant& cell(const RowValues& row, int column) {
    static const QVariant none;
    return column >= 0 && column < row.size() ? row.at(column) : none;
}

void RowSet::rebuild(const std::vector<int>& order, int width) {
    RowSet out(m_columns);
    out.m_width = width;
    for (int r : order) {
        QVariant* to = out.appendRow();
        QVariant* from = rowAt(r);
        if (from) std::move(from, from + m_width, to);
    }
    out.m_columns = std::move(m_columns);
    *this = std::move(out);
}

void RowSet::sortBy(const std::vector<int>& keyColumns) {
    if (keyColumns.empty()) return;
    const auto before = [&](int a, int b) {
        const RowValues x = row(a), y = row(b);
        for (int k : keyColumns) {
            int c = keyCompare(cell(x, k), cell(y, k));
            if (c != 0) return c < 0;
        }
        return false;
    };
    const auto sameKeys = [&](int a, int b) {
        const RowValues x = row(a), y = row(b);
        for (int k : keyColumns)
            if (keyCompare(cell(x, k), cell(y, k)) != 0) return false;
        return true;
    };
    // Most listings come in their groups' order already.
    bool sorted = true;
    for (int r = 1; r < m_size && sorted; ++r) sorted = !before(r, r - 1);
    if (sorted) return;
    // The rows of one document come together (its lines): the runs of equal
    // keys are ordered by their first rows, each run keeping its rows' order,
    // which is what a stable sort of the rows gives, in half the comparisons
    // or fewer.
    std::vector<int> runs;  // the first row of each run
    runs.reserve(static_cast<size_t>(m_size));
    for (int r = 0; r < m_size; ++r)
        if (r == 0 || !sameKeys(r - 1, r)) runs.push_back(r);
    // The first key read once per run: a text key (a document's number)
    // compares in place; runs it cannot tell apart compare on every key.
    const int firstKey = keyColumns.front();
    std::vector<const QString*> firstTexts(runs.size(), nullptr);
    for (size_t i = 0; i < runs.size(); ++i) {
        const QVariant& v = cell(row(runs[i]), firstKey);
        if (v.typeId() == QMetaType::QString && !v.isNull()) firstTexts[i] = static_cast<const QString*>(v.constData());
    }
    std::vector<int> byRun(runs.size());
    for (size_t i = 0; i < runs.size(); ++i) byRun[i] = int(i);
    std::stable_sort(byRun.begin(), byRun.end(), [&](int a, int b) {
        const QString* x = firstTexts[size_t(a)];
        const QString* y = firstTexts[size_t(b)];
        if (x && y) {
            const int c = textKeyCompare(*x, *y);
            if (c != 0) return c < 0;
        }
        return before(runs[size_t(a)], runs[size_t(b)]);
    });
    std::vector<int> order;
    order.reserve(static_cast<size_t>(m_size));
    for (int i : byRun) {
        const int end = size_t(i) + 1 < runs.size() ? runs[size_t(i) + 1] : m_size;
        for (int r = runs[size_t(i)]; r < end; ++r) order.push_back(r);
    }
    if (m_releasedBelow > 0) {
        rebuild(order, m_width);
        return;
    }
    // The rows moved within their own blocks, cycle by cycle, one row aside
    // at a time: a year's rows are never held twice while they are ordered.
    std::vector<bool> placed(static_cast<size_t>(m_size));
    std::unique_ptr<QVariant[]> aside = std::make_unique<QVariant[]>(size_t(m_width));
    for (int start = 0; start < m_size; ++start) {
        if (placed[size_t(start)] || order[size_t(start)] == start) continue;
        QVariant* first = rowAt(start);
        std::move(first, first + m_width, aside.get());
        int to = start;
        for (;;) {
            placed[size_t(to)] = true;
            const int from = order[size_t(to)];
            QVariant* target = rowAt(to);
            if (from == start) {
                std::move(aside.get(), aside.get() + m_width, target);
                break;
            }
            QVariant* source = rowAt(from);
            std::move(source, source + m_width, target);
            to = from;
        }
    }
}

int RowSet::ensureColumn(const QString& column) { return ensureColumns({column}).front(); }

std::vector<int> RowSet::ensureColumns(const QStringList& columns) {
    std::vector<int> out;
    QStringList added;
    for (const QString& c : columns) {
        const int existing = indexOf(c);
        if (existing >= 0) {
            out.push_back(existing);
        } else if (added.contains(c, Qt::CaseInsensitive)) {
            out.push_back(static_cast<int>(m_columns.size() + added.indexOf(c)));
        } else {
            out.push_back(static_cast<int>(m_columns.size() + added.size()));
            added << c;
        }
    }
    if (added.isEmpty()) return out;
    // Every row moves once, not once per column, and each block goes as
    // soon as its last row has moved: the rows are never held twice (a
    // running balance added to a year's account card, say).
    RowSet wider(m_columns);
    wider.m_width = m_width + int(added.size());
    for (int r = 0; r < m_size; ++r) {
        QVariant* to = wider.appendRow();
        if (QVariant* from = rowAt(r)) std::move(from, from + m_width, to);
        const Place at = placeOf(r);
        if (at.offset == blockRows(at.block) - 1) m_blocks[at.block].reset();
    }
    wider.m_columns = std::move(m_columns);
    *this = std::move(wider);
    m_columns << added;
    return out;
}

void RowSet::setValue(int row, int column, const QVariant& value) {
    if (column < 0 || column >= m_width) throw std::logic_error("a report value set in a column the rows lack");
    if (QVariant* values = rowAt(row)) values[column] = value;
}

void RowSet::releaseRow(int row) {
    if (row < 0 || row >= m_size || row < m_releasedBelow) return;
    if (!m_nullRow) m_nullRow = std::make_unique<QVariant[]>(size_t(m_width));
    if (row != m_releasedBelow) {
        if (QVariant* values = rowAt(row)) std::fill(values, values + m_width, QVariant());
        return;
    }
    // In order: the row reads as null from now on (rowAt), and its values
    // go with their block, whole, when the block's last row goes.
    ++m_releasedBelow;
    const Place at = placeOf(row);
    if (at.offset == blockRows(at.block) - 1) m_blocks[at.block].reset();
}

double amountValue(const QVariant& v) {
    if (v.isNull()) return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : parseStandard(v.toString()).value_or(0);
}

double addRunningSum(RowSet& rows, const QString& column, const QStringList& add, const QStringList& subtract,
                     double opening) {
    std::vector<int> plus, minus;
    for (const QString& c : add) plus.push_back(rows.require(c));
    for (const QString& c : subtract) minus.push_back(rows.require(c));
    const int target = rows.ensureColumn(column);
    double balance = opening;
    for (int r = 0; r < rows.size(); ++r) {
        double move = 0;
        for (int c : plus) move += amountValue(cell(rows.row(r), c));
        for (int c : minus) move -= amountValue(cell(rows.row(r), c));
        balance += move;
        rows.setValue(r, target, balance);
    }
    return balance;
}

bool isNumericValue(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Short:
        case QMetaType::UShort: return true;
        default: return false;
    }
}

namespace {

bool isDate(const QVariant& v) { return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime; }

template <typename T>
int threeWay(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

int textKeyCompare(const QString& x, const QString& y) {
    // Rows of one group mostly carry the very same key, often the very same
    // copy of it (texts read are shared).
    if ((x.constData() == y.constData() && x.size() == y.size()) || x == y) return 0;
    // Codes are plain letters and digits: folded by hand, as Qt folds them.
    const qsizetype common = std::min(x.size(), y.size());
    const char16_t* xs = reinterpret_cast<const char16_t*>(x.constData());
    const char16_t* ys = reinterpret_cast<const char16_t*>(y.constData());
    qsizetype i = 0;
    for (; i < common && xs[i] < 0x80 && ys[i] < 0x80; ++i) {
        const char16_t fa = xs[i] >= u'A' && xs[i] <= u'Z' ? char16_t(xs[i] + 32) : xs[i];
        const char16_t fb = ys[i] >= u'A' && ys[i] <= u'Z' ? char16_t(ys[i] + 32) : ys[i];
        if (fa != fb) return fa < fb ? -1 : 1;
    }
    if (i == common) return threeWay(x.size(), y.size());
    const int c = x.compare(y, Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int keyCompare(const QVariant& a, const QVariant& b) {
    const int typeA = a.typeId(), typeB = b.typeId();
    // A document's amounts, keys of its group beside its number.
    if (typeA == QMetaType::Double && typeB == QMetaType::Double)
        return threeWay(*static_cast<const double*>(a.constData()), *static_cast<const double*>(b.constData()));
    // Codes and numbers read as text are most keys: compared in place.
    if (typeA == QMetaType::QString && typeB == QMetaType::QString && !a.isNull() && !b.isNull()) {
        const QString& x = *static_cast<const QString*>(a.constData());
        const QString& y = *static_cast<const QString*>(b.constData());
        return textKeyCompare(x, y);
    }
    bool an = a.isNull(), bn = b.isNull();
    if (an || bn) return an && bn ? 0 : (an ? -1 : 1);
    if (isNumericValue(a) && isNumericValue(b)) return threeWay(a.toDouble(), b.toDouble());
    if (isDate(a) && isDate(b)) return threeWay(a.toDateTime(), b.toDateTime());
    // ISO date texts compare correctly as text; codes compare without case.
    int c = a.toString().compare(b.toString(), Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

namespace {

std::vector<GroupNode> split(const RowSet& rows, int begin, int end, const std::vector<std::vector<int>>& levels,
                             size_t level) {
    std::vector<GroupNode> out;
    if (level >= levels.size()) return out;
    const std::vector<int>& keys = levels[level];
    int start = begin;
    for (int i = begin + 1; i <= end; ++i) {
        bool boundary = i == end;
        if (!boundary) {
            for (int k : keys) {
                if (keyCompare(cell(rows.row(i), k), cell(rows.row(start), k)) != 0) {
                    boundary = true;
                    break;
                }
            }
        }
        if (boundary) {
            GroupNode node{start, i, split(rows, start, i, levels, level + 1)};
            out.push_back(std::move(node));
            start = i;
        }
    }
    return out;
}

}  // namespace

std::vector<GroupNode> groupRows(RowSet& rows, const std::vector<QStringList>& levels) {
    std::vector<std::vector<int>> indexes;
    std::vector<int> all;
    for (const QStringList& keys : levels) {
        std::vector<int> idx;
        for (const QString& k : keys) idx.push_back(rows.require(k));
        all.insert(all.end(), idx.begin(), idx.end());
        indexes.push_back(std::move(idx));
    }
    rows.sortBy(all);
    if (rows.empty()) return {};
    return split(rows, 0, rows.size(), indexes, 0);
}

}  // namespace bx::report
