// The stock card: every movement writes one row whose `sisa` continues the
// item's running balance, and the card always ends at the item's stock.
#include "masterdata/stock_card.h"
#include "core/save_lock.h"
#include "core/unit_of_work.h"
#include "masterdata_fixture.h"
#include "platform/clock.h"
#include "platform/format.h"

#include <random>

using namespace bx;
using namespace bx::test;

namespace {

// Every test freezes the clock on this day unless it passes another.
const QDate kDay(2026, 3, 14);

class StockCardTest : public DbTest {
protected:
    // Releasing the frozen clock after each test stops it leaking into later tests.
    void TearDown() override { clock::clearFixed(); }
    // Freezes the clock at the given day and time. The row date, the waktu string and movement()'s
    // tanggal all come from this clock.
    void at(const QTime& time, const QDate& day = kDay) { clock::setFixed(QDateTime(day, time)); }

    // Builds a movement dated by the frozen clock at the moment it is called, so at() has to come
    // before movement() when the date matters. Every movement shares the same reference and party
    // unless a test overwrites them.
    StockMovement movement(const QString& kode, double qty, StockDirection direction, bool big = false,
                           double price = 1000) {
        StockMovement m;
        m.kode = kode;
        m.tanggal = clock::today();
        m.noRef = QStringLiteral("JL0326AD0001");
        m.party = QStringLiteral("Toko Sumber Rejeki");
        m.quantity = qty;
        m.bigUnit = big;
        m.price = price;
        m.direction = direction;
        return m;
    }
};

// The card's rows in card order, as they are stored.
std::vector<StockCardRow> allRows(Database& db, const QString& kode) {
    // The range from 2000 to 2100 covers every row a test writes.
    return readStockCard(db, kode, QDate(2000, 1, 1), QDate(2100, 1, 1)).rows;
}

}  // namespace

TEST_F(StockCardTest, RandomMovementsInBothUnitsKeepTheRunningBalanceAndEndAtTheStock) {
    // The item starts with 120 in stock and no card row: 100 in the warehouse and 20 in the shop
    // window.
    addItem(db(), {.kode = QStringLiteral("AMN-001"),
                   .nama = QStringLiteral("Air Mineral 600 ml"),
                   .konversi = 24,
                   .jumlah_akhir = 100,
                   .jumlah_etalase = 20});
    // A fixed seed makes std::mt19937 produce the same movements on every run.
    std::mt19937 random(20260314);
    double expectedStock = 120;
    QTime time(7, 0, 0);
    for (int i = 0; i < 60; ++i) {
        // Time moves forward by 1 to 120 seconds on each step, so card order is entry order. Sixty
        // steps add at most 7,200 seconds to 07:00, which stays within the day.
        time = time.addSecs(1 + int(random() % 120));
        // i / 20 spreads the steps over three days: steps 0 to 19 on kDay, 20 to 39 on the next
        // day, 40 to 59 on the day after.
        at(time, kDay.addDays(i / 20));
        const bool big = random() % 3 == 0;
        // Quantities run from 1 to 9, with half of them getting an extra 0.5, so fractional
        // balances are tested too.
        const double qty = double(1 + random() % 9) + (random() % 2 ? 0.5 : 0.0);
        const auto direction = random() % 2 ? StockDirection::In : StockDirection::Out;
        // The place decides only which stock column moves; both columns feed the one card.
        const auto place = random() % 4 == 0 ? StockPlace::ShopWindow : StockPlace::Warehouse;
        moveStock(db(), movement(QStringLiteral("AMN-001"), qty, direction, big, 24000), place);
        // Big units count 24 times over; for example, 2.5 DUS out lowers the stock by 60.
        expectedStock += (direction == StockDirection::In ? 1 : -1) * qty * (big ? 24 : 1);
    }
    const std::vector<StockCardRow> rows = allRows(db(), QStringLiteral("AMN-001"));
    ASSERT_EQ(rows.size(), 60u);
    // The starting point is the stock the item was created with, because creation writes no row.
    double previous = 120;  // the stock before the first movement
    for (const StockCardRow& row : rows) {
        // A row moves stock in one direction only.
        EXPECT_TRUE(row.masuk == 0 || row.keluar == 0) << row.id;
        EXPECT_DOUBLE_EQ(row.sisa, previous + row.masuk - row.keluar) << row.id;
        // The price given is 24,000 per DUS. A DUS row stores it per small unit, 24,000 / 24 =
        // 1,000, while a small-unit movement keeps the 24,000 as given.
        EXPECT_DOUBLE_EQ(row.harga, row.satuan == QLatin1String("DUS") ? 1000 : 24000) << row.id;
        previous = row.sisa;
    }
    // total() is warehouse plus shop window; the card's last balance has to equal it.
    EXPECT_DOUBLE_EQ(rows.back().sisa, stockOf(db(), QStringLiteral("AMN-001")).total());
    EXPECT_DOUBLE_EQ(rows.back().sisa, expectedStock);
}

TEST_F(StockCardTest, BigUnitsAreStoredAsSmallUnitsAtTheSmallUnitPrice) {
    at(QTime(10, 0, 0));
    addItem(db(), {.kode = QStringLiteral("MYK-002"),
                   .nama = QStringLiteral("Minyak Goreng Sania 1 L"),
                   .konversi = 12,
                   .jumlah_akhir = 50,
                   .jumlah_etalase = 6});
    StockMovement sale = movement(QStringLiteral("MYK-002"), 2, StockDirection::Out, true, 210000);
    sale.noRef = QStringLiteral("JL0326AD0007");
    const StockCardRow row = moveStock(db(), sale, StockPlace::Warehouse);
    // 2 DUS times a conversion of 12 gives 24 small units out.
    EXPECT_DOUBLE_EQ(row.keluar, 24);
    EXPECT_DOUBLE_EQ(row.masuk, 0);
    EXPECT_DOUBLE_EQ(row.harga, 17500);  // 210,000 / 12
    // The row records the unit as typed, DUS, even though its quantity is in small units.
    EXPECT_EQ(row.satuan, QStringLiteral("DUS"));
    EXPECT_DOUBLE_EQ(row.sisa, 32);  // 50 + 6 - 24
    EXPECT_EQ(row.nama, QStringLiteral("Minyak Goreng Sania 1 L"));
    EXPECT_EQ(row.waktu, QStringLiteral("10:00:00"));
    // Only the warehouse moves: 50 - 24 = 26, and the shop window keeps its 6.
    EXPECT_EQ(stockOf(db(), QStringLiteral("MYK-002")).gudang, 26);
    // The same as stored.
    const std::vector<StockCardRow> rows = allRows(db(), QStringLiteral("MYK-002"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].no_ref, QStringLiteral("JL0326AD0007"));
    EXPECT_EQ(rows[0].namaP, QStringLiteral("Toko Sumber Rejeki"));
    EXPECT_EQ(rows[0].tanggal, kDay);
    EXPECT_DOUBLE_EQ(rows[0].keluar, 24);
    EXPECT_DOUBLE_EQ(rows[0].harga, 17500);
    EXPECT_DOUBLE_EQ(rows[0].total, 0);  // only documents that state a value write one

    // A count into the shop window that states a total: sisa becomes 32 + 3 = 35 and the shop
    // window 6 + 3 = 9.
    StockMovement counted = movement(QStringLiteral("MYK-002"), 3, StockDirection::In, false, 17500);
    counted.noRef = QStringLiteral("StckOp");
    counted.total = 52500;
    moveStock(db(), counted, StockPlace::ShopWindow);
    const std::vector<StockCardRow> both = allRows(db(), QStringLiteral("MYK-002"));
    ASSERT_EQ(both.size(), 2u);
    EXPECT_DOUBLE_EQ(both[1].total, 52500);
    EXPECT_DOUBLE_EQ(both[1].sisa, 35);
    EXPECT_EQ(stockOf(db(), QStringLiteral("MYK-002")).etalase, 9);
}

TEST_F(StockCardTest, RowsOfOneDayComeBackInTimeOrderThenEntryOrder) {
    addItem(db(), {.kode = QStringLiteral("GLA-001"), .nama = QStringLiteral("Gula Pasir"), .jumlah_akhir = 40});
    at(QTime(10, 0, 0));
    // Rows are entered at 10:00, then 09:05, then 10:00. The card sorts them by time, and ties
    // stay in entry order.
    moveStock(db(), movement(QStringLiteral("GLA-001"), 5, StockDirection::Out), StockPlace::Warehouse);
    at(QTime(9, 5, 0));
    moveStock(db(), movement(QStringLiteral("GLA-001"), 3, StockDirection::In), StockPlace::Warehouse);
    at(QTime(10, 0, 0));
    moveStock(db(), movement(QStringLiteral("GLA-001"), 1, StockDirection::Out), StockPlace::Warehouse);
    const std::vector<StockCardRow> rows = allRows(db(), QStringLiteral("GLA-001"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].waktu, QStringLiteral("09:05:00"));
    EXPECT_EQ(rows[1].waktu, QStringLiteral("10:00:00"));
    EXPECT_EQ(rows[2].waktu, QStringLiteral("10:00:00"));
    EXPECT_DOUBLE_EQ(rows[1].keluar, 5);
    EXPECT_DOUBLE_EQ(rows[2].keluar, 1);
    // The tie at 10:00 is broken by id, which follows the order of entry.
    EXPECT_LT(rows[1].id, rows[2].id);
}

TEST_F(StockCardTest, ASaveThatFailsAfterItsRowLeavesNothing) {
    at(QTime(11, 30, 0));
    addItem(db(), {.kode = QStringLiteral("TLR-001"), .nama = QStringLiteral("Telur Ayam Ras"), .jumlah_akhir = 15});
    // The duplicate item code makes the insert fail before commit. The checks after this block
    // require that the whole save, the card row and the stock change included, is undone and the
    // save lock released.
    EXPECT_THROW(
        {
            LockedSave save(db());
            moveStock(db(), movement(QStringLiteral("TLR-001"), 4, StockDirection::Out), StockPlace::Warehouse);
            db().exec(QStringLiteral("INSERT INTO barang (kode) VALUES ('TLR-001')"));  // a taken code
            save.commit();
        },
        StorageError);
    // keluar_masuk2 holds the card rows.
    EXPECT_EQ(rowCount(db(), QStringLiteral("keluar_masuk2")), 0);
    EXPECT_DOUBLE_EQ(stockOf(db(), QStringLiteral("TLR-001")).gudang, 15);
    EXPECT_TRUE(saveLockFree(db()));
}

TEST_F(StockCardTest, AMovementOfAMissingItemIsRefusedAndWritesNothing) {
    // An unknown item code raises a RuleError instead of a StorageError, and no row is written.
    EXPECT_THROW(moveStock(db(), movement(QStringLiteral("TIDAK-ADA"), 1, StockDirection::Out), StockPlace::Warehouse),
                 RuleError);
    EXPECT_EQ(rowCount(db(), QStringLiteral("keluar_masuk2")), 0);
}

TEST_F(StockCardTest, CorrectionsWriteTheChangeFromTheItemAsStored) {
    const struct {
        const char* name;
        // The quantities the screen showed when it loaded the item.
        double gudang, etalase;  // stock when the screen loaded the item
        StockPlace place;
        double typed;      // the quantity typed for `place`
        // The sale of the other save always comes from the warehouse.
        double otherSale;  // sold from the warehouse by another save meanwhile
        // masuk, keluar and sisa are the expected correction row, and the two After fields are the
        // expected stock.
        double masuk, keluar, sisa;
        double gudangAfter, etalaseAfter;
        // Whether a row is expected at all; a change of zero writes none.
        bool row;
    } cases[] = {
        {"warehouse 10 to 7, 4 in the shop window", 10, 4, StockPlace::Warehouse, 7, 0, 0, 3, 11, 7, 4, true},
        {"shop window 0 to 5, 20 in the warehouse", 20, 0, StockPlace::ShopWindow, 5, 0, 5, 0, 25, 20, 5, true},
        {"warehouse unchanged", 10, 4, StockPlace::Warehouse, 10, 0, 0, 0, 0, 10, 4, false},
        {"warehouse 10 to 7 after a sale of 2", 10, 4, StockPlace::Warehouse, 7, 2, 0, 3, 9, 5, 4, true},
        {"shop window 4 to 6 after a sale of 2", 10, 4, StockPlace::ShopWindow, 6, 2, 2, 0, 14, 8, 6, true},
    };
    // n numbers the items K1 to K5 and sets the seconds of each correction's time.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The seconds use n before it is incremented, which is why the waktu check below uses n -
        // 1.
        at(QTime(14, 0, n));
        const QString kode = QStringLiteral("K%1").arg(++n);
        addItem(db(), {.kode = kode,
                       .nama = QStringLiteral("Kecap Manis"),
                       .nunit = QStringLiteral("BTL"),
                       .jumlah_akhir = c.gudang,
                       .jumlah_etalase = c.etalase,
                       .hpp = 21000});
        // The correction is typed minus loaded. In the fourth case, typed 7 minus loaded 10 is -3,
        // taken from a warehouse already down to 8 after the sale: 5 remain, and sisa is 5 + 4 =
        // 9.
        const double loaded = c.place == StockPlace::Warehouse ? c.gudang : c.etalase;
        if (c.otherSale > 0) moveStock(db(), movement(kode, c.otherSale, StockDirection::Out), StockPlace::Warehouse);
        // The average cost moved meanwhile too: the row takes the stored one.
        db().exec(QStringLiteral("UPDATE barang SET hpp = 22500 WHERE kode = ?"), {kode});

        // correctStock takes the change rather than the new figure, so it applies on top of the
        // stock as stored now. It returns no row when the change is zero.
        const auto row = correctStock(db(), kode, c.place, c.typed - loaded, QStringLiteral("Sari"));
        EXPECT_EQ(row.has_value(), c.row);
        const std::vector<StockCardRow> rows = allRows(db(), kode);
        // Expected rows: one for a correction, plus one for the other sale.
        ASSERT_EQ(rows.size(), size_t(c.row) + (c.otherSale > 0 ? 1 : 0));
        if (c.row) {
            const StockCardRow& r = rows.back();
            // Corrections carry reference 000000 and name the place and the user in namaP.
            EXPECT_EQ(r.no_ref, QStringLiteral("000000"));
            EXPECT_EQ(r.namaP, c.place == StockPlace::Warehouse ? QStringLiteral("Edit (Gd) by: Sari")
                                                                : QStringLiteral("Edit (Et) by: Sari"));
            EXPECT_EQ(r.satuan, QStringLiteral("BTL"));
            EXPECT_EQ(r.tanggal, kDay);
            EXPECT_EQ(r.waktu, QStringLiteral("14:00:%1").arg(n - 1, 2, 10, QLatin1Char('0')));
            EXPECT_DOUBLE_EQ(r.masuk, c.masuk);
            EXPECT_DOUBLE_EQ(r.keluar, c.keluar);
            EXPECT_DOUBLE_EQ(r.sisa, c.sisa);
            // The row's price is the hpp as stored now, 22,500, and not the 21,000 the item was
            // created with.
            EXPECT_DOUBLE_EQ(r.harga, 22500);
        }
        const Stock after = stockOf(db(), kode);
        EXPECT_DOUBLE_EQ(after.gudang, c.gudangAfter);
        EXPECT_DOUBLE_EQ(after.etalase, c.etalaseAfter);
        // The card still ends at the stock.
        if (!rows.empty()) {
            // Guarded because the unchanged case writes no row.
            EXPECT_DOUBLE_EQ(rows.back().sisa, after.total());
        }
    }
}

TEST_F(StockCardTest, TheCardOfARangeStartsFromTheStockBeforeIt) {
    // Created with 30 in stock (no row), then moved on three days.
    addItem(db(), {.kode = QStringLiteral("KOP-001"), .nama = QStringLiteral("Kopi Kapal Api"), .jumlah_akhir = 30});
    // The running balance goes 30, 26 on the 10th, 36 and 30 on the 12th, and 29 on the 15th.
    at(QTime(9, 0, 0), QDate(2026, 3, 10));
    moveStock(db(), movement(QStringLiteral("KOP-001"), 4, StockDirection::Out), StockPlace::Warehouse);  // 26
    at(QTime(9, 0, 0), QDate(2026, 3, 12));
    moveStock(db(), movement(QStringLiteral("KOP-001"), 10, StockDirection::In), StockPlace::Warehouse);  // 36
    at(QTime(15, 0, 0), QDate(2026, 3, 12));
    moveStock(db(), movement(QStringLiteral("KOP-001"), 6, StockDirection::Out), StockPlace::ShopWindow);  // 30
    at(QTime(9, 0, 0), QDate(2026, 3, 15));
    moveStock(db(), movement(QStringLiteral("KOP-001"), 1, StockDirection::Out), StockPlace::Warehouse);  // 29

    // before is the stock at the start of the range; rows is how many rows fall between from and
    // to, both days included.
    const struct {
        QDate from, to;
        double before;
        size_t rows;
    } cases[] = {
        {QDate(2026, 3, 1), QDate(2026, 3, 31), 30, 4},   // the opening quantity, taken back from the first row
        {QDate(2026, 3, 11), QDate(2026, 3, 12), 26, 2},  // after the first day
        {QDate(2026, 3, 13), QDate(2026, 3, 14), 30, 0},  // nothing moved in the range
        {QDate(2026, 3, 16), QDate(2026, 3, 20), 29, 0},  // nothing moved since: the stock now
    };
    for (const auto& c : cases) {
        const StockCard card = readStockCard(db(), QStringLiteral("KOP-001"), c.from, c.to);
        EXPECT_DOUBLE_EQ(card.before, c.before) << c.from.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(card.rows.size(), c.rows) << c.from.toString(Qt::ISODate).toStdString();
        // Rebuilding the balance from before through the rows must land on the last row's sisa.
        double running = card.before;
        for (const StockCardRow& r : card.rows) running += r.masuk - r.keluar;
        if (!card.rows.empty()) {
            EXPECT_DOUBLE_EQ(card.rows.back().sisa, running);
        }
    }
}

TEST_F(StockCardTest, DeliveredLinesRunEachItemsBalanceFromItsStockBefore) {
    at(QTime(9, 0, 0));
    // A CardItem holds code, name, small unit, big unit and conversion.
    const CardItem water{QStringLiteral("AMN-001"), QStringLiteral("Air Mineral 600 ml"), QStringLiteral("BTL"),
                         QStringLiteral("DUS"), 24};
    const CardItem sugar{QStringLiteral("GUL-01"), QStringLiteral("Gula Pasir 1 kg"), QStringLiteral("PCS"),
                         QStringLiteral("BAL"), 10};
    struct Case {
        CardItem item;
        double stockBefore;  // counts only on the item's first line
        double qty;
        bool big;
        StockDirection direction;
        double keluar, masuk, sisa;
    };
    // Each item's stockBefore counts only on its first line; later lines for the same item
    // continue from the row written before them.
    const Case cases[] = {
        {water, 120, 2, true, StockDirection::Out, 48, 0, 72},  // 2 DUS x 24 = 48; 120 - 48 = 72
        {sugar, 10, 3, false, StockDirection::Out, 3, 0, 7},    // 10 - 3 = 7
        {water, 999, 5, false, StockDirection::In, 0, 5, 77},   // 72 + 5 = 77, not 999 + 5
        {sugar, 0, 7, false, StockDirection::Out, 7, 0, 0},     // 7 - 7 = 0
    };
    std::vector<DeliveredLine> lines;
    for (const Case& c : cases) {
        // The price is 4,800 per unit of the line.
        DeliveredLine l{movement(c.item.kode, c.qty, c.direction, c.big, 4800), c.item, c.stockBefore};
        lines.push_back(l);
    }
    // The code is lowercased on purpose; the line still continues the water's balance from 72.
    lines[2].item.kode = QStringLiteral("amn-001");  // the same item, whatever the case
    const std::vector<StockCardRow> written = writeStockCard(db(), lines);
    ASSERT_EQ(written.size(), std::size(cases));
    for (size_t i = 0; i < written.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(written[i].keluar, cases[i].keluar);
        EXPECT_DOUBLE_EQ(written[i].masuk, cases[i].masuk);
        EXPECT_DOUBLE_EQ(written[i].sisa, cases[i].sisa);
    }
    // A big-unit price is stored per small unit: 4,800 a DUS / 24 = 200 a BTL.
    EXPECT_DOUBLE_EQ(written[0].harga, 200);  // 4,800 a DUS / 24 = 200 a BTL
    // As stored, in card order: the water's two rows, then the sugar's.
    const std::vector<StockCardRow> waterCard = allRows(db(), QStringLiteral("AMN-001"));
    ASSERT_EQ(waterCard.size(), 2u);
    EXPECT_DOUBLE_EQ(waterCard[0].sisa, 72);
    EXPECT_DOUBLE_EQ(waterCard[1].sisa, 77);
    // The first water row keeps the unit it was typed in, DUS.
    EXPECT_EQ(waterCard[0].satuan, QStringLiteral("DUS"));
    const std::vector<StockCardRow> sugarCard = allRows(db(), QStringLiteral("GUL-01"));
    ASSERT_EQ(sugarCard.size(), 2u);
    // The sugar's second row ends at 7 - 7 = 0.
    EXPECT_DOUBLE_EQ(sugarCard[1].sisa, 0);
}
