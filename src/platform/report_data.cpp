#include "platform/report_data.h"

#include "platform/format.h"
#include "platform/report_layout.h"

#include <QDate>
#include <QSqlRecord>
#include <algorithm>

namespace bx::report {

RowSet RowSet::fromQuery(QSqlQuery& query) {
    QSqlRecord rec = query.record();
    QStringList columns;
    for (int i = 0; i < rec.count(); ++i) columns << rec.fieldName(i);
    RowSet out(columns);
    while (query.next()) {
        QVariantList values;
        values.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i) values << query.value(i);
        out.m_rows.push_back(std::move(values));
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

void RowSet::addRow(QVariantList values) {
    while (values.size() < m_columns.size()) values << QVariant();
    m_rows.push_back(std::move(values));
}

QVariant RowSet::value(int row, const QString& column) const {
    int c = indexOf(column);
    if (c < 0 || row < 0 || row >= size()) return {};
    return m_rows[static_cast<size_t>(row)].value(c);
}

const QVariant& cell(const QVariantList& row, int column) {
    static const QVariant none;
    return column >= 0 && column < row.size() ? row.at(column) : none;
}

void RowSet::sortBy(const std::vector<int>& keyColumns) {
    if (keyColumns.empty()) return;
    const auto before = [&](const QVariantList& a, const QVariantList& b) {
        for (int k : keyColumns) {
            int c = keyCompare(cell(a, k), cell(b, k));
            if (c != 0) return c < 0;
        }
        return false;
    };
    // Most listings come in their groups' order already.
    if (std::is_sorted(m_rows.begin(), m_rows.end(), before)) return;
    std::stable_sort(m_rows.begin(), m_rows.end(), before);
}

int RowSet::ensureColumn(const QString& column) {
    const int existing = indexOf(column);
    if (existing >= 0) return existing;
    m_columns << column;
    for (QVariantList& r : m_rows) r << QVariant();
    return static_cast<int>(m_columns.size()) - 1;
}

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
    m_columns << added;
    // Every row grows once, not once per column.
    for (QVariantList& r : m_rows) {
        r.reserve(m_columns.size());
        for (qsizetype i = 0; i < added.size(); ++i) r.append(QVariant());
    }
    return out;
}

void RowSet::setValue(int row, int column, const QVariant& value) { m_rows[static_cast<size_t>(row)][column] = value; }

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

int keyCompare(const QVariant& a, const QVariant& b) {
    // Codes and numbers read as text are most keys: compared in place.
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString && !a.isNull() && !b.isNull()) {
        const QString& x = *static_cast<const QString*>(a.constData());
        const QString& y = *static_cast<const QString*>(b.constData());
        // Rows of one group mostly carry the very same key.
        if (x == y) return 0;
        const int c = x.compare(y, Qt::CaseInsensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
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
