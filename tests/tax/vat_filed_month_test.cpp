// A VAT month once filed: settled by "Setor PPN" or by hand journals before
// the program settled the VAT, the surplus a shop carried in before its
// first export, and every write that would move a settled month asking first.
#include "core/database.h"
#include "core/login_state.h"
#include "core/settings.h"
#include "core/unit_of_work.h"
#include "ledger/journal_entry.h"
#include "ledger/vat_periods.h"
#include "platform/agreement.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "purchases/supplier_tax_invoice.h"
#include "support/agreements.h"
#include "support/refusals.h"
#include "support/test_db.h"
#include "tax/input_vat.h"
#include "tax/ppn_export.h"
#include "tax/ppn_export_coretax.h"
#include "tax/ppn_export_files.h"
#include "tax/ppn_reconciliation.h"
#include "tax/vat_month.h"
#include "tax/vat_settlement.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <cmath>
#include <functional>

using namespace bx;
using namespace bx::test;

namespace {

class SampleFiledVatMonth : public DbTest {
protected:
    void SetUp() override { runSampleSignedInAsAdmin(db()); }
    void TearDown() override { resetLoginState(); }
    void exportMonth(int year, int month) {
        const QDate from(year, month, 1);
        std::vector<PpnListEntry> list;
        for (const PpnListRow& row : listPpnSales(db(), from, from.addMonths(1).addDays(-1)))
            list.push_back({row.nomor, true, std::nullopt});
        ASSERT_FALSE(list.empty());
        const CoretaxExport out = buildCoretaxExport(db(), list);
        ASSERT_TRUE(out.mismatches.empty());
        QTemporaryDir dir;
        writeCoretaxExport(db(), out, dir.filePath(QStringLiteral("faktur_pajak.xml")));
    }
};

}  // namespace

// The sample settled each month up to October 2026 by hand on the tenth of
// the next: October by "Kompensasi PPN masa 10/2026" (GL1126KT4475, PPN
// Keluaran 8,558,881 set off against PPN Masukan) and "Setor PPN masa
// 10/2026" (GL1126KT4476, 2,750,483 paid from the bank). Once exported,
// October's output VAT is those two debits, 8,558,881 + 2,750,483 =
// 11,309,364: the month reads as settled by them and neither "Setor PPN"
// nor "Bayar PPN" books it again.
TEST_F(SampleFiledVatMonth, AMonthSettledByHandJournalsIsSettled) {
    const clock::FixedClock today(QDate(2026, 12, 16));
    exportMonth(2026, 10);
    const VatSettlement october = vatSettlementOf(db(), 2026, 10);
    EXPECT_TRUE(october.month.isFinal());
    EXPECT_TRUE(october.byHand());
    EXPECT_EQ(october.handJournals, (QStringList{"GL1126KT4475", "GL1126KT4476"}));
    EXPECT_EQ(formatStandard(october.month.output), QStringLiteral("11,309,364.00"));
    EXPECT_EQ(formatStandard(october.bookedSetOff), QStringLiteral("8,558,881.00"));
    EXPECT_EQ(formatStandard(october.bookedPayable), QStringLiteral("2,750,483.00"));
    EXPECT_FALSE(october.changedSinceSettled());
    EXPECT_EQ(october.toPay(), 0.0);
    const QString refused = QStringLiteral(
        "PPN masa 10/2026 sudah disetor manual dengan jurnal GL1126KT4475, "
        "GL1126KT4476 !");
    EXPECT_EQ(refusalOf([&] { settleVatMonth(db(), 2026, 10); }), refused);
    EXPECT_EQ(refusalOf([&] {
                  payVatMonth(db(), 2026, 10, {QStringLiteral("123456789012345"), QStringLiteral("ABCD1234EFGH5678")});
              }),
              refused);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ppn_setor")).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ppn_bayar")).toInt(), 0);

    // September, settled by GL1026KT4287 and not exported: not final. A
    // write that moves none of its figures asks nothing; one that moves them
    // (a sale with VAT of 1,100 dated in it, not exported) asks naming its
    // journal and what moved.
    const VatMonthSettlement september = vatMonthSettlement(db(), QDate(2026, 9, 30));
    EXPECT_TRUE(september.byHand());
    EXPECT_EQ(september.named(), QStringList{"GL1026KT4287"});
    auto writeInSeptember = [&](bool moves) {
        UnitOfWork work(db());
        SettledVatMonthsCheck vat(db(), {QDate(2026, 9, 3)}, QStringLiteral("Penjualan ST0926X"));
        if (moves)
            db().exec(
                QStringLiteral("INSERT INTO hpenjualan (nomor, tanggal, keterangan, kode_pelanggan, pelanggan, "
                               "total, biaya_kirim, ppn, totals, tipe) SELECT 'ST0926X', '2026-09-03', "
                               "'Penjualan', kode, nama, 10000, 0, 1100, 11100, 'jl' FROM pelanggan "
                               "WHERE trim(npwp) <> '' ORDER BY kode LIMIT 1"));
        vat.requireAgreed();
    };
    EXPECT_TRUE(agreeingTo([&] { writeInSeptember(false); }).isEmpty());
    const QStringList asked = agreeingTo([&] { writeInSeptember(true); });
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(
        asked[0].contains(QStringLiteral("- masa 09/2026 (disetor manual dengan jurnal GL1026KT4287): "
                                         "PPN penjualan belum diekspor ")))
        << asked[0].toStdString();
    EXPECT_TRUE(asked[0].contains(QStringLiteral("; terbaca \"BELUM FINAL\" sampai "))) << asked[0].toStdString();
}

// Before its first export the program does not know the surplus the shop
// carried: October carries nothing in and its payable reads 3,849,411
// (11,309,364 - 7,459,953 credited). Stated once, September's surplus of
// 1,098,928 is carried into October: payable 11,309,364 - 7,459,953 -
// 1,098,928 = 2,750,483, what the hand journals paid; stating it asks
// first, October being settled.
TEST_F(SampleFiledVatMonth, TheStartingSurplusIsCarriedIntoItsMonth) {
    const clock::FixedClock today(QDate(2026, 12, 16));
    exportMonth(2026, 10);
    EXPECT_EQ(formatStandard(vatSettlementOf(db(), 2026, 10).payable), QStringLiteral("3,849,411.00"));
    EXPECT_EQ(refusalOf([&] { setVatStartingSurplus(db(), 1098928, QDate(2026, 10, 1)); }),
              QStringLiteral("Lebih bayar awal mengubah PPN masa 10/2026 yang sudah disetor (jurnal GL1126KT4475, "
                             "GL1126KT4476): tidak disimpan."));
    EXPECT_EQ(settingValue(db(), QStringLiteral("ppnlbmasa")), QString());
    EXPECT_EQ(agreeingTo([&] { setVatStartingSurplus(db(), 1098928, QDate(2026, 10, 15)); }).size(), 1);
    EXPECT_EQ(settingValue(db(), QStringLiteral("ppnlbmasa")), QStringLiteral("2026-10-01"));

    const VatSettlement october = vatSettlementOf(db(), 2026, 10);
    EXPECT_EQ(formatStandard(october.month.carriedIn), QStringLiteral("1,098,928.00"));
    EXPECT_EQ(formatStandard(october.payable), QStringLiteral("2,750,483.00"));
    EXPECT_EQ(formatStandard(october.setOff), QStringLiteral("8,558,881.00"));
    EXPECT_EQ(october.month.carriedOut, 0.0);
    EXPECT_FALSE(october.changedSinceSettled());
    // September, before the stated month, carries nothing on.
    EXPECT_EQ(vatMonth(db(), 2026, 9).carriedIn, 0.0);
    // Refusals: a negative surplus, a surplus without its month.
    EXPECT_EQ(refusalOf([&] { setVatStartingSurplus(db(), -1, QDate(2026, 10, 1)); }),
              QStringLiteral("Lebih bayar awal tidak boleh negatif !"));
    EXPECT_EQ(refusalOf([&] { setVatStartingSurplus(db(), 5, QDate()); }),
              QStringLiteral("Masa lebih bayar awal harus diisi (bulan/tahun) !"));
    EXPECT_EQ(refusalOf([&] { setVatStartingSurplus(db(), 1e15, QDate(2026, 10, 1)); }),
              QStringLiteral("Lebih bayar awal 1,000,000,000,000,000.00 melebihi batas 999,999,999,999.99 !"));
    EXPECT_EQ(refusalOf([&] { setVatStartingSurplus(db(), 5, QDate(2027, 1, 1)); }),
              QStringLiteral("Masa lebih bayar awal 01/2027 tidak benar !"));
    EXPECT_EQ(settingValue(db(), QStringLiteral("ppnlbawal")), QStringLiteral("1098928.00"));
}

// What a month carries in is what the month before carries out, whether it
// is read from a stored settlement or worked out with the months before it
// at once: 2026 exported month by month from a surplus of 2,500,000 stated
// for January. The sample settled each month by hand; a month carries on
// the surplus its input and carry leave over its output, and what it paid
// above its payable: carried out = max(0, -due) + max(0, paid - max(0, due)),
// due = output - credited - carried in; but a month settled by hand that
// left a payable filed no surplus, and the next carries in nothing from it
// (until "Setor PPN" books what changed in it). "Setor PPN" of November stores every hand
// settlement it recognises before it (January to October, each with its
// hand payments), and the chain reads the same from the stored records.
TEST_F(SampleFiledVatMonth, EachMonthCarriesInWhatTheMonthBeforeCarriesOut) {
    const clock::FixedClock today(QDate(2026, 12, 16));
    for (int m = 1; m <= 11; ++m) exportMonth(2026, m);
    agreeingTo([&] { setVatStartingSurplus(db(), 2500000, QDate(2026, 1, 1)); });
    auto chainHolds = [&](const char* when) {
        double carried = 2500000;
        for (int m = 1; m <= 12; ++m) {
            const VatMonth v = vatMonth(db(), 2026, m);
            EXPECT_EQ(formatStandard(v.carriedIn), formatStandard(carried)) << when << " month " << m;
            const double due = roundMoney(v.output - v.credited - carried);
            const double payable = std::max(0.0, due);
            EXPECT_EQ(formatStandard(v.carriedOut),
                      formatStandard(roundMoney(std::max(0.0, -due) + std::max(0.0, v.paid - payable))))
                << when << " month " << m;
            const VatSettlement s = vatSettlementOf(db(), 2026, m);
            carried = s.byHand() && s.bookedPayable > 0 ? 0.0 : v.carriedOut;
        }
    };
    chainHolds("worked out");
    // Every month up to October settled by hand, those with output above
    // input paid from the bank (October 2,750,483 by GL1126KT4476).
    QStringList paidMonths;
    for (int m = 1; m <= 10; ++m) {
        const VatSettlement s = vatSettlementOf(db(), 2026, m);
        EXPECT_TRUE(s.byHand()) << m;
        if (s.paid > 0) paidMonths << QString::number(m);
    }
    EXPECT_EQ(formatStandard(vatSettlementOf(db(), 2026, 10).paid), QStringLiteral("2,750,483.00"));
    agreeingTo([&] { settleVatMonth(db(), 2026, 11); });
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ppn_setor WHERE tahun = 2026 AND bulan <= 10 AND "
                                         "jurnal_manual <> '' AND nomor_jurnal = ''"))
                  .toInt(),
              10);
    QStringList kept;
    db().eachRow(QStringLiteral("SELECT DISTINCT bulan FROM ppn_bayar WHERE tahun = 2026 AND bulan <= 10 AND "
                                "kode_billing = '' AND perkiraan = '01.1104' ORDER BY bulan"),
                 {}, [&](const QSqlQuery& q) { kept << q.value(0).toString(); });
    EXPECT_EQ(kept, paidMonths);
    for (int m = 1; m <= 10; ++m) EXPECT_TRUE(vatSettlementOf(db(), 2026, m).byHand()) << m;
    chainHolds("November stored");
}

// November exported and settled by "Setor PPN": 9,152,429 set off, a surplus
// of 1,571,406 carried to December. The supplier's invoice of PT1126KT0299
// (S001, VAT 443,520, dated 02/11/2026) typed late on the stored purchase,
// no month typed: the program credits it in December, the first month of its
// window not settled, and November stays as filed. Typed for November
// instead, the write asks naming November and its journal; refused, nothing
// is written; agreed, November reads changed: credited and surplus up by
// 443,520 (surplus 2,014,926), output and payable as booked. "Setor PPN"
// records the surplus (no journal: the ledger holds it on PPN Masukan),
// "Bayar PPN" has nothing to pay, and December carries 2,014,926 in.
TEST_F(SampleFiledVatMonth, ALateInvoiceTakesTheFirstMonthNotSettledOrAsksForTheSettledOne) {
    const clock::FixedClock today(QDate(2026, 12, 16));
    exportMonth(2026, 11);
    const PostedJournal settled = settleVatMonth(db(), 2026, 11);
    ASSERT_FALSE(settled.nomor.isEmpty());
    ASSERT_EQ(formatStandard(vatSettlementOf(db(), 2026, 11).month.carriedOut), QStringLiteral("1,571,406.00"));

    EXPECT_EQ(proposedCreditingMonth(db(), QDate(2026, 11, 2)), QDate(2026, 12, 1));
    EXPECT_EQ(proposedCreditingMonth(db(), QDate(2026, 10, 31)), QDate(2026, 12, 1));  // October settled by hand
    EXPECT_EQ(proposedCreditingMonth(db(), QDate(2026, 12, 1)), QDate(2026, 12, 1));
    EXPECT_TRUE(agreeingTo([&] {
                    setSupplierTaxInvoice(db(), QStringLiteral("PT1126KT0299"),
                                          {QStringLiteral("04002600000088801"), QStringLiteral("02/11/2026"), {}});
                }).isEmpty());
    EXPECT_EQ(storedSupplierTaxInvoice(db(), QStringLiteral("PT1126KT0299")).month, QStringLiteral("12/2026"));
    EXPECT_FALSE(vatSettlementOf(db(), 2026, 11).changedSinceSettled());

    // For November: asked, and refused unasked.
    const TypedTaxInvoice november{QStringLiteral("04002600000088801"), QStringLiteral("02/11/2026"),
                                   QStringLiteral("11/2026")};
    EXPECT_EQ(refusalOf([&] { setSupplierTaxInvoice(db(), QStringLiteral("PT1126KT0299"), november); }),
              QStringLiteral("Faktur Pajak pembelian PT1126KT0299 mengubah PPN masa 11/2026 yang sudah disetor "
                             "(jurnal %1): tidak disimpan.")
                  .arg(settled.nomor));
    EXPECT_EQ(storedSupplierTaxInvoice(db(), QStringLiteral("PT1126KT0299")).month, QStringLiteral("12/2026"));
    const QStringList asked =
        agreeingTo([&] { setSupplierTaxInvoice(db(), QStringLiteral("PT1126KT0299"), november); });
    ASSERT_EQ(asked.size(), 1);
    // What moves, by hand: credited 9,152,429 set off + 1,571,406 over =
    // 10,723,835, up by 443,520 to 11,167,355; the surplus to 2,014,926.
    EXPECT_TRUE(asked[0].contains(
        QStringLiteral("- masa 11/2026 (disetor dengan jurnal %1): PPN Masukan dikreditkan 10,723,835.00 menjadi "
                       "11,167,355.00, lebih bayar 1,571,406.00 menjadi 2,014,926.00; terbaca \"BERUBAH sejak "
                       "disetor\": selisih lebih bayar 443,520.00 belum dibukukan")
            .arg(settled.nomor)))
        << asked[0].toStdString();
    EXPECT_TRUE(asked[0].contains(QStringLiteral("pembetulan SPT Masa PPN")));
    const VatSettlement changed = vatSettlementOf(db(), 2026, 11);
    EXPECT_TRUE(changed.changedSinceSettled());
    EXPECT_EQ(formatStandard(changed.month.carriedOut), QStringLiteral("2,014,926.00"));
    EXPECT_EQ(changed.outputDifference(), 0.0);
    EXPECT_EQ(changed.payableDifference(), 0.0);
    EXPECT_EQ(formatStandard(changed.carriedOutDifference()), QStringLiteral("443,520.00"));
    // December still carries what November's settlement stored, until the
    // change is recorded.
    EXPECT_EQ(formatStandard(vatMonth(db(), 2026, 12).carriedIn), QStringLiteral("1,571,406.00"));
    EXPECT_TRUE(settleVatMonth(db(), 2026, 11).nomor.isEmpty());
    EXPECT_FALSE(vatSettlementOf(db(), 2026, 11).changedSinceSettled());
    EXPECT_EQ(formatStandard(vatMonth(db(), 2026, 12).carriedIn), QStringLiteral("2,014,926.00"));
    EXPECT_EQ(refusalOf([&] {
                  payVatMonth(db(), 2026, 11, {QStringLiteral("123456789012345"), QStringLiteral("ABCD1234EFGH5678")});
              }),
              QStringLiteral("Tidak ada PPN yang harus dibayar masa 11/2026."));
}

// A month settled by hand is held to every figure once the surplus carried
// into it is known. The sample's October, its September surplus of 1,098,928
// stated: output 11,309,364 - credited 7,459,953 - carried in 1,098,928 =
// payable 2,750,483, what GL1126KT4476 paid by hand: unchanged.
//
// - PT1126KT0300's invoice (VAT 3,243,889) typed late for October: credited
//   10,703,842, due 11,309,364 - 10,703,842 - 1,098,928 = -493,406: nothing
//   payable, the 2,750,483 paid is overpaid, October carries 493,406 +
//   2,750,483 = 3,243,889 into November.
// - The starting surplus stated as 5,000,000: due 11,309,364 - 7,459,953 -
//   5,000,000 = -1,150,589; October carries 1,150,589 + 2,750,483 =
//   3,901,072.
// Either way October reads "BERUBAH", "Setor PPN" books it (set-off up by
// the 2,750,483 no longer payable, which moves back to PPN Masukan as
// overpaid: the lines cancel, so it is recorded without a journal), and
// November carries in what October now leaves over.
TEST_F(SampleFiledVatMonth, AHandSettledMonthIsHeldToEveryFigureOnceItsCarryIsKnown) {
    struct Case {
        const char* name;
        std::function<void()> change;
        const char* carriedOut;
    };
    const Case cases[] = {
        {"a late invoice",
         [&] {
             setSupplierTaxInvoice(
                 db(), QStringLiteral("PT1126KT0300"),
                 {QStringLiteral("04002600000077701"), QStringLiteral("30/10/2026"), QStringLiteral("10/2026")});
         },
         "3,243,889.00"},
        {"the starting surplus", [&] { setVatStartingSurplus(db(), 5000000, QDate(2026, 10, 1)); }, "3,901,072.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const clock::FixedClock today(QDate(2026, 12, 16));
        db().exec(QStringLiteral("DELETE FROM ppn_setor"));
        db().exec(QStringLiteral("DELETE FROM ppn_bayar"));
        db().exec(
            QStringLiteral("UPDATE hpembelian SET no_faktur_pajak = NULL, tgl_faktur_pajak = NULL, "
                           "masa_kredit = NULL WHERE nomor = 'PT1126KT0300'"));
        if (db().scalar(QStringLiteral("SELECT count(*) FROM ekspor_coretax_penjualan")).toInt() == 0)
            exportMonth(2026, 10);
        agreeingTo([&] { setVatStartingSurplus(db(), 1098928, QDate(2026, 10, 1)); });
        const VatSettlement before = vatSettlementOf(db(), 2026, 10);
        ASSERT_TRUE(before.byHand());
        EXPECT_TRUE(before.carryKnown);
        EXPECT_FALSE(before.changedSinceSettled());
        EXPECT_EQ(formatStandard(before.payable), QStringLiteral("2,750,483.00"));
        EXPECT_EQ(formatStandard(before.paid), QStringLiteral("2,750,483.00"));
        EXPECT_EQ(formatStandard(vatMonth(db(), 2026, 11).carriedIn), QStringLiteral("0.00"));

        const QStringList asked = agreeingTo(c.change);
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(
            asked[0].contains(QStringLiteral("masa 10/2026 (disetor manual dengan jurnal GL1126KT4475, "
                                             "GL1126KT4476)")))
            << asked[0].toStdString();
        EXPECT_TRUE(asked[0].contains(QStringLiteral("dibayar melebihi kurang bayar 0.00 menjadi 2,750,483.00")))
            << asked[0].toStdString();
        const VatSettlement changed = vatSettlementOf(db(), 2026, 10);
        EXPECT_TRUE(changed.changedSinceSettled());
        EXPECT_EQ(formatStandard(changed.payable), QStringLiteral("0.00"));
        EXPECT_EQ(formatStandard(changed.overpaid), QStringLiteral("2,750,483.00"));
        EXPECT_EQ(formatStandard(changed.month.carriedOut), QString::fromLatin1(c.carriedOut));
        // As filed it paid 2,750,483 and carried nothing on: all of the
        // surplus now is the difference.
        EXPECT_EQ(formatStandard(changed.carriedOutDifference()), QString::fromLatin1(c.carriedOut));
        EXPECT_TRUE(asked[0].contains(
            QStringLiteral("dibayar melebihi kurang bayar 2,750,483.00, lebih bayar %1 belum dibukukan")
                .arg(c.carriedOut)))
            << asked[0].toStdString();
        EXPECT_EQ(
            refusalOf([&] {
                payVatMonth(db(), 2026, 10, {QStringLiteral("123456789012345"), QStringLiteral("ABCD1234EFGH5678")});
            }),
            QStringLiteral("Angka PPN masa 10/2026 berubah sejak disetor: \"Setor PPN\" dulu untuk "
                           "selisihnya !"));
        EXPECT_TRUE(settleVatMonth(db(), 2026, 10).nomor.isEmpty());
        // The hand settlement is stored as filed (surplus 0), the
        // difference after it.
        EXPECT_EQ(
            queryLines(db(), QStringLiteral("SELECT kurang_bayar, lebih_bayar FROM ppn_setor WHERE "
                                            "tahun = 2026 AND bulan = 10 ORDER BY ke")),
            (std::vector<QString>{QStringLiteral("2750483.000000|0.000000"),
                                  QStringLiteral("0.000000|%1.000000")
                                      .arg(QString::fromLatin1(c.carriedOut).remove(QLatin1Char(',')).chopped(3))}));
        const VatSettlement after = vatSettlementOf(db(), 2026, 10);
        EXPECT_FALSE(after.changedSinceSettled());
        EXPECT_EQ(after.handJournals, (QStringList{QStringLiteral("GL1126KT4475"), QStringLiteral("GL1126KT4476")}));
        EXPECT_EQ(formatStandard(after.paid), QStringLiteral("2,750,483.00"));
        EXPECT_EQ(formatStandard(vatMonth(db(), 2026, 11).carriedIn), QString::fromLatin1(c.carriedOut));
        // The hand payment is kept with the month.
        EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT nomor_jurnal, jumlah, perkiraan FROM ppn_bayar WHERE "
                                                  "tahun = 2026 AND bulan = 10")),
                  (std::vector<QString>{QStringLiteral("GL1126KT4476|2750483.000000|01.1104")}));
    }
}

// Only a journal that sets PPN Keluaran off against PPN Masukan, or pays it
// from cash or bank, settles the month before it by hand; a correction of
// either VAT account against another account is a hand journal of its own
// month. Each journal dated 17/12 on the sample with November exported:
// November is settled by it or not, and a correction never counts as paid.
// The VAT payable (02.1202 here) paid from the bank is paid on November
// without settling it (nothing was set off or moved there); a PPh payment
// from the bank is neither, even where the shop keeps that tax on the
// account named as the VAT payable.
TEST_F(SampleFiledVatMonth, OnlyASetOffOrAPaymentSettlesAMonthByHand) {
    const clock::FixedClock today(QDate(2026, 12, 17));
    exportMonth(2026, 11);
    writeSetting(db(), QStringLiteral("ppnutang"), QStringLiteral("02.1202"));
    struct Case {
        const char* name;
        const char* debit;
        const char* credit;
        bool settles;
        const char* paid;
        const char* kind = nullptr;  // the journal's kind, when not the hand journal's own
    };
    const Case cases[] = {
        {"PPN Keluaran corrected against sales", "02.1201", "04.1101", false, "0.00"},
        {"PPN Masukan corrected against an expense", "06.1101", "01.1402", false, "0.00"},
        {"a set-off", "02.1201", "01.1402", true, "0.00"},
        {"a payment from the bank", "02.1201", "01.1104", true, "100,000.00"},
        {"the VAT payable paid from the bank", "02.1202", "01.1104", false, "100,000.00"},
        {"a PPh payment from the bank", "02.1202", "01.1104", false, "0.00", "pph"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManualJournal j;
        j.tanggal = QDate(2026, 12, 17);
        j.noRef = QStringLiteral("KOREKSI");
        j.keterangan = QString::fromLatin1(c.name);
        j.lines.push_back({QString::fromLatin1(c.debit), QString(), QStringLiteral("100,000.00"), QString()});
        j.lines.push_back({QString::fromLatin1(c.credit), QString(), QString(), QStringLiteral("100,000.00")});
        const PostedJournal posted = saveManualJournal(db(), j);
        if (c.kind)
            db().exec(QStringLiteral("UPDATE hjurnal SET kode = ? WHERE nomor = ?"),
                      {QString::fromLatin1(c.kind), posted.nomor});
        const VatSettlement november = vatSettlementOf(db(), 2026, 11);
        EXPECT_EQ(november.settled(), c.settles);
        EXPECT_EQ(formatStandard(november.paid), QString::fromLatin1(c.paid));
        EXPECT_FALSE(november.changedSinceSettled() && !c.settles);
        const VatMonth december = vatMonth(db(), 2026, 12);
        bool handLine = false;
        for (const VatMonthLine& l : december.lines)
            if (l.nomor == posted.nomor)
                handLine = handLine || l.kind == VatMonthKind::OutputJournal || l.kind == VatMonthKind::InputJournal;
        // A line on PPN Keluaran or PPN Masukan that settles nothing is December's own.
        const bool onVatAccount = QString::fromLatin1(c.debit).startsWith(QLatin1String("02.1201")) ||
                                  QString::fromLatin1(c.credit) == QLatin1String("01.1402");
        EXPECT_EQ(handLine, onVatAccount && !c.settles);
        // Not settled: "Setor PPN" would book it.
        if (!c.settles) EXPECT_EQ(november.settleRefusal(), QString());
        db().exec(QStringLiteral("DELETE FROM djurnal WHERE nomor = ?"), {posted.nomor});
        db().exec(QStringLiteral("DELETE FROM hjurnal WHERE nomor = ?"), {posted.nomor});
    }
}

// The months worked out at once read each month's figures as the month's
// own summary does: the output VAT of the sales exported (and to buyers
// without NPWP or NIK) less the returns, and the input VAT credited, for
// every month of the sample's two years, some exported and some not.
TEST_F(SampleFiledVatMonth, TheMonthsSummedAtOnceAreEachMonthsOwnFigures) {
    const clock::FixedClock today(QDate(2026, 12, 16));
    exportMonth(2026, 9);
    exportMonth(2026, 11);
    const QDate first(2025, 1, 1), last(2026, 12, 1);
    const QMap<QDate, qint64> output = outputVatSenByMonth(db(), first, last);
    const QMap<QDate, qint64> credited = creditedInputVatSenByMonth(db(), first, last);
    for (QDate m = first; m <= last; m = m.addMonths(1)) {
        SCOPED_TRACE(m.toString(Qt::ISODate).toStdString());
        const PpnReconciliation r = reconcileOutputVat(db(), m.year(), m.month());
        EXPECT_EQ(output.value(m),
                  std::llround(r.exported * 100) - std::llround(r.returns * 100) + std::llround(r.noIdentity * 100));
        EXPECT_EQ(credited.value(m), creditedInputVatSen(inputVatDocuments(db(), m, m.addMonths(1).addDays(-1))));
    }
}
