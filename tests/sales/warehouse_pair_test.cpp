// The sample warehouse pair: the sample company (brantolex.db) and its second
// warehouse (gudang2.db), built from the same scripts as the sample files,
// with a sale of the second warehouse waiting to be fetched.
#include "core/database_identity.h"
#include "core/unit_of_work.h"
#include "platform/errors.h"
#include "sales/warehouse_transfer.h"
#include "support/agreements.h"
#include "support/test_db.h"

#include <gtest/gtest.h>
#include <functional>
#include <vector>

using namespace bx;
using namespace bx::test;

namespace {

// "Ambil" as the clerk runs it: its question answered "Ya".
FetchResult agreedFetch(Database& here, Database& there, const std::function<void(FetchStep)>& step = {}) {
    return whenAgreed([&] { return fetchTransfers(here, there, step); }, QStringLiteral("fetchTransfers:"));
}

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
    ASSERT_EQ(waitingTransfers(here, there), 1);
    const int itemsBefore = rowCount(here, "barang");

    const FetchResult fetched = agreedFetch(here, there);
    EXPECT_EQ(fetched.copied, QStringList({"ST1226AD0001"}));
    EXPECT_EQ(waitingTransfers(here, there), 0);
    EXPECT_TRUE(agreedFetch(here, there).copied.isEmpty());
    EXPECT_EQ(rowCount(here, "hpenjualan2"), 1);

    const TransferKey key{"5e1f0c2a9d8b4c7e8a3f6b1d2c4e7a02", "ST1226AD0001"};
    const TakeOverResult taken = takeOverTransfer(here, key);
    ASSERT_EQ(taken.lines.size(), 3u);
    EXPECT_DOUBLE_EQ(taken.total, 1385000);
    // Only the coffee is new to the main warehouse; it starts with nothing.
    EXPECT_EQ(taken.createdItems, QStringList({"KPI-001"}));
    EXPECT_EQ(rowCount(here, "barang"), itemsBefore + 1);
    EXPECT_DOUBLE_EQ(here.scalar("SELECT jumlah_akhir + hpp FROM barang WHERE kode = 'KPI-001'").toDouble(), 0);
    // The sales list's "Total" and "Sisa" of the fetched sale.
    const std::optional<SaleDetail> detail = transferDetail(here, key);
    ASSERT_TRUE(detail);
    EXPECT_DOUBLE_EQ(detail->totals, 1385000);
    EXPECT_DOUBLE_EQ(detail->sisa, 1385000);
    // Waiting until the purchase is saved.
    EXPECT_EQ(here.scalar("SELECT cek FROM hpenjualan2").toString(), "N");
}

// The main warehouse sends a sale into the second warehouse's file and then
// runs "Ambil" on that same file: only what the second warehouse left there
// for it comes back; its own transfer stays for the second warehouse, which
// takes it in once.
TEST(SampleWarehousePair, AmbilNeverTakesBackTheWarehousesOwnTransferAndTheReceiverTakesItOnce) {
    TestDb utama, gudang2;
    runEverySampleScript(utama.db());
    runEverySampleScript(gudang2.db());
    runSampleScript(gudang2.db(), QStringLiteral("gudang2/gudang2.sql"));
    Database& here = utama.db();
    Database& there = gudang2.db();
    const QString main = databaseIdentity(here);
    const auto stockOf = [](Database& db) {
        return db.scalar("SELECT sum(jumlah_akhir) + sum(jumlah_etalase) FROM barang").toDouble();
    };
    const double stockHere = stockOf(here);

    transferSale(here, there, "ST1226DW0001");
    ASSERT_EQ(there.scalar("SELECT count(*) FROM hpenjualan2 WHERE asal = ?", {main}).toInt(), 1);
    // Waiting for the main warehouse: the second warehouse's sample sale only.
    EXPECT_EQ(waitingTransfers(here, there), 1);
    const FetchResult fetched = agreedFetch(here, there);
    EXPECT_EQ(fetched.copied, QStringList({"ST1226AD0001"}));
    EXPECT_TRUE(fetched.alreadyHere.isEmpty());
    EXPECT_EQ(here.scalar("SELECT count(*) FROM hpenjualan2 WHERE asal = ?", {main}).toInt(), 0);
    // A second "Ambil" on the same file offers nothing.
    EXPECT_EQ(waitingTransfers(here, there), 0);
    EXPECT_TRUE(agreedFetch(here, there).copied.isEmpty());
    EXPECT_DOUBLE_EQ(stockOf(here), stockHere);

    // The receiving side sees the sale whole and takes it in once.
    const TransferKey sent{main, "ST1226DW0001"};
    EXPECT_EQ(there.scalar("SELECT cek FROM hpenjualan2 WHERE asal = ? AND nomor = ?", {main, sent.nomor}).toString(),
              "N");
    const TakeOverResult taken = takeOverTransfer(there, sent);
    EXPECT_DOUBLE_EQ(taken.total, 1139400);  // the sale's lines as the sample wrote them
    {
        UnitOfWork work(there);
        markTransferTaken(there, sent);
        work.commit();
    }
    EXPECT_THROW(takeOverTransfer(there, sent), RuleError);
    EXPECT_THROW(markTransferTaken(there, sent), RuleError);

    // A transfer of one's own that an older "Ambil" brought back is never
    // taken in: checked before the purchase and again inside its save.
    here.exec(
        "INSERT INTO hpenjualan2 (asal, nomor, tanggal, tipe, cek, total) VALUES (?, 'ST1226XX0001', "
        "'2026-12-11', 'jl', 'N', 1000)",
        {main});
    for (const auto& step : std::vector<std::function<void()>>{[&] {
                                                                   takeOverTransfer(here, {main, "ST1226XX0001"});
                                                               },
                                                               [&] {
                                                                   checkTransferWaiting(here, {main, "ST1226XX0001"});
                                                               },
                                                               [&] {
                                                                   UnitOfWork work(here);
                                                                   markTransferTaken(here, {main, "ST1226XX0001"});
                                                               }}) {
        try {
            step();
            ADD_FAILURE() << "an own transfer taken in";
        } catch (const RuleError& e) {
            EXPECT_EQ(e.text(),
                      "Transfer nomor 'ST1226XX0001' dikirim dari database ini sendiri, tidak dapat "
                      "diambil !");
        }
    }
    EXPECT_EQ(here.scalar("SELECT cek FROM hpenjualan2 WHERE nomor = 'ST1226XX0001'").toString(), "N");
}

// A copy of a database file carries its identity: a transfer into it would
// read there as the copy's own and never be fetched, so it is refused.
TEST(SampleWarehousePair, ATransferIntoACopyOfThisDatabaseIsRefused) {
    TestDb utama, copy;
    runEverySampleScript(utama.db());
    runEverySampleScript(copy.db());
    ASSERT_EQ(databaseIdentity(utama.db()), databaseIdentity(copy.db()));
    EXPECT_THROW(transferSale(utama.db(), copy.db(), "ST1226DW0001"), RuleError);
    EXPECT_EQ(rowCount(copy.db(), "hpenjualan2"), 0);
}

}  // namespace
