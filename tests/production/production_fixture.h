#pragma once
// The voucher fixture (small chart, cash and two banks, user "A1" on 15 March
// 2024) without its two jobs, plus a work-in-progress account and a maker of
// jobs as the entry screen hands them to the save.
#include "cashbank/cashbank_fixture.h"
#include "platform/format.h"
#include "production/jobs.h"

namespace bx::test {

inline const QString kDalamProses = QStringLiteral("01.1302");

inline Job makeJob(const QString& kode, const QString& grup = QStringLiteral("PROYEK"),
                   const QString& pelanggan = QStringLiteral("P001")) {
    Job j;
    j.kode = kode;
    j.nama = QStringLiteral("Pekerjaan ") + kode;
    j.grup = grup;
    j.kdpelanggan = pelanggan;
    j.nmpelanggan = QStringLiteral("Pelanggan ") + pelanggan;
    j.tjawab = QStringLiteral("Pak Darto");
    j.tanggalmulai = QDate(2024, 3, 1);
    j.tanggalsampai = QDate(2024, 3, 31);
    j.tgltrans = QDate(2024, 3, 15);
    j.kdperkiraan = kDalamProses;
    j.nmperkiraan = QStringLiteral("Barang Dalam Proses");
    return j;
}

class ProductionTest : public CashBankTest {
protected:
    void SetUp() override {
        CashBankTest::SetUp();
        db().exec(QStringLiteral("DELETE FROM job"));
        addAccount(db(), kDalamProses, QStringLiteral("Barang Dalam Proses"), QStringLiteral("AKTIVA"),
                   QStringLiteral("D"));
    }
    // A finished job as the completion leaves it.
    void addFinishedJob(const Job& j) {
        db().exec(QStringLiteral("INSERT INTO jobhis (kode, nama, grup, kdpelanggan, nmpelanggan, tjawab, realbahan, "
                                 "realbiaya, tanggalmulai, tanggalsampai) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {j.kode, j.nama, j.grup, j.kdpelanggan, j.nmpelanggan, j.tjawab, j.realbahan, j.realbiaya,
                   isoDate(j.tanggalmulai), isoDate(j.tanggalsampai)});
    }
    void addMaterial(const QString& job, const QString& kode, const QString& nama, double jumlah, const QString& satuan,
                     double harga) {
        db().exec(
            QStringLiteral("INSERT INTO jobbahan (nomor, kode, nama, jumlah, satuan, harga) VALUES (?, ?, ?, ?, ?, ?)"),
            {job, kode, nama, jumlah, satuan, harga});
    }
};

}  // namespace bx::test
