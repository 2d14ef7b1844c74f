/*
 * Fills the customer, sale-header and sale-line tables with fixed rows by plain inserts, so export
 * tests can read sales back from the database. addPpnSales inserts the three customers first, then
 * each sale header followed by its lines, through the two helpers. Each helper issues one insert
 * on the given database and keeps no state between calls.
 */
#pragma once
// A few customers and sales for the output-VAT export, written straight into
// the sales tables (the sale save is not what these tests are about):
//
//   date        number       customer                      total    VAT  lines
//   2023-02-20  ST0223A0001  C01 Toko Maju, CV               200     20  1
//   2023-03-05  ST0323A0001  C01 Toko Maju, CV              1000    100  3 (333.33, 333.33, 333.34)
//   2023-03-10  ST0323A0002  C03 Sari Abadi                  500     50  1
//   2023-03-12  ST0323A0004  C99 (customer deleted)          300     30  1
//   2023-03-14  ST0323A0003  C02 Budi Café (npwp "-")       1250.5 137.56 1
#include "core/database.h"

#include <QString>

namespace bx::test {

inline void addPpnSale(Database& db, const QString& nomor, const QString& tanggal, const QString& kode,
                       const QString& nama, double total, double ppn, double piutang, const QString& caraBayar) {
    // Derived columns: totals is total plus VAT, and uang_muka is that grand total less piutang,
    // so the two always add up to totals; for example 500 + 50 = 550 with piutang 550 gives
    // uang_muka 0.
    db.exec(QStringLiteral("INSERT INTO hpenjualan (nomor, tanggal, keterangan, kode_pelanggan, pelanggan, total, "
                           "biaya_kirim, ppn, totals, uang_muka, piutang, tipe, cara_bayar) "
                           "VALUES (?, ?, 'Penjualan', ?, ?, ?, 0, ?, ?, ?, ?, 'jl', ?)"),
            {nomor, tanggal, kode, nama, total, ppn, total + ppn, total + ppn - piutang, piutang, caraBayar});
}

inline void addPpnLine(Database& db, const QString& nomor, const QString& kode, const QString& nama, double harga,
                       double jumlah, double total) {
    // The price also fills hargaasli. sisa takes the full quantity and jml_kembali is 0, so no
    // line has anything returned; jumlah 5 gives sisa 5.
    db.exec(QStringLiteral("INSERT INTO dpenjualan (nomor, kode, nama, jumlah, satuan, satuan2, satuan3, harga, "
                           "hargaasli, Disc, total, jml_kembali, sisa) VALUES (?, ?, ?, ?, 'PCS', 'PCS', 'PCS', ?, ?, "
                           "'0', ?, 0, ?)"),
            {nomor, kode, nama, jumlah, harga, harga, total, jumlah});
}

inline void addPpnSales(Database& db) {
    // Only C01, C02 and C03 get customer rows, so the sale under C99 below has no customer. The
    // name with an accented letter is bound as a UTF-8-decoded parameter rather than written into
    // the SQL text.
    db.exec(QStringLiteral("INSERT INTO pelanggan (kode, nama, alamat, npwp) VALUES "
                           "('C01', 'Toko Maju, CV', 'Jl. Merdeka 10, Bandung', '01.234.567.8-901.000'), "
                           "('C02', ?, 'Jl. Sudirman 5', '-'), "
                           "('C03', 'Sari Abadi', 'Jl. Gatot Subroto 1', '02.111.222.3-444.000')"),
            {QString::fromUtf8("Budi Café")});
    addPpnSale(db, QStringLiteral("ST0223A0001"), QStringLiteral("2023-02-20"), QStringLiteral("C01"),
               QStringLiteral("Toko Maju, CV"), 200, 20, 0, QStringLiteral("Kas"));
    addPpnLine(db, QStringLiteral("ST0223A0001"), QStringLiteral("B001"), QStringLiteral("Sabun & Sampo"), 100, 2, 200);
    addPpnSale(db, QStringLiteral("ST0323A0001"), QStringLiteral("2023-03-05"), QStringLiteral("C01"),
               QStringLiteral("Toko Maju, CV"), 1000, 100, 0, QStringLiteral("Kas"));
    // These three line totals, 333.33 + 333.33 + 333.34, add up to the header total of 1000.
    addPpnLine(db, QStringLiteral("ST0323A0001"), QStringLiteral("B001"), QStringLiteral("Sabun & Sampo"), 333.33, 1,
               333.33);
    addPpnLine(db, QStringLiteral("ST0323A0001"), QStringLiteral("B002"), QStringLiteral("Kopi Bubuk"), 111.11, 3,
               333.33);
    addPpnLine(db, QStringLiteral("ST0323A0001"), QStringLiteral("B003"), QStringLiteral("Teh \"Celup\""), 166.67, 2,
               333.34);
    // piutang equals the whole 550, so this sale is entirely on credit and its down payment is 0.
    addPpnSale(db, QStringLiteral("ST0323A0002"), QStringLiteral("2023-03-10"), QStringLiteral("C03"),
               QStringLiteral("Sari Abadi"), 500, 50, 550, QStringLiteral("Hutang"));
    addPpnLine(db, QStringLiteral("ST0323A0002"), QStringLiteral("B005"), QStringLiteral("Beras 5 kg"), 100, 5, 500);
    // C99 has no customer row, which gives the case of a sale whose customer was deleted.
    addPpnSale(db, QStringLiteral("ST0323A0004"), QStringLiteral("2023-03-12"), QStringLiteral("C99"),
               QStringLiteral("Toko Lama"), 300, 30, 0, QStringLiteral("Kas"));
    addPpnLine(db, QStringLiteral("ST0323A0004"), QStringLiteral("B005"), QStringLiteral("Beras 5 kg"), 100, 3, 300);
    addPpnSale(db, QStringLiteral("ST0323A0003"), QStringLiteral("2023-03-14"), QStringLiteral("C02"),
               QString::fromUtf8("Budi Café"), 1250.5, 137.56, 0, QStringLiteral("Bank"));
    // 250.1 x 5 = 1250.5, the header total, while the customer's stored NPWP is "-".
    addPpnLine(db, QStringLiteral("ST0323A0003"), QStringLiteral("B004"), QStringLiteral("Gula 1 kg"), 250.1, 5,
               1250.5);
}

}  // namespace bx::test
