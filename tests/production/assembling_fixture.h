/*
 * Builds a production test database holding stock items filed under two inventory accounts, plus
 * an Assembling value ready for the save under test. SetUp runs the base setup first and adds both
 * accounts before stocking, because each item is pointed at its account right after it is added.
 * The static parcel helper fixes the header (number, date, group, product PRC, unit PCS) and takes
 * only the quantity and lines from the caller.
 */
#pragma once
// The production fixture with two inventory accounts (materials and finished
// goods), a parcel "PRC" made of four materials, and a maker of assemblings
// as the screen hands them to the save.
#include "masterdata/masterdata_fixture.h"
#include "production/assembling.h"
#include "production_fixture.h"

namespace bx::test {

inline const QString kBahan = QStringLiteral("01.1401");
inline const QString kBarangJadi = QStringLiteral("01.1402");

inline AssemblingLine material(const QString& kode, double jumlah, const QString& satuan = QStringLiteral("PCS"),
                               double harga = 0) {
    // The total is jumlah times harga, so with the default price of 0 it is 0, and material("M4",
    // 4, "PCS", 250) gives a total of 1,000. The name is "Bahan " followed by the code.
    return {kode, QStringLiteral("Bahan ") + kode, jumlah, satuan, harga, jumlah * harga, QString()};
}

class AssemblingTest : public ProductionTest {
protected:
    void SetUp() override {
        ProductionTest::SetUp();
        addAccount(db(), kBahan, QStringLiteral("Persediaan Bahan"), QStringLiteral("AKTIVA"), QStringLiteral("D"));
        addAccount(db(), kBarangJadi, QStringLiteral("Persediaan Barang Jadi"), QStringLiteral("AKTIVA"),
                   QStringLiteral("D"));
        // The parcel: 5 in the warehouse, 3 in the shop window, average 1,000.
        stocked({.kode = "PRC", .nama = "Parcel", .jumlah_akhir = 5, .jumlah_etalase = 3, .hpp = 1000}, kBarangJadi);
        stocked({.kode = "M1", .nama = "Sirup", .jumlah_akhir = 40, .hpp = 2000}, kBahan);
        stocked({.kode = "M2", .nama = "Biskuit", .konversi = 12, .jumlah_akhir = 30, .hpp = 500}, kBahan);
        stocked({.kode = "M3", .nama = "Keranjang", .jumlah_akhir = 10, .hpp = 1500}, kBarangJadi);
        stocked({.kode = "M4", .nama = "Pita", .jumlah_akhir = 100, .hpp = 250.5}, kBahan);
    }
    void stocked(const ItemSpec& spec, const QString& account) {
        addItem(db(), spec);
        // Any account other than kBahan gets the finished-goods description.
        db().exec(
            QStringLiteral("UPDATE barang SET perkiraan_barang = ?, deskripsi_barang = ? WHERE kode = ?"),
            {account, account == kBahan ? QStringLiteral("Persediaan Bahan") : QStringLiteral("Persediaan Barang Jadi"),
             spec.kode});
    }
    static Assembling parcel(double jumlah, std::vector<AssemblingLine> lines) {
        Assembling a;
        a.nomor = QStringLiteral("PP0324A10001");
        a.tanggal = QDate(2024, 3, 15);
        a.group = QStringLiteral("Parcel Lebaran");
        a.kode = QStringLiteral("PRC");
        a.nama = QStringLiteral("Parcel");
        a.jumlah = jumlah;
        a.satuan = QStringLiteral("PCS");
        a.lines = std::move(lines);
        return a;
    }
};

}  // namespace bx::test
