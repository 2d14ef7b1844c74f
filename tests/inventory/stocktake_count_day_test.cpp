// The day of a count: stored with the count as given, compared with the
// place's quantity at the end of that day, checked by every save of a count
// (not after today), valued at the average cost of that day, shown
// by the recap print and the posting's question, and booked by the posting
// as one journal per count day, dated that day, so that the inventory
// account equals the cards' value at the end of every day.
#include "core/doc_number.h"
#include "core/save_lock.h"
#include "inventory/stocktake_posting.h"
#include "inventory_fixture.h"
#include "ledger/ledger_fixture.h"
#include "masterdata/stock_card.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/report_pages.h"

#include <gtest/gtest.h>

namespace bx::test {
namespace {

const QString kAlatAccount = QStringLiteral("1-Per");

class StocktakeCountDay : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        addAccount(db(), kAlatAccount, QStringLiteral("Persediaan Alat"), QStringLiteral("AKTIVA"),
                   QStringLiteral("D"));
        // Bor: 10 in the warehouse and 4 in the shop window at 1,500; Cat 5
        // and Dempul 8 at 1,000. The stock is worth 14 x 1,500 + 5 x 1,000 +
        // 8 x 1,000 = 34,000 before any count.
        addStockItem(db(), {.kode = QStringLiteral("A1"), .nama = QStringLiteral("Bor"), .gudang = 10, .etalase = 4});
        addStockItem(db(), {.kode = QStringLiteral("A2"), .nama = QStringLiteral("Cat"), .gudang = 5});
        addStockItem(db(), {.kode = QStringLiteral("A3"), .nama = QStringLiteral("Dempul"), .gudang = 8});
        db().run(QStringLiteral("UPDATE barang SET hpp = 1500 WHERE kode = 'A1'"));
    }
    double v(const char* kode, const char* column) {
        return itemValue(db(), QString::fromLatin1(kode), QString::fromLatin1(column));
    }
    void count(const char* kode, const char* typed, QDate day) {
        storeCount(db(), QString::fromLatin1(kode), CountPlace::Gudang, QString::fromLatin1(typed), day);
    }
    StockRecap recap() { return recapStockTaking(db(), alat, CountPlace::Gudang, QStringLiteral("A1"), "run-1"); }
    PostedStockTaking post(const StockRecap& r) {
        return postStockTaking(db(), r, {kPenjualan, QStringLiteral("Penjualan"), {}},
                               {kListrik, QStringLiteral("Biaya Listrik"), {}});
    }
    // The inventory account at the end of `day`: the 34,000 the stock was
    // worth before, moved by every journal line dated up to that day.
    double inventoryAccountAt(QDate day) {
        return 34000 + db().scalar(QStringLiteral("SELECT coalesce(sum(d.debet - d.kredit), 0) FROM djurnal d JOIN "
                                                  "hjurnal h ON h.nomor = d.nomor WHERE d.perkiraan = ? AND "
                                                  "h.tanggal <= ?"),
                                   {kAlatAccount, isoDate(day)})
                           .toDouble();
    }
    // What the cards value the stock at, at the end of `day`: each item's
    // card figure then (both places) at its cost.
    double cardsValueAt(QDate day) {
        double value = 0;
        for (const auto& [kode, hpp] : {std::pair{"A1", 1500.0}, {"A2", 1000.0}, {"A3", 1000.0}}) {
            const StockCard card = readStockCard(db(), QString::fromLatin1(kode), QDate(2026, 12, 1), day);
            value += (card.rows.empty() ? card.before : card.rows.back().sisa) * hpp;
        }
        return value;
    }
    void sell(const char* kode, QDate date, double quantity) {
        StockMovement sale;
        sale.kode = QString::fromLatin1(kode);
        sale.tanggal = date;
        sale.noRef = QStringLiteral("ST0127A10001");
        sale.party = QStringLiteral("Toko Makmur");
        sale.quantity = quantity;
        sale.price = 2000;
        moveStock(db(), sale, StockPlace::Warehouse);
    }
    int glCounter() { return readCounter(db(), Counter::GL, QStringLiteral("A1")); }
    const CountGroup alat{0, QStringLiteral("Persediaan Alat")};
    const QDate lastOfYear{2026, 12, 31};
    const QDate secondOfJanuary{2027, 1, 2};
};

// Typed on 2 January: Bor 8 (2 short) and Dempul 9 (1 over) counted on 31
// December, Cat 3 (2 short) counted on 2 January.
//   31/12/2026: loss 2 x 1,500 = 3,000, gain 1 x 1,000 = 1,000
//   02/01/2027: loss 2 x 1,000 = 2,000
// At the end of 31 December the account reads 34,000 - 3,000 + 1,000 =
// 32,000 and the cards 12 x 1,500 + 5 x 1,000 + 9 x 1,000 = 32,000; at the
// end of 2 January 30,000 both (Cat 3 x 1,000).
TEST_F(StocktakeCountDay, ACountOnTwoDaysPostsOneJournalPerDayEachInItsYear) {
    const clock::FixedClock typedOn(secondOfJanuary);
    count("A1", "8", lastOfYear);
    count("A3", "9", lastOfYear);
    count("A2", "3", secondOfJanuary);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT tgl_hitung FROM barang WHERE kode = 'A1'")).toString(),
              QStringLiteral("2026-12-31"));

    const StockRecap r = recap();
    ASSERT_EQ(r.rows.size(), 3u);
    // The recap's print shows each row's count day.
    const report::DocumentPrint print = stockRecapPrint(db(), r, QStringLiteral("Persediaan Alat"), secondOfJanuary);
    ASSERT_EQ(print.rows.size(), 3);
    EXPECT_EQ(print.rows.value(0, QStringLiteral("tgl_hitung")).toString(), QStringLiteral("31/12/2026"));
    EXPECT_EQ(print.rows.value(1, QStringLiteral("tgl_hitung")).toString(), QStringLiteral("02/01/2027"));
    EXPECT_EQ(print.rows.value(2, QStringLiteral("tgl_hitung")).toString(), QStringLiteral("31/12/2026"));
    // And so does the posting's question, with what each day books.
    EXPECT_EQ(countDaysText(countDays(r, secondOfJanuary)),
              QStringLiteral("Dibukukan per tanggal hitung:\r\n"
                             "31/12/2026 : A1, A3 (lebih 1,000.00, kurang 3,000.00)\r\n"
                             "02/01/2027 : A2 (kurang 2,000.00)"));

    const int counter = glCounter();
    const PostedStockTaking posted = post(r);
    ASSERT_EQ(posted.journals.size(), 2u);
    EXPECT_EQ(glCounter(), counter + 2);
    EXPECT_EQ(posted.nomor, posted.journals[0].nomor);
    EXPECT_DOUBLE_EQ(posted.total, 6000);
    const struct {
        QDate day;
        double jumlah;
        QStringList lines;
    } expected[] = {
        {lastOfYear, 4000, {"06.1101 3000/0", "1-Per 0/3000", "1-Per 1000/0", "04.1101 0/1000"}},
        {secondOfJanuary, 2000, {"06.1101 2000/0", "1-Per 0/2000"}},
    };
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const PostedDay& day = posted.journals[i];
        EXPECT_EQ(day.tanggal, expected[i].day);
        const QVariantList header = db().firstRow(
            QStringLiteral("SELECT tanggal, kode, jumlah, keterangan FROM hjurnal WHERE nomor = ?"), {day.nomor});
        ASSERT_FALSE(header.isEmpty());
        EXPECT_EQ(header[0].toString(), isoDate(expected[i].day));
        EXPECT_EQ(header[1].toString(), QStringLiteral("py"));
        EXPECT_DOUBLE_EQ(header[2].toDouble(), expected[i].jumlah);
        EXPECT_EQ(header[3].toString(), QStringLiteral("Stock Opname"));
        EXPECT_EQ(journalLines(db(), day.nomor), expected[i].lines);
    }
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 2);
    // Each card row on its item's count day.
    for (const auto& [kode, day] : {std::pair{"A1", QStringLiteral("2026-12-31")},
                                    {"A3", QStringLiteral("2026-12-31")},
                                    {"A2", QStringLiteral("2027-01-02")}})
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT tanggal FROM keluar_masuk2 WHERE inv_code = ?"),
                              {QString::fromLatin1(kode)})
                      .toString(),
                  day)
            << kode;
    EXPECT_DOUBLE_EQ(inventoryAccountAt(lastOfYear), 32000);
    EXPECT_DOUBLE_EQ(cardsValueAt(lastOfYear), 32000);
    EXPECT_DOUBLE_EQ(inventoryAccountAt(secondOfJanuary), 30000);
    EXPECT_DOUBLE_EQ(cardsValueAt(secondOfJanuary), 30000);
    EXPECT_DOUBLE_EQ(v("A1", "jumlah_akhir"), 8);
    EXPECT_DOUBLE_EQ(v("A2", "jumlah_akhir"), 3);
    EXPECT_DOUBLE_EQ(v("A3", "jumlah_akhir"), 9);
    expectRunningTotalsMatchLines(db(), kLaba);
}

// A count dated on a past day is compared with the place's quantity at the
// end of that day, whatever moved since: the place's card rows and transfers
// after the day are taken back from the quantity stored now.
//   A1 warehouse 10, window 4; sold 2 on 02/01 (warehouse 8), 1 moved to the
//   window on 02/01 (warehouse 7, window 5). At the end of 31/12: warehouse
//   7 + 2 + 1 = 10, window 5 - 1 = 4; at the end of 02/01: 7 and 5.
//   A2 warehouse 5, 1 moved to the window on 01/01: at the end of 31/12 5,
//   of 01/01 4.
TEST_F(StocktakeCountDay, ACountOfAPastDayIsComparedWithThatDaysQuantity) {
    const clock::FixedClock typedOn(secondOfJanuary);
    sell("A1", secondOfJanuary, 2);
    const auto transfer = [&](const char* nomor, const char* day, const char* kode) {
        db().run(QStringLiteral("INSERT INTO hmutasi (nomor, tanggal, no_ref, ket) VALUES (?, ?, '-', 'Pindah')"),
                 {QString::fromLatin1(nomor), QString::fromLatin1(day)});
        db().run(QStringLiteral("INSERT INTO dmutasi (nomor, kode, nama, jumlah, satuan) VALUES (?, ?, '-', 1, 'PCS')"),
                 {QString::fromLatin1(nomor), QString::fromLatin1(kode)});
        db().run(QStringLiteral("UPDATE barang SET jumlah_akhir = jumlah_akhir - 1, jumlah_etalase = "
                                "jumlah_etalase + 1 WHERE kode = ?"),
                 {QString::fromLatin1(kode)});
    };
    transfer("GE0127A10001", "2027-01-02", "A1");
    transfer("GE0127A10002", "2027-01-01", "A2");
    struct Case {
        const char* kode;
        CountPlace place;
        QDate day;
        double atDayEnd;
    };
    const Case cases[] = {
        {"A1", CountPlace::Gudang, lastOfYear, 10},        {"A1", CountPlace::Etalase, lastOfYear, 4},
        {"A1", CountPlace::Gudang, secondOfJanuary, 7},    {"A1", CountPlace::Etalase, secondOfJanuary, 5},
        {"A2", CountPlace::Gudang, lastOfYear, 5},         {"A2", CountPlace::Gudang, QDate(2027, 1, 1), 4},
        {"A2", CountPlace::Etalase, QDate(2027, 1, 1), 1}, {"A3", CountPlace::Gudang, lastOfYear, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kode) + " " + c.day.toString().toStdString());
        EXPECT_DOUBLE_EQ(quantityAtDayEnd(db(), QString::fromLatin1(c.kode), c.place, c.day), c.atDayEnd);
        const StoredCount stored = storeCount(db(), QString::fromLatin1(c.kode), c.place, QStringLiteral("6"), c.day);
        EXPECT_DOUBLE_EQ(stored.beda, 6 - c.atDayEnd);
    }
    // "= Jumlah" of 31/12 counts each item at its quantity then.
    EXPECT_EQ(resetCounts(db(), alat, CountPlace::Gudang, CountReset::Quantity, {}, lastOfYear), 3);
    EXPECT_DOUBLE_EQ(v("A1", "manual"), 10);
    EXPECT_DOUBLE_EQ(v("A1", "beda"), 0);
    EXPECT_DOUBLE_EQ(v("A2", "manual"), 5);
    // "= 0" of 31/12 leaves minus that quantity.
    EXPECT_EQ(resetCounts(db(), alat, CountPlace::Gudang, CountReset::Zero, {}, lastOfYear), 3);
    EXPECT_DOUBLE_EQ(v("A1", "beda"), -10);
    EXPECT_DOUBLE_EQ(v("A2", "beda"), -5);
}

// Typed on 2 January: Bor counted 9 in the warehouse on 31 December and sold
// 2 on 2 January before the count was typed in.
//   The warehouse held 10 at the end of 31/12: 1 short, a loss of 1 x 1,500
//   = 1,500 booked on 31/12. The inventory account at the end of 31/12 reads
//   34,000 - 1,500 = 32,500, and so do the cards: Bor 13 (both places) x
//   1,500 + Cat 5 x 1,000 + Dempul 8 x 1,000. The sale's row stays as it was
//   entered; Bor ends at 10 - 2 - 1 = 7 in the warehouse, its card at 14 - 1
//   - 2 = 11 with the window's 4.
TEST_F(StocktakeCountDay, AYearEndCountTypedInJanuaryPostsOnItsDayForAnItemSoldSince) {
    const clock::FixedClock typedOn(secondOfJanuary);
    sell("A1", secondOfJanuary, 2);
    const QVariantList saleRow = db().firstRow(
        QStringLiteral("SELECT id, tanggal, keluar, sisa FROM keluar_masuk2 WHERE inv_code = 'A1' ORDER BY id"));
    count("A1", "9", lastOfYear);
    EXPECT_DOUBLE_EQ(v("A1", "beda"), -1);
    const PostedStockTaking posted = post(recap());
    ASSERT_EQ(posted.journals.size(), 1u);
    EXPECT_EQ(posted.journals[0].tanggal, lastOfYear);
    EXPECT_EQ(journalLines(db(), posted.nomor), (QStringList{"06.1101 1500/0", "1-Per 0/1500"}));
    EXPECT_DOUBLE_EQ(inventoryAccountAt(lastOfYear), 32500);
    EXPECT_DOUBLE_EQ(cardsValueAt(lastOfYear), 32500);
    const StockCard atYearEnd = readStockCard(db(), QStringLiteral("A1"), QDate(2026, 12, 1), lastOfYear);
    ASSERT_EQ(atYearEnd.rows.size(), 1u);
    EXPECT_DOUBLE_EQ(atYearEnd.rows.back().sisa, 13);
    EXPECT_DOUBLE_EQ(v("A1", "jumlah_akhir"), 7);
    EXPECT_DOUBLE_EQ(v("A1", "jumlah_etalase"), 4);
    // The stock card equals the item's stock; the sale's row is untouched.
    const StockCard now = readStockCard(db(), QStringLiteral("A1"), QDate(2026, 12, 1), secondOfJanuary);
    ASSERT_EQ(now.rows.size(), 2u);
    EXPECT_DOUBLE_EQ(now.rows.back().sisa, 11);
    EXPECT_EQ(db().firstRow(QStringLiteral("SELECT id, tanggal, keluar, sisa FROM keluar_masuk2 WHERE id = ?"),
                            {saleRow.value(0)}),
              saleRow);
    expectRunningTotalsMatchLines(db(), kLaba);
}

// Cat: 5 at 1,000 at the end of 31 December. On 2 January, entered in this
// order: 1 sold (its card row keeps the cost 1,000), 4 bought at 1,500
// (average (4 x 1,000 + 4 x 1,500) / 8 = 1,250), 2 sold: 6 at 1,250 =
// 7,500. Cat counted 4 for 31 December: 4 - 5 = 1 short, valued at that
// day's 1,000 (not today's 1,250), booked on 31/12:
//   journal 31/12: Biaya Listrik 1,000 / Persediaan 1,000
//   31/12: account 34,000 - 1,000 = 33,000 = cards 14 x 1,500 + 4 x 1,000
//          + 8 x 1,000
//   now: quantity 6 - 1 = 5, value 7,500 - 1,000 = 6,500, average cost
//        6,500 / 5 = 1,300
TEST_F(StocktakeCountDay, AYearEndCountAfterAPurchaseAtANewPriceIsValuedAtItsDaysCost) {
    const clock::FixedClock typedOn(secondOfJanuary);
    sell("A2", secondOfJanuary, 1);
    // The purchase moves the average cost before writing its row, as the
    // purchase's save does.
    db().run(QStringLiteral("UPDATE barang SET hpp = 1250 WHERE kode = 'A2'"));
    StockMovement purchase;
    purchase.kode = QStringLiteral("A2");
    purchase.tanggal = secondOfJanuary;
    purchase.noRef = QStringLiteral("PT0127A10001");
    purchase.party = QStringLiteral("Pemasok");
    purchase.quantity = 4;
    purchase.price = 1500;
    purchase.direction = StockDirection::In;
    moveStock(db(), purchase, StockPlace::Warehouse);
    sell("A2", secondOfJanuary, 2);
    const QString laterRows = QStringLiteral(
        "SELECT id, tanggal, masuk, keluar, harga, sisa, hpp FROM keluar_masuk2 WHERE inv_code = 'A2' ORDER BY id");
    const std::vector<QStringList> before = queryRows(db(), laterRows);
    ASSERT_EQ(before.size(), 3u);
    EXPECT_DOUBLE_EQ(before[0][6].toDouble(), 1000);
    EXPECT_DOUBLE_EQ(before[1][6].toDouble(), 1250);

    count("A2", "4", lastOfYear);
    EXPECT_DOUBLE_EQ(v("A2", "beda"), -1);
    const StockRecap r = recap();
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_DOUBLE_EQ(r.rows[0].hpp, 1000);
    EXPECT_DOUBLE_EQ(r.rows[0].kredit, 1000);
    const PostedStockTaking posted = post(r);
    ASSERT_EQ(posted.journals.size(), 1u);
    EXPECT_EQ(posted.journals[0].tanggal, lastOfYear);
    EXPECT_EQ(journalLines(db(), posted.nomor), (QStringList{"06.1101 1000/0", "1-Per 0/1000"}));
    EXPECT_DOUBLE_EQ(inventoryAccountAt(lastOfYear), 33000);
    EXPECT_DOUBLE_EQ(cardsValueAt(lastOfYear), 33000);

    // The card: the count on 31/12, then 2 January's rows, untouched.
    const StockCard card = readStockCard(db(), QStringLiteral("A2"), QDate(2026, 12, 1), secondOfJanuary);
    ASSERT_EQ(card.rows.size(), 4u);
    EXPECT_EQ(card.rows[0].tanggal, lastOfYear);
    EXPECT_DOUBLE_EQ(card.rows[0].keluar, 1);
    EXPECT_DOUBLE_EQ(card.rows[0].harga, 1000);
    EXPECT_DOUBLE_EQ(card.rows[0].total, -1000);
    const double runs[] = {4, 3, 7, 5};
    for (size_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(card.rows[i].sisa, runs[i]) << i;
    const std::vector<QStringList> after = queryRows(db(), laterRows);
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(std::vector<QStringList>(after.begin(), after.begin() + 3), before);
    // The item now: the card's last figure, and its cost the stock's value
    // over its quantity; the count's row keeps the cost it left.
    EXPECT_DOUBLE_EQ(v("A2", "jumlah_akhir"), 5);
    EXPECT_DOUBLE_EQ(v("A2", "hpp"), 1300);
    EXPECT_DOUBLE_EQ(after[3][6].toDouble(), 1300);
    expectRunningTotalsMatchLines(db(), kLaba);

    // Bor counted 13 in the warehouse (3 over) for 31/12, then received at a
    // new cost dated 31/12 before the posting: the day's cost is no longer
    // the recap's, nothing posts.
    count("A1", "13", lastOfYear);
    const StockRecap bor = recap();
    db().run(QStringLiteral("UPDATE barang SET hpp = 1600 WHERE kode = 'A1'"));
    purchase.kode = QStringLiteral("A1");
    purchase.tanggal = lastOfYear;
    purchase.noRef = QStringLiteral("PT1226A10009");
    moveStock(db(), purchase, StockPlace::Warehouse);
    const int journals = rowCount(db(), QStringLiteral("hjurnal"));
    try {
        post(bor);
        ADD_FAILURE() << "posted";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Harga pokok barang A1 sudah berubah sejak Rekap selisih.")))
            << e.text().toStdString();
    }
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), journals);
    EXPECT_DOUBLE_EQ(v("A1", "beda"), 3);
    EXPECT_TRUE(saveLockFree(db()));
}

// Every save of a count checks its day as if no screen had: a day after
// today is refused, and so is a day before a movement that changed the
// item's average cost when the card kept no cost from before it (the
// difference is valued at the cost of its day), naming "Tanggal Hitung";
// nothing of the count is written. A sale, a transfer or a count after the
// day changes no cost and is no reason.
TEST_F(StocktakeCountDay, ACountDayAfterTodayOrBeforeACostMovementIsRefused) {
    const clock::FixedClock typedOn(secondOfJanuary);
    sell("A1", QDate(2027, 1, 1), 1);
    // Dempul received at a cost of its own on 1 January (a purchase).
    StockMovement purchase;
    purchase.kode = QStringLiteral("A3");
    purchase.tanggal = QDate(2027, 1, 1);
    purchase.noRef = QStringLiteral("PT0127A10001");
    purchase.party = QStringLiteral("Pemasok");
    purchase.quantity = 2;
    purchase.price = 1300;
    purchase.direction = StockDirection::In;
    moveStock(db(), purchase, StockPlace::Warehouse);
    struct Case {
        const char* kode;
        QDate day;
        const char* message;
    };
    const Case cases[] = {
        {"A2", QDate(2027, 1, 3), "Tanggal Hitung 03/01/2027 sesudah hari ini (02/01/2027) !"},
        {"A2", QDate(2100, 1, 1), "Tanggal Hitung 01/01/2100"},
        {"A3", lastOfYear,
         "Harga pokok barang A3 pada 31/12/2026 tidak tercatat di kartu stock: sudah berubah pada 01/01/2027 "
         "(PT0127A10001), sesudah Tanggal Hitung 31/12/2026 !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            count(c.kode, "7", c.day);
            ADD_FAILURE() << "stored";
        } catch (const ValidationError& e) {
            EXPECT_TRUE(e.text().startsWith(QString::fromUtf8(c.message))) << e.text().toStdString();
            EXPECT_EQ(e.box(), QStringLiteral("Tanggal Hitung"));
        }
        EXPECT_DOUBLE_EQ(v(c.kode, "manual"), 0);
        EXPECT_DOUBLE_EQ(v(c.kode, "beda"), 0);
        EXPECT_TRUE(
            db().scalar(QStringLiteral("SELECT tgl_hitung FROM barang WHERE kode = ?"), {QString::fromLatin1(c.kode)})
                .isNull());
    }
    // The day of the purchase itself, and a day before a sale, may be counted.
    count("A3", "9", QDate(2027, 1, 1));
    EXPECT_DOUBLE_EQ(v("A3", "beda"), -1);
    count("A1", "7", lastOfYear);
    EXPECT_DOUBLE_EQ(v("A1", "beda"), -3);

    // The resets that leave differences check the group's items alike and
    // change none of them; "= Jumlah" leaves none to value.
    EXPECT_THROW(resetCounts(db(), alat, CountPlace::Gudang, CountReset::Zero, {}, lastOfYear), ValidationError);
    EXPECT_THROW(resetCounts(db(), alat, CountPlace::Gudang, CountReset::Mobile, {}, lastOfYear), ValidationError);
    EXPECT_THROW(resetCounts(db(), alat, CountPlace::Gudang, CountReset::Zero, {}, QDate(2027, 1, 3)), ValidationError);
    EXPECT_DOUBLE_EQ(v("A1", "manual"), 7);
    EXPECT_DOUBLE_EQ(v("A2", "manual"), 0);
    EXPECT_EQ(resetCounts(db(), alat, CountPlace::Gudang, CountReset::Quantity, {}, lastOfYear), 3);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT tgl_hitung FROM barang WHERE kode = 'A3'")).toString(),
              QStringLiteral("2026-12-31"));

    // A cost movement entered between the count and its posting, with no
    // cost kept from before it: the posting refuses it under its lock,
    // writing nothing.
    count("A2", "4", lastOfYear);
    const StockRecap r = recap();
    purchase.kode = QStringLiteral("A2");
    purchase.noRef = QStringLiteral("PT0127A10002");
    moveStock(db(), purchase, StockPlace::Warehouse);
    const int journals = rowCount(db(), QStringLiteral("hjurnal"));
    try {
        post(r);
        ADD_FAILURE() << "posted";
    } catch (const AppError& e) {
        EXPECT_TRUE(
            e.text().contains(QStringLiteral("Harga pokok barang A2 pada 31/12/2026 tidak tercatat di kartu stock: "
                                             "sudah berubah pada 01/01/2027 (PT0127A10002)")))
            << e.text().toStdString();
    }
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), journals);
    EXPECT_DOUBLE_EQ(v("A2", "beda"), -1);
    EXPECT_TRUE(saveLockFree(db()));
}

// A posting that fails on its second day writes nothing of its first: no
// journal, no card row, no number used, the items and the recap as they were.
// A count taken again on another day since the recap, or a stored day after
// today, is refused before anything is written.
TEST_F(StocktakeCountDay, APostingOverTwoDaysIsWholeOrNothing) {
    const clock::FixedClock typedOn(secondOfJanuary);
    count("A1", "8", lastOfYear);
    count("A2", "3", secondOfJanuary);
    const int counter = glCounter();
    const auto expectNothingPosted = [&] {
        EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);
        EXPECT_EQ(rowCount(db(), QStringLiteral("djurnal")), 0);
        EXPECT_EQ(rowCount(db(), QStringLiteral("keluar_masuk2")), 0);
        EXPECT_EQ(glCounter(), counter);
        EXPECT_TRUE(saveLockFree(db()));
        EXPECT_DOUBLE_EQ(v("A1", "jumlah_akhir"), 10);
        EXPECT_DOUBLE_EQ(v("A1", "beda"), -2);
        EXPECT_DOUBLE_EQ(v("A2", "jumlah_akhir"), 5);
        EXPECT_DOUBLE_EQ(v("A2", "beda"), -2);
        EXPECT_DOUBLE_EQ(totalsOf(db(), kAlatAccount).saldo1, 0);
    };
    // Cat's inventory account gone from the chart: its day's journal is refused.
    db().run(QStringLiteral("UPDATE barang SET perkiraan_barang = '1-Hilang' WHERE kode = 'A2'"));
    StockRecap r = recap();
    EXPECT_THROW(post(r), AppError);
    expectNothingPosted();
    EXPECT_EQ(rowCount(db(), QStringLiteral("penyesuaian")), 2);
    db().run(QStringLiteral("UPDATE barang SET perkiraan_barang = ? WHERE kode = 'A2'"), {kAlatAccount});

    // Bor counted again to the same figure, on 2 January.
    count("A1", "8", secondOfJanuary);
    try {
        post(r);
        ADD_FAILURE() << "posted";
    } catch (const RuleError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("barang A1 sudah berubah"))) << e.text().toStdString();
    }
    expectNothingPosted();

    // A day after today that reached the item some other way.
    db().run(QStringLiteral("UPDATE barang SET tgl_hitung = '2027-01-05' WHERE kode = 'A1'"));
    r = recap();
    EXPECT_THROW(post(r), ValidationError);
    expectNothingPosted();
}

}  // namespace
}  // namespace bx::test
