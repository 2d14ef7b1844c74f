/*
 * A table model for the pickers that holds the column specs, the rows read so far, the reader for
 * further pages and a flag that marks the list complete. show replaces everything: it resets the
 * model with a new reader and its first page. Qt views then call canFetchMore and fetchMore as
 * they scroll. Each fetch asks the reader for up to kPage (200) rows after the last row held and
 * appends them. A page shorter than kPage ends the fetching.
 */
#include "masterdata/ui/picker_model.h"

#include <QBrush>
#include <QPalette>
#include <QToolTip>

namespace bx {

PickerListModel::PickerListModel(std::vector<Column> columns, int shadeLimit, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)), m_shadeLimit(shadeLimit) {}

// A null last row tells the reader to start from the beginning.
std::vector<PickerListModel::Row> PickerListModel::firstPage(const PageReader& reader) {
    return reader(nullptr, kPage);
}

// The first page is read before beginResetModel. A reader that throws therefore leaves the model
// untouched.
void PickerListModel::show(PageReader reader) {
    std::vector<Row> first = firstPage(reader);
    show(std::move(reader), std::move(first));
}

void PickerListModel::show(PageReader reader, std::vector<Row> firstRows) {
    beginResetModel();
    m_reader = std::move(reader);
    // With fewer than kPage rows the list is complete at once. For example, 150 rows never trigger
    // a fetch, while exactly 200 rows allow one more fetch, which may return nothing.
    m_complete = int(firstRows.size()) < kPage;
    m_rows = std::move(firstRows);
    endResetModel();
}

void PickerListModel::setHeadings(const QStringList& headings) {
    // Surplus headings are ignored. With fewer headings than columns, the later columns keep the
    // headings they had.
    for (size_t i = 0; i < m_columns.size() && qsizetype(i) < headings.size(); ++i)
        m_columns[i].heading = headings[qsizetype(i)];
    if (!m_columns.empty()) emit headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
}

int PickerListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int PickerListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant PickerListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(m_rows.size()) || index.column() >= int(m_columns.size())) return {};
    switch (role) {
        case Qt::DisplayRole: {
            const Row& row = m_rows[size_t(index.row())];
            // A row shorter than the column list shows empty text in the missing cells.
            return index.column() < row.size() ? row[index.column()] : QString();
        }
        case Qt::TextAlignmentRole:
            if (m_columns[size_t(index.column())].number) return int(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        case Qt::BackgroundRole:
            // Rows 2, 4, ... of the list as the user counts them.
            if (index.row() % 2 == 1 && index.row() < m_shadeLimit)
                return QBrush(QToolTip::palette().color(QPalette::ToolTipBase));
            return {};
        default: return {};
    }
}

QVariant PickerListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Row headers number from 1, not from 0.
    if (orientation == Qt::Vertical) return section + 1;
    return section < int(m_columns.size()) ? m_columns[size_t(section)].heading : QString();
}

bool PickerListModel::canFetchMore(const QModelIndex& parent) const {
    // A model that has never had show called is both complete and without a reader, so nothing is
    // fetched.
    return !parent.isValid() && !m_complete && m_reader;
}

void PickerListModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    std::vector<Row> more;
    try {
        // The last row is passed as a pointer into m_rows. It is valid only during this call,
        // because the push_back below may move the rows.
        more = m_reader(m_rows.empty() ? nullptr : &m_rows.back(), kPage);
    } catch (...) {
        // A page that cannot be read ends the list where it is.
        m_complete = true;
        return;
    }
    // For example, pages of 200, 200 and 37 rows: the third fetch returns fewer than kPage, so the
    // list is marked complete.
    m_complete = int(more.size()) < kPage;
    if (more.empty()) return;
    // Continuing that example, with 400 rows held and 37 read, rows 400 to 436 are announced
    // before they are appended.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + more.size()) - 1);
    for (Row& r : more) m_rows.push_back(std::move(r));
    endInsertRows();
}

}  // namespace bx
