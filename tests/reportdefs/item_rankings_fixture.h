#pragma once
// A small shop for the item rankings and customer summaries: December 2026.
//
// Items (warehouse / shop window, remark 1) and their stock-card rows:
//   B1 Kacang Tanah  10/2 Pak'De  ST1226AD0001 out 1 @5,000; ST1226AD0002 out 1 @5,000;
//                                 KSR0000001 (cashier) out 1 @4,500
//   B2 Jagung Manis  20/0 Pak'De  ST1226A0003 out 0 (first row); ST1226A0004 out 2 @3,000;
//                                 SR1226AD0001 in 1 (return); SA1226AD0001 out 5 @3,000 (adjustment)
//   B3 Gula Aren      7/1 Pak'De  ST1226AD0005 out 1 @2,000; CS1226AD0001 out 4 @1,500 (costing)
//   B4 Kedelai        3/0 Lain    ST1226AD0006 out 1 @1,000
//   B5 Tepung Beras  10/0 Lain    PT1226AD0007 in 10 (only purchased)
//   B6 Garam Halus    0/0 Lain    (none)
//   B7 Merica Bubuk   5/0 Lain    (none)
//   B8 Kemiri         3/0 Lain    SR1226AD0002 in 1 (only a return)
//   ZZ9 (no longer on file)       ST1226AD0008 out 1 @7,000
// Users: "A" Andi and "AD" Admin.
#include "core/report_scratch.h"
#include "inventory_reports_fixture.h"
#include "reportdefs/item_rankings.h"

namespace bx::test {

inline const QDate kDecFrom(2026, 12, 1);
inline const QDate kDecTo(2026, 12, 31);

inline void addSale(Database& db, const QString& nomor, const QDate& tanggal, const QString& kode, const QString& nama,
                    double total, double ppn, double kirim, double bayar) {
    const double totals = total + ppn + kirim;
    db.run(QStringLiteral("INSERT INTO hpenjualan (nomor, tanggal, kode_pelanggan, pelanggan, total, ppn, "
                          "biaya_kirim, totals, uang_muka, piutang) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {nomor, isoDate(tanggal), kode, nama, total, ppn, kirim, totals, bayar, totals - bayar});
}

inline void addRankingShop(TestDb& test) {
    Database& db = test.db();
    db.run(QStringLiteral("INSERT INTO perusahaan (kode, nama) VALUES ('TSM', 'Toko Sumber Makmur')"));
    const QString remark = QStringLiteral("Pak'De"), lain = QStringLiteral("Lain");
    addInvItem(db, {.kode = "B1", .nama = "Kacang Tanah", .gudang = 10, .etalase = 2, .hpp = 4000, .ket1 = remark});
    addInvItem(db, {.kode = "B2", .nama = "Jagung Manis", .gudang = 20, .hpp = 2500, .ket1 = remark});
    addInvItem(db, {.kode = "B3", .nama = "Gula Aren", .gudang = 7, .etalase = 1, .hpp = 1500, .ket1 = remark});
    addInvItem(db, {.kode = "B4", .nama = "Kedelai", .gudang = 3, .hpp = 800, .ket1 = lain});
    addInvItem(db, {.kode = "B5", .nama = "Tepung Beras", .gudang = 10, .hpp = 900, .ket1 = lain});
    addInvItem(db, {.kode = "B6", .nama = "Garam Halus", .hpp = 500, .ket1 = lain});
    addInvItem(db, {.kode = "B7", .nama = "Merica Bubuk", .gudang = 5, .hpp = 12000, .ket1 = lain});
    addInvItem(db, {.kode = "B8", .nama = "Kemiri", .gudang = 3, .hpp = 9000, .ket1 = lain});
    struct Row {
        const char* kode;
        int day;
        const char* ref;
        double masuk, keluar, harga;
    };
    const Row rows[] = {
        {"B1", 2, "ST1226AD0001", 0, 1, 5000},   {"B1", 3, "ST1226AD0002", 0, 1, 5000},
        {"B1", 4, "KSR0000001", 0, 1, 4500},     {"B2", 1, "ST1226A0003", 0, 0, 3000},
        {"B2", 5, "ST1226A0004", 0, 2, 3000},    {"B2", 6, "SR1226AD0001", 1, 0, 3000},
        {"B2", 7, "SA1226AD0001", 0, 5, 3000},   {"B3", 8, "ST1226AD0005", 0, 1, 2000},
        {"B3", 9, "CS1226AD0001", 0, 4, 1500},   {"B4", 10, "ST1226AD0006", 0, 1, 1000},
        {"B5", 11, "PT1226AD0007", 10, 0, 900},  {"B8", 12, "SR1226AD0002", 1, 0, 9000},
        {"ZZ9", 13, "ST1226AD0008", 0, 1, 7000},
    };
    for (const Row& r : rows)
        addCardRow(db, QString::fromLatin1(r.kode), QDate(2026, 12, r.day), QString::fromLatin1(r.ref), r.masuk,
                   r.keluar, 0, r.harga);
    test.addUser(QStringLiteral("A"), QStringLiteral("Andi"), QStringLiteral("andi"));
    test.addUser(QStringLiteral("AD"), QStringLiteral("Admin"), QStringLiteral("admin"));

    addSale(db, "ST1226AD0101", QDate(2026, 12, 3), "C03", "Toko Cahaya", 123456789.25, 0, 0, 23456789.25);
    addSale(db, "ST1226AD0102", QDate(2026, 12, 4), "C01", "Warung Ani", 16777217, 1677721.70, 50000, 0);
    addSale(db, "ST1226AD0103", QDate(2026, 12, 5), "C02", "Toko Budi", 1000000, 100000, 0, 1100000);
    addSale(db, "ST1226AD0104", QDate(2026, 12, 6), "C02", "Toko Budi Jaya", 500000, 0, 25000, 0);
    addSale(db, "ST1126AD0105", QDate(2026, 11, 20), "C01", "Warung Ani", 0, 0, 0, 0);
}

}  // namespace bx::test
