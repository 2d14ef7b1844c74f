#pragma once
// The sales order list "Order penjualan" (`Hopenjualan`): the orders whose
// delivery date lies in a range, in three tabs by state (open, delivered,
// expired), the lines and money of the order clicked, and the hand-overs to
// the sales screen: the delivery pick `cmdpilih`, the further down payment
// `cmdPilihOrder` and the correction "Edit". "Hapus" deletes a delivered or
// expired order, "Cetak Ulang" prints an open one again. A pick hides the
// list (it keeps its range, tab and rows for the next showing); "Keluar"
// closes it. Orders due for delivery today are banded light green.
#include <QString>
#include <QWidget>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QTreeWidget;

namespace bx {

class Database;

class Hopenjualan : public QWidget {
    Q_OBJECT
public:
    explicit Hopenjualan(Database& db, QWidget* parent = nullptr);
    ~Hopenjualan() override;

    // Fill the open, delivered and expired lists.
    void isi_data();
    void isi_data2();
    void isi_data3();

    // The order of the selected row of the open list (empty: none).
    QString selectedOpenOrder() const;
    QTreeWidget* list(int tab) const;

    // The band of the orders due today.
    static QColor todayBand();

    QSize sizeHint() const override;

public slots:
    // "Pilih" (`cmdpilih`): the selected open order into the sale frame for
    // its delivery.
    void onPilihKirim();
    void onPilihOrder();  // cmdPilihOrder
    void onKoreksi();     // cmdkoreksi "Edit"
    void onHapus();       // cmdhapus
    void onCetakUlang();  // cmd_cetak

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill(int tab);
    void tabChanged(int tab);
    void rangeChanged();
    void rowClicked(int tab);
    void clearDetail();
    void hideList();

    Database& m_db;
    int m_listener = 0;
    QDateEdit* m_from;        // DTPicker1
    QDateEdit* m_to;          // DTPicker2
    QLineEdit* m_fromText;    // Text1
    QLineEdit* m_toText;      // Text2
    QTabWidget* m_tabs;       // SSTab1
    QTreeWidget* m_lists[3];  // ListView1..3
    QTableWidget* m_detail;   // flexgrid
    QLineEdit* m_total;
    QLineEdit* m_biaya;
    QLineEdit* m_totals;
    QLineEdit* m_uangMuka;
    QLineEdit* m_sisa;
    QPushButton* m_pilih;       // cmdpilih
    QPushButton* m_pilihOrder;  // cmdPilihOrder
    QPushButton* m_koreksi;     // cmdkoreksi
    QPushButton* m_hapus;       // cmdhapus
    QPushButton* m_cetak;       // cmd_cetak
};

}  // namespace bx
