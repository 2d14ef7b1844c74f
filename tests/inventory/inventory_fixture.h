#pragma once
// Items for the stock-taking tests: a code, its group (inventory account
// name and remark 1), its status and its quantities.
#include "core/database.h"
#include "support/test_db.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace bx::test {

struct StockItem {
    QString kode;
    QString nama;
    QString grup = QStringLiteral("Persediaan Alat");
    double gudang = 0, etalase = 0;
    double mobile = 0, mobileE = 0;
    double masuk = 0, keluar = 0, beli = 0;
    QString status = QStringLiteral("Aktif");
    QString ket1 = QStringLiteral("PMS-1");
};

// The period of one item: 12 in the warehouse and 3 in the shop window, 20 in
// (15 of them bought), 9 out.
inline StockItem periodItem() {
    return {.kode = QStringLiteral("C1"),
            .nama = QStringLiteral("Lem"),
            .gudang = 12,
            .etalase = 3,
            .masuk = 20,
            .keluar = 9,
            .beli = 15};
}

inline void addStockItem(Database& db, const StockItem& i) {
    db.run(QStringLiteral("INSERT INTO barang (kode, nama, nunit, status, perkiraan_barang, deskripsi_barang, "
                          "keterangan1, jumlah_akhir, jumlah_etalase, stock_mobile, stock_mobile_e, masuk, keluar, "
                          "jumlah_beli, total_beli, jumlah_awal, hpp) "
                          "VALUES (?, ?, 'PCS', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 1000)"),
           {i.kode, i.nama, i.status, QStringLiteral("1-") + i.grup.left(3), i.grup, i.ket1, i.gudang, i.etalase,
            i.mobile, i.mobileE, i.masuk, i.keluar, i.beli, i.beli * 1000.0});
}

// One column of an item, as a double (null as 0).
inline double itemValue(Database& db, const QString& kode, const QString& column) {
    return db.scalar(QStringLiteral("SELECT %1 FROM barang WHERE kode = ?").arg(column), {kode}).toDouble();
}

// A journal's lines as "account debit/credit", in line order.
inline QStringList journalLines(Database& db, const QString& nomor) {
    QStringList out;
    db.eachRow(QStringLiteral("SELECT perkiraan, debet, kredit FROM djurnal WHERE nomor = ? ORDER BY id"), {nomor},
               [&](const QSqlQuery& q) {
                   out << QStringLiteral("%1 %2/%3")
                              .arg(q.value(0).toString())
                              .arg(q.value(1).toDouble())
                              .arg(q.value(2).toDouble());
               });
    return out;
}

}  // namespace bx::test
