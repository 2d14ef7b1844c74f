#pragma once
// The transfer screen "Mutasi Barang": the direction ("Jenis Mutasi"), the
// number, date, reference and remark, the item lines in the item line grid
// (prices at cost, for the entry only; each line checked against the source
// place while entering), "Simpan", "Transaksi Baru", "Cetak" (the note of the
// saved transfer) and "Keluar". The save checks all lines of an item together
// against the stock as stored then.
#include "inventory/transfer.h"

#include <QWidget>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace bx {

class Database;
class ItemLineGrid;

class Mutasi : public QWidget {
    Q_OBJECT
public:
    explicit Mutasi(Database& db, QWidget* parent = nullptr);

    ItemLineGrid* lines() const { return m_lines; }
    ShopTransferDirection direction() const;

    // The buttons' work.
    void simpan();
    void baru();
    void cetak();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void formNumber();
    ShopTransfer document() const;

    Database& m_db;
    ItemLineGrid* m_lines = nullptr;
    QRadioButton* m_toShop;       // Option1
    QRadioButton* m_toWarehouse;  // Option2
    QLineEdit* m_nomor;           // txtnomor
    QDateEdit* m_tanggal;         // DTPicker1
    QLineEdit* m_ref;             // txtref
    QLineEdit* m_ket;             // txtket
    QLineEdit* m_total;           // txttotal
    QPushButton* m_simpan;        // cmdsimpan
    QPushButton* m_cetak;         // CmdCetak
};

}  // namespace bx
