// The sample company's output VAT reconciled: January 2026, exported whole
// by the program's own export, has no difference left (its sale of 15
// January is a sale document, no hand journal); December 2026, not yet
// exported, names every sale and return and sets November's settlement by
// "Setor PPN" apart.
#include "core/database.h"
#include "core/login_state.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "support/test_db.h"
#include "tax/ppn_export.h"
#include "tax/ppn_export_coretax.h"
#include "tax/ppn_export_files.h"
#include "tax/ppn_reconciliation.h"
#include "tax/vat_settlement.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace bx;
using namespace bx::test;

namespace {

class SamplePpnReconciliation : public DbTest {
protected:
    void SetUp() override { runSampleSignedInAsAdmin(db()); }
    void TearDown() override { resetLoginState(); }
};

QStringList named(const PpnReconciliation& r, PpnReconKind kind) {
    QStringList out;
    for (const PpnReconLine& l : r.lines)
        if (l.kind == kind) out << QStringLiteral("%1 %2 %3").arg(l.nomor, l.keterangan, formatStandard(l.ppn));
    return out;
}

}  // namespace

TEST_F(SamplePpnReconciliation, JanuaryExportedWholeHasNoDifferenceLeft) {
    std::vector<PpnListEntry> list;
    for (const PpnListRow& row : listPpnSales(db(), QDate(2026, 1, 1), QDate(2026, 1, 31)))
        list.push_back({row.nomor, true, std::nullopt});
    ASSERT_FALSE(list.empty());
    const CoretaxExport out = buildCoretaxExport(db(), list);
    ASSERT_TRUE(out.mismatches.empty());
    QTemporaryDir dir;
    writeCoretaxExport(db(), out, dir.filePath(QStringLiteral("faktur_pajak_2026-01.xml")));

    const PpnReconciliation r = reconcileOutputVat(db(), 2026, 1);
    EXPECT_TRUE(named(r, PpnReconKind::HandJournal).isEmpty())
        << named(r, PpnReconKind::HandJournal).join("; ").toStdString();
    EXPECT_TRUE(named(r, PpnReconKind::NotExported).isEmpty());
    EXPECT_TRUE(named(r, PpnReconKind::NoIdentity).isEmpty());
    EXPECT_FALSE(r.differencesLeft());
    EXPECT_EQ(formatStandard(r.unexplained), QStringLiteral("0.00"));
    // December 2025's VAT settled on 10 January: set apart, no difference.
    EXPECT_FALSE(named(r, PpnReconKind::Settlement).isEmpty());
    for (const QString& s : named(r, PpnReconKind::Settlement))
        EXPECT_TRUE(s.contains(QStringLiteral("12/2025"))) << s.toStdString();
    EXPECT_EQ(formatStandard(r.ledger).toStdString(),
              formatStandard(r.exported - r.returns - r.settlements).toStdString());
}

// December 2026 as the sample leaves it, nothing exported yet: the one sale
// with VAT (UD Makmur Jaya's sugar, 228,000 + 25,080) is named as not
// exported, no return carried VAT, and nothing settles November (the sample
// leaves November to "Setor PPN"): the ledger's 25,080.00 is that sale.
// Once November is exported by the program's export and settled by "Setor
// PPN" on 16 December, its journal (kind "ppn", PPN Keluaran debited with
// November's output VAT 9,189,026 - 36,597 = 9,152,429) is set apart as a
// settlement, not a hand journal: the ledger's -9,127,349.00 is
// 25,080 - 9,152,429.
TEST_F(SamplePpnReconciliation, DecemberNamesItsSaleNotExportedAndSetsNovembersSettlementApart) {
    const clock::FixedClock today(QDate(2026, 12, 16));
    const PpnReconciliation before = reconcileOutputVat(db(), 2026, 12);
    EXPECT_EQ(named(before, PpnReconKind::NotExported), QStringList{"ST1226SR0001 UD Makmur Jaya 25,080.00"});
    for (PpnReconKind none : {PpnReconKind::Exported, PpnReconKind::Return, PpnReconKind::NoIdentity,
                              PpnReconKind::HandJournal, PpnReconKind::Settlement})
        EXPECT_TRUE(named(before, none).isEmpty()) << int(none);
    EXPECT_EQ(formatStandard(before.ledger), QStringLiteral("25,080.00"));
    EXPECT_EQ(formatStandard(before.unexplained), QStringLiteral("0.00"));

    std::vector<PpnListEntry> list;
    for (const PpnListRow& row : listPpnSales(db(), QDate(2026, 11, 1), QDate(2026, 11, 30)))
        list.push_back({row.nomor, true, std::nullopt});
    ASSERT_EQ(list.size(), 54u);
    const CoretaxExport out = buildCoretaxExport(db(), list);
    ASSERT_TRUE(out.mismatches.empty());
    QTemporaryDir dir;
    writeCoretaxExport(db(), out, dir.filePath(QStringLiteral("faktur_pajak_2026-11.xml")));
    const PostedJournal settled = settleVatMonth(db(), 2026, 11);

    const PpnReconciliation r = reconcileOutputVat(db(), 2026, 12);
    EXPECT_EQ(named(r, PpnReconKind::NotExported), QStringList{"ST1226SR0001 UD Makmur Jaya 25,080.00"});
    EXPECT_EQ(named(r, PpnReconKind::Settlement),
              QStringList{QStringLiteral("%1 Setor PPN masa 11/2026 -9,152,429.00").arg(settled.nomor)});
    for (PpnReconKind none :
         {PpnReconKind::Exported, PpnReconKind::Return, PpnReconKind::NoIdentity, PpnReconKind::HandJournal})
        EXPECT_TRUE(named(r, none).isEmpty()) << int(none);
    EXPECT_EQ(formatStandard(r.ledger), QStringLiteral("-9,127,349.00"));
    EXPECT_EQ(formatStandard(r.unexplained), QStringLiteral("0.00"));
    EXPECT_TRUE(r.differencesLeft());
}
