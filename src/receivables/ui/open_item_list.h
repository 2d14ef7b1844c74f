#pragma once
// The open-item lists by date, one screen for both sides: `Htpiutang`
// "Piutang" (receivables) and `Hthutang` "Hutang" (payables). The items dated
// in "Kisaran Tanggal" on two tabs, "Belum Lunas" (overdue items in red) and
// "Sudah Lunas", the total of the tab shown, the lines of the item clicked,
// and "Hapus" for a settled item (its lines with it). What differs between
// the sides (captions, headings, tables) is `OpenItemListWording`.
#include "receivables/open_item_lists.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QDate>
#include <QStringList>
#include <QWidget>
#include <vector>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTreeView;

namespace bx {

class Database;
class PickerListModel;

struct OpenItemListWording {
    const char* objectName;   // Htpiutang / Hthutang
    const char* caption;      // the window's
    const char* listLabel;    // "Daftar transaksi piutang"
    const char* header;       // "Header Transaksi Piutang", over both lists
    const char* totalLabel;   // "Total Piutang"
    const char* detailLabel;  // "Detail Transaksi Piutang"
    const char* kodeHeading;  // "Kode Pelanggan"
    const char* namaHeading;  // "Nama Pelanggan"
    const char* owedHeading;  // "Jumlah Piutang"
    const char* restHeading;  // "Sisa Piutang"
};
const OpenItemListWording& openItemListWording(OpenItemSide side);

// The items of one list, formatted only as they are shown (a year of
// 100,000 items fills at once); open items due by `today` in red.
class OpenItemRowsModel : public QAbstractTableModel {
public:
    OpenItemRowsModel(QStringList headings, bool settled, QObject* parent);
    void setItems(std::vector<ListedItem> items, const QDate& today);
    // The cells of `row` as shown.
    QStringList rowAt(int row) const;
    const QString& nomorAt(int row) const { return m_items[size_t(row)].nomor; }
    bool marked(int row) const { return m_marked[size_t(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString cell(const ListedItem& item, int column) const;
    bool amountColumn(int column) const;

    QStringList m_headings;
    bool m_settled;
    std::vector<ListedItem> m_items;
    std::vector<bool> m_marked;
};

class OpenItemList : public QWidget {
    Q_OBJECT
public:
    OpenItemList(Database& db, OpenItemSide side, QWidget* parent = nullptr);

    // Refill the open list, the settled list.
    void isi_data();
    void isi_data2();

    QTreeView* list(int tab) const { return m_lists[tab]; }
    OpenItemRowsModel* rows(int tab) const { return m_rowModels[tab]; }
    PickerListModel* lines() const { return m_lineModel; }
    QSize sizeHint() const override;

private:
    void fill(int tab);
    void tabChosen(int tab);
    void rangeChanged();
    void showItemLines(int tab);
    void clearLines();
    void showAllLines();
    void deleteSettled();

    Database& m_db;
    OpenItemSide m_side;
    const OpenItemListWording& m_w;
    QDateEdit* m_from;      // DTPicker1
    QDateEdit* m_to;        // DTPicker2
    QTabWidget* m_tabs;     // SSTab1
    QTreeView* m_lists[2];  // ListView1, ListView2
    OpenItemRowsModel* m_rowModels[2];
    QLineEdit* m_totals;
    QTableView* m_grid;  // flexgrid
    PickerListModel* m_lineModel;
    QLineEdit* m_lineTotal;  // txttotal
    QPushButton* m_hapus;    // cmdhapus
};

}  // namespace bx
