#pragma once
// The assembling screen "Proses Produksi" (title "Assembling (Proses
// Produksi)"): the finished good chosen with "Hasil" and its quantity, the
// material lines in the item line grid, "Proses" (the save), "Cetak" (the
// note of the saved assembling), "Transaksi Baru" and "Keluar". The unit
// cost shown is the material total divided by the quantity; the save prices
// the lines again at the materials' current cost.
#include "production/assembling.h"
#include "production/assembling_templates.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace bx {

class Database;
struct PickedItem;
class ItemLineGrid;

class Produksi : public QWidget {
    Q_OBJECT
public:
    explicit Produksi(Database& db, QWidget* parent = nullptr);

    ItemLineGrid* lines() const { return m_lines; }

    // The buttons' work.
    void hasil();
    // False (after its message) for an item already among the lines.
    bool takeFinishedGood(const PickedItem& item);
    void proses();
    void baru();
    void cetak();
    // "Simpan Recurring" and "Ambil Recurring"; a template taken from the
    // list fills a readied document at today's costs.
    void simpanRecurring();
    void ambilRecurring();
    void fillFromTemplate(const LoadedTemplate& loaded);
    // Enter and "=" in the quantity box.
    void quantityEntered();
    void quantityFromLines();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void unitCost();
    void totalsChanged(double total, double quantity);
    Assembling document() const;

    Database& m_db;
    ItemLineGrid* m_lines = nullptr;
    QLineEdit* m_nomor;              // txtnomor
    QDateEdit* m_tanggal;            // DTPicker1
    QLineEdit* m_tanggalText;        // Text2
    QLineEdit* m_ref;                // txtref
    QLineEdit* m_ket;                // txtket
    QComboBox* m_group;              // Combo2
    QLineEdit* m_kode;               // Text3
    QLineEdit* m_nama;               // Text4
    QLineEdit* m_jumlah;             // Text5
    QLineEdit* m_satuan;             // Text6
    QLineEdit* m_hpp;                // Text7
    QLineEdit* m_total;              // txttotal
    QLineEdit* m_quantity;           // Text8
    QLabel* m_clock;                 // Label13
    QPushButton* m_proses;           // cmdsimpan
    QPushButton* m_cetak;            // cmdCetak
    QPushButton* m_simpanRecurring;  // Command3
    QPushButton* m_ambilRecurring;   // Command2
};

}  // namespace bx
