// A VAT month once filed: settled by "Setor PPN" or by hand journals before
// the program settled the VAT, the surplus a shop carried in before its
// first export, and every write that would move a settled month asking first.
#include "core/database.h"
#include "core/login_state.h"
#include "core/settings.h"
#include "core/unit_of_work.h"
#include "ledger/vat_periods.h"
#include "platform/agreement.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "purchases/supplier_tax_invoice.h"
#include "support/agreements.h"
#include "support/refusals.h"
#include "support/test_db.h"
#include "tax/ppn_export.h"
#include "tax/ppn_export_coretax.h"
#include "tax/ppn_export_files.h"
#include "tax/vat_month.h"
#include "tax/vat_settlement.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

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
// for January, then settled up to June by "Setor PPN" (each month's surplus
// stored), the rest worked out from June's.
TEST_F(SampleFiledVatMonth, EachMonthCarriesInWhatTheMonthBeforeCarriesOut) {
    const clock::FixedClock today(QDate(2026, 12, 16));
    for (int m = 1; m <= 11; ++m) exportMonth(2026, m);
    agreeingTo([&] { setVatStartingSurplus(db(), 2500000, QDate(2026, 1, 1)); });
    auto chainHolds = [&](const char* when) {
        double carried = 2500000;
        for (int m = 1; m <= 12; ++m) {
            const VatMonth v = vatMonth(db(), 2026, m);
            EXPECT_EQ(formatStandard(v.carriedIn), formatStandard(carried)) << when << " month " << m;
            EXPECT_EQ(formatStandard(v.carriedOut),
                      formatStandard(std::max(0.0, roundMoney(carried + v.credited - v.output))))
                << when << " month " << m;
            carried = v.carriedOut;
        }
    };
    chainHolds("worked out");
    // Settled by hand up to October (the sample's own journals) and asked
    // for once each: "Setor PPN" books the months whose figures differ from
    // what the hand journals took off PPN Keluaran, none here.
    for (int m = 1; m <= 10; ++m) EXPECT_FALSE(vatSettlementOf(db(), 2026, m).changedSinceSettled()) << m;
    agreeingTo([&] { settleVatMonth(db(), 2026, 11); });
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
