#pragma once
// The purchase order list "Order Pembelian": the orders to be delivered in a
// range of dates ("Kisaran Tanggal Kirim", both ends included) on three tabs
// by state ("Belum Dikirim", "Sudah Dikirim", "Kadaluwarsa"), the lines and
// amounts of the order chosen, and what can be done with it: "Pilih" takes
// an open order into a purchase, "Edit" loads an open order of which nothing
// was received into the order frame of the purchase screen, "Cetak Ulang"
// prints an open order again, "Hapus" deletes a received or expired order.
// Orders to be delivered today are banded light green. The lists refresh
// themselves whenever an order is saved, changed, received or deleted.
#include <QWidget>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTreeWidget;

namespace bx {

class Database;

class Hopembelian : public QWidget {
    Q_OBJECT
public:
    explicit Hopembelian(Database& db, QWidget* parent = nullptr);

    // Refill one list each (open, received, expired) and set the buttons as
    // that list asks.
    void isi_data();
    void isi_data2();
    void isi_data3();

    // The order chosen in the list shown, empty when none.
    QString chosenOrder() const;
    QTreeWidget* list(int tab) const { return m_lists[tab]; }

    // The band of the orders to be delivered today.
    static QColor todayBand();

    // Wide enough for the seven columns of a list with their dates whole.
    QSize sizeHint() const override;

public slots:
    void onPilih();  // takes the chosen open order into a purchase
    void onEdit();
    void onCetakUlang();
    void onHapus();

private:
    void fill(int tab);
    void setButtons(int tab, bool rows);
    void datesChanged();
    void tabChosen();
    void rowChosen(int tab);
    void clearDetail();
    void refreshAll();
    QString requireChosen(int tab) const;

    Database& m_db;
    QDateEdit* m_from;        // DTPicker1
    QDateEdit* m_to;          // DTPicker2
    QLineEdit* m_fromText;    // Text1
    QLineEdit* m_toText;      // Text2
    QTabWidget* m_tabs;       // SSTab1
    QTreeWidget* m_lists[3];  // ListView1, ListView2, ListView3
    QTableWidget* m_grid;     // flexgrid
    QLineEdit* m_total;       // txttotal
    QLineEdit* m_biaya;       // txtbiaya
    QLineEdit* m_totals;      // totals
    QLineEdit* m_uangMuka;    // txtuangmuka
    QLineEdit* m_sisa;        // txtsisa
    QPushButton* m_pilih;     // cmdpilih
    QPushButton* m_edit;      // cmdkoreksi
    QPushButton* m_cetak;     // cmd_cetak
    QPushButton* m_hapus;     // cmdhapus
    QPushButton* m_keluar;    // Command1
};

}  // namespace bx
