// The open items a return may cut: which items each side lists, in which
// order, and the rule that refuses an item whose rest is below the return's.
#include "receivables/open_items.h"
#include "support/test_db.h"

#include <gtest/gtest.h>

namespace bx {
namespace {

class OpenItemsTest : public test::DbTest {
protected:
    void SetUp() override {
        // Two suppliers and two customers; open, settled and negative items,
        // written out of number order so that the order of writing shows.
        const char* payables[][5] = {
            {"PN1", "S1", "b", "1000000", "PT1"}, {"PN0", "S1", "b", "250000", "PT0"},  {"PN2", "S1", "l", "0", "PT2"},
            {"PN3", "S2", "b", "400000", "PT3"},  {"PN4", "s1", "B", "-300000", "PR1"},
        };
        for (const auto& p : payables)
            db().run(QStringLiteral("INSERT INTO hutang (nomor, tanggal, kode_pemasok, nama_pemasok, no_ref, "
                                    "keterangan, kredit, sisa, Status) VALUES (?, '2026-01-05', ?, 'Pemasok', ?, "
                                    "'ket ' || ?, ?, ?, ?)"),
                     {p[0], p[1], p[4], p[0], p[3], p[3], p[2]});
        const char* receivables[][4] = {{"RN1", "C1", "b", "75000"}, {"RN2", "C1", "l", "0"}, {"RN3", "C2", "b", "5"}};
        for (const auto& r : receivables)
            db().run(QStringLiteral("INSERT INTO piutang (nomor, tanggal, kode_pelanggan, nama_pelanggan, no_ref, "
                                    "keterangan, debet, sisa, Status) VALUES (?, '2026-02-01', ?, 'Pelanggan', "
                                    "'ST' || ?, '-', ?, ?, ?)"),
                     {r[0], r[1], r[0], r[3], r[3], r[2]});
    }
};

QStringList numbers(const std::vector<OpenBalance>& items) {
    QStringList out;
    for (const OpenBalance& i : items) out << i.nomor;
    return out;
}

TEST_F(OpenItemsTest, ListsOnlyTheOpenItemsOfTheParty) {
    struct Case {
        OpenItemSide side;
        QString party;
        QStringList expected;
    };
    const Case cases[] = {
        // Written order; settled items left out; codes and "b" compared
        // without regard to case; a negative item is listed like any other.
        {OpenItemSide::Payable, "S1", {"PN1", "PN0", "PN4"}},
        {OpenItemSide::Payable, " s1 ", {"PN1", "PN0", "PN4"}},
        {OpenItemSide::Payable, "S2", {"PN3"}},
        {OpenItemSide::Payable, "S9", {}},
        {OpenItemSide::Payable, "C1", {}},
        {OpenItemSide::Receivable, "C1", {"RN1"}},
        {OpenItemSide::Receivable, "S1", {}},
        // A code is data, never SQL.
        {OpenItemSide::Payable, "S1' OR '1'='1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.party.toStdString());
        EXPECT_EQ(numbers(listOpenItems(db(), c.side, c.party)), c.expected);
        EXPECT_EQ(hasOpenItems(db(), c.side, c.party), !c.expected.isEmpty());
    }
}

TEST_F(OpenItemsTest, AnItemCarriesItsRestDateReferenceAndRemark) {
    const std::vector<OpenBalance> items = listOpenItems(db(), OpenItemSide::Payable, "S1");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_DOUBLE_EQ(items[0].sisa, 1000000);
    EXPECT_EQ(items[0].tanggal, "2026-01-05");
    EXPECT_EQ(items[0].noRef, "PT1");
    EXPECT_EQ(items[0].keterangan, "ket PN1");
    EXPECT_DOUBLE_EQ(items[2].sisa, -300000);
}

TEST_F(OpenItemsTest, ReadsAnItemAgainWithItsStateAndParty) {
    const std::optional<OpenItemNow> open = readOpenItem(db(), OpenItemSide::Payable, "pn1");
    ASSERT_TRUE(open);
    EXPECT_TRUE(open->open);
    EXPECT_EQ(open->partyCode, "S1");
    const std::optional<OpenItemNow> settled = readOpenItem(db(), OpenItemSide::Payable, "PN2");
    ASSERT_TRUE(settled);
    EXPECT_FALSE(settled->open);
    EXPECT_FALSE(readOpenItem(db(), OpenItemSide::Payable, "RN1"));
    EXPECT_TRUE(readOpenItem(db(), OpenItemSide::Receivable, "RN1"));
}

TEST(OpenItemRefusal, RefusesOnlyAnItemSmallerThanTheReturnsRest) {
    struct Case {
        double itemRest;
        double returnRest;
        bool refused;
    };
    const Case cases[] = {
        {1000000, 300000, false},     // larger: cut, rest stays open
        {300000, 300000, false},      // equal: cut to 0
        {299999.996, 300000, false},  // within half a sen: equal
        {299999.99, 300000, true},    // one sen short
        {0, 0.01, true},
        {-300000, 100, true},  // a negative item cannot take a cut
        {500, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemRest);
        EXPECT_EQ(!openItemRefusal(OpenItemSide::Payable, c.itemRest, c.returnRest).isEmpty(), c.refused);
        EXPECT_EQ(!openItemRefusal(OpenItemSide::Receivable, c.itemRest, c.returnRest).isEmpty(), c.refused);
    }
}

TEST(OpenItemRefusal, SaysWhichSideInThreeLines) {
    EXPECT_EQ(openItemRefusal(OpenItemSide::Payable, 1, 2),
              "  Jumlah hutang yang dipilih tidak boleh lebih kecil. \n"
              "Jika tidak ada yang lebih besar, hutang akan disimpan \n"
              "                      dalam jumlah negatif !");
    EXPECT_EQ(openItemRefusal(OpenItemSide::Receivable, 1, 2),
              "  Jumlah piutang yang dipilih tidak boleh lebih kecil. \n"
              "Jika tidak ada yang lebih besar, piutang akan disimpan \n"
              "                      dalam jumlah negatif !");
}

}  // namespace
}  // namespace bx
