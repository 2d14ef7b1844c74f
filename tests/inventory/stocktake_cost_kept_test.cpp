// The average cost of a past day where the stock card tells it: rows that
// move no cost and keep none (an issue to production, a return at the till)
// are stepped over to the nearest row that keeps it, the rows of a book
// written before the card kept costs are given the cost their documents
// left (migration 0075) and the till's rows carded before are the shop
// window's (0074); a count is refused only when no row tells the cost, and
// the refusal names the row.
#include "core/migrations.h"
#include "inventory/stocktake_posting.h"
#include "inventory_fixture.h"
#include "ledger/ledger_fixture.h"
#include "masterdata/stock_card.h"
#include "platform/clock.h"
#include "platform/errors.h"

#include <gtest/gtest.h>

#include <optional>

namespace bx::test {
namespace {

const QString kBerasAccount = QStringLiteral("1-Per");

struct OldRow {
    const char* tanggal;
    const char* noRef;
    const char* namaP;
    double masuk = 0;
    double keluar = 0;
    double harga = 0;
};

// A card row as a program before 0069 wrote it: no cost kept.
void addOldRow(Database& db, const QString& kode, const OldRow& r) {
    db.run(QStringLiteral("INSERT INTO keluar_masuk2 (inv_code, tanggal, waktu, no_ref, nama, namaP, satuan, masuk, "
                          "keluar, harga, sisa, total) VALUES (?, ?, '10:00:00', ?, 'Beras', ?, 'KG', ?, ?, ?, 0, 0)"),
           {kode, QString::fromLatin1(r.tanggal), QString::fromLatin1(r.noRef), QString::fromLatin1(r.namaP), r.masuk,
            r.keluar, r.harga});
}

// A purchase of 50 at 13,000 on 2 January 2027 moving the item's average
// cost from 12,200 (stock 100) to (100 x 12,200 + 50 x 13,000) / 150 =
// 1,870,000 / 150 = 12,466.67, kept on its row as the purchase keeps it.
void buyAtANewPrice(Database& db, const QString& kode, const QString& nomor) {
    StockMovement purchase;
    purchase.kode = kode;
    purchase.tanggal = QDate(2027, 1, 2);
    purchase.noRef = nomor;
    purchase.party = QStringLiteral("CV Pemasok");
    purchase.quantity = 50;
    purchase.price = 13000;
    purchase.direction = StockDirection::In;
    const StockCardRow row = moveStock(db, purchase, StockPlace::Warehouse);
    const double averaged = (100 * 12200.0 + 50 * 13000.0) / 150;
    db.run(QStringLiteral("UPDATE barang SET hpp = ? WHERE kode = ?"), {averaged, kode});
    keepStockCardCost(db, row.id, averaged);
}

class StocktakeCostKept : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        addAccount(db(), kBerasAccount, QStringLiteral("Persediaan Alat"), QStringLiteral("AKTIVA"),
                   QStringLiteral("D"));
    }
    void addItem(const QString& kode) {
        addStockItem(db(), {.kode = kode, .nama = QStringLiteral("Beras"), .gudang = 100});
        db().run(QStringLiteral("UPDATE barang SET hpp = 12200 WHERE kode = ?"), {kode});
    }
    // A sale of 5 written by today's program: its row keeps 12,200.
    void sellKeepingTheCost(const QString& kode) {
        StockMovement sale;
        sale.kode = kode;
        sale.tanggal = QDate(2026, 12, 10);
        sale.noRef = QStringLiteral("PJ1226A10001");
        sale.party = QStringLiteral("Toko Makmur");
        sale.quantity = 5;
        sale.price = 15000;
        moveStock(db(), sale, StockPlace::Warehouse);
        db().run(QStringLiteral("UPDATE barang SET jumlah_akhir = jumlah_akhir + 5 WHERE kode = ?"), {kode});
    }
    const clock::FixedClock typedOn{QDate(2027, 1, 2)};
    const QDate lastOfYear{2026, 12, 31};
};

// Counted on 31/12 after the purchase of 2/1, the day's cost is the one
// the card tells before it, over rows that move no cost:
//   B1: a sale keeping 12,200, then an issue to production keeping none
//       (written so by an older program, as the sample's): 12,200.
//   B2: the same with a return at the till keeping none: 12,200.
//   B3: a purchase keeping no cost, then the issue: the purchase moved the
//       cost and tells nothing, refused naming it.
//   B4: the issue alone: no row tells it, refused.
//   B5: the sale, the issue, then a till line of 29/12 carded without a cost
//       (4 sold, its line of the till holding a cost of 49,600 for them):
//       the line tells 49,600 / 4 = 12,400.
//   B6: the sale, the issue, then a re-stock of 30/12 moving 10 to the shop
//       window, its row keeping no cost and valued at 12,300 a unit (its
//       `harga`, the average cost it took): 12,300.
TEST_F(StocktakeCostKept, ACountStepsOverRowsThatMoveNoCost) {
    const OldRow issue{"2026-12-14", "PP1226PB0001", "BRS-002(Produksi)", 0, 20, 12200};
    db().run(
        QStringLiteral("INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, TGL_TRANSAKSI, status) VALUES "
                       "('K1-1228-01', '2026-12-28', 's'), ('K1-1229-01', '2026-12-29', 's')"));
    db().run(
        QStringLiteral("INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, nama, jumlah_barang, satuan, status, hpp) "
                       "VALUES ('K1-1229-01', 'B5', 'Beras', 4, 'KG', 's', 49600)"));
    struct Case {
        const char* kode;
        bool sale;
        std::vector<OldRow> rows;
        std::optional<double> cost;
        const char* refusal;
    };
    const Case cases[] = {
        {"B1", true, {issue}, 12200, nullptr},
        {"B2", true, {issue, {"2026-12-28", "K1-1228-01", "Umum", 2, 0, 15000}}, 12200, nullptr},
        {"B3",
         false,
         {{"2026-12-01", "PB1226A10001", "CV Pemasok", 10, 0, 11000}, issue},
         std::nullopt,
         "Baris kartu stock sebelumnya, PB1226A10001 tanggal 01/12/2026, mengubah harga pokok tanpa mencatatnya."},
        {"B4", false, {issue}, std::nullopt, "Tidak ada baris kartu stock sebelumnya yang mencatat harga pokoknya."},
        {"B5", true, {issue, {"2026-12-29", "K1-1229-01", "Umum", 0, 4, 15000}}, 12400, nullptr},
        {"B6", true, {issue, {"2026-12-30", "GL1226A10009", "Re-Stock (-) by: Andi", 0, 10, 12300}}, 12300, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kode);
        const QString kode = QString::fromLatin1(c.kode);
        addItem(kode);
        if (c.sale) sellKeepingTheCost(kode);
        for (const OldRow& r : c.rows) addOldRow(db(), kode, r);
        buyAtANewPrice(db(), kode, QStringLiteral("PB0127A1000") + kode.right(1));
        if (c.cost) {
            EXPECT_DOUBLE_EQ(costAtDayEnd(db(), kode, lastOfYear), *c.cost);
            continue;
        }
        try {
            storeCount(db(), kode, CountPlace::Gudang, QStringLiteral("90"), lastOfYear);
            ADD_FAILURE() << "stored";
        } catch (const ValidationError& e) {
            EXPECT_TRUE(e.text().startsWith(QStringLiteral("Harga pokok barang %1 pada 31/12/2026 tidak tercatat di "
                                                           "kartu stock: sudah berubah pada 02/01/2027 (PB0127A1000%2)")
                                                .arg(kode, kode.right(1))))
                << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QString::fromLatin1(c.refusal))) << e.text().toStdString();
            EXPECT_EQ(e.box(), QStringLiteral("Tanggal Hitung"));
        }
        EXPECT_TRUE(db().scalar(QStringLiteral("SELECT tgl_hitung FROM barang WHERE kode = ?"), {kode}).isNull());
    }
}

// B1 counted 98 on 31/12 (the warehouse held 150 - 50 bought since = 100
// then): 2 short at the day's 12,200 = 24,400, booked on 31/12. The stock's value now moves by the same: 150 x
// 12,466.67 = 1,870,000 less 24,400 = 1,845,600 over 148.
TEST_F(StocktakeCostKept, AYearEndCountAfterAProductionIssuePostsOnItsDay) {
    addItem(QStringLiteral("B1"));
    sellKeepingTheCost(QStringLiteral("B1"));
    addOldRow(db(), QStringLiteral("B1"), {"2026-12-14", "PP1226PB0001", "BRS-002(Produksi)", 0, 20, 12200});
    buyAtANewPrice(db(), QStringLiteral("B1"), QStringLiteral("PB0127A10001"));
    ASSERT_DOUBLE_EQ(itemValue(db(), QStringLiteral("B1"), QStringLiteral("jumlah_akhir")), 150);
    const StoredCount stored =
        storeCount(db(), QStringLiteral("B1"), CountPlace::Gudang, QStringLiteral("98"), lastOfYear);
    EXPECT_DOUBLE_EQ(stored.beda, -2);
    const CountGroup alat{0, QStringLiteral("Persediaan Alat")};
    const StockRecap r = recapStockTaking(db(), alat, CountPlace::Gudang, QStringLiteral("A1"), QStringLiteral("r"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_DOUBLE_EQ(r.rows[0].hpp, 12200);
    EXPECT_DOUBLE_EQ(r.rows[0].kredit, 24400);
    const PostedStockTaking posted = postStockTaking(db(), r, {kPenjualan, QStringLiteral("Penjualan"), {}},
                                                     {kListrik, QStringLiteral("Listrik"), {}});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT tanggal FROM hjurnal WHERE nomor = ?"), {posted.nomor}).toString(),
              QStringLiteral("2026-12-31"));
    EXPECT_EQ(journalLines(db(), posted.nomor),
              (QStringList{kListrik + QStringLiteral(" 24400/0"), kBerasAccount + QStringLiteral(" 0/24400")}));
    EXPECT_DOUBLE_EQ(itemValue(db(), QStringLiteral("B1"), QStringLiteral("jumlah_akhir")), 148);
    EXPECT_NEAR(itemValue(db(), QStringLiteral("B1"), QStringLiteral("hpp")) * 148, 1845600, 1e-6);
    expectRunningTotalsMatchLines(db(), kLaba);
}

// A book written before the card kept costs (before 0069), migrated now.
// M1's rows, in entry order, and the cost each is given:
//   SA-2025       opening 100 at 12,000      moved the cost: none
//   PB1226A10001  purchase 10 at 13,000      moved the cost: none
//   PJ1226A10001  sale of 4, cost 48,800     48,800 / 4 = 12,200
//   PJ1226A10002  sale of M1 and M2           one cost for two items: none
//   K1-1210-01    till, imported, cost 61,000 61,000 / 5 = 12,200 (shop window)
//   StckOp        count, 1 over at 12,200    12,200
//   CT1226A10001  issue of 2 at 12,200       12,200
//   K1-1222-01    till, carded, waiting for the import, cost 12,200 for 1:
//                 12,200 (shop window)
// M2: its opening, then the sale of two items: none. (-1 below: no cost.)
// After 2/1's purchase at a new price, M1 counted on 31/12 takes 12,200 (the
// last row); M2 is refused naming its opening.
TEST(StocktakeCostMigrated, ABookFromBeforeTheCardKeptCostsIsGivenItsDocumentsCosts) {
    TestDb older(68);
    Database& db = older.db();
    older.addUser(QStringLiteral("A1"), QStringLiteral("Andi"), QStringLiteral("x"));
    addStockItem(db, {.kode = QStringLiteral("M1"), .nama = QStringLiteral("Beras"), .gudang = 100});
    addStockItem(db, {.kode = QStringLiteral("M2"), .nama = QStringLiteral("Gula"), .gudang = 100});
    db.run(
        QStringLiteral("INSERT INTO hpenjualan (nomor, tanggal, hpp) VALUES ('PJ1226A10001', '2026-12-05', 48800), "
                       "('PJ1226A10002', '2026-12-06', 50000)"));
    db.run(
        QStringLiteral("INSERT INTO TBL_TRANSAKSIHIS (KD_TRANSAKSI, TGL_TRANSAKSI) VALUES ('K1-1210-01', "
                       "'2026-12-10')"));
    db.run(
        QStringLiteral("INSERT INTO TDL_DETAILTRANSAKSIHIS (KD_TRANSAKSI, kode, nama, jumlah_barang, satuan, "
                       "status, hpp) VALUES ('K1-1210-01', 'M1', 'Beras', 5, 'PCS', 's', 61000)"));
    db.run(
        QStringLiteral("INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, TGL_TRANSAKSI, status) VALUES ('K1-1222-01', "
                       "'2026-12-22', 'b')"));
    db.run(
        QStringLiteral("INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, nama, jumlah_barang, satuan, status, "
                       "hpp) VALUES ('K1-1222-01', 'M1', 'Beras', 1, 'PCS', 's', 12200)"));
    db.run(QStringLiteral("INSERT INTO hcosting (nomor, tanggal) VALUES ('CT1226A10001', '2026-12-20')"));
    const struct {
        const char* kode;
        OldRow row;
    } rows[] = {
        {"M1", {"2025-01-02", "SA-2025", "Saldo awal", 100, 0, 12000}},
        {"M2", {"2025-01-02", "SA-2025", "Saldo awal", 100, 0, 12000}},
        {"M1", {"2026-12-01", "PB1226A10001", "CV Pemasok", 10, 0, 13000}},
        {"M1", {"2026-12-05", "PJ1226A10001", "Toko Makmur", 0, 4, 15000}},
        {"M1", {"2026-12-06", "PJ1226A10002", "Toko Makmur", 0, 3, 15000}},
        {"M2", {"2026-12-06", "PJ1226A10002", "Toko Makmur", 0, 2, 15000}},
        {"M1", {"2026-12-10", "K1-1210-01", "Umum", 0, 5, 15000}},
        {"M1", {"2026-12-15", "StckOp", "Stock Opname", 1, 0, 12200}},
        {"M1", {"2026-12-20", "CT1226A10001", "Biaya Sampel", 0, 2, 12200}},
        {"M1", {"2026-12-22", "K1-1222-01", "Umum", 0, 1, 15000}},
    };
    for (const auto& r : rows) addOldRow(db, QString::fromLatin1(r.kode), r.row);
    migrate(db);

    EXPECT_EQ(
        queryLines(db, QStringLiteral("SELECT inv_code, no_ref, coalesce(tempat, '-'), coalesce(hpp, -1) FROM "
                                      "keluar_masuk2 ORDER BY id")),
        (std::vector<QString>{"M1|SA-2025|-|-1.000000", "M2|SA-2025|-|-1.000000", "M1|PB1226A10001|-|-1.000000",
                              "M1|PJ1226A10001|-|12200.000000", "M1|PJ1226A10002|-|-1.000000",
                              "M2|PJ1226A10002|-|-1.000000", "M1|K1-1210-01|E|12200.000000", "M1|StckOp|-|12200.000000",
                              "M1|CT1226A10001|-|12200.000000", "M1|K1-1222-01|E|12200.000000"}));

    resetLoginState();
    loginState().userId = QStringLiteral("A1");
    const clock::FixedClock typedOn(QDate(2027, 1, 2));
    db.run(QStringLiteral("UPDATE barang SET hpp = 12200"));
    buyAtANewPrice(db, QStringLiteral("M1"), QStringLiteral("PB0127A10001"));
    buyAtANewPrice(db, QStringLiteral("M2"), QStringLiteral("PB0127A10002"));
    EXPECT_DOUBLE_EQ(costAtDayEnd(db, QStringLiteral("M1"), QDate(2026, 12, 31)), 12200);
    // M1 held 100 in the warehouse at the end of 31/12 (150 less the 50 of 2/1): 98 is 2 short.
    EXPECT_DOUBLE_EQ(
        storeCount(db, QStringLiteral("M1"), CountPlace::Gudang, QStringLiteral("98"), QDate(2026, 12, 31)).beda, -2);
    try {
        storeCount(db, QStringLiteral("M2"), CountPlace::Gudang, QStringLiteral("98"), QDate(2026, 12, 31));
        ADD_FAILURE() << "stored";
    } catch (const ValidationError& e) {
        EXPECT_TRUE(
            e.text().contains(QStringLiteral("Baris kartu stock sebelumnya, SA-2025 tanggal 02/01/2025, "
                                             "mengubah harga pokok tanpa mencatatnya.")))
            << e.text().toStdString();
    }
    resetLoginState();
}

}  // namespace
}  // namespace bx::test
