// Purchases on the bulk path: a failing purchase in the middle is skipped, or
// its batch is rolled back, and the books agree either way.
#include "purchase_save_fixture.h"

#include <gtest/gtest.h>

namespace bx::test {
namespace {

struct BulkPurchaseCase {
    const char* name;
    BulkSave::OnFailure onFailure;
    int batchSize;
    bool firstKept, thirdKept;
};

class PurchaseBulkFailure : public PurchaseSaveTest, public ::testing::WithParamInterface<BulkPurchaseCase> {};

// Three purchases from S01, the middle one of an item that does not exist:
//   1. 20 KG B01 at 1,200 = 24,000, nothing paid: payable 24,000; B01 had
//      10 KG at 1,000, so its cost becomes (10,000 + 24,000) / 30;
//   2. 1 PCS B99: refused by the checks run inside the bulk save;
//   3. 2 DUS B02 (of 12 PCS) at 60,000 = 120,000 paid in cash: no payable;
//      B02 had nothing, so its cost becomes 120,000 / 24 = 5,000.
TEST_P(PurchaseBulkFailure, IsSkippedOrItsBatchRolledBackAndTheBooksAgree) {
    const BulkPurchaseCase& c = GetParam();
    const QString refusal = QStringLiteral("Kode barang B99 pada baris 1 tidak ditemukan !");
    const std::vector<PurchaseDocument> docs = {
        purchaseOf({purchaseLine(QStringLiteral("B01"), QStringLiteral("Gula Pasir"), 20, QStringLiteral("KG"), 1200)}),
        purchaseOf({purchaseLine(QStringLiteral("B99"), QStringLiteral("Tidak Ada"), 1, QStringLiteral("PCS"), 500)}),
        purchaseOf({purchaseLine(QStringLiteral("B02"), QStringLiteral("Teh Celup"), 2, QStringLiteral("DUS"), 60000)},
                   0, 0, 120000, PurchasePayment::Kas)};
    {
        BulkSave bulk(db(), c.batchSize, c.onFailure);
        std::vector<std::optional<SavedPurchase>> saved;
        try {
            for (const PurchaseDocument& d : docs) saved.push_back(savePurchase(bulk, d));
            bulk.finish();
            EXPECT_EQ(c.onFailure, BulkSave::OnFailure::SkipFailed);
        } catch (const ValidationError& e) {
            EXPECT_EQ(c.onFailure, BulkSave::OnFailure::RollBackBatch);
            EXPECT_EQ(e.text(), refusal);
        }
        if (c.onFailure == BulkSave::OnFailure::SkipFailed) {
            ASSERT_EQ(saved.size(), 3u);
            EXPECT_TRUE(saved[0] && saved[2]);
            EXPECT_FALSE(saved[1]);
            ASSERT_EQ(bulk.failures().size(), 1u);
            EXPECT_EQ(bulk.failures()[0].index, 1);
            EXPECT_EQ(bulk.failures()[0].text, refusal);
        }
    }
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

INSTANTIATE_TEST_SUITE_P(
    Modes, PurchaseBulkFailure,
    ::testing::Values(BulkPurchaseCase{"skipped", BulkSave::OnFailure::SkipFailed, 500, true, true},
                      BulkPurchaseCase{"batchRolledBack", BulkSave::OnFailure::RollBackBatch, 500, false, false},
                      BulkPurchaseCase{"earlierBatchKept", BulkSave::OnFailure::RollBackBatch, 1, true, false}),
    [](const ::testing::TestParamInfo<BulkPurchaseCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace bx::test
