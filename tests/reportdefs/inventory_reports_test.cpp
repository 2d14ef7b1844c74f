// The inventory reports on the small shop of inventory_reports_fixture.h:
// which items each lists, the stock card's opening and closing, the
// best sellers of one remark value per user, transfers and re-stocks, and a
// golden text of every print.
#include "reportdefs/inventory_reports.h"
#include "core/report_scratch.h"
#include "inventory/stocktake.h"
#include "inventory_reports_fixture.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/report_pages.h"
#include "support/golden_text.h"

#include <QRegularExpression>

using namespace bx;
using namespace bx::reportdefs;
using namespace bx::test;

namespace {

class InventoryReports : public DbTest {
protected:
    void SetUp() override { addInventoryShop(db()); }

    static QStringList codes(const InventoryPrint& p) {
        QStringList out;
        for (int i = 0; i < p.rows.size(); ++i) out << p.rows.value(i, QStringLiteral("kode")).toString();
        return out;
    }
    static QString caption(const InventoryPrint& p, const char* label) {
        return p.layout.item(QString::fromLatin1(label)).caption;
    }
    static bool shown(const InventoryPrint& p, const char* label) {
        return p.layout.item(QString::fromLatin1(label)).visible;
    }
    static QString dump(const InventoryPrint& p) { return report::dumpText(report::paginate(p.layout, p.rows.copy())); }

    const InventoryRemark pakde{QStringLiteral("Kode Pemasok"), QStringLiteral("k1"), QStringLiteral("Pak'De")};
    clock::FixedClock fixed{QDateTime(kInvToday, QTime(10, 0))};
};

}  // namespace

// Which items each stock list shows: an inactive item (A6) only where the
// value of the stock is listed, an item whose two locations cancel out (A2:
// 5 and -5) only on the stock-taking sheets, a negative one (A3) everywhere
// it is active.
TEST_F(InventoryReports, EachListShowsItsItems) {
    const InventoryRemark other{pakde.caption, pakde.code, QStringLiteral("Toko Lain")};
    struct Case {
        const char* report;
        InventoryPrint print;
        QStringList expected;
    };
    const Case cases[] = {
        {"b1", itemListPrint(db()), {"A1", "A7", "A2", "A6", "A3", "A4", "A5"}},
        {"b3", stockValuePrint(db()), {"A1", "A7", "A6", "A3", "A4", "A5"}},
        {"b5", stockValueByGroupPrint(db()), {"A1", "A7", "A6", "A3", "A4", "A5"}},
        {"b15", remarkStockValuePrint(db(), pakde), {"A1", "A6", "A3", "A4"}},
        {"b14", stockTakingSheetPrint(db(), kInvToday), {"A1", "A7", "A2", "A3", "A4", "A5"}},
        {"b20", stockTakingSheetPrint(db(), kInvToday, pakde), {"A1", "A2", "A3", "A4"}},
        {"b20 other", stockTakingSheetPrint(db(), kInvToday, other), {"A5"}},
        // Warehouse quantities of the active items of one group.
        {"b9", priceListPrint(db(), QStringLiteral("Persediaan Sembako"), true), {"A1", "A2", "A3", "A5", "A7"}},
        {"b10", priceListPrint(db(), QStringLiteral("Persediaan Sembako"), false), {"A1", "A7", "A2", "A3", "A5"}},
        // Strictly below the minimum: A5 at its minimum of 8 is not listed,
        // A3 at -3 is, with a minimum of 0.
        {"b7", minimumStockPrint(db(), kInvToday), {"A1", "A3"}},
        {"b17 Semua", minimumStockPrint(db(), kInvToday, pakde, StockPlace::Both), {"A1", "A3"}},
        {"b17 Gudang", minimumStockPrint(db(), kInvToday, pakde, StockPlace::Warehouse), {"A1", "A3"}},
        // A4: an empty shop window (0 < 10) and 50 in the warehouse.
        {"b17 Etalase", minimumStockPrint(db(), kInvToday, pakde, StockPlace::ShopWindow), {"A1", "A2", "A4"}},
    };
    for (const Case& c : cases) EXPECT_EQ(codes(c.print), c.expected) << c.report;
}

TEST_F(InventoryReports, StockValuesAndShortfalls) {
    // A7: 16,777,217 x 1,234.25 = 20,703,085,778 + 4,194,304.25.
    const InventoryPrint b3 = stockValuePrint(db());
    EXPECT_EQ(formatStandard(b3.rows.value(1, QStringLiteral("total")).toDouble()),
              QStringLiteral("20,707,280,082.25"));
    // A1 15 x 1,000 + A3 -3 x 2,000 + A4 50 x 750 + A5 8 x 500 + A6 4 x 3,000
    // = 62,500, plus A7: 20,707,342,582.25 in the footer.
    EXPECT_TRUE(dump(b3).contains(QStringLiteral("20,707,342,582.25")));
    // b5: Sembako 15,000 + 20,707,280,082.25 + 12,000 - 6,000 + 4,000; Toiletries 37,500.
    const QString b5 = dump(stockValueByGroupPrint(db()));
    EXPECT_TRUE(b5.contains(QStringLiteral("20,707,305,082.25")));
    EXPECT_TRUE(b5.contains(QStringLiteral("37,500.00")));
    EXPECT_TRUE(b5.contains(QStringLiteral("20,707,342,582.25")));

    // b7: A1 20 - 15 = 5 short, A3 0 - (-3) = 3 short.
    const InventoryPrint b7 = minimumStockPrint(db(), kInvToday);
    EXPECT_DOUBLE_EQ(b7.rows.value(0, QStringLiteral("selisih")).toDouble(), 5);
    EXPECT_DOUBLE_EQ(b7.rows.value(1, QStringLiteral("jumlah")).toDouble(), -3);
    EXPECT_FALSE(shown(b7, "Label8"));
    EXPECT_EQ(caption(b7, "Label16"), QStringLiteral("14/December/2026"));
    // b17 with the shop window: A1 counts 5 of its 15, 20 - 5 = 15 short.
    const InventoryPrint b17 = minimumStockPrint(db(), kInvToday, pakde, StockPlace::ShopWindow);
    EXPECT_DOUBLE_EQ(b17.rows.value(0, QStringLiteral("selisih")).toDouble(), 15);
    EXPECT_TRUE(shown(b17, "Label8") && shown(b17, "Label11"));
    EXPECT_EQ(caption(b17, "Label8") + QLatin1Char('|') + caption(b17, "Label11"),
              QStringLiteral("Kode Pemasok|Pak'De"));

    // b9 and b10: A1's warehouse 10, not its 15 in both places.
    const InventoryPrint b9 = priceListPrint(db(), QStringLiteral("Persediaan Sembako"), true);
    EXPECT_DOUBLE_EQ(b9.rows.value(0, QStringLiteral("jumlah_akhir")).toDouble(), 10);
    EXPECT_DOUBLE_EQ(b9.rows.value(0, QStringLiteral("harga_beli")).toDouble(), 900);
    EXPECT_EQ(caption(b9, "Label12"), QStringLiteral("Persediaan Sembako"));
}

TEST_F(InventoryReports, StockValueOfARemarkWithoutItemsIsRefused) {
    try {
        remarkStockValuePrint(db(), {pakde.caption, pakde.code, QStringLiteral("Tidak Ada")});
        FAIL() << "no items";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Tidak bisa ditampilkan atau tidak ada data"));
        EXPECT_TRUE(e.title().isEmpty());  // the program's own title
    }
    const InventoryPrint b15 = remarkStockValuePrint(db(), pakde);
    EXPECT_EQ(caption(b15, "Label16") + QLatin1Char('|') + caption(b15, "Label18"),
              QStringLiteral("Kode Pemasok|Pak'De"));
}

TEST_F(InventoryReports, StockTakingSheetAfterAClosing) {
    const InventoryPrint before = stockTakingSheetPrint(db(), kInvToday, pakde);
    EXPECT_EQ(caption(before, "Label8"), QStringLiteral("30-Nov-2026"));  // "30/11/26" read as DD/MM/YY
    EXPECT_EQ(caption(before, "Label11"), QStringLiteral("14/Dec/2026"));
    EXPECT_TRUE(shown(before, "Label31") && shown(before, "Label32"));
    EXPECT_EQ(caption(before, "Label32"), QStringLiteral("Pak'De"));
    EXPECT_FALSE(shown(stockTakingSheetPrint(db(), kInvToday), "Label31"));

    closeStock(db(), kInvToday);
    const InventoryPrint after = stockTakingSheetPrint(db(), kInvToday);
    EXPECT_EQ(caption(after, "Label8"), QStringLiteral("14-Dec-2026"));
    // A1: 10 + 5 = 15 at the closing, nothing in or out since.
    ASSERT_EQ(after.rows.value(0, QStringLiteral("kode")).toString(), QStringLiteral("A1"));
    const QStringList columns{"jumlah_awal", "jumlah_beli", "lain", "masuk", "keluar", "total"};
    const QStringList expected{"15", "0", "0", "0", "0", "15"};
    for (int i = 0; i < columns.size(); ++i)
        EXPECT_EQ(after.rows.value(0, columns[i]).toString(), expected[i]) << columns[i].toStdString();
}

// The card of A1 in November: the first row, a sale of 3 leaving 7, opens at
// 10; the last entered row leaves 4, though dated before the purchase.
TEST_F(InventoryReports, StockCardOfOneItemInEntryOrder) {
    const InventoryPrint card =
        itemCardPrint(db(), QStringLiteral("A1"), QStringLiteral("Beras Pandan"), kInvFrom, kInvTo);
    QStringList refs;
    for (int i = 0; i < card.rows.size(); ++i) refs << card.rows.value(i, QStringLiteral("no_ref")).toString();
    EXPECT_EQ(refs, QStringList({"ST1126AD0001", "PT1126AD0001", "000000"}));
    EXPECT_EQ(caption(card, "Label12"), QStringLiteral("10.00"));
    EXPECT_EQ(caption(card, "Label13"), QStringLiteral("4.00"));
    EXPECT_EQ(caption(card, "Label10"), QStringLiteral("A1"));

    const InventoryPrint none =
        itemCardPrint(db(), QStringLiteral("A1"), QStringLiteral("Beras Pandan"), QDate(2026, 12, 1), kInvToday);
    EXPECT_EQ(none.rows.size(), 0);
    EXPECT_EQ(caption(none, "Label12") + caption(none, "Label13"), QStringLiteral("--"));

    try {
        itemCardPrint(db(), QStringLiteral("  "), QString(), kInvFrom, kInvTo);
        FAIL() << "no item";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Pilih nama barang dulu !"));
        EXPECT_EQ(e.title(), QStringLiteral("Pesan"));
    }
}

// Every movement of the remark's items counts: A1 10 in and 3 + 13 out (the
// correction too), A4 2 in and 5 out, A3 only 4 in (last, 0 out).
TEST_F(InventoryReports, BestSellersOfARemarkPerUser) {
    auto second = m_db.openSecond();
    const InventoryPrint mine = remarkBestSellersPrint(db(), QStringLiteral("AD"), pakde, kInvFrom, kInvTo);
    const InventoryPrint theirs = remarkBestSellersPrint(
        *second, QStringLiteral("B"), {pakde.caption, pakde.code, QStringLiteral("Toko Lain")}, kInvFrom, kInvTo);
    ASSERT_EQ(codes(mine), QStringList({"A1", "A4", "A3"}));
    const double expected[][2] = {{10, 16}, {2, 5}, {4, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(mine.rows.value(i, QStringLiteral("beli")).toDouble(), expected[i][0]);
        EXPECT_DOUBLE_EQ(mine.rows.value(i, QStringLiteral("jual")).toDouble(), expected[i][1]);
    }
    EXPECT_EQ(codes(theirs), QStringList({"A5"}));
    EXPECT_EQ(caption(mine, "Label26") + QLatin1Char('|') + caption(mine, "Label27"),
              QStringLiteral("Kode Pemasok|Pak'De"));
    EXPECT_TRUE(shown(mine, "Label26") && shown(mine, "Label27"));

    // An empty range is refused and leaves this user's rows as they were.
    EXPECT_THROW(remarkBestSellersPrint(db(), QStringLiteral("AD"), pakde, QDate(2026, 12, 1), kInvToday),
                 ValidationError);
    EXPECT_EQ(reports::ScratchTable::penjualan(db(), QStringLiteral("AD")).count(), 3);
    EXPECT_EQ(reports::ScratchTable::penjualan(db(), QStringLiteral("B")).count(), 1);
}

TEST_F(InventoryReports, TransfersByDirectionAndRestockTotals) {
    struct Case {
        TransferDirection direction;
        QStringList numbers;
    };
    const Case cases[] = {
        {TransferDirection::Both, {"GE1126AD0001", "EG1126AD0002", "EG1126AD0002"}},
        {TransferDirection::FromWarehouse, {"GE1126AD0001"}},
        {TransferDirection::FromShopWindow, {"EG1126AD0002", "EG1126AD0002"}},
    };
    for (const Case& c : cases) {
        const InventoryPrint p = transfersPrint(db(), kInvFrom, kInvTo, c.direction);
        QStringList numbers;
        for (int i = 0; i < p.rows.size(); ++i) numbers << p.rows.value(i, QStringLiteral("nomor")).toString();
        EXPECT_EQ(numbers, c.numbers) << static_cast<int>(c.direction);
    }
    // Gain 2 x 1,500 = 3,000, loss 1 x 1,000 = 1,000, 2,000 between them.
    const QString restock = dump(restocksPrint(db(), kInvFrom, kInvTo));
    EXPECT_TRUE(restock.contains(QRegularExpression(QStringLiteral("Total Laba : +3,000.00"))));
    EXPECT_TRUE(restock.contains(QRegularExpression(QStringLiteral("Total Rugi : +1,000.00"))));
    EXPECT_TRUE(restock.contains(QRegularExpression(QStringLiteral("Selisih : +2,000.00"))));
}

TEST_F(InventoryReports, EveryPrintMatchesItsGoldenText) {
    const InventoryRemark other{pakde.caption, pakde.code, QStringLiteral("Toko Lain")};
    const std::pair<const char*, InventoryPrint> prints[] = {
        {"b1", itemListPrint(db())},
        {"b3", stockValuePrint(db())},
        {"b5", stockValueByGroupPrint(db())},
        {"b6", itemCardPrint(db(), QStringLiteral("A1"), QStringLiteral("Beras Pandan"), kInvFrom, kInvTo)},
        {"b7", minimumStockPrint(db(), kInvToday)},
        {"b8", remarkBestSellersPrint(db(), QStringLiteral("AD"), pakde, kInvFrom, kInvTo)},
        {"b9", priceListPrint(db(), QStringLiteral("Persediaan Sembako"), true)},
        {"b10", priceListPrint(db(), QStringLiteral("Persediaan Sembako"), false)},
        {"b13", transfersPrint(db(), kInvFrom, kInvTo, TransferDirection::Both)},
        {"b14", stockTakingSheetPrint(db(), kInvToday)},
        {"b15", remarkStockValuePrint(db(), pakde)},
        {"b17", minimumStockPrint(db(), kInvToday, pakde, StockPlace::ShopWindow)},
        {"b18", restocksPrint(db(), kInvFrom, kInvTo)},
        {"b20", stockTakingSheetPrint(db(), kInvToday, other)},
    };
    for (const auto& [code, print] : prints) {
        SCOPED_TRACE(code);
        expectGoldenText(QStringLiteral("tests/reportdefs/golden/inventory_%1.txt").arg(QLatin1String(code)),
                         dump(print));
    }
}
