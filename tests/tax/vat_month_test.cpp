// The month's VAT summary on two small months written straight into the
// tables (PPN Keluaran 02.1201, PPN Masukan 01.1402), figured by hand.
//
// March 2026: ST0326A0001 exported (VAT 110), PT0326A0001 with the
// supplier's invoice number (VAT 330): output 110, credited 330, a surplus of
// 220 carried to April. Its settlement on 10 April sets 110 off.
//
// April 2026:
//   ST0426A0001  3 Apr  C01 (NPWP), exported           DPP 2,000  VAT 220
//   ST0426A0002  8 Apr  C03 (NPWP), not exported       DPP   500  VAT  55
//   ST0426A0003  9 Apr  C02 (no NPWP, no NIK)          DPP 1,000  VAT 110
//   SR0426A0001 12 Apr  return of ST0426A0001          DPP   100  VAT  11
//   PT0426A0001  4 Apr  with invoice number            DPP 1,000  VAT 110
//   PT0426A0002  6 Apr  without invoice number         DPP   400  VAT  44
//   PR0426A0001 14 Apr  return of PT0426A0001, number  DPP   200  VAT  22
//   GL0426A0005 10 Apr  "Kompensasi PPN masa 03/2026"  Keluaran debit 110, Masukan credit 110
//   GL0426A0008 18 Apr  "Penjualan tunai tanpa faktur" Keluaran credit 30
//   GL0426A0009 20 Apr  "Koreksi PPN Masukan"          Masukan debit 15
//
// Output 220 - 11 + 110 = 319; credited 110 - 22 = 88; not creditable 44;
// 319 - 88 - 220 carried in = 11 payable.
// PPN Keluaran: 220 + 55 + 110 - 11 - 110 + 30 = 294 = 319 + 55 + 30 - 110.
// PPN Masukan: 110 + 44 - 22 - 110 + 15 = 37 = 88 + 44 + 15 - 110.
#include "tax/vat_month.h"
#include "core/database.h"
#include "platform/format.h"
#include "support/test_db.h"
#include "tax/vat_hand_past.h"

#include <gtest/gtest.h>

using namespace bx;
using namespace bx::test;

namespace {

class VatMonthTest : public DbTest {
protected:
    void SetUp() override {
        Database& d = db();
        d.exec(
            QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, tingkat) VALUES "
                           "('02.1201', 'PPN Keluaran', 'D'), ('01.1402', 'PPN Masukan', 'D')"));
        d.exec(QStringLiteral("DELETE FROM penghubung WHERE kode IN ('pj', 'pb')"));
        d.exec(
            QStringLiteral("INSERT INTO penghubung (kode, perkiraan, deskripsi) VALUES "
                           "('pj', '02.1201', 'PPN Keluaran'), ('pb', '01.1402', 'PPN Masukan')"));
        d.exec(
            QStringLiteral("INSERT INTO pelanggan (kode, nama, npwp, nik) VALUES "
                           "('C01', 'Toko Maju', '01.234.567.8-901.000', ''), "
                           "('C02', 'Warung Bu Sri', '-', ''), "
                           "('C03', 'Sari Abadi', '0023456789617000', '')"));
        d.exec(
            QStringLiteral("INSERT INTO ekspor_coretax (kode, waktu, file, jumlah_file, jumlah_faktur, user_id) "
                           "VALUES ('E1', '2026-05-02 09:00:00', 'faktur_pajak.xml', 1, 2, 'AD')"));
        d.exec(
            QStringLiteral("INSERT INTO ekspor_coretax_penjualan (ekspor, nomor) VALUES "
                           "('E1', 'ST0326A0001'), ('E1', 'ST0426A0001')"));
        sale("ST0326A0001", "2026-03-05", "C01", 1000, 110);
        purchase("hpembelian", "PT0326A0001", "2026-03-06", "04002600000000100", 3000, 330);
        post("GL0326A0001", "2026-03-05", "ST0326A0001", "Penjualan", {{"02.1201", 0, 110}});
        post("GL0326A0002", "2026-03-06", "PT0326A0001", "Pembelian", {{"01.1402", 330, 0}});

        sale("ST0426A0001", "2026-04-03", "C01", 2000, 220);
        sale("ST0426A0002", "2026-04-08", "C03", 500, 55);
        sale("ST0426A0003", "2026-04-09", "C02", 1000, 110);
        d.exec(
            QStringLiteral("INSERT INTO hrjual (nomor, tanggal, no_trans, keterangan, kode_pelanggan, pelanggan, "
                           "total, biaya_kirim, ppn, totals) VALUES ('SR0426A0001', '2026-04-12', 'ST0426A0001', "
                           "'Rusak', 'C01', 'Toko Maju', 100, 0, 11, 111)"));
        purchase("hpembelian", "PT0426A0001", "2026-04-04", "04002600000000123", 1000, 110);
        purchase("hpembelian", "PT0426A0002", "2026-04-06", "", 400, 44);
        purchase("hrbeli", "PR0426A0001", "2026-04-14", "04002600000000123", 200, 22);
        post("GL0426A0001", "2026-04-03", "ST0426A0001", "Penjualan", {{"02.1201", 0, 220}});
        post("GL0426A0002", "2026-04-08", "ST0426A0002", "Penjualan", {{"02.1201", 0, 55}});
        post("GL0426A0003", "2026-04-09", "ST0426A0003", "Penjualan", {{"02.1201", 0, 110}});
        post("GL0426A0004", "2026-04-12", "SR0426A0001", "Retur", {{"02.1201", 11, 0}});
        post("GL0426A0005", "2026-04-10", "PPN-0326", "Kompensasi PPN masa 03/2026",
             {{"02.1201", 110, 0}, {"01.1402", 0, 110}});
        post("GL0426A0006", "2026-04-04", "PT0426A0001", "Pembelian", {{"01.1402", 110, 0}});
        post("GL0426A0007", "2026-04-06", "PT0426A0002", "Pembelian", {{"01.1402", 44, 0}});
        post("GL0426A0010", "2026-04-14", "PR0426A0001", "Retur beli", {{"01.1402", 0, 22}});
        post("GL0426A0008", "2026-04-18", "NT-01", "Penjualan tunai tanpa faktur", {{"02.1201", 0, 30}});
        post("GL0426A0009", "2026-04-20", "-", "Koreksi PPN Masukan", {{"01.1402", 15, 0}});
        // Journalled by hand on an earlier version, the book opened by this
        // one: the set-off is kept as closing March.
        keepVatHandPast(db());
    }
    void sale(const char* nomor, const char* tanggal, const char* kode, double total, double ppn) {
        db().exec(QStringLiteral("INSERT INTO hpenjualan (nomor, tanggal, keterangan, kode_pelanggan, pelanggan, "
                                 "total, biaya_kirim, ppn, totals, tipe) VALUES (?, ?, 'Penjualan', ?, ?, ?, 0, ?, ?, "
                                 "'jl')"),
                  {QString::fromLatin1(nomor), QString::fromLatin1(tanggal), QString::fromLatin1(kode),
                   QString::fromLatin1(kode), total, ppn, total + ppn});
    }
    void purchase(const char* table, const char* nomor, const char* tanggal, const char* faktur, double total,
                  double ppn) {
        const QString number = QString::fromLatin1(faktur);
        db().exec(QStringLiteral("INSERT INTO %1 (nomor, tanggal, keterangan, kode_pemasok, pemasok, total, "
                                 "biaya_kirim, ppn, totals, no_faktur_pajak) VALUES (?, ?, '-', 'S01', 'CV Sumber', "
                                 "?, 0, ?, ?, ?)")
                      .arg(QString::fromLatin1(table)),
                  {QString::fromLatin1(nomor), QString::fromLatin1(tanggal), total, ppn, total + ppn,
                   number.isEmpty() ? QVariant() : QVariant(number)});
        // A purchase with a number keeps its crediting month, its own here.
        if (QLatin1String(table) == QLatin1String("hpembelian") && !number.isEmpty())
            db().exec(QStringLiteral("UPDATE hpembelian SET masa_kredit = ? WHERE nomor = ?"),
                      {QString::fromLatin1(tanggal).left(7) + QStringLiteral("-01"), QString::fromLatin1(nomor)});
    }
    struct Line {
        const char* perkiraan;
        double debet, kredit;
    };
    void post(const char* nomor, const char* tanggal, const char* noRef, const char* keterangan,
              std::initializer_list<Line> lines) {
        db().exec(QStringLiteral("INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode) "
                                 "VALUES (?, ?, ?, ?, 0, 'um')"),
                  {QString::fromLatin1(nomor), QString::fromLatin1(tanggal), QString::fromLatin1(noRef),
                   QString::fromLatin1(keterangan)});
        for (const Line& l : lines)
            db().exec(QStringLiteral("INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit) "
                                     "VALUES (?, ?, ?, '-', ?, ?)"),
                      {QString::fromLatin1(nomor), QString::fromLatin1(tanggal), QString::fromLatin1(l.perkiraan),
                       l.debet, l.kredit});
    }
};

QString linesOf(const VatMonth& v) {
    QStringList out;
    // The tax invoice number has a field of its own; shown here in brackets.
    for (const VatMonthLine& l : v.lines)
        out << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(int(l.kind))
                   .arg(l.nomor,
                        l.noFaktur.isEmpty() ? l.keterangan : QStringLiteral("%1 (%2)").arg(l.keterangan, l.noFaktur),
                        formatStandard(l.dpp), formatStandard(l.ppn));
    return out.join(QLatin1Char('\n'));
}

QString money(double v) { return formatStandard(v); }

}  // namespace

TEST_F(VatMonthTest, TheMonthsVatIsPayableAfterTheSurplusCarriedInAndTheLedgerIsExplained) {
    const VatMonth v = vatMonth(db(), 2026, 4);
    struct Figure {
        const char* name;
        double value;
        const char* expected;
    };
    const Figure figures[] = {
        {"exported", v.exported, "220.00"},
        {"returns", v.returns, "11.00"},
        {"noIdentity", v.noIdentity, "110.00"},
        {"noIdentityDpp", v.noIdentityDpp, "1,000.00"},
        {"output", v.output, "319.00"},
        {"credited", v.credited, "88.00"},
        {"notCreditable", v.notCreditable, "44.00"},
        {"carriedIn", v.carriedIn, "220.00"},
        {"payable", v.payable, "11.00"},
        {"carriedOut", v.carriedOut, "0.00"},
        {"ledgerKeluaran", v.ledgerKeluaran, "294.00"},
        {"notExported", v.notExported, "55.00"},
        {"outputJournals", v.outputJournals, "30.00"},
        {"outputSettlements", v.outputSettlements, "110.00"},
        {"outputUnexplained", v.outputUnexplained, "0.00"},
        {"ledgerMasukan", v.ledgerMasukan, "37.00"},
        {"inputJournals", v.inputJournals, "15.00"},
        {"inputSettlements", v.inputSettlements, "110.00"},
        {"inputUnexplained", v.inputUnexplained, "0.00"},
    };
    for (const Figure& f : figures) EXPECT_EQ(money(f.value).toStdString(), f.expected) << f.name;
    EXPECT_TRUE(v.ledgerAgrees());
    EXPECT_EQ(linesOf(v).toStdString(),
              "0 ST0426A0001 C01 2,000.00 220.00\n"
              "1 SR0426A0001 Toko Maju (ST0426A0001) -100.00 -11.00\n"
              "2 ST0426A0003 C02 1,000.00 110.00\n"
              "3 PT0426A0001 CV Sumber (04002600000000123) 1,000.00 110.00\n"
              "3 PR0426A0001 Retur: CV Sumber (04002600000000123) -200.00 -22.00\n"
              "4 PT0426A0002 CV Sumber 400.00 44.00\n"
              "5 ST0426A0002 C03 500.00 55.00\n"
              "6 GL0426A0008 Penjualan tunai tanpa faktur 0.00 30.00\n"
              "7 GL0426A0009 Koreksi PPN Masukan 0.00 15.00\n"
              "8 GL0426A0005 PPN Keluaran: Kompensasi PPN masa 03/2026 0.00 -110.00\n"
              "8 GL0426A0005 PPN Masukan: Kompensasi PPN masa 03/2026 0.00 -110.00");
}

// A month whose input VAT credited passes its output VAT carries the surplus
// to the next; a purchase's VAT left out of the ledger is the unexplained rest.
TEST_F(VatMonthTest, ASurplusIsCarriedToTheNextMonthAndVatMissingFromTheLedgerIsNotExplained) {
    const VatMonth march = vatMonth(db(), 2026, 3);
    EXPECT_EQ(money(march.output), QStringLiteral("110.00"));
    EXPECT_EQ(money(march.credited), QStringLiteral("330.00"));
    EXPECT_EQ(money(march.carriedIn), QStringLiteral("0.00"));
    EXPECT_EQ(money(march.payable), QStringLiteral("0.00"));
    EXPECT_EQ(money(march.carriedOut), QStringLiteral("220.00"));
    EXPECT_TRUE(march.ledgerAgrees());

    db().exec(QStringLiteral("DELETE FROM djurnal WHERE nomor = 'GL0426A0007'"));
    const VatMonth april = vatMonth(db(), 2026, 4);
    EXPECT_EQ(money(april.carriedIn), QStringLiteral("220.00"));
    EXPECT_EQ(money(april.inputUnexplained), QStringLiteral("-44.00"));
    EXPECT_FALSE(april.ledgerAgrees());
}

namespace {

// February's credited purchase (VAT 500) comes before the shop's first
// export (March): what the shop declared then is not known to the program,
// so nothing is carried from it; March and April carry as before.
TEST_F(VatMonthTest, NothingIsCarriedFromTheMonthsBeforeTheFirstExport) {
    purchase("hpembelian", "PT0226A0001", "2026-02-10", "04002600000000050", 5000, 500);
    EXPECT_EQ(money(vatMonth(db(), 2026, 3).carriedIn), QStringLiteral("0.00"));
    EXPECT_EQ(money(vatMonth(db(), 2026, 4).carriedIn), QStringLiteral("220.00"));
}

}  // namespace
