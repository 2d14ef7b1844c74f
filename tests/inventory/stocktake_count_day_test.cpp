// The day of a count: stored with the count as given, checked by every save
// of a count (not after today, not before a movement already entered), shown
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

// Every save of a count checks its day as if no screen had: a day after
// today, and a day before a movement already entered for the item (the
// stock it is compared with holds that movement), are refused naming
// "Tanggal Hitung", and nothing of the count is written.
TEST_F(StocktakeCountDay, ACountDayAfterTodayOrBeforeAnEnteredMovementIsRefused) {
    const clock::FixedClock typedOn(secondOfJanuary);
    sell("A1", QDate(2027, 1, 1), 1);  // the warehouse now 9
    db().run(
        QStringLiteral("INSERT INTO hmutasi (nomor, tanggal, no_ref, ket) VALUES ('GE0127A10001', "
                       "'2027-01-02', '-', 'Ke etalase')"));
    db().run(
        QStringLiteral("INSERT INTO dmutasi (nomor, kode, nama, jumlah, satuan) VALUES ('GE0127A10001', 'A2', "
                       "'Cat', 1, 'PCS')"));
    struct Case {
        const char* kode;
        QDate day;
        const char* message;
    };
    const Case cases[] = {
        {"A3", QDate(2027, 1, 3), "Tanggal Hitung 03/01/2027 sesudah hari ini (02/01/2027) !"},
        {"A3", QDate(2100, 1, 1), "Tanggal Hitung 01/01/2100"},
        {"A1", lastOfYear, "Barang A1 sudah keluar/masuk pada 01/01/2027, sesudah Tanggal Hitung 31/12/2026 !"},
        // A transfer moves the place's quantity as a sale does.
        {"A2", QDate(2027, 1, 1), "Barang A2 sudah keluar/masuk pada 02/01/2027, sesudah Tanggal Hitung 01/01/2027 !"},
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
    // The day of the movement itself, and today, are days a count may carry.
    count("A1", "7", QDate(2027, 1, 1));
    EXPECT_DOUBLE_EQ(v("A1", "beda"), -2);
    count("A2", "4", secondOfJanuary);
    EXPECT_DOUBLE_EQ(v("A2", "beda"), -1);

    // The resets that leave differences check the group's items alike, and
    // change none of them; "= Jumlah" leaves none to date.
    const int before = rowCount(db(), QStringLiteral("barang"));
    EXPECT_THROW(resetCounts(db(), alat, CountPlace::Gudang, CountReset::Zero, {}, lastOfYear), ValidationError);
    EXPECT_THROW(resetCounts(db(), alat, CountPlace::Gudang, CountReset::Mobile, {}, lastOfYear), ValidationError);
    EXPECT_THROW(resetCounts(db(), alat, CountPlace::Gudang, CountReset::Zero, {}, QDate(2027, 1, 3)), ValidationError);
    EXPECT_DOUBLE_EQ(v("A1", "manual"), 7);
    EXPECT_DOUBLE_EQ(v("A3", "manual"), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("barang")), before);
    EXPECT_EQ(resetCounts(db(), alat, CountPlace::Gudang, CountReset::Quantity, {}, lastOfYear), 3);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT tgl_hitung FROM barang WHERE kode = 'A3'")).toString(),
              QStringLiteral("2026-12-31"));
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
