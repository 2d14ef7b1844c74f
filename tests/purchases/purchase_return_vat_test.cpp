// A purchase return's VAT against the share of its goods: the purchase it
// names carries its VAT in proportion to the goods returned; one naming none
// is held to its goods at the purchase VAT rate (setting "p6", 11). Within
// Rp 1 per line of the share the return saves without a word; beyond it the
// save asks once, naming both figures: "Tidak" writes nothing, "Ya" saves the
// VAT typed. A negative VAT, a VAT on goods worth nothing and, naming no
// purchase, a VAT above the goods' value are refused.
//
// The purchase: 10 boxes of tea at 34,000 = 340,000 and 20 coffee at 1,000 =
// 20,000, goods 360,000, VAT 360,000 x 11 % = 39,600.
#include "purchase_return_fixture.h"

#include "platform/agreement.h"
#include "support/agreements.h"

#include <QSqlQuery>

using namespace bx;
using namespace bx::test;

namespace {

class PurchaseReturnVat : public PurchaseReturnTest {
protected:
    void SetUp() override {
        PurchaseReturnTest::SetUp();
        purchase = savePurchase(db(), purchaseOf({purchaseLine("B02", "Teh Celup", 10, "DUS", 34000),
                                                  purchaseLine("K12", "Kopi Sachet", 20, "PCS", 1000)},
                                                 0, 39600, 0))
                       .nomor;
        db().eachRow(QStringLiteral("SELECT id FROM dpembelian WHERE nomor = ? ORDER BY id"), {purchase},
                     [this](const QSqlQuery& q) { ids.push_back(q.value(0).toLongLong()); });
        ASSERT_EQ(ids.size(), 2u);
    }
    // A return of `boxes` boxes of tea and `coffee` coffee with VAT `vat`,
    // refunded whole, naming the purchase (by its lines) or none.
    PurchaseReturnDocument returnOfGoods(double boxes, double coffee, double vat, bool named) {
        std::vector<PurchaseReturnLine> lines{returnLine("B02", "Teh Celup", boxes, "DUS", 34000, named ? ids[0] : 0)};
        if (coffee > 0) lines.push_back(returnLine("K12", "Kopi Sachet", coffee, "PCS", 1000, named ? ids[1] : 0));
        double goods = 0;
        for (const PurchaseReturnLine& l : lines) goods += *parseStandard(l.total);
        PurchaseReturnDocument doc = returnOf(lines, goods + vat, QStringLiteral("t"), 0, vat);
        if (named) doc.noPembelian = purchase;
        return doc;
    }
    QString purchase;
    std::vector<qint64> ids;
};

struct VatCase {
    const char* name;
    bool named;
    double boxes;
    double coffee;
    double vat;
    const char* share;  // the share the question names; null: saved without one
};

// Hand figures: one box 34,000 of 360,000 carries 39,600 x 34,000 / 360,000
// = 3,740 (34,000 x 11 %); a box and 3 coffee, 37,000, carry 4,070
// (37,000 x 11 %) and may stand Rp 2 off it (two lines). Naming no purchase
// the box is held to 34,000 x 11 % = 3,740 from above only.
const VatCase kCases[] = {
    {"NamedAtTheShare", true, 1, 0, 3740, nullptr},
    {"NamedRp1Above", true, 1, 0, 3741, nullptr},
    {"NamedRp1Below", true, 1, 0, 3739, nullptr},
    {"NamedBeyondRp1Above", true, 1, 0, 3741.01, "3,740.00"},
    {"NamedBeyondRp1Below", true, 1, 0, 3738.99, "3,740.00"},
    {"NamedThePurchasesWholeVat", true, 1, 0, 39600, "3,740.00"},
    {"NamedWithoutVat", true, 1, 0, 0, "3,740.00"},
    {"TwoLinesWithinRp2", true, 1, 3, 4072, nullptr},
    {"TwoLinesBeyondRp2", true, 1, 3, 4067.99, "4,070.00"},
    {"UnnamedAtTheRate", false, 1, 0, 3740, nullptr},
    {"UnnamedBelowTheRate", false, 1, 0, 0, nullptr},
    {"UnnamedRp1Above", false, 1, 0, 3741, nullptr},
    {"UnnamedAboveTheRate", false, 1, 0, 5000, "3,740.00"},
};

class PurchaseReturnVatCases : public PurchaseReturnVat, public ::testing::WithParamInterface<VatCase> {};

TEST_P(PurchaseReturnVatCases, SavesAtItsShareAndAsksOnceOffIt) {
    const VatCase& c = GetParam();
    const PurchaseReturnDocument doc = returnOfGoods(c.boxes, c.coffee, c.vat, c.named);
    if (c.share) {
        const std::vector<QString> before = databaseContents(db());
        try {
            savePurchaseReturn(db(), doc);
            ADD_FAILURE() << "saved unasked";
        } catch (const AgreementNeeded& e) {
            // Both figures named; "Tidak" (or a caller that cannot ask)
            // writes nothing.
            EXPECT_TRUE(e.question().contains(formatStandard(c.vat))) << e.question().toStdString();
            EXPECT_TRUE(e.question().contains(QLatin1String(c.share))) << e.question().toStdString();
            EXPECT_TRUE(e.question().endsWith(QStringLiteral("Simpan dengan PPN %1 ?").arg(formatStandard(c.vat))))
                << e.question().toStdString();
            EXPECT_TRUE(e.text().endsWith(QStringLiteral("Tidak disimpan."))) << e.text().toStdString();
        }
        EXPECT_EQ(databaseContents(db()), before);
        // "Ya": asked once, then saved as typed.
        EXPECT_EQ(agreeingTo([&] { savePurchaseReturn(db(), doc); }).size(), 1);
    } else {
        EXPECT_TRUE(agreeingTo([&] { savePurchaseReturn(db(), doc); }).isEmpty());
    }
    EXPECT_EQ(rowOf(db(), QStringLiteral("SELECT no_trans, ppn FROM hrbeli")),
              (QVariantList{c.named ? purchase : QStringLiteral("-"), c.vat}));
    EXPECT_TRUE(saveLockFree(db()));
}

INSTANTIATE_TEST_SUITE_P(PurchaseReturnVat, PurchaseReturnVatCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<VatCase>& info) { return std::string(info.param.name); });

// The share follows what earlier returns left: after one box returned with
// the whole VAT of the purchase (agreed), nothing of it is left, so the next
// box's share is 0 and a return of it without VAT saves unasked.
TEST_F(PurchaseReturnVat, TheShareIsNeverAboveWhatEarlierReturnsLeft) {
    EXPECT_EQ(agreeingTo([&] { savePurchaseReturn(db(), returnOfGoods(1, 0, 39600, true)); }).size(), 1);
    PurchaseReturnDocument next = returnOfGoods(1, 0, 0, true);
    next.nomor = QStringLiteral("PR0324A10002");
    EXPECT_TRUE(agreeingTo([&] { savePurchaseReturn(db(), next); }).isEmpty());
    EXPECT_EQ(readPurchaseReturnBasis(db(), purchase)->vatReturned, 39600);
}

// Refused by name, nothing written: a negative VAT; a VAT on goods worth
// nothing (the box's line at 0); naming no purchase, a VAT above the goods'
// own value (34,000.01 on 34,000), which no rate explains.
TEST_F(PurchaseReturnVat, ImpossibleVatIsRefused) {
    PurchaseReturnDocument negative = returnOfGoods(1, 0, -100, true);
    PurchaseReturnDocument noGoods = returnOfGoods(1, 0, 100, false);
    noGoods.lines[0].jumlah = QStringLiteral("0");
    noGoods.lines[0].total = formatStandard(0);
    fillReturnTotals(noGoods, 0, 100, 100);
    const PurchaseReturnDocument aboveGoods = returnOfGoods(1, 0, 34000.01, false);
    const std::pair<PurchaseReturnDocument, QString> cases[] = {
        {negative, QStringLiteral("PPN tidak boleh negatif !")},
        {noGoods, QStringLiteral("PPN 100.00 pada retur tanpa nilai barang tidak bisa disimpan: isi barang yang "
                                 "diretur !")},
        {aboveGoods, QStringLiteral("PPN retur (34,000.01) melebihi nilai barang yang diretur (34,000.00) !")},
    };
    const std::vector<QString> before = databaseContents(db());
    for (const auto& [doc, said] : cases) {
        try {
            savePurchaseReturn(db(), doc);
            ADD_FAILURE() << "saved: " << said.toStdString();
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.text(), said);
        }
        EXPECT_EQ(databaseContents(db()), before);
    }
}

}  // namespace
