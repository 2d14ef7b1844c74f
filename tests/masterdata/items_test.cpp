// The item picker's list and searches, the record a pick hands back, and the
// prices the callers take from it.
#include "masterdata/items.h"
#include "core/settings.h"
#include "masterdata_fixture.h"
#include "platform/format.h"

using namespace bx;
using namespace bx::test;

namespace {

// Fixture seeding eight items: two names that differ only in case, a quote, a "%" and a "_" in the
// text, and one row whose status is "Tidak Aktif". Each search case below can then be told apart
// by the codes it returns.
class ItemsTest : public DbTest {
protected:
    // The rows are added out of list order, BRS-002 before BRS-001, so the expected order can only
    // come from the list's own sort and not from insertion order.
    void SetUp() override {
        addItem(db(), {.kode = QStringLiteral("BRS-002"), .nama = QStringLiteral("Beras Rojolele")});
        addItem(db(), {.kode = QStringLiteral("BRS-001"), .nama = QStringLiteral("Beras Pandan Wangi")});
        addItem(db(), {.kode = QStringLiteral("SRP-001"),
                       .nama = QStringLiteral("Beras Lama"),
                       .status = QStringLiteral("Tidak Aktif")});
        addItem(db(), {.kode = QStringLiteral("PKD-01"), .nama = QStringLiteral("Kerupuk Pak'De")});
        addItem(db(), {.kode = QStringLiteral("DSK-50%"), .nama = QStringLiteral("Sabun Diskon 50% Isi 3")});
        addItem(db(), {.kode = QStringLiteral("DSK-500"), .nama = QStringLiteral("Sabun Hemat 500 gram")});
        addItem(db(), {.kode = QStringLiteral("A_1"), .nama = QStringLiteral("air mineral")});
        addItem(db(), {.kode = QStringLiteral("AB1"), .nama = QStringLiteral("Air Mineral")});
    }
    // Runs one search with no start key and a page size of 1000, far above the seeded count, so a
    // single call returns every match. Only the codes are kept, in the order returned, so each
    // comparison checks order as well as membership.
    QStringList codes(ItemQuery::By by, const QString& text) {
        QStringList out;
        for (const ItemRow& r : itemPage(db(), {by, text}, std::nullopt, 1000)) out << r.kode;
        return out;
    }
};

}  // namespace

// Seven of the eight seeded items come back, and SRP-001 is missing. "air mineral" and "Air
// Mineral" tie on name, so their codes decide the order, and A_1 comes before AB1.
TEST_F(ItemsTest, ListsActiveItemsByNameAndSearchesTextLiterally) {
    // By name without regard to case; equal names by code.
    EXPECT_EQ(codes(ItemQuery::By::All, {}),
              (QStringList{"A_1", "AB1", "BRS-001", "BRS-002", "PKD-01", "DSK-50%", "DSK-500"}));
    // Each case gives the search kind, the typed text and the codes expected, in list order.
    const struct {
        ItemQuery::By by;
        const char* text;
        QStringList found;
    } cases[] = {
        {ItemQuery::By::Name, "beras", {"BRS-001", "BRS-002"}},      // never the inactive one
        {ItemQuery::By::Name, "  BERAS  ", {"BRS-001", "BRS-002"}},  // blanks around it removed
        {ItemQuery::By::Name, "Pak'De", {"PKD-01"}},
        {ItemQuery::By::Name, "50%", {"DSK-50%"}},  // "%" is no wildcard
        {ItemQuery::By::Code, "50%", {"DSK-50%"}},
        {ItemQuery::By::Code, "A_", {"A_1"}},                    // nor is "_"
        {ItemQuery::By::Code, "rs-00", {"BRS-001", "BRS-002"}},  // anywhere in the code
        {ItemQuery::By::Name, "\\", {}},
        {ItemQuery::By::Code, "SRP", {}},
    };
    // The text is converted from UTF-8 for each case. The case's text is streamed into the failure
    // message so a broken case names itself.
    for (const auto& c : cases) EXPECT_EQ(codes(c.by, QString::fromUtf8(c.text)), c.found) << c.text;
}

// Adds 23 items coded Z22 down to Z00, so codes descend as they are inserted. Every third one (i =
// 0, 3, …, 21) is named "Barang Sama", giving eight rows that only their codes can order. With the
// seven active seeded rows that makes 30 rows: seven full pages of 4 and a last page of 2.
TEST_F(ItemsTest, PagesReadOnWithoutGapsOrRepeats) {
    for (int i = 0; i < 23; ++i)
        addItem(db(), {.kode = QStringLiteral("Z%1").arg(22 - i, 2, 10, QLatin1Char('0')),
                       .nama = i % 3 == 0 ? QStringLiteral("Barang Sama") : QStringLiteral("Barang %1").arg(i)});
    // Reference order, read in one call.
    const std::vector<ItemRow> whole = itemPage(db(), {}, std::nullopt, 1000);
    std::vector<ItemRow> paged;
    std::optional<ItemKey> after;
    for (;;) {
        // Each page starts after the key of the previous page's last row. A page shorter than 4
        // ends the loop; if the total were a multiple of 4, one extra empty page would end it
        // instead.
        const std::vector<ItemRow> page = itemPage(db(), {}, after, 4);
        paged.insert(paged.end(), page.begin(), page.end());
        if (page.size() < 4) break;
        // The key carries the code as well as the name, so the eight rows sharing "Barang Sama"
        // keep a definite order across a page boundary.
        after = ItemKey{page.back().nama, page.back().kode};
    }
    // Equal length plus the same code at every position shows that no row was skipped or read
    // twice.
    ASSERT_EQ(paged.size(), whole.size());
    for (size_t i = 0; i < whole.size(); ++i) EXPECT_EQ(paged[i].kode, whole[i].kode) << i;
}

TEST_F(ItemsTest, APickReadsTheActiveItemByItsTrimmedCode) {
    // Gives one row distinct values in every unit and price column, so each field read below can
    // only match its own column.
    db().exec(
        QStringLiteral("UPDATE barang SET nunit = 'KG', bunit = 'KARUNG', konversi = 25, hpp = 12800, "
                       "harga_jual = 14700, harga_jual1 = 14300, harga_jual2 = 14100, harga_beli = 12900 "
                       "WHERE kode = 'BRS-001'"));
    // Leading and trailing blanks in the typed code still find BRS-001, and the record's kode
    // comes back without them.
    const auto item = readActiveItem(db(), QStringLiteral(" BRS-001  "));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->kode, QStringLiteral("BRS-001"));
    EXPECT_EQ(item->nunit, QStringLiteral("KG"));
    EXPECT_EQ(item->bunit, QStringLiteral("KARUNG"));
    EXPECT_DOUBLE_EQ(item->konversi, 25);
    // The mapping tested is Hpp to hpp (12800), HrgCover to harga_jual (14700), H1 to harga_jual1
    // (14300) and H2 to harga_jual2 (14100). harga_beli is read from the field directly.
    EXPECT_DOUBLE_EQ(itemPrice(*item, PriceOption::Hpp), 12800);
    EXPECT_DOUBLE_EQ(itemPrice(*item, PriceOption::HrgCover), 14700);
    EXPECT_DOUBLE_EQ(itemPrice(*item, PriceOption::H1), 14300);
    EXPECT_DOUBLE_EQ(itemPrice(*item, PriceOption::H2), 14100);
    EXPECT_DOUBLE_EQ(item->harga_beli, 12900);
    // A code stored with a trailing blank is found from the list's text as well.
    addItem(db(), {.kode = QStringLiteral("KCP-001 "), .nama = QStringLiteral("Kecap Manis")});
    ASSERT_TRUE(readActiveItem(db(), QStringLiteral("KCP-001 ")));
    EXPECT_EQ(readActiveItem(db(), QStringLiteral("KCP-001 "))->nama, QStringLiteral("Kecap Manis"));
    // An inactive item and an unknown code both give an empty result, so callers cannot tell them
    // apart.
    EXPECT_FALSE(readActiveItem(db(), QStringLiteral("SRP-001")));  // inactive
    EXPECT_FALSE(readActiveItem(db(), QStringLiteral("BRS-009")));
}

// The price includes the tax. The expected figures follow dpp = price × 100 / (100 + rate), with
// ppn as the rest. For example, 12500 at 11 gives 12500 / 1.11 = 11261.26 and ppn 1238.74, and
// their sum is exactly the price. At rate 0 the whole price is dpp.
TEST_F(ItemsTest, APurchasePriceSplitsAtTheConfiguredRate) {
    const struct {
        double price, rate;
        const char* dpp;
        const char* ppn;
    } cases[] = {
        {11100, 11, "10,000.00", "1,100.00"},    {12500, 11, "11,261.26", "1,238.74"},
        {110000, 10, "100,000.00", "10,000.00"}, {111, 11, "100.00", "11.00"},
        {5000, 0, "5,000.00", "0.00"},
    };
    for (const auto& c : cases) {
        const VatSplit split = splitInclusiveVat(c.price, c.rate);
        EXPECT_EQ(formatStandard(split.dpp), QLatin1String(c.dpp)) << c.price << " " << c.rate;
        EXPECT_EQ(formatStandard(split.ppn), QLatin1String(c.ppn)) << c.price << " " << c.rate;
        EXPECT_DOUBLE_EQ(split.dpp + split.ppn, c.price);
    }
    // The rate is the setting's; a missing or unreadable one counts as 11.
    EXPECT_DOUBLE_EQ(purchaseVatRate(db()), 11);
    // An integer text is taken as the rate. A text that is not a number falls back to 11, the same
    // as no setting at all.
    writeSetting(db(), QStringLiteral("ppnbeli"), QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(purchaseVatRate(db()), 10);
    writeSetting(db(), QStringLiteral("ppnbeli"), QStringLiteral("sebelas"));
    EXPECT_DOUBLE_EQ(purchaseVatRate(db()), 11);
}

// The material cost is divided by the quantity: 250000 / 4 = 62500. A quantity of 0 returns the
// whole cost instead of dividing by zero.
TEST(JobUnitCost, TheRealMaterialCostPerUnit) {
    EXPECT_EQ(formatStandard(jobUnitCost(250000, 1)), QStringLiteral("250,000.00"));
    EXPECT_EQ(formatStandard(jobUnitCost(250000, 4)), QStringLiteral("62,500.00"));
    EXPECT_EQ(formatStandard(jobUnitCost(250000, 0)), QStringLiteral("250,000.00"));
}
