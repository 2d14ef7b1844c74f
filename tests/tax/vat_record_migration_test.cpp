// Books from before a program version opened by it: the crediting month a
// purchase's invoice date gives stays where the program read it, a VAT
// month's payments keep the account they were paid from, and each sale
// records whether an export wrote it.
#include "core/database.h"
#include "core/migrations.h"
#include "support/test_db.h"
#include "tax/ppn_reconciliation.h"

#include <gtest/gtest.h>
#include <tuple>

using namespace bx;
using namespace bx::test;

namespace {

// Purchases numbered before the crediting month was kept: the invoice's
// date gives its month (a faktur of 30/09 on a purchase of 05/10 stays in
// September); without a date, the purchase's own month; a stored month is
// kept as it is.
TEST(VatRecordUpgrade, NoCreditingMonthMovesWhenTheMonthIsKept) {
    TestDb older(56);
    Database& db = older.db();
    const char* rows[][5] = {
        {"PT1026A0001", "2026-10-05", "04002600000000001", "2026-09-30", nullptr},
        {"PT1026A0002", "2026-10-06", "04002600000000002", nullptr, nullptr},
        {"PT1026A0003", "2026-10-07", "04002600000000003", "2026-09-02", "2026-11-01"},
        {"PT1026A0004", "2026-10-08", nullptr, nullptr, nullptr},
    };
    for (const auto& r : rows)
        db.exec(QStringLiteral("INSERT INTO hpembelian (nomor, tanggal, keterangan, kode_pemasok, pemasok, total, "
                               "biaya_kirim, ppn, totals, no_faktur_pajak, tgl_faktur_pajak, masa_kredit) VALUES "
                               "(?, ?, '-', 'S01', 'CV Sumber', 1000, 0, 110, 1110, ?, ?, ?)"),
                {QString::fromLatin1(r[0]), QString::fromLatin1(r[1]),
                 r[2] ? QVariant(QString::fromLatin1(r[2])) : QVariant(QMetaType(QMetaType::QString)),
                 r[3] ? QVariant(QString::fromLatin1(r[3])) : QVariant(QMetaType(QMetaType::QString)),
                 r[4] ? QVariant(QString::fromLatin1(r[4])) : QVariant(QMetaType(QMetaType::QString))});
    migrate(db);
    EXPECT_EQ(queryLines(db, QStringLiteral("SELECT nomor, coalesce(masa_kredit, '-') FROM hpembelian ORDER BY "
                                            "nomor")),
              (std::vector<QString>{QStringLiteral("PT1026A0001|2026-09-01"), QStringLiteral("PT1026A0002|2026-10-01"),
                                    QStringLiteral("PT1026A0003|2026-11-01"), QStringLiteral("PT1026A0004|-")}));
}

// A payment "Bayar PPN" booked before the account was kept takes it from its
// journal's credit; a settlement booked before counts what was paid before
// it, and nothing as paid above its payable.
TEST(VatRecordUpgrade, APaymentKeepsItsAccountAndASettlementWhatWasPaidBeforeIt) {
    TestDb older(59);
    Database& db = older.db();
    db.exec(
        QStringLiteral("INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit) VALUES "
                       "('GL0526A0002', '2026-05-06', '02.1203', 'Bayar PPN', 2200, 0), "
                       "('GL0526A0002', '2026-05-06', '01.1104', 'Bayar PPN', 0, 2200)"));
    db.exec(
        QStringLiteral("INSERT INTO ppn_bayar (tahun, bulan, ke, nomor_jurnal, tanggal, jumlah, kode_billing, "
                       "ntpn) VALUES (2026, 4, 1, 'GL0526A0002', '2026-05-06', 2200, '123456789012345', "
                       "'ABCD1234EFGH5678')"));
    db.exec(
        QStringLiteral("INSERT INTO ppn_setor (tahun, bulan, ke, nomor_jurnal, tanggal, keluaran, dikreditkan, "
                       "kompensasi, dikompensasikan, kurang_bayar, lebih_bayar, perkiraan_utang) VALUES "
                       "(2026, 4, 1, 'GL0526A0001', '2026-05-05', 5500, 1100, 2200, 3300, 2200, 0, '02.1203'), "
                       "(2026, 4, 2, 'GL0526A0003', '2026-05-09', 6500, 1100, 2200, 3300, 3200, 0, '02.1203')"));
    migrate(db);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT perkiraan FROM ppn_bayar")).toString(), QStringLiteral("01.1104"));
    EXPECT_EQ(queryLines(db, QStringLiteral("SELECT nomor_jurnal, dibayar, kelebihan, jurnal_manual FROM ppn_setor "
                                            "ORDER BY ke")),
              (std::vector<QString>{QStringLiteral("GL0526A0001|0.000000|0.000000|"),
                                    QStringLiteral("GL0526A0003|2200.000000|0.000000|")}));
}

// Sales exported before a sale recorded it: each records it from its
// marks (a mark written in other letters counts), and November's output VAT
// is what was sent or needs no faktur: A (marked) 110 + B (numbered) 220 +
// D (marked "st1126a0004") 33 + E (a buyer with neither NPWP nor NIK) 44 =
// 407; C, not sent to a buyer with an NPWP, waits.
TEST(VatRecordUpgrade, EachSaleRecordsWhetherAnExportWroteIt) {
    TestDb older(69);
    Database& db = older.db();
    db.exec(
        QStringLiteral("INSERT INTO pelanggan (kode, nama, npwp, nik) VALUES ('C01', 'Toko Maju', "
                       "'01.234.567.8-901.000', ''), ('C02', 'Warung Bu Sri', '-', '')"));
    const char* sales[][4] = {{"ST1126A0001", "C01", "110", nullptr},
                              {"ST1126A0002", "C01", "220", "04002600000000102"},
                              {"ST1126A0003", "C01", "55", nullptr},
                              {"ST1126A0004", "C01", "33", nullptr},
                              {"ST1126A0005", "C02", "44", nullptr}};
    for (const auto& r : sales)
        db.exec(QStringLiteral("INSERT INTO hpenjualan (nomor, tanggal, keterangan, kode_pelanggan, pelanggan, total, "
                               "biaya_kirim, ppn, totals, tipe, no_faktur_pajak) VALUES (?, '2026-11-05', "
                               "'Penjualan', ?, '-', 1000, 0, ?, 1000, 'jl', ?)"),
                {QString::fromLatin1(r[0]), QString::fromLatin1(r[1]), QString::fromLatin1(r[2]).toDouble(),
                 r[3] ? QVariant(QString::fromLatin1(r[3])) : QVariant(QMetaType(QMetaType::QString))});
    db.exec(
        QStringLiteral("INSERT INTO ekspor_coretax_penjualan (ekspor, nomor) VALUES ('E1', 'ST1126A0001'), "
                       "('E1', 'st1126a0004')"));
    migrate(db);
    EXPECT_EQ(queryLines(db, QStringLiteral("SELECT nomor || '|' || diekspor FROM hpenjualan ORDER BY nomor")),
              (std::vector<QString>{QStringLiteral("ST1126A0001|1"), QStringLiteral("ST1126A0002|0"),
                                    QStringLiteral("ST1126A0003|0"), QStringLiteral("ST1126A0004|1"),
                                    QStringLiteral("ST1126A0005|0")}));
    EXPECT_EQ(outputVatSenByMonth(db, QDate(2026, 11, 1), QDate(2026, 11, 30)).value(QDate(2026, 11, 1)), 40700);
}

// A sale exported before its faktur had a mark of its own, carrying a blank
// number: its mark holds no number (NULL), as one exported without a number
// does, and the sale's number that stands is kept on its first mark.
TEST(VatRecordUpgrade, AMarkOfASaleWithABlankNumberHoldsNone) {
    TestDb older(61);
    Database& db = older.db();
    db.exec(
        QStringLiteral("INSERT INTO hpenjualan (nomor, tanggal, keterangan, kode_pelanggan, pelanggan, total, "
                       "biaya_kirim, ppn, totals, tipe, no_faktur_pajak) VALUES ('ST1126A0001', '2026-11-05', "
                       "'Penjualan', 'C01', '-', 1000, 0, 110, 1110, 'jl', ' '), ('ST1126A0002', '2026-11-05', "
                       "'Penjualan', 'C01', '-', 1000, 0, 110, 1110, 'jl', '04002600000000102')"));
    db.exec(
        QStringLiteral("INSERT INTO ekspor_coretax_penjualan (ekspor, nomor) VALUES ('E1', 'ST1126A0001'), "
                       "('E1', 'ST1126A0002')"));
    migrate(db);
    EXPECT_EQ(
        queryLines(db, QStringLiteral("SELECT nomor || '|' || coalesce(no_faktur_pajak, 'NULL') FROM "
                                      "ekspor_coretax_penjualan ORDER BY nomor")),
        (std::vector<QString>{QStringLiteral("ST1126A0001|NULL"), QStringLiteral("ST1126A0002|04002600000000102")}));
}

}  // namespace

namespace {

// A book whose earlier version stored September 2026 as settled by hand
// (its last record carrying a surplus of 1,098,928 on), August too, and
// nothing declared: opened now, its past is declared from what it stored.
// A book that declared its past, or whose "Setor PPN" recorded a month up
// to the last one stored by hand, keeps what it holds.
struct HandStoredCase {
    const char* name;
    const char* declared;  // "ppnlbmasa" before (nullptr: no row)
    bool recordedAugust;   // "Setor PPN" recorded August
    const char* masa;      // "ppnlbmasa" after
    const char* lebih;     // "ppnlbawal" after, as a number ("-": no row)
};

}  // namespace

TEST(VatRecordUpgrade, AHandSettledPastStoredByAnEarlierVersionIsDeclared) {
    const HandStoredCase cases[] = {
        {"nothing declared", nullptr, false, "2026-10-01", "1098928.00"},
        {"declared with an empty month", "", false, "2026-10-01", "1098928.00"},
        {"declared already", "2026-11-01", false, "2026-11-01", "-"},
        {"a month recorded by Setor PPN before", nullptr, true, "-", "-"},
    };
    for (const HandStoredCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestDb older(75);
        Database& db = older.db();
        for (const auto& [bulan, ke, lebih] : {std::tuple{8, 1, 0.0}, {9, 1, 500.0}, {9, 2, 1098928.0}})
            db.exec(QStringLiteral("INSERT INTO ppn_setor (tahun, bulan, ke, nomor_jurnal, tanggal, keluaran, "
                                   "dikreditkan, kompensasi, dikompensasikan, kurang_bayar, lebih_bayar, "
                                   "perkiraan_utang, jurnal_manual) VALUES (2026, ?, ?, '', '2026-10-20', 1000, "
                                   "1000, 0, 1000, 0, ?, '02.1201', 'GL1026A0001')"),
                    {bulan, ke, lebih});
        if (c.recordedAugust)
            db.exec(
                QStringLiteral("INSERT INTO ppn_setor (tahun, bulan, ke, nomor_jurnal, tanggal, keluaran, "
                               "dikreditkan, kompensasi, dikompensasikan, kurang_bayar, lebih_bayar, "
                               "perkiraan_utang) VALUES (2026, 8, 2, 'GL0926A0001', '2026-09-10', 1000, 1000, "
                               "0, 1000, 0, 0, '02.1201')"));
        if (c.declared)
            db.exec(QStringLiteral("INSERT INTO tambahan (aplikasi, Status) VALUES (?, 'ppnlbmasa')"),
                    {QString::fromLatin1(c.declared)});
        migrate(db);
        const QVariant masa = db.scalar(QStringLiteral("SELECT aplikasi FROM tambahan WHERE Status = 'ppnlbmasa'"));
        EXPECT_EQ(masa.isValid() ? masa.toString() : QStringLiteral("-"), QString::fromLatin1(c.masa));
        const QVariant lebih = db.scalar(QStringLiteral("SELECT aplikasi FROM tambahan WHERE Status = 'ppnlbawal'"));
        EXPECT_EQ(lebih.isValid() ? QString::number(lebih.toString().toDouble(), 'f', 2) : QStringLiteral("-"),
                  QString::fromLatin1(c.lebih));
    }
}
