/*
 * Test helpers that put master data and open items straight into a database and read an item's
 * stock back. Each add function runs one INSERT through Database::exec, with the ? placeholders
 * bound in the order of the column list. stockOf runs the only SELECT. None of them checks
 * beforehand for a row that is already there, so callers start from a fresh database such as the
 * one a DbTest gives.
 */
#pragma once
// Items, customers, suppliers and open items written straight into a fresh
// database, as the entry screens and documents will write them.
#include "core/database.h"
#include "support/test_db.h"

namespace bx::test {

// Only kode and nama have no default. An item built from just those two has conversion 1, zero
// stock and prices, and the status "Aktif".
struct ItemSpec {
    QString kode;
    QString nama;
    QString nunit = QStringLiteral("PCS");
    QString bunit = QStringLiteral("DUS");
    double konversi = 1;
    double jumlah_akhir = 0;
    double jumlah_etalase = 0;
    double hpp = 0;
    double harga_beli = 0;
    double harga_jual = 0;
    double harga_jual1 = 0;
    double harga_jual2 = 0;
    QString status = QStringLiteral("Aktif");
};

// The bound list must stay in the same order as the columns. The last value, status, goes into the
// column spelled Status.
inline void addItem(Database& db, const ItemSpec& s) {
    db.exec(QStringLiteral("INSERT INTO barang (kode, nama, nunit, bunit, konversi, jumlah_akhir, jumlah_etalase, hpp, "
                           "harga_beli, harga_jual, harga_jual1, harga_jual2, Status) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {s.kode, s.nama, s.nunit, s.bunit, s.konversi, s.jumlah_akhir, s.jumlah_etalase, s.hpp, s.harga_beli,
             s.harga_jual, s.harga_jual1, s.harga_jual2, s.status});
}

// Stock is held in two places, and total() is their plain sum, with no conversion between units.
struct Stock {
    double gudang = 0;
    double etalase = 0;
    double total() const { return gudang + etalase; }
};

inline Stock stockOf(Database& db, const QString& kode) {
    const QVariantList row =
        db.firstRow(QStringLiteral("SELECT jumlah_akhir, jumlah_etalase FROM barang WHERE kode = ?"), {kode});
    // A code with no row gives {0, 0}, so a missing item cannot be told apart from an item with no
    // stock.
    if (row.isEmpty()) return {};
    return {row[0].toDouble(), row[1].toDouble()};
}

// Status is always written as the literal 'b'. Only status2 is chosen by the caller, and the lists
// in the screen tests treat "ta" as inactive.
inline void addCustomer(Database& db, const QString& kode, const QString& nama, const QString& sales = {},
                        double limit = 0, const QString& status2 = QStringLiteral("a")) {
    db.exec(QStringLiteral("INSERT INTO pelanggan (kode, nama, nama_sales, batas_kredit, Status, status2) "
                           "VALUES (?, ?, ?, ?, 'b', ?)"),
            {kode, nama, sales, limit, status2});
}

inline void addSupplier(Database& db, const QString& kode, const QString& nama, double limit = 0,
                        const QString& status2 = QStringLiteral("a")) {
    // Same shape as addCustomer but with no salesman column. Status is fixed to 'b' and status2
    // defaults to "a".
    db.exec(QStringLiteral("INSERT INTO pemasok (kode, nama, batas_kredit, Status, status2) VALUES (?, ?, ?, 'b', ?)"),
            {kode, nama, limit, status2});
}

// An open ("b") or settled ("l") receivable; `sisa` is what is still owed.
inline void addReceivable(Database& db, const QString& nomor, const QString& customer, const QString& tanggal,
                          double sisa, const QString& due, const QString& status = QStringLiteral("b"),
                          const QString& noRef = QStringLiteral("-")) {
    // The amounts depend on status. An open item gets debet = sisa and kredit 0. A settled ("l")
    // item gets debet and kredit both 1000, whatever sisa is passed. For example, sisa 250 open
    // gives 250/0/250, and sisa 0 settled gives 1000/1000/0. keterangan is "Penjualan " followed
    // by the number.
    db.exec(
        QStringLiteral("INSERT INTO piutang (nomor, tanggal, kode_pelanggan, no_ref, keterangan, debet, kredit, "
                       "sisa, jatuh_tempo, Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {nomor, tanggal, customer, noRef, QStringLiteral("Penjualan ") + nomor,
         status == QLatin1String("l") ? 1000.0 : sisa, status == QLatin1String("l") ? 1000.0 : 0.0, sisa, due, status});
}

inline void addPayable(Database& db, const QString& nomor, const QString& supplier, const QString& tanggal, double sisa,
                       const QString& status = QStringLiteral("b")) {
    // Unlike addReceivable, status only sets the Status column. kredit is always sisa, debet is 0,
    // no_ref is '-', and the due date is the posting date tanggal.
    db.exec(QStringLiteral("INSERT INTO hutang (nomor, tanggal, kode_pemasok, no_ref, keterangan, kredit, debet, sisa, "
                           "jatuh_tempo, Status) VALUES (?, ?, ?, '-', ?, ?, 0, ?, ?, ?)"),
            {nomor, tanggal, supplier, QStringLiteral("Pembelian ") + nomor, sisa, sisa, tanggal, status});
}

}  // namespace bx::test
