#pragma once
// The costing list "Daftar Costing": the costings of a date range (both ends
// included) in `ListView1`, the lines of the one clicked in `flexgrid` with
// its total, "Cetak Detail" (the note of the clicked costing again, marked
// "Cetak Ulang Oleh" with the user's name), "Cetak Daftar" (the daily list
// pCosting of the range), "Costing Baru" (the costing screen) and "Keluar".
// It reads only, through the program's one connection; a failing read is
// shown and leaves the list empty. 'hidehpp' "y" hides the prices of the
// lines and of both prints.
#include <QWidget>

class QDateEdit;
class QLineEdit;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace bx {

class Database;

class HCosting : public QWidget {
    Q_OBJECT
public:
    explicit HCosting(Database& db, QWidget* parent = nullptr);

    // The open list, nullptr when none is open.
    static QWidget* openList();

    // Refills the list for the range.
    void isi_data();
    // Shows the lines of the list row `row` (0-based); false for no row.
    bool showDetail(int row);
    void cetakDetail();
    void cetakDaftar();
    void costingBaru();

    QString chosen() const;  // `Text3`

private:
    Database& m_db;
    bool m_hidePrices = false;
    QDateEdit* m_dari;      // DTPicker1
    QDateEdit* m_sampai;    // DTPicker2
    QTreeWidget* m_list;    // ListView1
    QTableWidget* m_lines;  // flexgrid
    QLineEdit* m_total;     // txttotal
    QLineEdit* m_chosen;    // Text3
};

}  // namespace bx
