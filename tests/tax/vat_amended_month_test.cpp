// A VAT month changed after it was settled and paid: what was paid stays the
// month's and counts in its result, and what was paid above a lowered
// payable is the month's surplus ("lebih bayar" of the amended return),
// carried into the next month with the ledger moved to match. On the two
// small months of vat_settlement_fixture.h, figured by hand: April settled
// to Hutang PPN (output 5,500, credited 1,100, carried in 2,200: payable
// 2,200, set off 3,300) and paid 2,200 with its billing code and NTPN.
#include "core/settings.h"
#include "support/agreements.h"
#include "support/refusals.h"
#include "tax/vat_hand_past.h"
#include "tax/vat_settlement_fixture.h"

#include <functional>

using namespace bx;
using namespace bx::test;

namespace {

class VatAmendedMonthTest : public VatSettlementTest {
public:
    using VatSettlementTest::purchase;
    // April settled and paid, as the accountant filed it.
    QString settleAndPayApril() {
        settleVatMonth(db(), 2026, 3);
        settleVatMonth(db(), 2026, 4, kUtangPpn);
        return payVatMonth(db(), 2026, 4, kVatPaymentRefs).nomor;
    }
    void salesReturn(const char* nomor, const char* tanggal, double ppn) {
        db().exec(QStringLiteral("INSERT INTO hrjual (nomor, tanggal, no_trans, keterangan, kode_pelanggan, "
                                 "pelanggan, total, biaya_kirim, ppn, totals) VALUES (?, ?, 'ST0426A0001', "
                                 "'Retur', 'C01', 'Toko Maju', ?, 0, ?, ?)"),
                  {QString::fromLatin1(nomor), QString::fromLatin1(tanggal), ppn * 10, ppn, ppn * 11});
    }
    void creditIn(const char* purchase, const char* month) {
        db().exec(QStringLiteral("UPDATE hpembelian SET masa_kredit = ? WHERE nomor = ?"),
                  {QString::fromLatin1(month), QString::fromLatin1(purchase)});
    }
};

// Each change lowers (or moves) April after it was paid; "Setor PPN" books
// what the change asks of the ledger, and afterwards April keeps its payment
// and May carries in what April leaves over.
//
// - A sales return of April (VAT 3,000): output 2,500, due 2,500 - 1,100 -
//   2,200 = -800: nothing payable, the 2,200 paid is overpaid, and April
//   carries 800 + 2,200 = 3,000. The difference: PPN Keluaran credited
//   3,000 (the return took it off), PPN Masukan debited 3,000 (set-off
//   down 800, the overpaid 2,200 put where a surplus stands); Hutang PPN
//   does not move (credited 2,200, paid 2,200).
// - A late invoice credited in April (VAT 1,500): due 5,500 - 2,600 - 2,200
//   = 700, paid 2,200: overpaid 1,500, carried 1,500. Set-off up 1,500 and
//   the overpaid 1,500 back: no journal; the month is recorded.
// - PT0426A0001's invoice moved to May, then back: first due 3,300 (set-off
//   down 1,100: PPN Masukan debited, Hutang PPN credited 1,100), then 2,200
//   again (the reverse): the 2,200 paid still pays April whole, nothing
//   carried.
TEST_F(VatAmendedMonthTest, APaidMonthLoweredKeepsItsPaymentAndCarriesWhatWasPaidAbove) {
    struct Step {
        std::function<void(VatAmendedMonthTest&)> change;
        const char* payable;
        const char* overpaid;
        const char* carriedOut;
        QStringList lines;  // the difference journal; empty: recorded without one
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"a sales return",
         {{[](VatAmendedMonthTest& t) { t.salesReturn("SR0426A0001", "2026-04-20", 3000); },
           "0.00",
           "2,200.00",
           "3,000.00",
           {QStringLiteral("02.1201 0.00 3,000.00"), QStringLiteral("01.1402 3,000.00 0.00")}}}},
        {"a late invoice",
         {{[](VatAmendedMonthTest& t) { t.purchase("PT0426A0009", "2026-04-20", "04002600000000999", 15000, 1500); },
           "700.00",
           "1,500.00",
           "1,500.00",
           {}}}},
        {"an invoice moved out and back",
         {{[](VatAmendedMonthTest& t) { t.creditIn("PT0426A0001", "2026-05-01"); },
           "3,300.00",
           "0.00",
           "0.00",
           {QStringLiteral("01.1402 1,100.00 0.00"), QStringLiteral("02.1203 0.00 1,100.00")}},
          {[](VatAmendedMonthTest& t) { t.creditIn("PT0426A0001", "2026-04-01"); },
           "2,200.00",
           "0.00",
           "0.00",
           {QStringLiteral("01.1402 0.00 1,100.00"), QStringLiteral("02.1203 1,100.00 0.00")}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const clock::FixedClock may(QDate(2026, 5, 5));
        db().exec(QStringLiteral("DELETE FROM ppn_setor"));
        db().exec(QStringLiteral("DELETE FROM ppn_bayar"));
        db().exec(QStringLiteral("DELETE FROM djurnal"));
        db().exec(QStringLiteral("DELETE FROM hjurnal"));
        db().exec(QStringLiteral("DELETE FROM hrjual"));
        db().exec(QStringLiteral("UPDATE coa SET debet1 = 0, kredit1 = 0, saldo1 = 0"));
        db().exec(QStringLiteral("DELETE FROM hpembelian WHERE nomor = 'PT0426A0009'"));
        creditIn("PT0426A0001", "2026-04-01");
        const QString payment = settleAndPayApril();
        for (const Step& step : c.steps) {
            step.change(*this);
            const VatSettlement changed = vatSettlementOf(db(), 2026, 4);
            EXPECT_TRUE(changed.changedSinceSettled());
            EXPECT_EQ(formatStandard(changed.payable), QString::fromLatin1(step.payable));
            EXPECT_EQ(formatStandard(changed.paid), QStringLiteral("2,200.00"));
            EXPECT_EQ(formatStandard(changed.overpaid), QString::fromLatin1(step.overpaid));
            EXPECT_EQ(formatStandard(changed.month.carriedOut), QString::fromLatin1(step.carriedOut));
            // The amendment as the accountant files it.
            const VatAmendment amendment = vatAmendmentOf(changed);
            EXPECT_TRUE(amendment.amended);
            EXPECT_EQ(formatStandard(amendment.paid), QStringLiteral("2,200.00"));
            EXPECT_EQ(formatStandard(amendment.surplus), QString::fromLatin1(step.carriedOut));
            EXPECT_EQ(amendment.carriedInto, QDate(2026, 5, 1));
            // The payment stays named while the month reads changed.
            EXPECT_EQ(
                changed.paymentRefs,
                QStringList{QStringLiteral("%1: kode billing 123456789012345, NTPN ABCD1234EFGH5678").arg(payment)});
            const PostedJournal d = settleVatMonth(db(), 2026, 4);
            EXPECT_EQ(d.nomor.isEmpty() ? QStringList() : linesOf(d.nomor), step.lines);
            const VatSettlement after = vatSettlementOf(db(), 2026, 4);
            EXPECT_FALSE(after.changedSinceSettled());
            // Booked, the amendment stays shown for the accountant who files
            // it after paying: the same as filed and now, and what had been
            // paid then.
            const VatAmendment booked = vatAmendmentOf(after);
            EXPECT_FALSE(booked.amended);
            EXPECT_TRUE(booked.booked);
            EXPECT_EQ(formatStandard(booked.filed.output), formatStandard(amendment.filed.output));
            EXPECT_EQ(formatStandard(booked.filed.result), formatStandard(amendment.filed.result));
            EXPECT_EQ(formatStandard(booked.now.result), formatStandard(amendment.now.result));
            EXPECT_EQ(formatStandard(booked.paid), QStringLiteral("2,200.00"));
            EXPECT_EQ(formatStandard(booked.surplus), QString::fromLatin1(step.carriedOut));
            EXPECT_EQ(formatStandard(after.bookedOverpaid), QString::fromLatin1(step.overpaid));
            EXPECT_EQ(formatStandard(vatMonth(db(), 2026, 5).carriedIn), QString::fromLatin1(step.carriedOut));
        }
        const VatSettlement last = vatSettlementOf(db(), 2026, 4);
        EXPECT_EQ(last.toPay(), 0);
        EXPECT_EQ(last.payments, QStringList{payment});
        EXPECT_EQ(refusalOf([&] { payVatMonth(db(), 2026, 4, kVatPaymentRefs); }),
                  QStringLiteral("PPN masa 04/2026 sudah dibayar dengan jurnal %1 !").arg(payment));
        // Hutang PPN holds nothing: what was booked to it was paid, or moved
        // to PPN Masukan where paid above.
        EXPECT_EQ(formatStandard(totalsOf(db(), kUtangPpn).kredit1 - totalsOf(db(), kUtangPpn).debet1),
                  QStringLiteral("0.00"));
        expectRunningTotalsMatchLines(db(), kLaba);
        EXPECT_TRUE(saveLockFree(db()));
    }
}

// "Bayar PPN" pays from cash or bank only: PPN Keluaran, an expense or a
// heading are refused by name and nothing is written; Kas pays.
TEST_F(VatAmendedMonthTest, PaidFromCashOrBankOnly) {
    const clock::FixedClock may(QDate(2026, 5, 5));
    settleVatMonth(db(), 2026, 3);
    settleVatMonth(db(), 2026, 4, kUtangPpn);
    const std::pair<QString, QString> refused[] = {
        {kKeluaran, QStringLiteral("Perkiraan Kas/Bank (02.1201 PPN Keluaran) bukan perkiraan kas atau bank: "
                                   "perkiraan penghubung Transaksi Penjualan (pj), dibukukan oleh dokumen program !")},
        {kListrik,
         QStringLiteral("Perkiraan Kas/Bank (06.1101 %1) bukan perkiraan kas atau bank: perkiraan kelompok BIAYA, "
                        "bukan kelompok AKTIVA !")
             .arg(db().scalar(QStringLiteral("SELECT deskripsi FROM coa WHERE perkiraan = ?"), {kListrik}).toString())},
        {kHeading, QStringLiteral("Perkiraan Kas/Bank (01.1000) bukan perkiraan detail !")}};
    for (const auto& c : refused) {
        const QString account = c.first;
        SCOPED_TRACE(account.toStdString());
        EXPECT_EQ(refusalOf([&] { payVatMonth(db(), 2026, 4, kVatPaymentRefs, account); }), c.second);
        EXPECT_EQ(rowCount(db(), QStringLiteral("ppn_bayar")), 0);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hjurnal WHERE kode = 'ppnbyr'")).toInt(), 0);
    }
    EXPECT_EQ(settingValue(db(), QStringLiteral("ppnkas")), QString());
    const PostedJournal paid = payVatMonth(db(), 2026, 4, kVatPaymentRefs, kKas);
    EXPECT_EQ(linesOf(paid.nomor),
              (QStringList{QStringLiteral("02.1203 2,200.00 0.00"), QStringLiteral("01.1101 0.00 2,200.00")}));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT perkiraan FROM ppn_bayar")).toString(), kKas);
    EXPECT_TRUE(saveLockFree(db()));
}

// The starting surplus stands in the books: stated as 150,000 carried into
// March while PPN Masukan holds nothing then, March names it instead of
// agreeing; an opening of 150,000 on PPN Masukan dated February puts it
// there.
TEST_F(VatAmendedMonthTest, AStartingSurplusTheLedgerDoesNotHoldIsNamed) {
    const clock::FixedClock may(QDate(2026, 5, 5));
    agreeingTo([&] { setVatStartingSurplus(db(), 150000, QDate(2026, 3, 1)); });
    VatMonth march = vatMonth(db(), 2026, 3);
    EXPECT_TRUE(march.startingMonth);
    EXPECT_EQ(formatStandard(march.startingSurplus), QStringLiteral("150,000.00"));
    EXPECT_EQ(formatStandard(march.startingHeld), QStringLiteral("0.00"));
    EXPECT_FALSE(march.startingSurplusHeld());
    EXPECT_FALSE(march.ledgerAgrees());
    EXPECT_FALSE(vatMonth(db(), 2026, 4).startingMonth);
    EXPECT_EQ(formatStandard(vatSurplusInBooks(db(), QDate(2026, 3, 9)).held), QStringLiteral("0.00"));

    db().exec(
        QStringLiteral("INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode) VALUES "
                       "('GL0226A0001', '2026-02-28', 'SA', 'Saldo awal', 150000, 'um')"));
    db().exec(QStringLiteral("INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit) VALUES "
                             "('GL0226A0001', '2026-02-28', ?, 'Saldo awal', 150000, 0), "
                             "('GL0226A0001', '2026-02-28', ?, 'Saldo awal', 0, 150000)"),
              {kMasukan, kModal});
    march = vatMonth(db(), 2026, 3);
    EXPECT_EQ(formatStandard(march.startingHeld), QStringLiteral("150,000.00"));
    EXPECT_TRUE(march.startingSurplusHeld());

    // February's own input (500, booked in February) still stands on PPN
    // Masukan when March starts: the shop sets it off by hand on 10 March
    // ("Kompensasi PPN masa 02/2026"). At the start of March the account
    // holds 150,500, of which 150,000 is the surplus carried on.
    db().exec(
        QStringLiteral("INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode) VALUES "
                       "('GL0226A0002', '2026-02-20', '-', 'PPN masukan Februari', 500, 'um'), "
                       "('GL0326A0001', '2026-03-10', '-', 'Kompensasi PPN masa 02/2026', 500, 'um')"));
    db().exec(QStringLiteral("INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit) VALUES "
                             "('GL0226A0002', '2026-02-20', ?, 'PPN masukan Februari', 500, 0), "
                             "('GL0226A0002', '2026-02-20', ?, 'PPN masukan Februari', 0, 500), "
                             "('GL0326A0001', '2026-03-10', ?, 'Kompensasi', 500, 0), "
                             "('GL0326A0001', '2026-03-10', ?, 'Kompensasi', 0, 500)"),
              {kMasukan, kKas, kKeluaran, kMasukan});
    keepVatHandPast(db());  // journalled on an earlier version, the book opened by this one
    EXPECT_EQ(formatStandard(vatSurplusInBooks(db(), QDate(2026, 3, 1)).held), QStringLiteral("150,000.00"));
    march = vatMonth(db(), 2026, 3);
    EXPECT_EQ(formatStandard(march.startingHeld), QStringLiteral("150,000.00"));
    EXPECT_TRUE(march.startingSurplusHeld());
}

}  // namespace
