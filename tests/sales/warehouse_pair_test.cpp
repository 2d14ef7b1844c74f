// The sample warehouse pair: the sample company (brantolex.db) and its second
// warehouse (gudang2.db), built from the same scripts as the sample files,
// with a sale of the second warehouse waiting to be fetched.
#include "core/database_identity.h"
#include "sales/warehouse_transfer.h"
#include "support/test_db.h"

#include <gtest/gtest.h>

using namespace bx;
using namespace bx::test;

namespace {

TEST(SampleWarehousePair, TheWaitingSaleIsFetchedOnceAndTakenOverAsItsLines) {
    TestDb utama, gudang2;
    runEverySampleScript(utama.db());
    runEverySampleScript(gudang2.db());
    runSampleScript(gudang2.db(), QStringLiteral("gudang2/gudang2.sql"));
    Database& here = utama.db();
    Database& there = gudang2.db();
    // Fixed identities, so the pair behaves the same on every build.
    EXPECT_EQ(databaseIdentity(here), "5e1f0c2a9d8b4c7e8a3f6b1d2c4e7a01");
    EXPECT_EQ(databaseIdentity(there), "5e1f0c2a9d8b4c7e8a3f6b1d2c4e7a02");
    // The waiting header agrees with its lines: 660,000 + 600,000 + 125,000.
    EXPECT_DOUBLE_EQ(there.scalar("SELECT total FROM hpenjualan2").toDouble(), 1385000);
    EXPECT_DOUBLE_EQ(there.scalar("SELECT sum(total) FROM dpenjualan2").toDouble(), 1385000);
    EXPECT_EQ(there.scalar("SELECT count(*) FROM dpenjualan2 WHERE jumlah * harga <> total").toInt(), 0);
    ASSERT_EQ(waitingTransfers(there), 1);
    const int itemsBefore = rowCount(here, "barang");

    const FetchResult fetched = fetchTransfers(here, there);
    EXPECT_EQ(fetched.copied, QStringList({"ST1226AD0001"}));
    EXPECT_EQ(waitingTransfers(there), 0);
    EXPECT_TRUE(fetchTransfers(here, there).copied.isEmpty());
    EXPECT_EQ(rowCount(here, "hpenjualan2"), 1);

    const TransferKey key{"5e1f0c2a9d8b4c7e8a3f6b1d2c4e7a02", "ST1226AD0001"};
    const TakeOverResult taken = takeOverTransfer(here, key);
    ASSERT_EQ(taken.lines.size(), 3u);
    EXPECT_DOUBLE_EQ(taken.total, 1385000);
    // Only the coffee is new to the main warehouse; it starts with nothing.
    EXPECT_EQ(taken.createdItems, QStringList({"KPI-001"}));
    EXPECT_EQ(rowCount(here, "barang"), itemsBefore + 1);
    EXPECT_DOUBLE_EQ(here.scalar("SELECT jumlah_akhir + hpp FROM barang WHERE kode = 'KPI-001'").toDouble(), 0);
    // Waiting until the purchase is saved.
    EXPECT_EQ(here.scalar("SELECT cek FROM hpenjualan2").toString(), "N");
}

}  // namespace
