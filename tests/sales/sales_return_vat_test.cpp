// A sales return's VAT against the share of its goods: the sale it names
// carries its VAT in proportion to the goods returned; one naming none is
// held to its goods at the sales VAT rate (setting "p8", 11). Within Rp 1
// per line of the share the return saves without a word; beyond it the save
// asks once, naming both figures: "Tidak" writes nothing, "Ya" saves the VAT
// typed. A negative VAT, a VAT on goods worth nothing and, naming no sale, a
// VAT above the goods' value are refused.
//
// The sale: 10 DUS of B01 at 24,000 = 240,000 and 6 BKS of B02 at 6,000 =
// 36,000, goods 276,000, VAT 276,000 x 11 % = 30,360, paid in cash.
#include "core/settings.h"
#include "platform/agreement.h"
#include "sales_return_save_fixture.h"
#include "support/agreements.h"

using namespace bx;
using namespace bx::test;

namespace {

class SalesReturnVat : public SalesReturnSave {
protected:
    void SetUp() override {
        SalesReturnSave::SetUp();
        SaleDocument s = sale({line(QStringLiteral("B01"), 10, QStringLiteral("DUS"), 24000),
                               line(QStringLiteral("B02"), 6, QStringLiteral("BKS"), 6000)});
        s.ppn = 30360;
        s.totals = s.total + s.ppn;
        pay(s, s.totals);
        sold = saveSale(db(), s).nomor;
        const std::optional<SaleReturnPick> pick = saleReturnPick(db(), sold);
        ASSERT_TRUE(pick && pick->lines.size() == 2u);
        for (const SaleReturnPickLine& l : pick->lines) ids.push_back(l.saleLineId);
    }
    // A return of `dus` DUS of B01 and `bks` BKS of B02 with VAT `vat`, named
    // or free, refunded whole in cash.
    SalesReturnDocument returnOfGoods(double dus, double bks, double vat, bool named) {
        std::vector<SalesReturnLine> lines{
            returnLine(QStringLiteral("B01"), dus, QStringLiteral("DUS"), 24000, named ? ids[0] : 0)};
        if (bks > 0)
            lines.push_back(returnLine(QStringLiteral("B02"), bks, QStringLiteral("BKS"), 6000, named ? ids[1] : 0));
        SalesReturnDocument d = named ? namedReturn(sold) : freeReturn({});
        d.lines = lines;
        d.biayaKirim = 0;
        d.ppn = vat;
        d.totals = returnGrandTotal(d);
        refundCash(d, d.totals);
        return d;
    }
    QString sold;
    std::vector<qint64> ids;
};

struct VatCase {
    const char* name;
    bool named;
    double dus;
    double bks;
    double vat;
    const char* share;  // the share the question names; null: saved without one
};

// Hand figures: one DUS, 24,000 of 276,000, carries 30,360 x 24,000 /
// 276,000 = 2,640 (24,000 x 11 %); a DUS and a BKS, 30,000, carry 3,300
// (30,000 x 11 %) and may stand Rp 2 off it (two lines). Naming no sale the
// DUS is held to 24,000 x 11 % = 2,640 from above only.
const VatCase kCases[] = {
    {"NamedAtTheShare", true, 1, 0, 2640, nullptr},
    {"NamedRp1Above", true, 1, 0, 2641, nullptr},
    {"NamedRp1Below", true, 1, 0, 2639, nullptr},
    {"NamedBeyondRp1Above", true, 1, 0, 2641.01, "2,640.00"},
    {"NamedTheSalesWholeVat", true, 1, 0, 30360, "2,640.00"},
    {"NamedWithoutVat", true, 1, 0, 0, "2,640.00"},
    {"TwoLinesWithinRp2", true, 1, 1, 3298, nullptr},
    {"TwoLinesBeyondRp2", true, 1, 1, 3302.01, "3,300.00"},
    {"FreeAtTheRate", false, 1, 0, 2640, nullptr},
    {"FreeBelowTheRate", false, 1, 0, 0, nullptr},
    {"FreeRp1Above", false, 1, 0, 2641, nullptr},
    {"FreeAboveTheRate", false, 1, 0, 3000, "2,640.00"},
};

class SalesReturnVatCases : public SalesReturnVat, public ::testing::WithParamInterface<VatCase> {};

TEST_P(SalesReturnVatCases, SavesAtItsShareAndAsksOnceOffIt) {
    const VatCase& c = GetParam();
    const SalesReturnDocument doc = returnOfGoods(c.dus, c.bks, c.vat, c.named);
    if (c.share) {
        const std::vector<QString> before = databaseContents(db());
        try {
            saveSalesReturn(db(), doc);
            ADD_FAILURE() << "saved unasked";
        } catch (const AgreementNeeded& e) {
            EXPECT_TRUE(e.question().contains(formatStandard(c.vat))) << e.question().toStdString();
            EXPECT_TRUE(e.question().contains(QLatin1String(c.share))) << e.question().toStdString();
            EXPECT_TRUE(e.question().endsWith(QStringLiteral("Simpan dengan PPN %1 ?").arg(formatStandard(c.vat))))
                << e.question().toStdString();
            EXPECT_TRUE(e.text().endsWith(QStringLiteral("Tidak disimpan."))) << e.text().toStdString();
        }
        EXPECT_EQ(databaseContents(db()), before);
        EXPECT_EQ(agreeingTo([&] { saveSalesReturn(db(), doc); }).size(), 1);
    } else {
        EXPECT_TRUE(agreeingTo([&] { saveSalesReturn(db(), doc); }).isEmpty());
    }
    EXPECT_EQ(rowOf(db(), QStringLiteral("SELECT no_trans, ppn FROM hrjual")),
              (QVariantList{c.named ? sold : QStringLiteral("-"), c.vat}));
    EXPECT_TRUE(saveLockFree(db()));
}

INSTANTIATE_TEST_SUITE_P(SalesReturnVat, SalesReturnVatCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<VatCase>& info) { return std::string(info.param.name); });

// The shop's own case: 1 PCS at 14,700 typed without its sale with VAT
// 300,000 is refused (above the goods' value), nothing written; at its rate,
// 14,700 x 11 % = 1,617, it saves unasked.
TEST_F(SalesReturnVat, AFreeReturnIsHeldToItsGoodsAtTheRate) {
    SalesReturnDocument d = freeReturn({returnLine(QStringLiteral("B01"), 1, QStringLiteral("PCS"), 14700)});
    d.ppn = 300000;
    d.totals = returnGrandTotal(d);
    refundCash(d, d.totals);
    const std::vector<QString> before = databaseContents(db());
    try {
        saveSalesReturn(db(), d);
        ADD_FAILURE() << "saved";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("PPN retur (300,000.00) melebihi nilai barang yang diretur (14,700.00) !"));
    }
    EXPECT_EQ(databaseContents(db()), before);
    d.ppn = 1617;
    d.totals = returnGrandTotal(d);
    refundCash(d, d.totals);
    EXPECT_TRUE(agreeingTo([&] { saveSalesReturn(db(), d); }).isEmpty());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ppn FROM hrjual")).toDouble(), 1617);
}

// A return naming no sale is held to the sales VAT rate, never the
// purchases': with purchases at 11 % ("p6") and sales at 12 % ("p8"), one
// DUS of 24,000 is held to 24,000 x 12 % = 2,880.00. 2,880 saves unasked
// (the purchase rate's 2,640 would ask about it); 2,881.01 asks naming
// 2,880.00 (the purchase rate's question would name 2,640.00).
TEST_F(SalesReturnVat, AReturnWithoutItsSaleIsHeldToTheSalesRateNotThePurchaseRate) {
    writeSetting(db(), QStringLiteral("p6"), QStringLiteral("11"));
    writeSetting(db(), QStringLiteral("p8"), QStringLiteral("12"));
    const SalesReturnDocument above = returnOfGoods(1, 0, 2881.01, false);
    const std::vector<QString> before = databaseContents(db());
    try {
        saveSalesReturn(db(), above);
        ADD_FAILURE() << "saved unasked";
    } catch (const AgreementNeeded& e) {
        EXPECT_TRUE(e.question().contains(QStringLiteral("2,880.00"))) << e.question().toStdString();
        EXPECT_FALSE(e.question().contains(QStringLiteral("2,640.00"))) << e.question().toStdString();
    }
    EXPECT_EQ(databaseContents(db()), before);
    EXPECT_TRUE(agreeingTo([&] { saveSalesReturn(db(), returnOfGoods(1, 0, 2880, false)); }).isEmpty());
    EXPECT_EQ(rowOf(db(), QStringLiteral("SELECT no_trans, ppn FROM hrjual")),
              (QVariantList{QStringLiteral("-"), 2880.0}));
}

// Refused by name, nothing written: a negative VAT, and a VAT on goods worth
// nothing (a line at price 0).
TEST_F(SalesReturnVat, ImpossibleVatIsRefused) {
    SalesReturnDocument negative = returnOfGoods(1, 0, -100, true);
    SalesReturnDocument noGoods = freeReturn({returnLine(QStringLiteral("B01"), 1, QStringLiteral("PCS"), 0)});
    noGoods.ppn = 100;
    noGoods.totals = returnGrandTotal(noGoods);
    refundCash(noGoods, noGoods.totals);
    const std::pair<SalesReturnDocument, QString> cases[] = {
        {negative, QStringLiteral("PPN tidak boleh negatif !")},
        {noGoods, QStringLiteral("PPN 100.00 pada retur tanpa nilai barang tidak bisa disimpan: isi barang yang "
                                 "diretur !")},
    };
    const std::vector<QString> before = databaseContents(db());
    for (const auto& [doc, said] : cases) {
        try {
            saveSalesReturn(db(), doc);
            ADD_FAILURE() << "saved: " << said.toStdString();
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.text(), said);
        }
        EXPECT_EQ(databaseContents(db()), before);
    }
}

}  // namespace
