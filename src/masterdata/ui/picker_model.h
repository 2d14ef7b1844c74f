#pragma once
// The list model of the master-data pickers: rows are read page by page as
// the list scrolls (a list of 100,000 items opens as fast as one of ten), and
// every second row among the first `shadeLimit` is shaded with the tooltip
// background colour through the model's background role.
//
// The model knows nothing of the tables: a page reader gets the last row
// shown (nullptr for the first page) and returns the rows that follow it,
// each as its column texts.
#include <QAbstractTableModel>
#include <QStringList>
#include <functional>
#include <vector>

namespace bx {

class PickerListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using Row = QStringList;
    using PageReader = std::function<std::vector<Row>(const Row* last, int limit)>;

    struct Column {
        QString heading;
        bool number = false;  // right-aligned
    };

    PickerListModel(std::vector<Column> columns, int shadeLimit, QObject* parent = nullptr);

    // Replaces the list with the rows of `reader`; its first page is read at
    // once. A reader that throws leaves the list as it was and passes the
    // error on.
    void show(PageReader reader);
    // Reads the first page of `reader` without showing it: empty means no row.
    static std::vector<Row> firstPage(const PageReader& reader);

    const Row& rowAt(int row) const { return m_rows[size_t(row)]; }
    // New headings, one per column (the item picker's quantity heading follows the mode).
    void setHeadings(const QStringList& headings);
    static constexpr int kPage = 200;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // Shows already-read rows as the first page (a search that read them to
    // see whether anything matches).
    void show(PageReader reader, std::vector<Row> firstRows);

private:
    std::vector<Column> m_columns;
    int m_shadeLimit;
    PageReader m_reader;
    std::vector<Row> m_rows;
    bool m_complete = true;
};

}  // namespace bx
