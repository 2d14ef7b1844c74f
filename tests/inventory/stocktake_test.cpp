/*
 * Tests stock counting against a seeded item table: listing the items of a count group, mapping
 * remark captions to positions, storing a typed count with its difference, refusing bad input,
 * group-wide resets, closing the period, and the stock report. The fixture seeds four items, and
 * each test drives the functions on db() and reads single columns back through v(). Every count
 * keeps two figures per place: the count itself (manual, manual_e) and the difference against the
 * stock stored at that moment (beda, beda_e). The failure tests compare the whole database before
 * and after, or the seeded values, to show that an interrupted or refused operation leaves nothing
 * behind.
 */
#include "inventory/stocktake.h"
#include "core/settings.h"
#include "inventory_fixture.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/report_pages.h"
#include "support/golden_text.h"

#include <gtest/gtest.h>

namespace bx::test {
namespace {

// Every test starts from the same four items. A1, A2 and A3 are in the default group, and their
// names give the order Amplas, Bor, Cat. B1 is in a group whose name holds a quote and carries
// remark "X".
class StocktakeTest : public DbTest {
protected:
    // The warehouse and shop-window stocks seeded here are the figures every difference below is
    // traced against: A1 10/4, A2 5/2 (mobile counts 8/1), A3 3/0 and B1 7/0.
    void SetUp() override {
        addStockItem(db(), {.kode = QStringLiteral("A1"), .nama = QStringLiteral("Bor"), .gudang = 10, .etalase = 4});
        addStockItem(db(), {.kode = QStringLiteral("A2"),
                            .nama = QStringLiteral("Amplas"),
                            .gudang = 5,
                            .etalase = 2,
                            .mobile = 8,
                            .mobileE = 1});
        addStockItem(db(), {.kode = QStringLiteral("A3"), .nama = QStringLiteral("Cat"), .gudang = 3});
        addStockItem(db(), {.kode = QStringLiteral("B1"),
                            .nama = QStringLiteral("Paku"),
                            .grup = QStringLiteral("Persediaan O'Neil"),
                            .gudang = 7,
                            .ket1 = QStringLiteral("X")});
    }
    // Reads one column of one item as a double. The column name is passed through, so the same
    // helper serves manual, beda, the stock and the period counters.
    double v(const char* kode, const char* column) {
        return itemValue(db(), QString::fromLatin1(kode), QString::fromLatin1(column));
    }
    // With 0 the name is matched against the item's group. The test below selects B1 with {1,
    // "X"}, its ket1 remark.
    const CountGroup alat{0, QStringLiteral("Persediaan Alat")};
};

// The inactive item is added only here, so the fixture's group still has three active items in the
// other tests.
TEST_F(StocktakeTest, ListsTheActiveItemsOfAGroupByName) {
    addStockItem(
        db(), {.kode = QStringLiteral("A4"), .nama = QStringLiteral("Baut"), .status = QStringLiteral("Tidak Aktif")});
    QStringList codes;
    for (const CountRow& r : countRows(db(), alat)) codes << r.kode;
    EXPECT_EQ(codes, (QStringList{"A2", "A1", "A3"}));  // Amplas, Bor, Cat; the inactive Baut left out
    // A name holding a quote is a bound value and lists its item.
    const std::vector<CountRow> oneil = countRows(db(), {0, QStringLiteral("Persediaan O'Neil")});
    ASSERT_EQ(oneil.size(), 1u);
    EXPECT_EQ(oneil[0].kode, QStringLiteral("B1"));
    // Only B1 carries remark "X", so a remark group of 1 finds exactly that item.
    EXPECT_EQ(countRows(db(), {1, QStringLiteral("X")}).size(), 1u);
}

// Positions are 1-based: "Expired" third in the list gives 3. With the duplicate "Rak" at 1 and 2
// the first match wins.
TEST_F(StocktakeTest, RemarkCaptionsTheEarlierWinsATie) {
    const QStringList captions{"Rak", "Rak", "Expired"};
    EXPECT_EQ(remarkOfCaption(captions, QStringLiteral("Rak")), 1);
    EXPECT_EQ(remarkOfCaption(captions, QStringLiteral("Expired")), 3);
    EXPECT_EQ(remarkOfCaption({"A", "B", "C"}, QStringLiteral("B")), 2);
}

// Each case compares with the place's own stored stock, not with an earlier count. A1 can
// therefore be counted at both places in turn without the first case changing the second's
// difference.
TEST_F(StocktakeTest, ACountStoresItsDifferenceAgainstTheStoredStock) {
    struct Case {
        const char* kode;
        CountPlace place;
        const char* typed;
        double manual, beda;  // by hand: count - stock of that place
        const char* manualColumn;
        const char* bedaColumn;
    };
    // The comma in "999,999,999" is a thousands separator and the dot is decimal, as the refusal
    // message in the next test also spells out.
    const Case cases[] = {
        {"A1", CountPlace::Gudang, "12", 12, 2, "manual", "beda"},            // 12 - 10
        {"A2", CountPlace::Gudang, "0", 0, -5, "manual", "beda"},             // 0 - 5
        {"A1", CountPlace::Etalase, "1.5", 1.5, -2.5, "manual_e", "beda_e"},  // 1.5 - 4
        // The largest count and the finest one the books hold.
        {"A3", CountPlace::Gudang, "999,999,999", 999999999, 999999996, "manual", "beda"},  // - 3
        {"A2", CountPlace::Etalase, "0.0001", 0.0001, -1.9999, "manual_e", "beda_e"},       // - 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The returned difference must equal the one written to the table, so the caller and the
        // stored row cannot disagree.
        const StoredCount s = storeCount(db(), QString::fromLatin1(c.kode), c.place, QString::fromLatin1(c.typed));
        EXPECT_DOUBLE_EQ(s.beda, c.beda);
        EXPECT_DOUBLE_EQ(v(c.kode, c.manualColumn), c.manual);
        EXPECT_DOUBLE_EQ(v(c.kode, c.bedaColumn), c.beda);
    }
}

// A count that is no number, of no item or below 0 is refused and the
// item keeps its last count and difference at both places; a negative count
// would post a loss of more than the whole stock. A refusal of the typed
// figure names the count's box ("Stock Gd", "Stock Et"), so the keys go back
// there; one of the item names none.
TEST_F(StocktakeTest, ARefusedCountStoresNothing) {
    // Seeds earlier counts at both places, so a refusal that wrote anything, even a zero, would
    // show.
    db().run(QStringLiteral("UPDATE barang SET manual = 9, beda = -1, manual_e = 4, beda_e = 0 WHERE kode = 'A1'"));
    const QString failure = QStringLiteral(" Ada kesalahan proses silahkan ulangi");
    const QString negative = QStringLiteral("Jumlah hitung tidak boleh negatif !");
    // Builds the expected "no number" text from the count's box label and the typed string, so
    // each case below states only what differs.
    const auto noNumber = [](const char* box, const QString& typed) {
        return QStringLiteral(
                   "%1: angka \"%2\" salah !\r\nTulis jumlah hitung seperti 1,234.5 : angka 0-9, koma "
                   "pemisah ribuan, titik desimal.")
            .arg(QString::fromLatin1(box), typed);
    };
    const QString gd = QStringLiteral("Stock Gd"), et = QStringLiteral("Stock Et");
    // Arabic-Indic digits one and two: no count in the program's writing.
    const QString arabic = QString(QChar(0x0661)) + QChar(0x0662);
    const struct {
        const char* kode;
        QString typed;
        CountPlace place;
        QString message;
        QString box;
    } cases[] = {
        {"A1", "", CountPlace::Gudang, failure, gd},
        {"A1", "-", CountPlace::Gudang, noNumber("Stock Gd", "-"), gd},
        {"A1", "12a", CountPlace::Gudang, noNumber("Stock Gd", "12a"), gd},
        {"A1", "NaN", CountPlace::Gudang, noNumber("Stock Gd", "NaN"), gd},
        {"A1", "nan", CountPlace::Etalase, noNumber("Stock Et", "nan"), et},
        {"A1", "inf", CountPlace::Gudang, noNumber("Stock Gd", "inf"), gd},
        {"A1", "1e9", CountPlace::Etalase, noNumber("Stock Et", "1e9"), et},
        {"A1", "1E3", CountPlace::Gudang, noNumber("Stock Gd", "1E3"), gd},
        {"A1", arabic, CountPlace::Gudang, noNumber("Stock Gd", arabic), gd},
        {"", "3", CountPlace::Gudang, failure, {}},
        {"ZZ", "3", CountPlace::Gudang, failure, {}},
        {"A1", "-5", CountPlace::Gudang, negative, gd},
        {"A1", "-0.5", CountPlace::Gudang, negative, gd},
        {"A1", "-5", CountPlace::Etalase, negative, et},
        {"A1", "-1,000.00", CountPlace::Etalase, negative, et},
        // Counts the books hold as every quantity: at most 999,999,999, four decimals.
        {"A1", "1000000000", CountPlace::Gudang,
         QStringLiteral("Jumlah hitung terlalu besar, paling banyak 999,999,999 !"), gd},
        {"A1", "1,000,000,000.00", CountPlace::Etalase,
         QStringLiteral("Jumlah hitung terlalu besar, paling banyak 999,999,999 !"), et},
        {"A1", "0.00001", CountPlace::Gudang,
         QStringLiteral("Jumlah hitung paling banyak empat angka di belakang titik !"), gd},
        {"A1", "12.00005", CountPlace::Etalase,
         QStringLiteral("Jumlah hitung paling banyak empat angka di belakang titik !"), et},
        // 1,920 bottles or 1.92? Refused with both readings, never taken as 1.92.
        {"A1", "1.920", CountPlace::Gudang,
         QStringLiteral("Angka \"1.920\" bisa dibaca dua cara: 1,920 atau 1.92 ?\r\nTulis 1,920 bila maksudnya "
                        "ribuan (koma pemisah ribuan), atau 1.92 bila maksudnya desimal."),
         gd},
        // Half a kilo written with a decimal comma: 500 or 0.5? Refused as well.
        {"A1", "0,500", CountPlace::Gudang,
         QStringLiteral("Angka \"0,500\" bisa dibaca dua cara: 500 atau 0.5 ?\r\nTulis 500 bila maksudnya "
                        "ribuan (koma pemisah ribuan), atau 0.5 bila maksudnya desimal."),
         gd},
    };
    // Snapshot of every table. Comparing it after each refused case catches writes outside the
    // barang columns checked by hand.
    const std::vector<QString> before = databaseContents(db());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        try {
            // An empty code or an unknown one ("ZZ") gets the general failure text with an empty
            // box, because no typed figure is at fault.
            storeCount(db(), QString::fromLatin1(c.kode), c.place, c.typed);
            // Reached only when storeCount returned instead of throwing, i.e. when a bad count
            // would have been stored.
            ADD_FAILURE() << "stored";
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.text(), c.message);
            EXPECT_EQ(e.box(), c.box);
        }
        EXPECT_DOUBLE_EQ(v("A1", "manual"), 9);
        EXPECT_DOUBLE_EQ(v("A1", "beda"), -1);
        EXPECT_DOUBLE_EQ(v("A1", "manual_e"), 4);
        EXPECT_DOUBLE_EQ(v("A1", "beda_e"), 0);
        // The stock itself stays at A1's seeded 10; a refused count never moves it.
        EXPECT_DOUBLE_EQ(v("A1", "jumlah_akhir"), 10);
        EXPECT_EQ(databaseContents(db()), before);
    }
}

// A sale committed on a second connection lowers A1's warehouse stock from 10 to 7. The difference
// 8 - 7 = 1 shows that storeCount reads the stock as stored at that moment, not as it was when
// this connection last read it.
TEST_F(StocktakeTest, ACountAfterASaleOnAnotherConnectionTakesTheStockAsStoredNow) {
    const std::unique_ptr<Database> other = m_db.openSecond();
    other->run(
        QStringLiteral("UPDATE barang SET jumlah_akhir = jumlah_akhir - 3, keluar = keluar + 3 WHERE kode = 'A1'"));
    const StoredCount s = storeCount(db(), QStringLiteral("A1"), CountPlace::Gudang, QStringLiteral("8"));
    EXPECT_DOUBLE_EQ(s.beda, 1);  // 8 - (10 - 3)
    EXPECT_DOUBLE_EQ(v("A1", "beda"), 1);
}

TEST_F(StocktakeTest, ResetsWorkOnTheGroupAndPlaceShown) {
    struct Case {
        const char* name;
        CountPlace place;
        CountReset reset;
        // A1, A2, A3 by hand: count, difference, mobile left
        double count[3], beda[3], mobile[3];
    };
    // Zero stores 0 and minus the stock; Quantity stores the stock itself and 0; Mobile moves the
    // mobile count into the count and clears it. Example for A2 in the warehouse with Mobile:
    // count 8, difference 8 - 5 = 3, stock_mobile 0.
    const Case cases[] = {
        {"zero", CountPlace::Gudang, CountReset::Zero, {0, 0, 0}, {-10, -5, -3}, {0, 8, 0}},
        {"jumlah", CountPlace::Gudang, CountReset::Quantity, {10, 5, 3}, {0, 0, 0}, {0, 8, 0}},
        // A1 and A3 have no mobile count: 0 counted, minus the stock; A2: 8 - 5
        {"mobile", CountPlace::Gudang, CountReset::Mobile, {0, 8, 0}, {-10, 3, -3}, {0, 0, 0}},
        // shop window: A1 0 - 4, A2 1 - 2, A3 0 - 0
        {"mobileEtalase", CountPlace::Etalase, CountReset::Mobile, {0, 1, 0}, {-4, -1, 0}, {0, 0, 0}},
    };
    // Fixing the day makes the stored count date checkable as 2024-03-15.
    const clock::FixedClock day(QDate(2024, 3, 15));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts every item back to 99 sentinels and the seeded mobile counts before each case, so
        // the cases do not depend on their order and an untouched column stays recognisable.
        db().run(
            QStringLiteral("UPDATE barang SET tgl_hitung = NULL, tgl_hitung_e = NULL, "
                           "manual = 99, beda = 99, manual_e = 99, beda_e = 99, "
                           "stock_mobile = CASE WHEN kode = 'A2' THEN 8 ELSE 0 END, "
                           "stock_mobile_e = CASE WHEN kode = 'A2' THEN 1 ELSE 0 END"));
        int last = -1;
        // Returns the number of items reset: 3 for the group, B1 excluded. The progress callback
        // receives the items done so far, and the last call must report all 3.
        EXPECT_EQ(resetCounts(db(), alat, c.place, c.reset, [&](int done, int) { last = done; }), 3);
        EXPECT_EQ(last, 3);
        const bool shop = c.place == CountPlace::Etalase;
        const char* codes[] = {"A1", "A2", "A3"};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(codes[i]);
            EXPECT_DOUBLE_EQ(v(codes[i], shop ? "manual_e" : "manual"), c.count[i]);
            EXPECT_DOUBLE_EQ(v(codes[i], shop ? "beda_e" : "beda"), c.beda[i]);
            EXPECT_DOUBLE_EQ(v(codes[i], shop ? "stock_mobile_e" : "stock_mobile"), c.mobile[i]);
            EXPECT_DOUBLE_EQ(v(codes[i], shop ? "manual" : "manual_e"), 99);  // the other place untouched
            // Each count keeps the day it was taken; the other place's none.
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT %1 FROM barang WHERE kode = ?")
                                      .arg(shop ? QStringLiteral("tgl_hitung_e") : QStringLiteral("tgl_hitung")),
                                  {QString::fromLatin1(codes[i])})
                          .toString(),
                      QStringLiteral("2024-03-15"));
            // Resetting one place must leave the other place's count date NULL as set above.
            EXPECT_TRUE(db().scalar(QStringLiteral("SELECT %1 FROM barang WHERE kode = ?")
                                        .arg(shop ? QStringLiteral("tgl_hitung") : QStringLiteral("tgl_hitung_e")),
                                    {QString::fromLatin1(codes[i])})
                            .isNull());
        }
        EXPECT_DOUBLE_EQ(v("B1", "manual"), 99);  // another group untouched
    }
}

// The progress callback throws once an item is done. All four items must still hold 99 afterwards,
// so the item already written may not stay written when the reset fails part way.
TEST_F(StocktakeTest, AFailedResetChangesNothing) {
    db().run(QStringLiteral("UPDATE barang SET manual = 99, beda = 99"));
    EXPECT_THROW(resetCounts(db(), alat, CountPlace::Gudang, CountReset::Zero,
                             [](int done, int) {
                                 if (done > 0) throw StorageError(QStringLiteral("gagal"), QString());
                             }),
                 StorageError);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM barang WHERE manual = 99 AND beda = 99")).toInt(), 4);
}

// C2 is inactive and still closed. The count of 6 covers A1, A2, A3, B1, C1 and C2.
TEST_F(StocktakeTest, ClosingMakesTheTotalTheOpeningOfEveryItem) {
    addStockItem(db(), periodItem());
    addStockItem(db(), {.kode = QStringLiteral("C2"),
                        .nama = QStringLiteral("Kuas"),
                        .gudang = 2,
                        .etalase = 1,
                        .masuk = 4,
                        .keluar = 1,
                        .beli = 4,
                        .status = QStringLiteral("Tidak Aktif")});
    // Counted 11 before closing. The difference -1 afterwards (11 - 12) shows closing keeps counts
    // and leaves the stock as it was.
    storeCount(db(), QStringLiteral("C1"), CountPlace::Gudang, QStringLiteral("11"));
    // The closing day is written to setting "op" as dd/MM/yy, 14/12/26 here.
    EXPECT_EQ(closeStock(db(), QDate(2026, 12, 14)), 6);
    for (const char* kode : {"C1", "C2"}) {
        SCOPED_TRACE(kode);
        for (const char* counter : {"jumlah_beli", "total_beli", "masuk", "keluar"})
            EXPECT_DOUBLE_EQ(v(kode, counter), 0) << counter;
    }
    EXPECT_DOUBLE_EQ(v("C1", "jumlah_awal"), 15);  // 12 + 3
    EXPECT_DOUBLE_EQ(v("C2", "jumlah_awal"), 3);   // inactive, closed too: 2 + 1
    EXPECT_DOUBLE_EQ(v("C1", "jumlah_akhir"), 12);
    EXPECT_DOUBLE_EQ(v("C1", "beda"), -1);  // the count survives: 11 - 12
    EXPECT_EQ(settingText(db(), QStringLiteral("op")), QStringLiteral("14/12/26"));
}

// Setting "op" and every item's masuk are given known values, so a closing that fails part way can
// be seen to have written neither.
TEST_F(StocktakeTest, AFailedClosingChangesNothing) {
    writeSetting(db(), QStringLiteral("op"), QStringLiteral("30/11/26"));
    db().run(QStringLiteral("UPDATE barang SET masuk = 5"));
    EXPECT_THROW(closeStock(db(), QDate(2026, 12, 14),
                            [](int done, int) {
                                if (done > 0) throw StorageError(QStringLiteral("gagal"), QString());
                            }),
                 StorageError);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM barang WHERE masuk = 5 AND jumlah_awal = 1")).toInt(),
              4);
    EXPECT_EQ(settingText(db(), QStringLiteral("op")), QStringLiteral("30/11/26"));
}

// Sales on another connection just before and just after closing. The first must land in the
// opening and the second in the new period's keluar, never both and never neither.
TEST_F(StocktakeTest, ASaleCommittedBeforeOrAfterTheClosingCountsOnce) {
    const std::unique_ptr<Database> other = m_db.openSecond();
    const QString sale = QStringLiteral(
        "UPDATE barang SET jumlah_akhir = jumlah_akhir - 2, keluar = keluar + 2 "
        "WHERE kode = 'A1'");
    other->run(sale);
    closeStock(db(), QDate(2026, 12, 14));
    other->run(sale);
    // A1 has 10 in the warehouse and 4 in the shop window. After the first sale: 8 + 4 = 12
    // opening, and keluar is reset by closing.
    EXPECT_DOUBLE_EQ(v("A1", "jumlah_awal"), 12);  // (10 - 2) + 4: the first sale before the closing
    EXPECT_DOUBLE_EQ(v("A1", "keluar"), 2);        // only the sale after it
    EXPECT_DOUBLE_EQ(v("A1", "jumlah_akhir"), 6);  // 10 - 2 - 2
}

// Large tables are written in chunks of codes inside the one transaction:
// every item is written once, whatever the chunk boundaries.
TEST_F(StocktakeTest, ManyItemsAreEachWrittenOnce) {
    // Each new item has warehouse 2, shop window 1 and masuk 6, with codes zero-padded to five
    // digits (M00000 to M12000).
    std::vector<QVariantList> rows;
    for (int i = 0; i < 12001; ++i)
        rows.push_back({QStringLiteral("M%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("Aktif"),
                        QStringLiteral("Persediaan Alat"), 2, 1, 6});
    db().insertRows(QStringLiteral("barang"),
                    QStringLiteral("kode, status, deskripsi_barang, jumlah_akhir, jumlah_etalase, masuk"), rows);
    int last = 0;
    // The group: 12,001 new items + A1, A2, A3.
    EXPECT_EQ(resetCounts(db(), alat, CountPlace::Gudang, CountReset::Zero, [&](int done, int) { last = done; }),
              12004);
    EXPECT_EQ(last, 12004);
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT count(*) FROM barang WHERE manual = 0 AND beda = 0 - jumlah_akhir")).toInt(),
        12004);
    // 12,005 is the 12,001 new items plus A1, A2, A3 and B1. C items are not added in this test.
    EXPECT_EQ(closeStock(db(), QDate(2026, 12, 14)), 12005);  // every item, B1 too
    // 2 + 1 = 3 on each new item, and 3 + 0 on A3
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM barang WHERE jumlah_awal = 3 AND masuk = 0")).toInt(),
              12002);
}

// Accepts dd/MM/yy and d-M-yyyy. Text that is no date, and an impossible day such as 31 February,
// give no value rather than a corrected date.
TEST_F(StocktakeTest, ClosingDateIsReadRobustly) {
    EXPECT_EQ(parseClosingDate(QStringLiteral("14/12/26")), QDate(2026, 12, 14));
    EXPECT_EQ(parseClosingDate(QStringLiteral("1-2-2025")), QDate(2025, 2, 1));
    EXPECT_EQ(parseClosingDate(QStringLiteral("-")), std::nullopt);
    EXPECT_EQ(parseClosingDate(QStringLiteral("31/02/26")), std::nullopt);
}

TEST_F(StocktakeTest, StockReportShowsThePeriodOfEachActiveItem) {
    // Empties the table so the report holds only the items added below.
    db().run(QStringLiteral("DELETE FROM barang"));
    addStockItem(db(), periodItem());
    addStockItem(db(), {.kode = QStringLiteral("C2"),
                        .nama = QStringLiteral("Kuas"),
                        .gudang = 2,
                        .status = QStringLiteral("Tidak Aktif")});
    addStockItem(db(), {.kode = QStringLiteral("D1"),
                        .nama = QStringLiteral("Kabel"),
                        .grup = QStringLiteral("Persediaan Listrik"),
                        .gudang = 40,
                        .masuk = 40,
                        .beli = 40});
    db().run(QStringLiteral("INSERT INTO perusahaan (kode, nama) VALUES ('01', 'Toko Sinar')"));
    writeSetting(db(), QStringLiteral("op"), QStringLiteral("30/11/26"));
    const report::DocumentPrint p = stockReportPrint(db(), QDate(2026, 12, 14));
    // Two rows remain: C1 and D1.
    ASSERT_EQ(p.rows.size(), 2);  // the inactive Kuas left out
    // Lem: Beli 15, Lain2 20 - 15 = 5, Total 20, Keluar 9, Gd 12, Et 3, Total 12 + 3 = 15
    const int lem = p.rows.value(0, QStringLiteral("kode")) == QStringLiteral("C1") ? 0 : 1;
    // "lain" is masuk minus purchases (20 - 15 = 5), and "total" is warehouse plus shop window (12
    // + 3 = 15). All values are compared as the report's text.
    const QStringList expected{"15", "5", "20", "9", "12", "3", "15"};
    const QStringList columns{"jumlah_beli", "lain", "masuk", "keluar", "jumlah_akhir", "jumlah_etalase", "total"};
    for (int i = 0; i < columns.size(); ++i)
        EXPECT_EQ(p.rows.value(lem, columns[i]).toString(), expected[i]) << columns[i].toStdString();
    // The paginated layout is compared with a stored text, which fixes headers, columns and page
    // breaks as well as values.
    expectGoldenText(QStringLiteral("tests/inventory/golden/stockopname.txt"),
                     report::dumpText(report::paginate(p.layout, p.rows.copy())));
}

using StocktakeSample = DbTest;

// The sample's counted items (those with a difference) hold what counting
// stores: the difference is the count minus the stock.
TEST_F(StocktakeSample, CountsAgreeWithTheStockAndCloseIntoTheOpening) {
    // Loads the full sample data, whose counted items must already satisfy the rule checked below.
    runEverySampleScript(db());
    // Each string names a place's count, difference and stock columns. The section taken from it,
    // the difference column, selects the counted rows.
    for (const char* place : {"manual, beda, jumlah_akhir", "manual_e, beda_e, jumlah_etalase"}) {
        SCOPED_TRACE(place);
        int counted = 0;
        for (const QStringList& r :
             queryRows(db(), QStringLiteral("SELECT %1 FROM barang WHERE %2 <> 0")
                                 .arg(QString::fromLatin1(place), QString::fromLatin1(place).section(',', 1, 1)))) {
            // Columns arrive in the order listed, so r[1] is the difference, r[0] the count and
            // r[2] the stock.
            EXPECT_DOUBLE_EQ(r[1].toDouble(), r[0].toDouble() - r[2].toDouble()) << r.join('|').toStdString();
            ++counted;
        }
        // At least two counted items per place, so the loop cannot pass by checking nothing.
        EXPECT_GE(counted, 2);
    }
    // The sample's closing date setting must parse; a missing setting becomes an empty string,
    // which parses to no value.
    EXPECT_TRUE(parseClosingDate(settingText(db(), QStringLiteral("op")).value_or(QString())).has_value());
    closeStock(db(), QDate(2026, 12, 14));
    // After closing, every item's opening equals warehouse plus shop window, with NULL taken as 0.
    // Any item left unclosed would be counted here.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM barang WHERE jumlah_awal <> "
                                         "coalesce(jumlah_akhir, 0) + coalesce(jumlah_etalase, 0)"))
                  .toInt(),
              0);
}

}  // namespace
}  // namespace bx::test
