// A VAT month once filed: settled by "Setor PPN" or by hand journals before
// the program settled the VAT, the surplus a shop carried in before its
// first export, and every write that would move a settled month asking first.
#include "core/database.h"
#include "core/login_state.h"
#include "core/settings.h"
#include "ledger/vat_periods.h"
#include "platform/agreement.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "support/agreements.h"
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
    template <class F>
    QString refusalOf(F&& f) {
        try {
            f();
        } catch (const AppError& e) {
            return e.text();
        }
        return QStringLiteral("(not refused)");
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

    // September, settled by GL1026KT4287 and not exported: not final, and a
    // write into it asks naming its journal.
    const VatMonthSettlement september = vatMonthSettlement(db(), QDate(2026, 9, 30));
    EXPECT_TRUE(september.byHand());
    EXPECT_EQ(september.named(), QStringList{"GL1026KT4287"});
    const QStringList asked =
        agreeingTo([&] { requireVatMonthsAgreed(db(), {QDate(2026, 9, 3)}, QStringLiteral("Pembelian PT0926X")); });
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(QStringLiteral("- masa 09/2026: disetor manual dengan jurnal GL1026KT4287")))
        << asked[0].toStdString();
    // The running month is settled by nobody: nothing asked.
    EXPECT_TRUE(agreeingTo([&] {
                    requireVatMonthsAgreed(db(), {QDate(2026, 12, 1)}, QStringLiteral("Penjualan ST1226X"));
                }).isEmpty());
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
}
