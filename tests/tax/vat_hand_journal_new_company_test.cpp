// The shop's accountant on a new company (DAGANG-UMUM, as bx-makedb makes
// it), October filed outside the program, the past declared from 11/2026
// with 297,000 carried in and the shop's own payable 02.1203 Hutang PPN.
// November, figured by hand:
//
//   output VAT 550,000 (one sale exported) - input credited 220,000 (one
//   purchase with its supplier's invoice) - carried in 297,000 = payable
//   33,000; set off 550,000 - 33,000 = 517,000.
//
// Money: Kas 01.1101, Kas Kecil 01.1102 and Bank BCA 01.1104, of the
// chart's KAS DAN BANK.
#include "ledger/journal.h"
#include "ledger/journal_entry.h"
#include "ledger/vat_periods.h"
#include "opening/opening_shop.h"
#include "support/agreements.h"
#include "support/refusals.h"
#include "tax/vat_month.h"
#include "tax/vat_settlement.h"

using namespace bx;
using namespace bx::test;

namespace {

struct CompanyLine {
    const char* account;
    double debit, credit;
};

class VatHandJournalNewCompany : public DbTest {
protected:
    VatHandJournalNewCompany() : DbTest(TestDb::ForNewCompany{}) {}
    void SetUp() override {
        const clock::FixedClock august(QDate(2026, 8, 1));
        makeShop(db(), QDate(2026, 8, 1));
        if (HasFatalFailure()) return;
        Database& d = db();
        d.exec(QStringLiteral(
            "INSERT INTO coa (perkiraan, deskripsi, grup, kode, kode2, tingkat, grup2, grup3, sak) VALUES "
            "('02.1203', 'Hutang PPN', 'HUTANG', 'n', '1', 'D', 'HUTANG LANCAR', 'HUTANG PAJAK', 'HUTANG')"));
        d.exec(QStringLiteral("UPDATE pelanggan SET npwp = '01.234.567.8-901.000' WHERE kode = 'P001'"));
        d.exec(
            QStringLiteral("INSERT INTO ekspor_coretax (kode, waktu, file, jumlah_file, jumlah_faktur, user_id) "
                           "VALUES ('E1', '2026-12-01 09:00:00', 'faktur_pajak.xml', 1, 1, 'PM')"));
        d.exec(
            QStringLiteral("INSERT INTO hpenjualan (nomor, tanggal, keterangan, kode_pelanggan, pelanggan, total, "
                           "biaya_kirim, ppn, totals, tipe) VALUES ('ST1126A0001', '2026-11-10', 'Penjualan', "
                           "'P001', 'Warung Bu Ani', 5000000, 0, 550000, 5550000, 'jl')"));
        d.exec(QStringLiteral("INSERT INTO ekspor_coretax_penjualan (ekspor, nomor) VALUES ('E1', 'ST1126A0001')"));
        d.exec(
            QStringLiteral("INSERT INTO hpembelian (nomor, tanggal, keterangan, kode_pemasok, pemasok, total, "
                           "biaya_kirim, ppn, totals, no_faktur_pajak, masa_kredit) VALUES ('PT1126A0001', "
                           "'2026-11-05', '-', 'S001', 'CV Pangan Jaya', 2000000, 0, 220000, 2220000, "
                           "'04002600000000100', '2026-11-01')"));
        const clock::FixedClock november(QDate(2026, 11, 2));
        agreeingTo(
            [&] { setVatStartingSurplus(d, 297000, QDate(2026, 11, 1), QStringList{QStringLiteral("02.1203")}); });
    }
    ManualJournal journal(const QDate& day, const QString& noRef, const std::vector<CompanyLine>& lines) {
        ManualJournal j;
        j.nomor = QStringLiteral("GL0000A0001");
        j.tanggal = day;
        j.noRef = noRef;
        j.keterangan = QStringLiteral("PPN");
        for (const CompanyLine& l : lines)
            j.lines.push_back({QString::fromLatin1(l.account), QString(),
                               l.debit != 0 ? formatStandard(l.debit) : QString(),
                               l.credit != 0 ? formatStandard(l.credit) : QString()});
        return j;
    }
    int handJournals() { return db().scalar(QStringLiteral("SELECT count(*) FROM hjurnal WHERE kode = 'um'")).toInt(); }
    QString toPay(int year, int month) { return formatStandard(vatSettlementOf(db(), year, month).toPay()); }
};

}  // namespace

// The closing journal of 30/11 is refused naming "Setor PPN", answered or
// not; a payment dated 30/11 is asked and kept as November's, and "Bayar
// PPN" does not pay November again; November is set off once, by "Setor
// PPN"; December's closing journal typed on 05/01/2027 is refused too.
TEST_F(VatHandJournalNewCompany, TheMonthEndClosingJournalIsRefusedAndTheMonthSetOffOnce) {
    const ManualJournal closing = journal(QDate(2026, 11, 30), QStringLiteral("TUTUP-11"),
                                          {{"02.1201", 550000, 0}, {"01.1402", 0, 517000}, {"02.1203", 0, 33000}});
    {
        const clock::FixedClock today(QDate(2026, 11, 30));
        EXPECT_TRUE(refusalOf([&] {
                        agreeingTo([&] { saveManualJournal(db(), closing); });
                    }).endsWith(QStringLiteral("Masa yang disetor program ditutup dengan \"Setor PPN\".")));
        EXPECT_TRUE(refusalOf([&] { choosing(QStringLiteral("11/2026"), [&] { saveManualJournal(db(), closing); }); })
                        .startsWith(QStringLiteral("Masa 11/2026 disetor program: kompensasi PPN Keluaran dengan PPN "
                                                   "Masukan dan utang PPN masa itu dibukukan oleh \"Setor PPN\".")));
        EXPECT_EQ(handJournals(), 0);

        // November paid on its last day from Kas Kecil: asked, its figures shown.
        const QStringList asked = agreeingTo([&] {
            saveManualJournal(db(), journal(QDate(2026, 11, 30), QStringLiteral("PPN-11"),
                                            {{"02.1201", 33000, 0}, {"01.1102", 0, 33000}}));
        });
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].contains(QStringLiteral("01.1102 Kas Kecil")));
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT tahun * 100 + bulan FROM ppn_bayar")).toInt(), 202611);
    }
    const clock::FixedClock december(QDate(2026, 12, 2));
    const PostedJournal setor = settleVatMonth(db(), 2026, 11, QStringLiteral("02.1203"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ppn_setor WHERE bulan = 11")).toInt(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT round(sum(kredit)) FROM djurnal WHERE nomor = ? AND perkiraan = "
                                         "'01.1402'"),
                          {setor.nomor})
                  .toDouble(),
              517000.0);
    EXPECT_EQ(toPay(2026, 11), QStringLiteral("0.00"));
    EXPECT_TRUE(
        refusalOf([&] {
            payVatMonth(db(), 2026, 11, {QStringLiteral("1234 5678 9012 345"), QStringLiteral("abcd1234efgh5678")});
        }).startsWith(QStringLiteral("PPN masa 11/2026 sudah dibayar dengan jurnal")));

    // December's closing journal, dated 31/12 and typed on 05/01/2027.
    const clock::FixedClock january(QDate(2027, 1, 5));
    const ManualJournal december31 =
        journal(QDate(2026, 12, 31), QStringLiteral("TUTUP-12"), {{"02.1201", 209000, 0}, {"02.1203", 0, 209000}});
    EXPECT_TRUE(refusalOf([&] {
                    choosing(QStringLiteral("12/2026"), [&] { saveManualJournal(db(), december31); });
                }).startsWith(QStringLiteral("Masa 12/2026 disetor program")));
    EXPECT_EQ(handJournals(), 1);  // November's payment alone
}

// October, filed outside the program, paid late on 05/12 from Bank BCA with
// "PPN-10/2026" in No. Ref.: the reference picks nothing (November is
// proposed); answered "a month before the first month of the program", it
// is kept as October's payment and November is untouched (owes 33,000 once
// settled). The minus form of a payment (D Kas -33,000 / K PPN Keluaran
// -33,000) is asked as its plus form is.
TEST_F(VatHandJournalNewCompany, OctobersLatePaymentIsKeptAsOctobersAndTheMinusFormIsAPayment) {
    const clock::FixedClock december(QDate(2026, 12, 5));
    const ManualJournal october =
        journal(QDate(2026, 12, 5), QStringLiteral("PPN-10/2026"), {{"02.1201", 150000, 0}, {"01.1104", 0, 150000}});
    try {
        saveManualJournal(db(), october);
        ADD_FAILURE() << "not asked";
    } catch (const AgreementNeeded& e) {
        EXPECT_EQ(e.proposed(), QStringLiteral("11/2026"));
        ASSERT_FALSE(e.choices().empty());
        EXPECT_EQ(e.choices().front().label,
                  QStringLiteral("Masa 11/2026: kurang bayar 33,000.00, sudah dibayar 0.00, sisa 33,000.00"));
        EXPECT_EQ(e.choices().back().label, QStringLiteral("Masa sebelum 11/2026 (dilaporkan di luar program)"));
    }
    choosing(QStringLiteral("luar"), [&] { saveManualJournal(db(), october); });
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT tahun * 100 + bulan FROM ppn_bayar")).toInt(), 202610);
    settleVatMonth(db(), 2026, 11, QStringLiteral("02.1203"));
    EXPECT_EQ(toPay(2026, 11), QStringLiteral("33,000.00"));

    const ManualJournal minus =
        journal(QDate(2026, 12, 17), QStringLiteral("PPN"), {{"01.1101", -33000, 0}, {"02.1201", 0, -33000}});
    EXPECT_THROW(saveManualJournal(db(), minus), AgreementNeeded);
    EXPECT_EQ(handJournals(), 1);
    agreeingTo([&] { saveManualJournal(db(), minus); });
    EXPECT_EQ(toPay(2026, 11), QStringLiteral("0.00"));
}
