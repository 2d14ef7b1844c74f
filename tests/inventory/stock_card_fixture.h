#pragma once
// An item sold in PCS and in DUS of 12, its stock-card rows as the saves
// leave them, and the cashier program's sale headers and lines.
#include "core/database.h"
#include "support/test_db.h"

#include <QDate>
#include <QVariant>

namespace bx::test {

inline void addCardItem(Database& db, const QString& kode, const QString& nama, double gudang = 0) {
    db.run(QStringLiteral("INSERT INTO barang (kode, nama, nunit, bunit, konversi, status, jumlah_akhir, "
                          "jumlah_etalase, jumlah_awal, masuk, keluar, hpp) "
                          "VALUES (?, ?, 'PCS', 'DUS', 12, 'Aktif', ?, 0, 4, 0, 5, 1000)"),
           {kode, nama, gudang});
}

struct CardRowIn {
    QString tanggal;  // ISO
    QString waktu;
    QString noRef;
    double masuk = 0;
    double keluar = 0;
    double sisa = 0;
    double harga = 0;
};

// Adds one row of `kode`; returns its entry number.
inline qint64 addCardRow(Database& db, const QString& kode, const CardRowIn& r) {
    return db
        .scalar(
            QStringLiteral("INSERT INTO keluar_masuk2 (inv_code, tanggal, waktu, no_ref, nama, namaP, satuan, "
                           "masuk, keluar, harga, sisa, total) VALUES (?, ?, ?, ?, 'Lem', ?, 'PCS', ?, ?, ?, ?, 0) "
                           "RETURNING id"),
            {kode, r.tanggal, r.waktu, r.noRef, QStringLiteral("ket ") + r.noRef, r.masuk, r.keluar, r.harga, r.sisa})
        .toLongLong();
}

inline void addCashierSale(Database& db, const QString& nota, const QString& tanggal, const QString& pelanggan) {
    db.run(QStringLiteral("INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, TGL_TRANSAKSI, pelanggan, status) "
                          "VALUES (?, ?, ?, 'b')"),
           {nota, tanggal, pelanggan});
}

struct CashierLineIn {
    QString nota;
    QString kode;
    QString nama;
    double jumlah = 0;
    QString satuan = QStringLiteral("PCS");
    double harga = 0;
    double sisa = 0;
    QString waktu = QStringLiteral("10:00:00");
};

inline qint64 addCashierLine(Database& db, const CashierLineIn& l) {
    return db
        .scalar(QStringLiteral("INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, nama, jumlah_barang, satuan, "
                               "harga_barang, sisa, waktu, status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'b') RETURNING ID"),
                {l.nota, l.kode, l.nama, l.jumlah, l.satuan, l.harga, l.sisa, l.waktu})
        .toLongLong();
}

inline QString cashierStatus(Database& db, qint64 id) {
    return db.scalar(QStringLiteral("SELECT status FROM TDL_DETAILTRANSAKSI WHERE ID = ?"), {id}).toString();
}

}  // namespace bx::test
