// The material lines of assembling (quantities read in single precision) and
// of costing (read as given) priced by the one routine: a tenth of a unit is
// not exactly a tenth in single precision, which shows on a dear item.
#include "production/line_pricing.h"

#include "masterdata/masterdata_fixture.h"
#include "production/costing.h"
#include "production_fixture.h"

using namespace bx;
using namespace bx::test;

namespace {

class LinePricingTest : public ProductionTest {
protected:
    void SetUp() override {
        ProductionTest::SetUp();
        addItem(db(), {.kode = "MSN", .nama = "Mesin", .konversi = 10, .jumlah_akhir = 50, .hpp = 12345675});
        addItem(db(), {.kode = "BAUT", .nama = "Baut", .jumlah_akhir = 50, .hpp = 2500});
    }
};

TEST_F(LinePricingTest, ATenthOfAUnitIsPricedInTheLinesOwnPrecision) {
    const std::vector<CostingLine> lines = {
        {QStringLiteral("MSN"), QStringLiteral("Mesin"), 0.1, QStringLiteral("PCS"), 0, 0, QString()},
        {QStringLiteral("msn"), QStringLiteral("Mesin"), 0.1, QStringLiteral("dus"), 0, 0, QString()},
        {QStringLiteral("BAUT"), QStringLiteral("Baut"), 0.1, QStringLiteral("PCS"), 0, 0, QString()},
    };
    const PostingItems items(db(), {QStringLiteral("MSN"), QStringLiteral("BAUT")}, false);

    // Single precision reads 0.1 as 0.100000001490116...: 12,345,675 x that
    // is 1,234,567.5184 and 123,456,750 x that 12,345,675.1840.
    const struct {
        QuantityPrecision precision;
        double totals[3];
        double total;
    } cases[] = {
        {QuantityPrecision::Single, {1234567.52, 12345675.18, 250.00}, 13580492.70},
        {QuantityPrecision::Double, {1234567.50, 12345675.00, 250.00}, 13580492.50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.precision == QuantityPrecision::Single ? "single" : "double");
        const PricedItemLines<CostingLine> priced = priceItemLines(lines, items, c.precision);
        ASSERT_EQ(priced.lines.size(), 3u);
        EXPECT_EQ(priced.lines[1].kode, QStringLiteral("MSN"));
        EXPECT_EQ(priced.lines[1].satuan, QStringLiteral("DUS"));
        EXPECT_DOUBLE_EQ(priced.lines[0].harga, 12345675.00);
        EXPECT_DOUBLE_EQ(priced.lines[1].harga, 123456750.00);
        EXPECT_TRUE(priced.units[1].big);
        for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(priced.lines[i].total, c.totals[i]) << "line " << i + 1;
        EXPECT_DOUBLE_EQ(priced.total, c.total);
    }
}

}  // namespace
