// The sample company's till days: their lines carry their items' costs, so
// "Update Kartu" leaves every item's counters adding up, the import of
// 10 December posts the cost of what was sold, and the stock account follows
// the items' stock throughout.
#include "core/login_state.h"
#include "imports/cashier_import.h"
#include "inventory/cashier_card.h"
#include "support/agreements.h"
#include "support/test_db.h"

#include <gtest/gtest.h>

using namespace bx;
using namespace bx::test;

namespace {

// Persediaan Barang Dagang less the items' stock at cost less the cost of
// the till's lines not yet imported (the till lowers the stock at once, the
// import books it): 0 within the last fraction of a sen of the average costs.
double stockAccountGap(Database& db) {
    const double account = db.scalar(QStringLiteral("SELECT saldo1 FROM coa WHERE perkiraan = '01.1301'")).toDouble();
    const double stock =
        db.scalar(QStringLiteral("SELECT sum((coalesce(jumlah_akhir, 0) + coalesce(jumlah_etalase, 0)) * hpp) FROM "
                                 "barang WHERE perkiraan_barang = '01.1301'"))
            .toDouble();
    const double waiting =
        db.scalar(QStringLiteral("SELECT coalesce(sum(hpp), 0) FROM TDL_DETAILTRANSAKSI")).toDouble();
    return account - stock - waiting;
}

}  // namespace

TEST(SampleCashierDay, TheImportPostsTheCostOfWhatWasSoldAndTheBooksFollowTheStock) {
    MessageRecorder messages;
    TestDb sample;
    Database& db = sample.db();
    runSampleSignedInAsAdmin(db);

    EXPECT_NEAR(stockAccountGap(db), 0, 0.01);
    EXPECT_TRUE(test::whenAgreed([&] { return cardCashierLines(db); }).complete());
    // Each item's period counters: its opening, in and out make its stock.
    EXPECT_EQ(queryLines(db, QStringLiteral("SELECT kode FROM barang WHERE abs(coalesce(jumlah_awal, 0) + "
                                            "coalesce(masuk, 0) - coalesce(keluar, 0) - coalesce(jumlah_akhir, 0) - "
                                            "coalesce(jumlah_etalase, 0)) > 0.00001")),
              std::vector<QString>{});

    const CashierImport done = test::whenAgreed([&] {
        return importCashierDay(
            db, {QDate(2026, 12, 10), QDate(2026, 12, 10), QStringLiteral("Penjualan kasir 10/12/2026"), false, {}});
    });
    EXPECT_EQ(done.sales, 4);
    EXPECT_TRUE(done.linesWithoutCost.isEmpty());
    // By hand, each line's PCS at its item's average cost (every item's cost
    // account 05.1101, stock account 01.1301):
    //   Indomie Soto (MIE-002)   5 PCS           x  2,750.00 =  13,750.00
    //   Air Mineral (AMN-002)    1 DUS = 12 PCS  x  4,900.00 =  58,800.00
    //   Gula Pasir (GLA-001)     2 DUS = 40 PCS  x 16,518.75 = 660,750.00
    //   Teh Botol (TEH-001)      6 PCS           x  3,900.00 =  23,400.00
    //   Kecap Manis (KCP-001)    1 PCS           x 22,800.00 =  22,800.00
    //   Minyak Goreng (MYK-002)  1 DUS = 12 PCS  x 17,500.00 = 210,000.00
    //                                                        ----------
    //                                                        989,500.00
    EXPECT_EQ(queryLines(db, QStringLiteral("SELECT perkiraan, debet, kredit FROM djurnal WHERE nomor = '%1' "
                                            "ORDER BY perkiraan DESC")
                                 .arg(done.costJournal)),
              (std::vector<QString>{"05.1101|989500.000000|0.000000", "01.1301|0.000000|989500.000000"}));
    // The day's sales carry that cost, below what they sold for: 81,900 +
    // 740,000 + (59,052 - 5,852 VAT) + 236,400 = 1,111,500.00.
    EXPECT_EQ(queryLines(db, QStringLiteral("SELECT sum(hpp), sum(total) FROM hpenjualan WHERE nomor IN "
                                            "('K1-1210-01', 'K1-1210-02', 'K2-1210-03', 'K2-1210-04')")),
              std::vector<QString>{"989500.000000|1111500.000000"});
    EXPECT_NEAR(stockAccountGap(db), 0, 0.01);
    resetLoginState();
}
