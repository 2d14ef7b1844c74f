// The month's output VAT in the ledger against the invoices sent, on a small
// month written straight into the tables (March 2026, PPN Keluaran 02.1201,
// February leaving 330 owed), figured by hand:
//
//   ST0326A0001  5 Mar  C01 (NPWP), exported         DPP 1,000  VAT 110
//   ST0326A0002  8 Mar  C03 (NPWP), not exported     DPP   500  VAT  55
//   ST0326A0003  9 Mar  C02 (NPWP of zeros, no NIK)  DPP 2,000  VAT 220
//   SR0326A0001 12 Mar  return of ST0326A0001        DPP   200  VAT  22 (debit)
//   GL0326A0005 10 Mar  "Kompensasi PPN masa 02/2026"           330 (debit: February's 330,
//                                                                 set off against PPN Masukan)
//   GL0326A0004 15 Mar  "Penjualan tunai tanpa faktur"          550 (credit, hand journal)
//   GL0326A0006 20 Mar  "Koreksi PPN"                            40 (debit, against an income account)
//
// Ledger: 110 + 55 + 220 - 22 - 330 + 550 - 40 = 543 =
// exported 110 - returns 22 + not exported 55 + without identity 220
// + hand journals (550 - 40) - settlements 330.
#include "tax/ppn_reconciliation.h"
#include "core/database.h"
#include "core/login_state.h"
#include "platform/format.h"
#include "support/test_db.h"
#include "tax/ppn_tax_numbers.h"
#include "tax/vat_hand_past.h"

#include <gtest/gtest.h>

using namespace bx;
using namespace bx::test;

namespace {

class PpnReconciliationTest : public DbTest {
protected:
    void SetUp() override {
        Database& d = db();
        d.exec(
            QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, tingkat) VALUES ('02.1201', 'PPN Keluaran', 'D')"));
        d.exec(
            QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, tingkat) VALUES ('01.1402', 'PPN Masukan', "
                           "'D'), ('04.1101', 'Penjualan', 'D')"));
        d.exec(QStringLiteral("DELETE FROM penghubung WHERE kode IN ('pj', 'pb')"));
        d.exec(
            QStringLiteral("INSERT INTO penghubung (kode, perkiraan, deskripsi) VALUES ('pj', '02.1201', 'PPN "
                           "Keluaran'), ('pb', '01.1402', 'PPN Masukan')"));
        d.exec(
            QStringLiteral("INSERT INTO pelanggan (kode, nama, npwp, nik) VALUES "
                           "('C01', 'Toko Maju', '01.234.567.8-901.000', ''), "
                           "('C02', 'Warung Bu Sri', '00.000.000.0-000.000', '-'), "
                           "('C03', 'Sari Abadi', '0023456789617000', '')"));
        sale("ST0326A0001", "2026-03-05", "C01", "Toko Maju", 1000, 110);
        sale("ST0326A0002", "2026-03-08", "C03", "Sari Abadi", 500, 55);
        sale("ST0326A0003", "2026-03-09", "C02", "Warung Bu Sri", 2000, 220);
        d.exec(
            QStringLiteral("INSERT INTO ekspor_coretax (kode, waktu, file, jumlah_file, jumlah_faktur, user_id) "
                           "VALUES ('E1', '2026-04-02 09:00:00', 'faktur_pajak_2026-03.xml', 1, 1, 'AD')"));
        d.exec(QStringLiteral("INSERT INTO ekspor_coretax_penjualan (ekspor, nomor) VALUES ('E1', 'ST0326A0001')"));
        d.exec(
            QStringLiteral("INSERT INTO hrjual (nomor, tanggal, no_trans, keterangan, kode_pelanggan, pelanggan, "
                           "total, biaya_kirim, ppn, totals) VALUES ('SR0326A0001', '2026-03-12', 'ST0326A0001', "
                           "'Rusak', 'C01', 'Toko Maju', 200, 0, 22, 222)"));
        line("GL0226A0009", "2026-02-20", "ST0226A0001", "Penjualan Februari", 0, 330);
        line("GL0326A0001", "2026-03-05", "ST0326A0001", "Penjualan", 0, 110);
        line("GL0326A0002", "2026-03-08", "ST0326A0002", "Penjualan", 0, 55);
        line("GL0326A0003", "2026-03-09", "ST0326A0003", "Penjualan", 0, 220);
        line("GL0326A0007", "2026-03-12", "SR0326A0001", "Retur", 22, 0);
        line("GL0326A0005", "2026-03-10", "PPN-0226", "Kompensasi PPN masa 02/2026", 330, 0);
        contra("GL0326A0005", "2026-03-10", "01.1402", 0, 330);
        line("GL0326A0004", "2026-03-15", "NT-01", "Penjualan tunai tanpa faktur", 0, 550);
        line("GL0326A0006", "2026-03-20", "-", "Koreksi PPN", 40, 0);
        contra("GL0326A0006", "2026-03-20", "04.1101", 0, 40);
        line("GL0426A0001", "2026-04-01", "ST0426A0001", "April", 0, 77);  // another month
        // Journalled by hand on an earlier version, the book opened by this
        // one: the set-off is kept as closing February.
        keepVatHandPast(db());
    }
    void sale(const char* nomor, const char* tanggal, const char* kode, const char* nama, double total, double ppn) {
        db().exec(QStringLiteral("INSERT INTO hpenjualan (nomor, tanggal, keterangan, kode_pelanggan, pelanggan, "
                                 "total, biaya_kirim, ppn, totals, tipe) VALUES (?, ?, 'Penjualan', ?, ?, ?, 0, ?, ?, "
                                 "'jl')"),
                  {QString::fromLatin1(nomor), QString::fromLatin1(tanggal), QString::fromLatin1(kode),
                   QString::fromLatin1(nama), total, ppn, total + ppn});
    }
    // The other side of a journal written by line().
    void contra(const char* nomor, const char* tanggal, const char* perkiraan, double debet, double kredit) {
        db().exec(
            QStringLiteral("INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit) "
                           "VALUES (?, ?, ?, '-', ?, ?)"),
            {QString::fromLatin1(nomor), QString::fromLatin1(tanggal), QString::fromLatin1(perkiraan), debet, kredit});
    }
    void line(const char* nomor, const char* tanggal, const char* noRef, const char* keterangan, double debet,
              double kredit) {
        db().exec(QStringLiteral("INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode) "
                                 "VALUES (?, ?, ?, ?, ?, 'um')"),
                  {QString::fromLatin1(nomor), QString::fromLatin1(tanggal), QString::fromLatin1(noRef),
                   QString::fromLatin1(keterangan), debet + kredit});
        db().exec(QStringLiteral("INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit) "
                                 "VALUES (?, ?, '02.1201', 'PPN Keluaran', ?, ?)"),
                  {QString::fromLatin1(nomor), QString::fromLatin1(tanggal), debet, kredit});
    }
};

QString linesText(const PpnReconciliation& r) {
    QStringList out;
    for (const PpnReconLine& l : r.lines)
        out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                   .arg(int(l.kind))
                   .arg(l.nomor, l.tanggal.toString(Qt::ISODate), l.keterangan, formatStandard(l.dpp),
                        formatStandard(l.ppn));
    return out.join(QLatin1Char('\n'));
}

}  // namespace

TEST_F(PpnReconciliationTest, EveryDifferenceOfTheMonthIsNamedAndTheFiguresAdd) {
    const PpnReconciliation r = reconcileOutputVat(db(), 2026, 3);
    EXPECT_EQ(r.perkiraan, QStringLiteral("02.1201"));
    EXPECT_EQ(formatStandard(r.ledger), QStringLiteral("543.00"));
    EXPECT_EQ(formatStandard(r.exported), QStringLiteral("110.00"));
    EXPECT_EQ(formatStandard(r.returns), QStringLiteral("22.00"));
    EXPECT_EQ(formatStandard(r.notExported), QStringLiteral("55.00"));
    EXPECT_EQ(formatStandard(r.noIdentity), QStringLiteral("220.00"));
    EXPECT_EQ(formatStandard(r.noIdentityDpp), QStringLiteral("2,000.00"));
    EXPECT_EQ(formatStandard(r.handJournals), QStringLiteral("510.00"));
    EXPECT_EQ(formatStandard(r.settlements), QStringLiteral("330.00"));
    EXPECT_EQ(formatStandard(r.explained()), QStringLiteral("543.00"));
    EXPECT_EQ(formatStandard(r.unexplained), QStringLiteral("0.00"));
    EXPECT_TRUE(r.differencesLeft());
    EXPECT_EQ(linesText(r).toStdString(),
              "0 ST0326A0001 2026-03-05 Toko Maju 1,000.00 110.00\n"
              "1 SR0326A0001 2026-03-12 Toko Maju (ST0326A0001) -200.00 -22.00\n"
              "2 ST0326A0002 2026-03-08 Sari Abadi 500.00 55.00\n"
              "3 ST0326A0003 2026-03-09 Warung Bu Sri 2,000.00 220.00\n"
              "4 GL0326A0004 2026-03-15 Penjualan tunai tanpa faktur 0.00 550.00\n"
              "4 GL0326A0006 2026-03-20 Koreksi PPN 0.00 -40.00\n"
              "5 GL0326A0005 2026-03-10 Kompensasi PPN masa 02/2026 0.00 -330.00");
}

// A journal line on the account changed by hand under a sale's journal is
// no named difference: it is the unexplained rest, and the check says so.
TEST_F(PpnReconciliationTest, ALineThatNoDocumentExplainsIsTheUnexplainedRest) {
    db().exec(QStringLiteral("UPDATE djurnal SET kredit = 60 WHERE nomor = 'GL0326A0002'"));
    const PpnReconciliation r = reconcileOutputVat(db(), 2026, 3);
    EXPECT_EQ(formatStandard(r.ledger), QStringLiteral("548.00"));
    EXPECT_EQ(formatStandard(r.unexplained), QStringLiteral("5.00"));
}

// Coretax cancelled ST0326A0001's invoice: read from the list at the clerk's
// "Ya", the sale is no longer exported; it is named among the sales to send,
// with the number cancelled. Its faktur issued again covers what was kept
// (1,000 less the 200 returned on 12/03: VAT 110 - 22 = 88, with ST0326A0002's
// 55 to send: 143), and the return, with no faktur to take it off, is named
// apart with the 22 it took back (+22 - 22).
TEST_F(PpnReconciliationTest, AnInvoiceCoretaxCancelledIsNamedAmongTheSalesToSend) {
    loginState().userId = "AD";
    db().exec(
        QStringLiteral("UPDATE hpenjualan SET no_faktur_pajak = '04002600000000101' WHERE nomor = 'ST0326A0001'"));
    WorkbookSheet sheet;
    sheet.name = QStringLiteral("Sheet1");
    const char* cells[2][3] = {{"Nomor Faktur Pajak", "Status Faktur", "Referensi"},
                               {"04002600000000101", "Dibatalkan", "ST0326A0001"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) sheet.cells[r + 1][c + 1] = QString::fromLatin1(cells[r][c]);
    storeCoretaxTaxNumbers(db(), {sheet}, {QStringLiteral("ST0326A0001")});
    resetLoginState();
    const PpnReconciliation r = reconcileOutputVat(db(), 2026, 3);
    EXPECT_EQ(formatStandard(r.exported), QStringLiteral("0.00"));
    EXPECT_EQ(formatStandard(r.returns), QStringLiteral("0.00"));
    EXPECT_EQ(formatStandard(r.notExported), QStringLiteral("143.00"));
    EXPECT_EQ(formatStandard(r.withoutFaktur), QStringLiteral("0.00"));
    EXPECT_EQ(formatStandard(r.unexplained), QStringLiteral("0.00"));
    const QString text = linesText(r);
    EXPECT_TRUE(text.contains("6 SR0326A0001 2026-03-12 Retur tanpa faktur: Toko Maju (ST0326A0001) -200.00 -22.00"))
        << text.toStdString();
    // The number cancelled stands in the invoice's column.
    for (const PpnReconLine& l : r.lines)
        if (l.nomor == QLatin1String("ST0326A0001") && l.kind == PpnReconKind::NotExported) {
            EXPECT_EQ(l.noFaktur, QStringLiteral("04002600000000101"));
        }
}
