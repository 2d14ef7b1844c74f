// The sample company's output VAT reconciled: December 2026, not yet
// exported, names every sale and return and sets November's settlement apart.
#include "core/database.h"
#include "platform/format.h"
#include "sales/ppn_reconciliation.h"
#include "support/test_db.h"

#include <gtest/gtest.h>

using namespace bx;
using namespace bx::test;

namespace {

class SamplePpnReconciliation : public DbTest {
protected:
    void SetUp() override { runEverySampleScript(db()); }
};

QStringList named(const PpnReconciliation& r, PpnReconKind kind) {
    QStringList out;
    for (const PpnReconLine& l : r.lines)
        if (l.kind == kind) out << QStringLiteral("%1 %2 %3").arg(l.nomor, l.keterangan, formatStandard(l.ppn));
    return out;
}

}  // namespace

// December 2026 as the sample leaves it, nothing exported yet: the one sale
// with VAT (UD Makmur Jaya's sugar, 228,000 + 25,080) is named as not
// exported, no return carried VAT, and November's VAT set off against the
// input VAT on 10 December is set apart; the ledger's -6,652,624.00 is
// 25,080 - 6,677,704.
TEST_F(SamplePpnReconciliation, DecemberNamesItsSaleNotExportedAndSetsNovembersSettlementApart) {
    const PpnReconciliation r = reconcileOutputVat(db(), 2026, 12);
    EXPECT_EQ(named(r, PpnReconKind::NotExported), QStringList{"ST1226SR0001 UD Makmur Jaya 25,080.00"});
    EXPECT_EQ(named(r, PpnReconKind::Settlement),
              QStringList{"GL1226KT4575 Kompensasi PPN masa 11/2026 -6,677,704.00"});
    for (PpnReconKind none :
         {PpnReconKind::Exported, PpnReconKind::Return, PpnReconKind::NoIdentity, PpnReconKind::HandJournal})
        EXPECT_TRUE(named(r, none).isEmpty()) << int(none);
    EXPECT_EQ(formatStandard(r.ledger), QStringLiteral("-6,652,624.00"));
    EXPECT_EQ(formatStandard(r.unexplained), QStringLiteral("0.00"));
    EXPECT_TRUE(r.differencesLeft());
}
