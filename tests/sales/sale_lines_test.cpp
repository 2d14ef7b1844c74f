// The sale line services: the item behind a typed code or barcode, the price
// by level and unit, the discount chain, the totals with freight, VAT and the
// rest, and the merge of equal lines.
#include "sales/sale_lines.h"
#include "core/settings.h"
#include "masterdata/parties.h"
#include "platform/format.h"
#include "sales_fixture.h"

using namespace bx;
using namespace bx::test;

namespace {

class SaleLines : public DbTest {
protected:
    void SetUp() override { addSaleItem(db(), soap()); }
};

TEST_F(SaleLines, PriceByLevelAndUnit) {
    const SaleItem item = *readSaleItem(db(), QStringLiteral("SBN01"));
    struct Case {
        PriceOption level;
        const char* unit;
        double price;
    };
    // Hand-read from the item: small prices 3,500 / 3,300 / 3,100, big
    // 40,000 / 38,000 / 36,000, cost 2,500 a piece, 12 pieces a box.
    const Case cases[] = {
        {PriceOption::Hpp, "PCS", 2500},       {PriceOption::Hpp, "DUS", 30000}, {PriceOption::HrgCover, "PCS", 3500},
        {PriceOption::HrgCover, "DUS", 40000}, {PriceOption::H1, "PCS", 3300},   {PriceOption::H1, "DUS", 38000},
        {PriceOption::H2, "PCS", 3100},        {PriceOption::H2, "dus", 36000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        const auto price = unitPrice(item, c.level, QString::fromLatin1(c.unit));
        ASSERT_TRUE(price.has_value());
        EXPECT_DOUBLE_EQ(*price, c.price);
    }
    EXPECT_FALSE(unitPrice(item, PriceOption::HrgCover, QStringLiteral("KG")).has_value());
    EXPECT_DOUBLE_EQ(*unitCost(item, QStringLiteral("DUS")), 30000);
    EXPECT_DOUBLE_EQ(smallUnits(item, QStringLiteral("DUS"), 2), 24);
    EXPECT_DOUBLE_EQ(smallUnits(item, QStringLiteral("PCS"), 2), 2);
}

TEST_F(SaleLines, BelowCostIsStrictlyBelowTheCostOfTheUnit) {
    const SaleItem item = *readSaleItem(db(), QStringLiteral("SBN01"));
    EXPECT_FALSE(belowCost(item, QStringLiteral("PCS"), 2500));
    EXPECT_TRUE(belowCost(item, QStringLiteral("PCS"), 2499));
    EXPECT_FALSE(belowCost(item, QStringLiteral("DUS"), 30000));
    EXPECT_TRUE(belowCost(item, QStringLiteral("DUS"), 29999));
    // 29,999 is far above the cost of a piece but below that of a box.
    EXPECT_FALSE(belowCost(item, QStringLiteral("PCS"), 29999));
}

TEST_F(SaleLines, BarcodeThresholdDecidesCodeOrBarcode) {
    SaleItemSpec twelve = soap();
    twelve.kode = QStringLiteral("KODE12345678");  // a code of 12 characters
    twelve.barcode = QStringLiteral("-");
    twelve.nama = QStringLiteral("Kode panjang");
    addSaleItem(db(), twelve);

    writeSetting(db(), QStringLiteral("barcode"), QStringLiteral("13"));
    ASSERT_EQ(barcodeThreshold(db()), 13);
    EXPECT_TRUE(lookUpAsCode(QStringLiteral("KODE12345678"), 13));
    EXPECT_FALSE(lookUpAsCode(QStringLiteral("8991234567890"), 13));
    EXPECT_EQ(lookUpSaleItem(db(), QStringLiteral("KODE12345678"), 13)->nama, QStringLiteral("Kode panjang"));
    // A barcode found gives the item's code, not the barcode.
    EXPECT_EQ(lookUpSaleItem(db(), QStringLiteral(" 8991234567890 "), 13)->kode, QStringLiteral("SBN01"));

    for (const char* setting : {"0", "abc"}) {
        SCOPED_TRACE(setting);
        writeSetting(db(), QStringLiteral("barcode"), QString::fromLatin1(setting));
        const int threshold = barcodeThreshold(db());
        EXPECT_EQ(threshold, 0);
        // Every text is a barcode: the short code finds nothing.
        EXPECT_FALSE(lookUpSaleItem(db(), QStringLiteral("SBN01"), threshold).has_value());
        EXPECT_EQ(lookUpSaleItem(db(), QStringLiteral("8991234567890"), threshold)->kode, QStringLiteral("SBN01"));
    }
}

TEST_F(SaleLines, ItemIsReadAtEachEntrySoADeactivationIsSeen) {
    ASSERT_TRUE(lookUpSaleItem(db(), QStringLiteral("sbn01"), 8)->active());
    db().exec(QStringLiteral("UPDATE barang SET Status = 'Tidak Aktif', harga_jual = 3700 WHERE kode = 'SBN01'"));
    const auto item = lookUpSaleItem(db(), QStringLiteral("SBN01"), 8);
    ASSERT_TRUE(item.has_value());
    EXPECT_FALSE(item->active());
    EXPECT_DOUBLE_EQ(item->harga_jual, 3700);
    // An apostrophe in a typed code is data.
    EXPECT_FALSE(lookUpSaleItem(db(), QStringLiteral("x' OR '1'='1"), 20).has_value());
}

TEST(SaleDiscount, ChainAppliesEachPercentToWhatIsLeft) {
    DiscountStep step = applyDiscount(100000, {}, 10, QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(step.price, 90000);
    EXPECT_EQ(step.chain, QStringLiteral("10"));
    step = applyDiscount(step.price, step.chain, 5, QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(step.price, 85500);
    EXPECT_EQ(step.chain, QStringLiteral("10:5"));
    // Two decimals as the box shows them: 3,333.33 less 2.5 % = 3,249.997... -> 3,250.00.
    EXPECT_EQ(formatStandard(applyDiscount(3333.33, {}, 2.5, QStringLiteral("2.5")).price), QStringLiteral("3,250.00"));
}

TEST(SaleTotalsRules, VatFreightGrandTotalAndRestFollowEveryChange) {
    SaleTotals t;
    setGoodsTotal(t, goodsTotal({600000, 400000}), 10.0, 0.0);
    EXPECT_DOUBLE_EQ(t.total, 1000000);
    EXPECT_DOUBLE_EQ(t.ppn, 100000);
    EXPECT_DOUBLE_EQ(t.biaya, 0);
    EXPECT_DOUBLE_EQ(t.totals, 1100000);
    EXPECT_DOUBLE_EQ(t.sisa, 1100000);

    // A typed freight stands when the goods total changes; the VAT not
    // typed is proposed from its percentage again.
    setFreight(t, 25000);
    EXPECT_DOUBLE_EQ(t.totals, 1125000);
    EXPECT_DOUBLE_EQ(t.sisa, 1125000);
    t.bayar = 300000;
    recompute(t);
    EXPECT_DOUBLE_EQ(t.sisa, 825000);
    setGoodsTotal(t, goodsTotal({600000, 400000, 100000}), 10.0, 0.0);
    EXPECT_DOUBLE_EQ(t.biaya, 25000);  // the clerk's, not the 0 % proposal
    EXPECT_DOUBLE_EQ(t.ppn, 110000);
    EXPECT_DOUBLE_EQ(t.totals, 1235000);  // 1,100,000 + 25,000 + 110,000
    EXPECT_DOUBLE_EQ(t.sisa, 935000);     // the rest follows the new total
    // A VAT of 0 typed is a VAT: it stays 0 through the next change of goods.
    setVat(t, 0);
    EXPECT_DOUBLE_EQ(t.sisa, 825000);
    setGoodsTotal(t, 1000000, 10.0, 0.0);
    EXPECT_DOUBLE_EQ(t.ppn, 0);
    EXPECT_DOUBLE_EQ(t.totals, 1025000);
    // Emptied, the boxes go back to the proposals, which follow the goods again.
    proposeFreight(t, 0.0);
    proposeVat(t, 10.0);
    EXPECT_DOUBLE_EQ(t.biaya, 0);
    EXPECT_DOUBLE_EQ(t.ppn, 100000);
    setGoodsTotal(t, 2000000, 10.0, 1.5);
    EXPECT_DOUBLE_EQ(t.biaya, 30000);
    EXPECT_DOUBLE_EQ(t.ppn, 200000);
    EXPECT_DOUBLE_EQ(t.totals, 2230000);

    // A percentage that is no number leaves its amount as it was.
    setFreight(t, 5000);
    setGoodsTotal(t, 1000000, 10.0, std::nullopt);
    EXPECT_DOUBLE_EQ(t.biaya, 5000);
    EXPECT_DOUBLE_EQ(t.totals, 1105000);
}

TEST(SaleTotalsRules, PaymentAboveWhatIsOwedIsRefused) {
    SaleTotals t;
    t.uangMuka = 200000;
    setGoodsTotal(t, 1000000, 0.0, 0.0);
    EXPECT_TRUE(paymentRefusal(t, 800000).isEmpty());
    EXPECT_EQ(paymentRefusal(t, 800000.01), QStringLiteral("Sisa tidak boleh negatif !"));
    t.bayar = 300000;
    recompute(t);
    EXPECT_DOUBLE_EQ(t.sisa, 500000);  // order down payment 200,000, paid now 300,000
}

TEST(SaleTotalsRules, AnOrderAdvanceAboveTheTotalLeavesNothingOwed) {
    // Down payment 1,500.00 on a delivery of 1,000.00: the rest is 0, not
    // -500.00, and any payment now is above what is owed.
    SaleTotals t;
    t.uangMuka = 1500;
    setGoodsTotal(t, 1000, 0.0, 0.0);
    EXPECT_DOUBLE_EQ(t.totals, 1000);
    EXPECT_DOUBLE_EQ(t.sisa, 0);
    EXPECT_TRUE(paymentRefusal(t, 0).isEmpty());
    EXPECT_EQ(paymentRefusal(t, 0.01), QStringLiteral("Sisa tidak boleh negatif !"));
    // Exactly covered, and covered but for 0.50.
    t.uangMuka = 1000;
    recompute(t);
    EXPECT_DOUBLE_EQ(t.sisa, 0);
    t.uangMuka = 999.5;
    recompute(t);
    EXPECT_DOUBLE_EQ(t.sisa, 0.5);
    EXPECT_TRUE(paymentRefusal(t, 0.5).isEmpty());
}

TEST_F(SaleLines, CreditViewSumsReceivablesExactly) {
    addCustomer(db(), QStringLiteral("C01"), QStringLiteral("Toko Maju"), {}, 50000000);
    // 16,777,217 is the first whole number a single-precision sum loses.
    addReceivable(db(), QStringLiteral("P1"), QStringLiteral("C01"), QStringLiteral("2024-01-10"), 16777216,
                  QStringLiteral("2024-02-10"));
    addReceivable(db(), QStringLiteral("P2"), QStringLiteral("C01"), QStringLiteral("2024-03-10"), 1,
                  QStringLiteral("2024-04-10"));
    addReceivable(db(), QStringLiteral("P3"), QStringLiteral("C01"), QStringLiteral("2024-01-01"), 999,
                  QStringLiteral("2024-01-05"), QStringLiteral("l"));
    const CreditView view = creditView(db(), QStringLiteral("C01"), QDate(2024, 3, 15));
    EXPECT_DOUBLE_EQ(view.limit, 50000000);
    EXPECT_EQ(formatStandard(view.open), QStringLiteral("16,777,217.00"));
    EXPECT_EQ(formatStandard(view.overdue), QStringLiteral("16,777,216.00"));
}

SaleGridLine line(const char* kode, double jumlah, const char* satuan, double harga, const char* disc = "",
                  double asli = 0) {
    return {QString::fromLatin1(kode),
            QStringLiteral("Barang ") + QString::fromLatin1(kode),
            jumlah,
            QString::fromLatin1(satuan),
            harga,
            jumlah * harga,
            QString::fromLatin1(disc),
            asli ? asli : harga};
}

double sumOf(const std::vector<SaleGridLine>& lines) {
    double s = 0;
    for (const auto& l : lines) s += l.total;
    return s;
}

TEST(SaleMerge, OnlyEqualItemUnitAndPriceMergeAndTheTotalStays) {
    const std::vector<SaleGridLine> lines = {
        line("A", 2, "PCS", 10000),
        line("A", 3, "PCS", 12000),  // different prices: two lines
        line("B", 1, "DUS", 40000),
        line("B", 2, "PCS", 3500),   // big and small unit: two lines
        line("A", 4, "PCS", 10000),  // merges into the first
        line("C", 1, "PCS", 85500, "10:5", 100000),
        line("C", 2, "PCS", 85500, "10:5", 100000),
    };
    const auto merged = mergeLines(lines);
    ASSERT_EQ(merged.size(), 5u);
    EXPECT_EQ(merged[0].kode, QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(merged[0].jumlah, 6);
    EXPECT_DOUBLE_EQ(merged[0].total, 60000);
    EXPECT_DOUBLE_EQ(merged[1].jumlah, 3);
    EXPECT_DOUBLE_EQ(merged[1].harga, 12000);
    EXPECT_EQ(merged[2].satuan, QStringLiteral("DUS"));
    EXPECT_DOUBLE_EQ(merged[2].jumlah, 1);
    EXPECT_EQ(merged[3].satuan, QStringLiteral("PCS"));
    EXPECT_DOUBLE_EQ(merged[3].jumlah, 2);
    // The discount chain and the price before discounts are kept.
    EXPECT_EQ(merged[4].disc, QStringLiteral("10:5"));
    EXPECT_DOUBLE_EQ(merged[4].hargaAsli, 100000);
    EXPECT_DOUBLE_EQ(merged[4].jumlah, 3);
    EXPECT_DOUBLE_EQ(merged[4].total, 256500);
    EXPECT_DOUBLE_EQ(sumOf(merged), sumOf(lines));
    EXPECT_TRUE(mergeLines({}).empty());
}

}  // namespace
