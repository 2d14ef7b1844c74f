#pragma once
// The costing screen "Costing": goods taken out of the warehouse and charged
// to an expense account (`Command3` "q", the account picker's "BIAYA" and
// "HPP" accounts) or, with job costing on, to an active job (`Frame3`,
// `Check1`, "Pilih Job"). The lines are entered in the item line grid (unit
// and price read-only, priced at the average cost, the line closing on the
// unit; prices hidden unless 'hidehpp' is "n"), or taken from a purchase
// with "Dari Pembelian" and checked with "Cek Stock". "Simpan" saves
// (`saveCosting`), "Cetak" prints the saved costing's note.
#include "production/costing.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace bx {

class Database;
class ItemLineGrid;
struct CostingPick;

class CostingScreen : public QWidget {
    Q_OBJECT
public:
    explicit CostingScreen(Database& db, QWidget* parent = nullptr);

    ItemLineGrid* lines() const { return m_lines; }

    // The buttons' work (the tests drive them too).
    void simpan();
    void baru();
    void cetak();
    void dariPembelian();
    void takePurchase(const CostingPick& pick);
    void cekStock();
    void pilihJob();
    void takeJob(const QString& kode, const QString& nama);
    void jobCostingToggled(bool onJob);

private:
    Costing document() const;
    void refreshJobs();
    // The focus on the code of the line being typed.
    void focusLines();
    void chooseJob(const QString& kode);

    Database& m_db;
    bool m_hidePrices = false;
    ItemLineGrid* m_lines = nullptr;
    QLineEdit* m_nomor;            // txtnomor
    QDateEdit* m_tanggal;          // DTPicker1
    QLineEdit* m_tanggalText;      // Text2
    QLineEdit* m_ref;              // txtref
    QLineEdit* m_ket;              // txtket
    QLineEdit* m_kode;             // txtkode
    QLineEdit* m_nama;             // txtnama
    QPushButton* m_perkiraan;      // Command3
    QGroupBox* m_jobFrame;         // Frame3
    QCheckBox* m_onJob;            // Check1
    QPushButton* m_pilihJob;       // Command2
    QLineEdit* m_jobKode;          // Text4
    QLineEdit* m_jobNama;          // txtKerja
    QComboBox* m_jobs;             // Combo1
    QLineEdit* m_jobGroup;         // txtGroup
    QLineEdit* m_jobNomor;         // txtnomor1
    QLineEdit* m_total;            // txttotal
    QLineEdit* m_fromPurchase;     // Text3
    QLabel* m_clock;               // Label7
    QPushButton* m_simpan;         // cmdsimpan
    QPushButton* m_cetak;          // CmdCetak
    QPushButton* m_dariPembelian;  // Command1
    QPushButton* m_cek;            // cmd_cek
};

}  // namespace bx
