// Item rankings and customer summaries on the small shop of
// item_rankings_fixture.h: which rows each counts, per user and run, and a
// golden text of every print.
#include "core/report_scratch.h"
#include "item_rankings_fixture.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/report_pages.h"
#include "support/golden_text.h"

#include <cmath>

using namespace bx;
using namespace bx::reportdefs;
using namespace bx::test;

namespace {

class ItemRankings : public DbTest {
protected:
    void SetUp() override { addRankingShop(m_db); }

    static QStringList codes(const RankingPrint& p) {
        QStringList out;
        for (int i = 0; i < p.rows.size(); ++i) out << p.rows.value(i, QStringLiteral("kode")).toString();
        return out;
    }
    static double number(const RankingPrint& p, int row, const char* column) {
        return p.rows.value(row, QString::fromLatin1(column)).toDouble();
    }
    static QString dump(const RankingPrint& p) { return report::dumpText(report::paginate(p.layout, p.rows.copy())); }

    const InventoryRemark pakde{QStringLiteral("Kode Pemasok"), QStringLiteral("k1"), QStringLiteral(" Pak'De ")};
    clock::FixedClock fixed{QDateTime(QDate(2027, 1, 4), QTime(9, 30))};
};

}  // namespace

// Frequency and value count a row when its quantity out is above 0: B1's two
// invoices and one cashier sale of one unit each give 3 and 3; B2's first
// row (0 out) adds nothing; returns ("SR"), adjustments ("SA") and costing
// are no sales. Equal frequencies (B2, B3, B4: 1) follow the code.
TEST_F(ItemRankings, FrequencyBestSellersCountOutflowsOfSales) {
    const RankingPrint d14 = frequencyBestSellersPrint(db(), QStringLiteral("AD"), kDecFrom, kDecTo);
    ASSERT_EQ(codes(d14), QStringList({"B1", "B2", "B3", "B4"}));  // ZZ9 is no longer on file
    struct Expect {
        double frequency, jual, nilai, gudang, etalase;
    };
    const Expect expected[] = {
        {3, 3, 5000 + 5000 + 4500, 10, 2},  // 14,500
        {1, 2, 2 * 3000, 20, 0},            // 6,000
        {1, 1, 2000, 7, 1},
        {1, 1, 1000, 3, 0},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(number(d14, i, "total"), expected[i].frequency);
        EXPECT_DOUBLE_EQ(number(d14, i, "jual"), expected[i].jual);
        EXPECT_DOUBLE_EQ(number(d14, i, "nilai"), expected[i].nilai);
        EXPECT_DOUBLE_EQ(number(d14, i, "totals"), expected[i].gudang);
        EXPECT_DOUBLE_EQ(number(d14, i, "etalase"), expected[i].etalase);
        EXPECT_DOUBLE_EQ(number(d14, i, "barcode"), expected[i].gudang + expected[i].etalase);
        EXPECT_DOUBLE_EQ(number(d14, i, "sisa"), expected[i].gudang + expected[i].etalase);
    }

    // d20: the same of the items whose remark is "Pak'De" (trimmed); the
    // gone ZZ9 is named.
    const RemarkRankingPrint d20 = remarkFrequencyBestSellersPrint(db(), QStringLiteral("AD"), pakde, kDecFrom, kDecTo);
    EXPECT_EQ(codes(d20.print), QStringList({"B1", "B2", "B3"}));
    EXPECT_EQ(d20.missing, QStringList({"ZZ9"}));
    EXPECT_DOUBLE_EQ(number(d20.print, 0, "sisa"), 12);
    EXPECT_TRUE(d20.print.layout.item(QStringLiteral("Label26")).visible);
    EXPECT_FALSE(d14.layout.item(QStringLiteral("Label26")).visible);
}

// b81 counts every outflow: B2 2 x 3,000 + the adjustment 5 x 3,000 =
// 21,000; B3 2,000 + the costing 4 x 1,500 = 8,000; a return adds only to `beli`.
TEST_F(ItemRankings, ValueBestSellersCountEveryOutflow) {
    const RankingPrint b81 = valueBestSellersPrint(db(), QStringLiteral("AD"), kDecFrom, kDecTo);
    EXPECT_EQ(codes(b81), QStringList({"B2", "B1", "B3", "ZZ9", "B4", "B5", "B8"}));
    const double totals[] = {21000, 14500, 8000, 7000, 1000, 0, 0};
    const double jual[] = {7, 3, 5, 1, 1, 0, 0};
    for (int i = 0; i < 7; ++i) {
        EXPECT_DOUBLE_EQ(number(b81, i, "total"), totals[i]) << i;
        EXPECT_DOUBLE_EQ(number(b81, i, "jual"), jual[i]) << i;
    }
    EXPECT_DOUBLE_EQ(number(b81, 0, "beli"), 1);
    EXPECT_THROW(valueBestSellersPrint(db(), QStringLiteral("AD"), QDate(2027, 1, 1), QDate(2027, 1, 31)),
                 ValidationError);
}

// Andi's id is one character: his invoices are ST1226A0003 and ST1226A0004;
// Admin's numbers ("AD") and the cashier sale (ten characters) are not his.
TEST_F(ItemRankings, UserBestSellersTakeTheUserFromTheInvoiceNumber) {
    const RankingPrint andi =
        userBestSellersPrint(db(), QStringLiteral("AD"), QStringLiteral("Andi"), kDecFrom, kDecTo);
    ASSERT_EQ(codes(andi), QStringList({"B2"}));
    EXPECT_DOUBLE_EQ(number(andi, 0, "total"), 1);
    EXPECT_DOUBLE_EQ(number(andi, 0, "jual"), 2);
    EXPECT_FALSE(andi.layout.item(QStringLiteral("txtGudang")).visible);  // no stock columns
    EXPECT_FALSE(dump(andi).contains(QStringLiteral("     20 ")));        // B2's warehouse
    const RankingPrint admin =
        userBestSellersPrint(db(), QStringLiteral("AD"), QStringLiteral("Admin"), kDecFrom, kDecTo);
    EXPECT_EQ(codes(admin), QStringList({"B1", "B3", "B4", "ZZ9"}));
    EXPECT_DOUBLE_EQ(number(admin, 0, "total"), 2);  // B1 without the cashier sale
}

TEST_F(ItemRankings, TwoUsersRunningTheBestSellersAtOnceKeepTheirRows) {
    auto second = m_db.openSecond();
    const RankingPrint mine = frequencyBestSellersPrint(db(), QStringLiteral("AD"), kDecFrom, kDecTo);
    const RankingPrint theirs = frequencyBestSellersPrint(*second, QStringLiteral("A"), kDecFrom, QDate(2026, 12, 3));
    EXPECT_EQ(codes(theirs), QStringList({"B1", "B2"}));
    EXPECT_EQ(codes(mine), QStringList({"B1", "B2", "B3", "B4"}));
    EXPECT_EQ(reports::ScratchTable::penjualan(db(), QStringLiteral("AD")).count(), 4);
    EXPECT_EQ(reports::ScratchTable::penjualan(db(), QStringLiteral("A")).count(), 2);
    // An empty range writes nothing.
    EXPECT_THROW(frequencyBestSellersPrint(db(), QStringLiteral("AD"), QDate(2027, 1, 1), QDate(2027, 1, 31)),
                 ValidationError);
    EXPECT_EQ(reports::ScratchTable::penjualan(db(), QStringLiteral("AD")).count(), 4);
}

// December's sales, purchases and cashier rows move B1-B5; B6 has no stock,
// B7 none at all, B8 only a return: B7 and B8 are listed.
TEST_F(ItemRankings, SlowMoversOfEachRunListTheirOwnResult) {
    auto second = m_db.openSecond();
    const RankingPrint december = slowMoversPrint(db(), QStringLiteral("AD"), kDecFrom, kDecTo);
    const RankingPrint november =
        slowMoversPrint(*second, QStringLiteral("A"), QDate(2026, 11, 1), QDate(2026, 11, 30));
    EXPECT_EQ(codes(december), QStringList({"B8", "B7"}));  // Kemiri, Merica Bubuk
    EXPECT_EQ(codes(november), QStringList({"B3", "B2", "B1", "B4", "B8", "B7", "B5"}));
    // The marks are the last run's.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM barang WHERE slow = 'Y'")).toInt(), 8);
    EXPECT_EQ(december.layout.item(QStringLiteral("Label4")).caption, QStringLiteral("Slow Moving Inventory"));
    EXPECT_TRUE(december.layout.item(QStringLiteral("Label18")).visible);
    EXPECT_EQ(december.layout.item(QStringLiteral("Label24")).caption, QStringLiteral("01/12/2026"));
    EXPECT_FALSE(stockValueByGroupPrint(db()).layout.item(QStringLiteral("Label18")).visible);
    db().run(QStringLiteral("DELETE FROM barang"));
    EXPECT_THROW(slowMoversPrint(db(), QStringLiteral("AD"), kDecFrom, kDecTo), ValidationError);
}

TEST_F(ItemRankings, SalesPerCustomerAndTheReward) {
    const RankingPrint d15 = salesPerCustomerPrint(db(), QStringLiteral("AD"), kDecFrom, kDecTo);
    ASSERT_EQ(d15.rows.size(), 3);
    const char* expected[][3] = {{"1", "C01", "Warung Ani"}, {"2", "C02", "Toko Budi"}, {"3", "C03", "Toko Cahaya"}};
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(d15.rows.value(i, QStringLiteral("t%1").arg(c + 1)).toString(),
                      QString::fromLatin1(expected[i][c]));
    // Toko Budi: 1,000,000 + 500,000; VAT 100,000; freight 25,000; grand
    // total 1,100,000 + 525,000; paid 1,100,000; owed 525,000.
    const double budi[] = {1500000, 25000, 1625000, 1100000, 525000, 100000};
    const char* columns[] = {"n1", "n2", "n3", "n4", "n5", "c1"};
    for (int c = 0; c < 6; ++c) EXPECT_DOUBLE_EQ(number(d15, 1, columns[c]), budi[c]) << columns[c];

    // S = 16,777,217 + 1,500,000 + 123,456,789.25 = 141,734,006.25; the shares add up to R.
    const RankingPrint d18 =
        rewardDistributionPrint(db(), QStringLiteral("AD"), kDecFrom, kDecTo, QStringLiteral("10,000,000.00"));
    double shared = 0;
    for (int i = 0; i < d18.rows.size(); ++i) shared += number(d18, i, "n5");
    EXPECT_LT(std::abs(shared - 10000000.0), 0.005);
    // Warung Ani: 10,000,000 x 16,777,217 / 141,734,006.25 = 1,183,711.477...
    EXPECT_EQ(formatStandard(number(d18, 0, "n5")), QStringLiteral("1,183,711.48"));
    EXPECT_EQ(d18.layout.item(QStringLiteral("Label20")).caption, QStringLiteral("10,000,000.00"));

    for (const char* typed : {"0.00", "", "sepuluh", "12a"}) {
        try {
            rewardDistributionPrint(db(), QStringLiteral("AD"), kDecFrom, kDecTo, QString::fromLatin1(typed));
            ADD_FAILURE() << typed;
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.text(), kRewardMissing) << typed;
        }
    }
    // November's one sale totals 0: nothing to share by.
    try {
        rewardDistributionPrint(db(), QStringLiteral("AD"), QDate(2026, 11, 1), QDate(2026, 11, 30),
                                QStringLiteral("1,000.00"));
        ADD_FAILURE() << "a range whose sales total 0";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Belum ada data !"));
    }
}

TEST_F(ItemRankings, EveryPrintMatchesItsGoldenText) {
    const std::pair<const char*, RankingPrint> prints[] = {
        {"d14", frequencyBestSellersPrint(db(), QStringLiteral("AD"), kDecFrom, kDecTo)},
        {"d16", userBestSellersPrint(db(), QStringLiteral("AD"), QStringLiteral("Admin"), kDecFrom, kDecTo)},
        {"d20", remarkFrequencyBestSellersPrint(db(), QStringLiteral("AD"), pakde, kDecFrom, kDecTo).print},
        {"b81", valueBestSellersPrint(db(), QStringLiteral("AD"), kDecFrom, kDecTo)},
        {"b19", slowMoversPrint(db(), QStringLiteral("AD"), kDecFrom, kDecTo)},
        {"d15", salesPerCustomerPrint(db(), QStringLiteral("AD"), kDecFrom, kDecTo)},
        {"d18", rewardDistributionPrint(db(), QStringLiteral("AD"), kDecFrom, kDecTo, QStringLiteral("10,000,000.00"))},
    };
    for (const auto& [code, print] : prints) {
        SCOPED_TRACE(code);
        expectGoldenText(QStringLiteral("tests/reportdefs/golden/ranking_%1.txt").arg(QLatin1String(code)),
                         dump(print));
    }
}
