// The shared steps of the document saves: the items read once per save with
// the unit a line is given in, the amounts summed per account, and the
// goods-cost journal of goods going out (a sale) and coming back (a return).
#include "masterdata/posting_items.h"

#include "ledger/ledger_fixture.h"
#include "ledger/posting.h"
#include "masterdata_fixture.h"
#include "platform/errors.h"

using namespace bx;
using namespace bx::test;

namespace {

const QString kPersediaan1 = QStringLiteral("01.1301");
const QString kPersediaan2 = QStringLiteral("01.1302");

class PostingItemsTest : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        addAccount(db(), kPersediaan1, QStringLiteral("Persediaan Minuman"), QStringLiteral("AKTIVA"),
                   QStringLiteral("D"));
        addAccount(db(), kPersediaan2, QStringLiteral("Persediaan Makanan"), QStringLiteral("AKTIVA"),
                   QStringLiteral("D"));
    }

    // The lines of journal `nomor` in line order: account, debit, credit.
    std::vector<std::tuple<QString, double, double>> linesOf(const QString& nomor) {
        std::vector<std::tuple<QString, double, double>> out;
        db().eachRow(QStringLiteral("SELECT perkiraan, debet, kredit FROM djurnal WHERE nomor = ? ORDER BY id"),
                     {nomor}, [&](const QSqlQuery& q) {
                         out.emplace_back(q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble());
                     });
        return out;
    }

    QString postCost(const std::vector<GoodsCost>& goods, const GoodsCostPosting& how) {
        JournalHeader header;
        header.tanggal = QDate(2024, 3, 15);
        header.noRef = QStringLiteral("ST0324A10001");
        header.keterangan = QStringLiteral("Penjualan");
        return postGoodsCost(db(), header, goods, how);
    }
};

TEST_F(PostingItemsTest, ItemsAreFoundByCodeAsTypedAndGiveTheUnitOfEachLine) {
    addItem(db(), {.kode = QStringLiteral("AMN-001"),
                   .nama = QStringLiteral("Air Mineral 600 ml"),
                   .konversi = 24,
                   .jumlah_akhir = 100,
                   .jumlah_etalase = 20,
                   .hpp = 2500});
    addItem(db(), {.kode = QStringLiteral("ROT-002"), .nama = QStringLiteral("Roti Tawar"), .konversi = 0});
    const PostingItems items(db(), {QStringLiteral("AMN-001 "), QStringLiteral("ROT-002"), QStringLiteral("XYZ")},
                             false);
    ASSERT_NE(items.find(QStringLiteral(" amn-001")), nullptr);
    EXPECT_EQ(items.find(QStringLiteral("XYZ")), nullptr);
    EXPECT_EQ(items.find(QString()), nullptr);
    const PostingItem& air = *items.find(QStringLiteral("AMN-001"));
    EXPECT_DOUBLE_EQ(air.stock, 120);  // 100 in the warehouse + 20 in the shop window
    EXPECT_DOUBLE_EQ(air.hpp, 2500);

    const struct {
        const char* item;
        const char* satuan;
        bool known;
        bool big;
        double factor;
    } cases[] = {
        {"AMN-001", "PCS", true, false, 1},  {"AMN-001", " pcs ", true, false, 1}, {"AMN-001", "dus", true, true, 24},
        {"AMN-001", "BOX", false, false, 0}, {"ROT-002", "DUS", true, true, 1},  // no conversion held: 1
        {"ROT-002", "", false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " / " + c.satuan);
        const std::optional<LineUnit> unit = lineUnit(*items.find(QLatin1String(c.item)), QLatin1String(c.satuan));
        ASSERT_EQ(unit.has_value(), c.known);
        if (!unit) continue;
        EXPECT_EQ(unit->big, c.big);
        EXPECT_DOUBLE_EQ(unit->factor, c.factor);
    }

    // A unit of neither kind is refused in each family's own words.
    const auto refusal = [&](const UnitRefusal& wording) {
        try {
            requireLineUnit(air, QStringLiteral(" BOX "), 3, wording);
        } catch (const ValidationError& e) {
            return e.text();
        }
        return QStringLiteral("no refusal");
    };
    EXPECT_EQ(refusal(salesUnitRefusal()),
              QStringLiteral("Satuan BOX pada baris 3 bukan satuan barang Air Mineral 600 ml (PCS atau DUS) !"));
    EXPECT_EQ(refusal(purchaseUnitRefusal()),
              QStringLiteral("Satuan BOX pada baris 3 bukan satuan barang AMN-001 (PCS / DUS) !"));
}

TEST(AccountSums, SumPerAccountInTheOrderTheAccountsFirstCome) {
    AccountSums sums;
    EXPECT_TRUE(sums.nothing());
    sums.add(QStringLiteral("05.1101"), QStringLiteral("HPP"), 1200);
    sums.add(QStringLiteral("01.1301"), QStringLiteral("Persediaan"), -300.25);
    sums.add(QStringLiteral(" 05.1101 "), QStringLiteral("other name"), 800.5);
    sums.add(QStringLiteral("01.1301"), QString(), 300.25);
    ASSERT_EQ(sums.entries().size(), 2u);
    EXPECT_EQ(sums.entries()[0].perkiraan, QStringLiteral("05.1101"));
    EXPECT_EQ(sums.entries()[0].deskripsi, QStringLiteral("HPP"));  // the first name stays
    EXPECT_DOUBLE_EQ(sums.entries()[0].amount, 2000.5);             // 1200 + 800.5
    EXPECT_EQ(sums.entries()[1].perkiraan, QStringLiteral("01.1301"));
    EXPECT_DOUBLE_EQ(sums.entries()[1].amount, 0);  // -300.25 + 300.25
    EXPECT_FALSE(sums.nothing());

    AccountSums zero;
    zero.add(QStringLiteral("05.1101"), QString(), 0.004);  // below half a sen
    EXPECT_TRUE(zero.nothing());
}

// Two lines of drinks (1,200 and 300) and one of food (500), all costed on
// the one cost-of-sales account: goods out debit it 2,000 and credit each
// stock account its own goods (1,500 and 500); goods back the reverse.
TEST_F(PostingItemsTest, GoodsCostGoesOutOnASaleAndComesBackOnAReturn) {
    const LinkedAccount hpp{kHpp, QStringLiteral("Harga Pokok Penjualan")};
    const LinkedAccount minuman{kPersediaan1, QStringLiteral("Persediaan Minuman")};
    const LinkedAccount makanan{kPersediaan2, QStringLiteral("Persediaan Makanan")};
    const std::vector<GoodsCost> goods = {{hpp, minuman, 1200}, {hpp, makanan, 500}, {hpp, minuman, 300}};

    const QString out = postCost(goods, {GoodsSide::Out, LineMerge::ByAccount, true, nullptr});
    ASSERT_FALSE(out.isEmpty());
    using L = std::tuple<QString, double, double>;
    EXPECT_EQ(linesOf(out), (std::vector<L>{{kHpp, 2000, 0}, {kPersediaan1, 0, 1500}, {kPersediaan2, 0, 500}}));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT kode FROM hjurnal WHERE nomor = ?"), {out}).toString(),
              QStringLiteral("hpp"));
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT jumlah FROM hjurnal WHERE nomor = ?"), {out}).toDouble(), 2000);

    const QString back = postCost(goods, {GoodsSide::Back, LineMerge::Never, false, nullptr});
    ASSERT_FALSE(back.isEmpty());
    EXPECT_NE(back, out);
    EXPECT_EQ(linesOf(back), (std::vector<L>{{kPersediaan1, 1500, 0}, {kPersediaan2, 500, 0}, {kHpp, 0, 2000}}));

    // Both journals balance, so the cost account ends where it began: 2,000
    // debited out, 2,000 credited back.
    const Totals cost = totalsOf(db(), kHpp);
    EXPECT_DOUBLE_EQ(cost.debet1, 2000);
    EXPECT_DOUBLE_EQ(cost.kredit1, 2000);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kPersediaan1).kredit1, 1500);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kPersediaan1).debet1, 1500);

    // Goods that cost nothing going out make no journal at all.
    const int journals = rowCount(db(), QStringLiteral("hjurnal"));
    EXPECT_TRUE(postCost({{hpp, minuman, 0}}, {GoodsSide::Out, LineMerge::ByAccount, true, nullptr}).isEmpty());
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), journals);
}

}  // namespace
