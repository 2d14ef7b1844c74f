// Purchases on the bulk path: a failing purchase in the middle is skipped, or
// its batch is rolled back, and the books agree either way.
#include "purchase_save_fixture.h"
#include "support/bulk_failure.h"

#include <gtest/gtest.h>

namespace bx::test {
namespace {

class PurchaseBulkFailure : public PurchaseSaveTest, public ::testing::WithParamInterface<BulkFailureCase> {};

// Three purchases from S01, the middle one of an item that does not exist:
//   1. 20 KG B01 at 1,200 = 24,000, nothing paid: payable 24,000; B01 had
//      10 KG at 1,000, so its cost becomes (10,000 + 24,000) / 30;
//   2. 1 PCS B99: refused by the checks run inside the bulk save;
//   3. 2 DUS B02 (of 12 PCS) at 60,000 = 120,000 paid in cash: no payable;
//      B02 had nothing, so its cost becomes 120,000 / 24 = 5,000.
TEST_P(PurchaseBulkFailure, IsSkippedOrItsBatchRolledBackAndTheBooksAgree) {
    const BulkFailureCase& c = GetParam();
    const QString refusal = QStringLiteral("Kode barang B99 pada baris 1 tidak ditemukan !");
    const std::vector<PurchaseDocument> docs = {
        purchaseOf({purchaseLine(QStringLiteral("B01"), QStringLiteral("Gula Pasir"), 20, QStringLiteral("KG"), 1200)}),
        purchaseOf({purchaseLine(QStringLiteral("B99"), QStringLiteral("Tidak Ada"), 1, QStringLiteral("PCS"), 500)}),
        purchaseOf({purchaseLine(QStringLiteral("B02"), QStringLiteral("Teh Celup"), 2, QStringLiteral("DUS"), 60000)},
                   0, 0, 120000, PurchasePayment::Kas)};
    saveThroughBulk(
        db(), c, docs, [](BulkSave& bulk, const PurchaseDocument& d) { return savePurchase(bulk, d); }, refusal);
    EXPECT_TRUE(saveLockFree(db()));
    const int kept = int(c.firstKept) + int(c.thirdKept);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hpembelian")).toInt(), kept);
    EXPECT_EQ(counter(Counter::PT), kept);
    EXPECT_DOUBLE_EQ(itemValue(QStringLiteral("B01"), QStringLiteral("jumlah_akhir")), c.firstKept ? 30 : 10);
    EXPECT_DOUBLE_EQ(itemValue(QStringLiteral("B02"), QStringLiteral("jumlah_akhir")), c.thirdKept ? 24 : 0);
    EXPECT_NEAR(db().scalar(QStringLiteral("SELECT COALESCE(sum(sisa), 0) FROM hutang")).toDouble(),
                c.firstKept ? 24000 : 0, 1e-6);
    expectPurchaseBooksAgree(db(),
                             {{QStringLiteral("B01"), 10}, {QStringLiteral("B02"), 0}, {QStringLiteral("B03"), 2}},
                             {{QStringLiteral("B01"), c.firstKept ? 34000.0 / 30 : 1000},
                              {QStringLiteral("B02"), c.thirdKept ? 5000 : 0},
                              {QStringLiteral("B03"), 30000}});
}

INSTANTIATE_TEST_SUITE_P(Modes, PurchaseBulkFailure, ::testing::ValuesIn(bulkFailureCases()), bulkFailureName);

}  // namespace
}  // namespace bx::test
