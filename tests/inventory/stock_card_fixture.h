#pragma once
// An item sold in PCS and in DUS of 12 and its stock-card rows as the saves
// leave them; the cashier program's sales come from support/cashier_simulator.h.
#include "core/database.h"
#include "support/cashier_simulator.h"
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

}  // namespace bx::test
