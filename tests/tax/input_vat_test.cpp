// A month's input VAT against the PPN Masukan account, on a small November
// written straight into the tables (PPN Masukan 01.1402, October leaving 500
// to be credited), figured by hand:
//
//   PT1126A0001  3 Nov  S01 NPWP, invoice ...101      DPP 1,000  VAT 110 (on the account)
//   PT1126A0002  6 Nov  S02 NPWP, no invoice number   DPP 2,000  VAT 220 (on the account)
//   PT1126A0003  7 Nov  S03 NPWP of zeros, inv ...102 DPP   300  VAT  33 (its journal posted
//                                                                 it elsewhere: not on the account)
//   PR1126A0001 12 Nov  return of PT1126A0001        DPP   200  VAT  22 (credit)
//   GL1126A0005 10 Nov  "Kompensasi PPN masa 10/2026"           500 (credit: October's 500,
//                                                                 set off against PPN Keluaran)
//   GL1126A0006 20 Nov  "Koreksi PPN Masukan"                    15 (debit, hand journal)
//
// Ledger: 110 + 220 - 22 - 500 + 15 = -177 =
// with number (110 + 33) + without number 220 - returns 22 + not booked -33
// + hand journals 15 - settlements 500.
#include "tax/input_vat.h"
#include "core/database.h"
#include "platform/format.h"
#include "support/test_db.h"
#include "tax/vat_hand_past.h"

#include <gtest/gtest.h>

using namespace bx;
using namespace bx::test;

namespace {

class InputVatTest : public DbTest {
protected:
    void SetUp() override {
        Database& d = db();
        d.exec(
            QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, tingkat) VALUES ('01.1402', 'PPN Masukan', 'D')"));
        d.exec(
            QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, tingkat) VALUES ('02.1201', 'PPN Keluaran', 'D'), "
                           "('06.1101', 'Biaya Lain-lain', 'D')"));
        d.exec(QStringLiteral("DELETE FROM penghubung WHERE kode IN ('pb', 'pj')"));
        d.exec(
            QStringLiteral("INSERT INTO penghubung (kode, perkiraan, deskripsi) VALUES ('pb', '01.1402', 'PPN "
                           "Masukan'), ('pj', '02.1201', 'PPN Keluaran')"));
        d.exec(
            QStringLiteral("INSERT INTO pemasok (kode, nama, npwp) VALUES "
                           "('S01', 'CV Sumber Rejeki', '01.234.567.8-901.000'), "
                           "('S02', 'PT Tirta', '0023456789617000'), "
                           "('S03', 'UD Lama', '00.000.000.0-000.000')"));
        purchase("PT1126A0001", "2026-11-03", "S01", "CV Sumber Rejeki", 1000, 110, "04002600000000101", "2026-11-03");
        purchase("PT1126A0002", "2026-11-06", "S02", "PT Tirta", 2000, 220, nullptr, nullptr);
        purchase("PT1126A0003", "2026-11-07", "S03", "UD Lama", 300, 33, "04002600000000102", "2026-11-07");
        purchase("PT1126A0009", "2026-11-08", "S02", "PT Tirta", 400, 0, nullptr, nullptr);  // no VAT
        d.exec(
            QStringLiteral("INSERT INTO hrbeli (nomor, tanggal, no_trans, keterangan, kode_pemasok, pemasok, "
                           "total, biaya_kirim, ppn, totals) VALUES ('PR1126A0001', '2026-11-12', 'PT1126A0001', "
                           "'Rusak', 'S01', 'CV Sumber Rejeki', 200, 0, 22, 222)"));
        line("GL1026A0009", "2026-10-20", "PT1026A0001", "Pembelian Oktober", 500, 0);
        line("GL1126A0001", "2026-11-03", "PT1126A0001", "Pembelian", 110, 0);
        line("GL1126A0002", "2026-11-06", "PT1126A0002", "Pembelian", 220, 0);
        line("GL1126A0007", "2026-11-12", "PR1126A0001", "Retur", 0, 22);
        line("GL1126A0005", "2026-11-10", "PPN-1026", "Kompensasi PPN masa 10/2026", 0, 500);
        contra("GL1126A0005", "2026-11-10", "02.1201", 500, 0);
        line("GL1126A0006", "2026-11-20", "-", "Koreksi PPN Masukan", 15, 0);
        line("GL1226A0001", "2026-12-01", "PT1226A0001", "Desember", 77, 0);  // another month
        // Journalled by hand on an earlier version, the book opened by this
        // one: the set-off is kept as closing October.
        keepVatHandPast(d);
    }
    // The other side of a journal written by line().
    void contra(const char* nomor, const char* tanggal, const char* perkiraan, double debet, double kredit) {
        db().exec(
            QStringLiteral("INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit) "
                           "VALUES (?, ?, ?, '-', ?, ?)"),
            {QString::fromLatin1(nomor), QString::fromLatin1(tanggal), QString::fromLatin1(perkiraan), debet, kredit});
    }
    void purchase(const char* nomor, const char* tanggal, const char* kode, const char* nama, double total, double ppn,
                  const char* faktur, const char* tglFaktur) {
        db().exec(
            QStringLiteral("INSERT INTO hpembelian (nomor, tanggal, keterangan, kode_pemasok, pemasok, total, "
                           "biaya_kirim, ppn, totals, tipe, no_faktur_pajak, tgl_faktur_pajak, masa_kredit) "
                           "VALUES (?, ?, 'Pembelian', ?, ?, ?, 0, ?, ?, 'bl', ?, ?, ?)"),
            {QString::fromLatin1(nomor), QString::fromLatin1(tanggal), QString::fromLatin1(kode),
             QString::fromLatin1(nama), total, ppn, total + ppn,
             faktur ? QVariant(QString::fromLatin1(faktur)) : QVariant(QMetaType(QMetaType::QString)),
             tglFaktur ? QVariant(QString::fromLatin1(tglFaktur)) : QVariant(QMetaType(QMetaType::QString)),
             faktur ? QVariant(QString::fromLatin1(tglFaktur ? tglFaktur : tanggal).left(7) + QStringLiteral("-01"))
                    : QVariant(QMetaType(QMetaType::QString))});
    }
    void line(const char* nomor, const char* tanggal, const char* noRef, const char* keterangan, double debet,
              double kredit) {
        db().exec(QStringLiteral("INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode) "
                                 "VALUES (?, ?, ?, ?, ?, 'um')"),
                  {QString::fromLatin1(nomor), QString::fromLatin1(tanggal), QString::fromLatin1(noRef),
                   QString::fromLatin1(keterangan), debet + kredit});
        db().exec(QStringLiteral("INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit) "
                                 "VALUES (?, ?, '01.1402', 'PPN Masukan', ?, ?)"),
                  {QString::fromLatin1(nomor), QString::fromLatin1(tanggal), debet, kredit});
    }
};

QString linesText(const InputVat& r) {
    QStringList out;
    for (const InputVatLine& l : r.lines)
        out << QStringLiteral("%1 %2 %3 %4 [%5] [%6 %7] %8 %9")
                   .arg(int(l.kind))
                   .arg(l.nomor, l.tanggal.toString(Qt::ISODate), l.pemasok, l.npwp, l.noFaktur,
                        l.tglFaktur.toString(Qt::ISODate), formatStandard(l.dpp), formatStandard(l.ppn));
    return out.join(QLatin1Char('\n'));
}

}  // namespace

TEST_F(InputVatTest, EveryPurchaseAndEveryDifferenceOfTheMonthIsNamedAndTheFiguresAdd) {
    const InputVat r = inputVat(db(), 2026, 11);
    EXPECT_EQ(r.perkiraan, QStringLiteral("01.1402"));
    EXPECT_EQ(formatStandard(r.ledger), QStringLiteral("-177.00"));
    EXPECT_EQ(formatStandard(r.withNumber), QStringLiteral("143.00"));
    EXPECT_EQ(formatStandard(r.noNumber), QStringLiteral("220.00"));
    EXPECT_EQ(formatStandard(r.returns), QStringLiteral("22.00"));
    EXPECT_EQ(formatStandard(r.notBooked), QStringLiteral("-33.00"));
    EXPECT_EQ(formatStandard(r.handJournals), QStringLiteral("15.00"));
    EXPECT_EQ(formatStandard(r.settlements), QStringLiteral("500.00"));
    EXPECT_EQ(formatStandard(r.explained()), QStringLiteral("-177.00"));
    EXPECT_EQ(formatStandard(r.unexplained), QStringLiteral("0.00"));
    EXPECT_EQ(formatStandard(r.documents()), QStringLiteral("341.00"));
    EXPECT_EQ(linesText(r).toStdString(),
              "0 PT1126A0001 2026-11-03 CV Sumber Rejeki [0012345678901000] [04002600000000101 2026-11-03] "
              "1,000.00 110.00\n"
              "0 PT1126A0003 2026-11-07 UD Lama [] [04002600000000102 2026-11-07] 300.00 33.00\n"
              "1 PR1126A0001 2026-11-12 CV Sumber Rejeki [0012345678901000] [ ] -200.00 -22.00\n"
              "2 PT1126A0002 2026-11-06 PT Tirta [0023456789617000] [ ] 2,000.00 220.00\n"
              "3 PT1126A0003 2026-11-07 UD Lama: PPN 33.00, di perkiraan 0.00 [] [04002600000000102 2026-11-07] "
              "0.00 -33.00\n"
              "4 GL1126A0006 2026-11-20 Koreksi PPN Masukan [] [ ] 0.00 15.00\n"
              "5 GL1126A0005 2026-11-10 Kompensasi PPN masa 10/2026 [] [ ] 0.00 -500.00");
}

// A credit on PPN Masukan settles as its journal was kept, not by its size:
// set off against PPN Keluaran it is kept as closing October, a
// settlement, also beyond what October left to be credited (600); against
// an expense it is kept as nothing, a hand journal of November, a
// correction. Each journalled on an earlier version, the book then opened
// by this one.
TEST_F(InputVatTest, ACreditSettlesAsItsJournalIsKeptWhateverItsSize) {
    struct Case {
        const char* name;
        double kredit;
        const char* contra;
        const char* settlements;
        const char* handJournals;
    };
    const Case cases[] = {
        {"set off beyond the balance", 600, "02.1201", "600.00", "15.00"},
        {"against an expense", 500, "06.1101", "0.00", "-485.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().exec(QStringLiteral("UPDATE djurnal SET kredit = ? WHERE nomor = 'GL1126A0005' AND perkiraan = "
                                 "'01.1402'"),
                  {c.kredit});
        db().exec(QStringLiteral("UPDATE djurnal SET perkiraan = ?, debet = ? WHERE nomor = 'GL1126A0005' AND "
                                 "perkiraan <> '01.1402'"),
                  {QString::fromLatin1(c.contra), c.kredit});
        db().exec(QStringLiteral("DELETE FROM ppn_tutup_manual"));
        keepVatHandPast(db());
        const InputVat r = inputVat(db(), 2026, 11);
        EXPECT_EQ(formatStandard(r.settlements), QString::fromLatin1(c.settlements));
        EXPECT_EQ(formatStandard(r.handJournals), QString::fromLatin1(c.handJournals));
        EXPECT_EQ(formatStandard(r.unexplained), QStringLiteral("0.00"));
    }
}
