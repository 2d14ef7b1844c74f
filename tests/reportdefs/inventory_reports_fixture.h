#pragma once
// A small shop for the inventory reports. Today is 14 December 2026; the
// stock was closed on 30 November 2026 (settings row "op" "30/11/26").
//
// Items (warehouse / shop window, minimum, average cost, remark 1):
//   A1 Beras Pandan   10 /  5  min 20  hpp 1,000     "Pak'De"  Sembako
//   A2 Gula Pasir      5 / -5  min  0  hpp 1,500     "Pak'De"  Sembako   (total 0)
//   A3 Minyak Goreng  -3 /  0  min  0  hpp 2,000     "Pak'De"  Sembako   (negative)
//   A4 Sabun Mandi    50 /  0  min 10  hpp   750     "Pak'De"  Toiletries
//   A5 Teh Celup       8 /  0  min  8  hpp   500     "Toko Lain" Sembako (at its minimum)
//   A6 Kopi Lama       4 /  0  min 10  hpp 3,000     "Pak'De"  Sembako   (inactive)
//   A7 Garam Curah 16,777,217 / 0 min 1 hpp 1,234.25 "Besar"   Sembako
//
// Stock card of November 2026 (entry order):
//   1 A1 02/11 ST1126AD0001 out  3  sisa  7   (the stock before: 10)
//   2 A1 05/11 PT1126AD0001 in  10  sisa 17
//   3 A1 03/11 000000       out 13  sisa  4   (entered last with an earlier date)
//   4 A4 10/11 ST1126AD0002 out  5  sisa 45
//   5 A4 12/11 RS1126AD0001 in   2  sisa 47
//   6 A5 11/11 ST1126AD0003 out  1  sisa  7
//   7 A3 15/11 PT1126AD0002 in   4  sisa  1
//   8 A1 30/10 ST1026AD0009 out 100 sisa 10   (before the range)
// Transfers: GE1126AD0001 04/11 (A1 5), EG1126AD0002 06/11 (A4 2, A1 1),
// GE1026AD0003 20/10 (before the range).
// Re-stocks: RS1126AD0001 12/11 gain of 2 A4 at 1,500 = 3,000 (warehouse),
// RS1126AD0002 20/11 loss of 1 A1 at 1,000 = 1,000 (shop window).
#include "core/settings.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "support/test_db.h"

namespace bx::test {

inline const QDate kInvToday(2026, 12, 14);
inline const QDate kInvFrom(2026, 11, 1);
inline const QDate kInvTo(2026, 11, 30);

struct InvItem {
    QString kode;
    QString nama;
    double gudang = 0;
    double etalase = 0;
    double stokMin = 0;
    double hpp = 0;
    QString ket1;
    QString grup = QStringLiteral("Persediaan Sembako");
    QString status = QStringLiteral("Aktif");
    QString ket2 = QStringLiteral("Rak 1");
};

inline void addInvItem(Database& db, const InvItem& i) {
    const QString account =
        i.grup == QLatin1String("Persediaan Sembako") ? QStringLiteral("01.1401") : QStringLiteral("01.1402");
    // Selling price: cost plus a fifth; purchase price: cost less 100.
    db.run(QStringLiteral("INSERT INTO barang (kode, nama, nunit, bunit, konversi, status, jumlah_akhir, "
                          "jumlah_etalase, stok_min, hpp, harga_beli, harga_jual, keterangan1, keterangan2, "
                          "keterangan3, perkiraan_barang, deskripsi_barang, jumlah_awal, masuk, keluar, jumlah_beli) "
                          "VALUES (?, ?, 'PCS', 'DUS', 12, ?, ?, ?, ?, ?, ?, ?, ?, ?, '-', ?, ?, 0, 6, 2, 4)"),
           {i.kode, i.nama, i.status, i.gudang, i.etalase, i.stokMin, i.hpp, i.hpp - 100, i.hpp * 1.2, i.ket1, i.ket2,
            account, i.grup});
}

inline void addCardRow(Database& db, const QString& kode, const QDate& tanggal, const QString& noRef, double masuk,
                       double keluar, double sisa, double harga = 0) {
    db.run(QStringLiteral("INSERT INTO keluar_masuk2 (inv_code, tanggal, waktu, no_ref, nama, namaP, satuan, masuk, "
                          "keluar, harga, sisa) VALUES (?, ?, '10:00:00', ?, "
                          "(SELECT nama FROM barang WHERE kode = ?), 'Toko', 'PCS', ?, ?, ?, ?)"),
           {kode, isoDate(tanggal), noRef, kode, masuk, keluar, harga, sisa});
}

inline void addTransfer(Database& db, const QString& nomor, const QDate& tanggal, const QString& ket,
                        const std::vector<std::pair<QString, double>>& lines) {
    db.run(QStringLiteral("INSERT INTO hmutasi (nomor, tanggal, no_ref, ket) VALUES (?, ?, '-', ?)"),
           {nomor, isoDate(tanggal), ket});
    for (const auto& [kode, jumlah] : lines)
        db.run(QStringLiteral("INSERT INTO dmutasi (nomor, kode, nama, jumlah, satuan, barcode) "
                              "VALUES (?, ?, (SELECT nama FROM barang WHERE kode = ?), ?, 'PCS', '-')"),
               {nomor, kode, kode, jumlah});
}

inline void addRestock(Database& db, const QString& nomor, const QDate& tanggal, bool gain, const QString& kode,
                       double jumlah, double harga) {
    db.run(QStringLiteral("INSERT INTO hstock (nomor, tanggal, perkiraan_no, perkiraan_desc, keterangan, posisi, "
                          "lokasi) VALUES (?, ?, ?, ?, ?, ?, ?)"),
           {nomor, isoDate(tanggal), gain ? QStringLiteral("04.9001") : QStringLiteral("06.9001"),
            gain ? QStringLiteral("Pendapatan Selisih Stock") : QStringLiteral("Biaya Selisih Stock"),
            QStringLiteral("Re-Stock: ") + kode, gain ? QStringLiteral("Laba") : QStringLiteral("Rugi"),
            gain ? QStringLiteral("Gudang") : QStringLiteral("Etalase")});
    const double total = jumlah * harga;
    db.run(QStringLiteral("INSERT INTO dstock (nomor, kode, nama, jumlah, satuan, harga, total, laba, rugi) "
                          "VALUES (?, ?, (SELECT nama FROM barang WHERE kode = ?), ?, 'PCS', ?, ?, ?, ?)"),
           {nomor, kode, kode, jumlah, harga, total, gain ? total : 0.0, gain ? 0.0 : total});
}

inline void addInventoryShop(Database& db) {
    db.run(QStringLiteral("INSERT INTO perusahaan (kode, nama) VALUES ('TSM', 'Toko Sumber Makmur')"));
    const QString pakde = QStringLiteral("Pak'De");
    const QString toilet = QStringLiteral("Persediaan Toiletries");
    const QString sembako = QStringLiteral("Persediaan Sembako");
    addInvItem(
        db,
        {.kode = "A1", .nama = "Beras Pandan", .gudang = 10, .etalase = 5, .stokMin = 20, .hpp = 1000, .ket1 = pakde});
    addInvItem(db, {.kode = "A2", .nama = "Gula Pasir", .gudang = 5, .etalase = -5, .hpp = 1500, .ket1 = pakde});
    addInvItem(db, {.kode = "A3", .nama = "Minyak Goreng", .gudang = -3, .hpp = 2000, .ket1 = pakde});
    addInvItem(
        db,
        {.kode = "A4", .nama = "Sabun Mandi", .gudang = 50, .stokMin = 10, .hpp = 750, .ket1 = pakde, .grup = toilet});
    addInvItem(db, {.kode = "A5", .nama = "Teh Celup", .gudang = 8, .stokMin = 8, .hpp = 500, .ket1 = "Toko Lain"});
    addInvItem(db, {.kode = "A6",
                    .nama = "Kopi Lama",
                    .gudang = 4,
                    .stokMin = 10,
                    .hpp = 3000,
                    .ket1 = pakde,
                    .grup = sembako,
                    .status = "Tidak Aktif"});
    addInvItem(
        db, {.kode = "A7", .nama = "Garam Curah", .gudang = 16777217, .stokMin = 1, .hpp = 1234.25, .ket1 = "Besar"});

    addCardRow(db, "A1", QDate(2026, 11, 2), "ST1126AD0001", 0, 3, 7, 1200);
    addCardRow(db, "A1", QDate(2026, 11, 5), "PT1126AD0001", 10, 0, 17, 900);
    addCardRow(db, "A1", QDate(2026, 11, 3), "000000", 0, 13, 4, 1000);
    addCardRow(db, "A4", QDate(2026, 11, 10), "ST1126AD0002", 0, 5, 45, 900);
    addCardRow(db, "A4", QDate(2026, 11, 12), "RS1126AD0001", 2, 0, 47, 750);
    addCardRow(db, "A5", QDate(2026, 11, 11), "ST1126AD0003", 0, 1, 7, 600);
    addCardRow(db, "A3", QDate(2026, 11, 15), "PT1126AD0002", 4, 0, 1, 1900);
    addCardRow(db, "A1", QDate(2026, 10, 30), "ST1026AD0009", 0, 100, 10, 1200);

    addTransfer(db, "GE1126AD0001", QDate(2026, 11, 4), "Ke etalase", {{"A1", 5}});
    addTransfer(db, "EG1126AD0002", QDate(2026, 11, 6), "Kembali ke gudang", {{"A4", 2}, {"A1", 1}});
    addTransfer(db, "GE1026AD0003", QDate(2026, 10, 20), "Bulan lalu", {{"A4", 9}});

    addRestock(db, "RS1126AD0001", QDate(2026, 11, 12), true, "A4", 2, 1500);
    addRestock(db, "RS1126AD0002", QDate(2026, 11, 20), false, "A1", 1, 1000);

    writeSetting(db, QStringLiteral("op"), QStringLiteral("30/11/26"));
}

}  // namespace bx::test
