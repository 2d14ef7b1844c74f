// Purchase returns valued as bought: the VAT inside a price, the freight and
// the VAT of the purchase shared out over what comes back. Expected figures
// are worked out by hand in the comments.
#include "purchase_return_books.h"

#include "purchases/purchase_list.h"

#include "core/doc_number.h"
#include "ledger/journal.h"
#include "platform/errors.h"
#include "support/checked.h"

#include <map>

using namespace bx;
using namespace bx::test;

// ------------------------------------------------------------ returns valued as bought

class ReturnValueTest : public PurchaseReturnTest {
protected:
    void SetUp() override {
        PurchaseReturnTest::SetUp();
        // Coffee (100 in the warehouse, 20 in the window, cost 1,000) is taxable.
        db().exec(QStringLiteral("UPDATE barang SET ppn = 'y' WHERE kode = 'K12'"));
    }
    // A purchase of coffee boxes on credit; `inclusive`: the price holds 11 % VAT.
    QString buy(double boxes, double price, double freight, bool inclusive) {
        const double total = boxes * price;
        const double dpp = inclusive ? roundMoney(total * 100 / 111) : total;
        const double vat = inclusive ? total - dpp : roundMoney(dpp * 0.11);
        return savePurchase(db(), purchaseOf({purchaseLine("K12", "Kopi Sachet", boxes, "DUS", price, total, dpp)},
                                             freight, vat, 0))
            .nomor;
    }
    qint64 lineOf(const QString& purchase) {
        return db().scalar(QStringLiteral("SELECT min(id) FROM dpembelian WHERE nomor = ?"), {purchase}).toLongLong();
    }
    QString payableOf(const QString& purchase) {
        return db().scalar(QStringLiteral("SELECT nomor FROM hutang WHERE no_ref = ?"), {purchase}).toString();
    }
    // The return the frame makes of the pick, the rest cutting the purchase's payable.
    PurchaseReturnDocument fromPick(const QString& purchase) {
        const std::optional<ReturnPick> pick = returnPick(db(), purchase);
        EXPECT_TRUE(pick);
        std::vector<PurchaseReturnLine> lines;
        for (const ReturnPickLine& l : bx::test::valueOf(pick).lines)
            lines.push_back(returnLine(l.kode, l.nama, l.jumlah, l.satuan, l.harga, l.lineId));
        PurchaseReturnDocument doc = returnOf(lines, 0, payableOf(purchase), pick->biayaKirim, pick->ppn);
        doc.wholePurchase = true;
        doc.noPembelian = purchase;
        return doc;
    }
    PurchaseReturnDocument part(const QString& purchase, double jumlah, const QString& satuan, double harga,
                                double refund, const QString& hutang) {
        const double value = roundMoney(jumlah * harga);
        const ReturnCharges charges = proposeReturnCharges(*readPurchaseReturnBasis(db(), purchase), value);
        PurchaseReturnDocument doc =
            returnOf({returnLine("K12", "Kopi Sachet", jumlah, satuan, harga, lineOf(purchase))}, refund, hutang,
                     charges.biayaKirim, charges.ppn);
        doc.wholePurchase = true;
        doc.noPembelian = purchase;
        return doc;
    }
    double hpp() { return itemValue(QStringLiteral("K12"), QStringLiteral("hpp")); }
    double stock() { return itemValue(QStringLiteral("K12"), QStringLiteral("jumlah_akhir + jumlah_etalase")); }
};

// 5 boxes at 22,200 with the VAT inside: 111,000 = 100,000 + 11,000, on
// credit. Stock 120 + 60 = 180, cost (120 x 1,000 + 100,000) / 180.
// Returned whole: the pick takes the boxes at 22,200 x 100 / 111 = 20,000
// (not 22,200) and VAT 11,000 x 100,000 / 100,000 = 11,000: 111,000, not
// 122,000. The journal debits the supplier 111,000 and credits inventory
// 100,000 (what the purchase debited) and VAT 11,000; the payable of
// 111,000 is cut to 0; the cost goes back to ((120 + 60) x cost - 100,000) /
// 120 = (220,000 - 100,000) / 120 = 1,000 and the stock to 120.
TEST_F(ReturnValueTest, AVatInclusivePurchaseReturnedWholeInBoxes) {
    const QString purchase = buy(5, 22200, 0, true);
    EXPECT_NEAR(hpp(), 220000.0 / 180, 1e-9);
    const std::optional<ReturnPick> pick = returnPick(db(), purchase);
    ASSERT_TRUE(pick);
    ASSERT_EQ(pick->lines.size(), 1u);
    EXPECT_DOUBLE_EQ(pick->lines[0].harga, 20000);
    EXPECT_DOUBLE_EQ(pick->lines[0].total, 100000);
    EXPECT_DOUBLE_EQ(pick->subtotal, 100000);
    EXPECT_DOUBLE_EQ(pick->ppn, 11000);
    EXPECT_DOUBLE_EQ(pick->biayaKirim, 0);
    EXPECT_DOUBLE_EQ(pick->totals, 111000);

    const Running before = running(db());
    const SavedPurchaseReturn saved = savePurchaseReturn(db(), fromPick(purchase));
    purchaseReturnExpectJournal(db(), saved.journal,
                                {{kHutang, 111000, 0}, {kPersediaan, 0, 100000}, {kPpnMasukan, 0, 11000}});
    EXPECT_EQ(row(QStringLiteral("SELECT sisa, Status FROM hutang WHERE no_ref = ?"), {purchase}),
              (QVariantList{0.0, "l"}));
    EXPECT_DOUBLE_EQ(stock(), 120);
    EXPECT_NEAR(hpp(), 1000, 1e-9);
    EXPECT_DOUBLE_EQ(row(QStringLiteral("SELECT sisa FROM dpembelian WHERE id = ?"), {lineOf(purchase)})[0].toDouble(),
                     0);
    expectBooksAgree(db(), before);
    expectPurchaseBooksAgree(db(), {{"K12", 120}}, {{"K12", 1000}});
}

// 5 boxes at 26,640 with the VAT inside: 133,200 = 120,000 + 13,200 (24,000
// a box, 2,000 a piece net), on credit. Stock 180, cost (120,000 + 120,000) /
// 180 = 1,333.33.
// First 18 pieces: at the gross 2,220 refused; at 2,000 = 36,000 with VAT
// 13,200 x 36,000 / 120,000 = 3,960, all of it cut from the payable (133,200
// -> 93,240). Cost ((162 + 18) x 1,333.33 - 36,000) / 162 = 204,000 / 162.
// Then the rest by the pick: 60 - 18 = 42 pieces at 2,220 x 100 / 111 =
// 2,000 = 84,000, VAT min(13,200 - 3,960, 13,200 x 84,000 / 120,000) =
// 9,240: 93,240, which closes the payable. Cost (204,000 - 84,000) / 120 =
// 1,000, stock 120, and the VAT account back where it was.
TEST_F(ReturnValueTest, AVatInclusivePurchaseReturnedInPiecesThenTheRest) {
    const QString purchase = buy(5, 26640, 0, true);
    const QString payable = payableOf(purchase);
    const Totals vatBefore = totalsOf(db(), kPpnMasukan);
    const Running before = running(db());
    EXPECT_NEAR(hpp(), 240000.0 / 180, 1e-9);

    const PurchaseReturnSnapshot s = purchaseReturnSnapshot(db());
    try {
        savePurchaseReturn(db(), part(purchase, 18, "PCS", 2220, 0, payable));
        ADD_FAILURE() << "a return at the VAT-inclusive price was saved";
    } catch (const ValidationError& e) {
        EXPECT_TRUE(e.text().contains("melebihi harga pembelian")) << e.text().toStdString();
    }
    EXPECT_EQ(purchaseReturnSnapshot(db()), s);

    const SavedPurchaseReturn first = savePurchaseReturn(db(), part(purchase, 18, "PCS", 2000, 0, payable));
    EXPECT_DOUBLE_EQ(first.ppn, 3960);
    EXPECT_DOUBLE_EQ(first.totals, 39960);
    purchaseReturnExpectJournal(db(), first.journal,
                                {{kHutang, 39960, 0}, {kPersediaan, 0, 36000}, {kPpnMasukan, 0, 3960}});
    EXPECT_EQ(row(QStringLiteral("SELECT sisa, Status FROM hutang WHERE nomor = ?"), {payable}),
              (QVariantList{93240.0, "b"}));
    EXPECT_DOUBLE_EQ(stock(), 162);
    EXPECT_NEAR(hpp(), 204000.0 / 162, 1e-9);
    // The line now counts pieces: 42 left at 26,640 / 12 = 2,220 as bought.
    EXPECT_EQ(row(QStringLiteral("SELECT jml_kembali, sisa, satuan3, harga FROM dpembelian WHERE id = ?"),
                  {lineOf(purchase)}),
              (QVariantList{18.0, 42.0, "PCS", 2220.0}));

    const std::optional<ReturnPick> pick = returnPick(db(), purchase);
    ASSERT_TRUE(pick);
    EXPECT_DOUBLE_EQ(pick->lines[0].jumlah, 42);
    EXPECT_DOUBLE_EQ(pick->lines[0].harga, 2000);
    EXPECT_DOUBLE_EQ(pick->ppn, 9240);
    EXPECT_DOUBLE_EQ(pick->totals, 93240);
    const SavedPurchaseReturn rest = savePurchaseReturn(db(), fromPick(purchase));
    purchaseReturnExpectJournal(db(), rest.journal,
                                {{kHutang, 93240, 0}, {kPersediaan, 0, 84000}, {kPpnMasukan, 0, 9240}});
    EXPECT_EQ(row(QStringLiteral("SELECT sisa, Status FROM hutang WHERE nomor = ?"), {payable}),
              (QVariantList{0.0, "l"}));
    EXPECT_DOUBLE_EQ(stock(), 120);
    EXPECT_NEAR(hpp(), 1000, 1e-9);
    // The purchase debited 13,200 VAT; the two returns credited 3,960 + 9,240 = 13,200.
    EXPECT_NEAR(totalsOf(db(), kPpnMasukan).saldo1, vatBefore.saldo1 - 13200, 0.005);
    expectBooksAgree(db(), before);
    expectPurchaseBooksAgree(db(), {{"K12", 120}}, {{"K12", 1000}});
}

// 5 boxes at 24,000 without VAT inside: 120,000, freight 6,000, VAT 13,200,
// on credit: a payable of 139,200. Stock 180, cost 240,000 / 180.
// First 1 box (24,000): freight 6,000 x 24,000 / 120,000 = 1,200 and VAT
// 13,200 x 24,000 / 120,000 = 2,640: 27,840 cut (139,200 -> 111,360); cost
// (240,000 - 24,000) / 168. Then the pick: 4 boxes = 96,000, freight
// min(6,000 - 1,200, 4,800) = 4,800, VAT min(13,200 - 2,640, 10,560) =
// 10,560: 111,360, which closes the payable; cost (216,000 - 96,000) / 120
// = 1,000.
TEST_F(ReturnValueTest, AVatExclusivePurchaseWithFreightReturnedInTwoParts) {
    const QString purchase = buy(5, 24000, 6000, false);
    const QString payable = payableOf(purchase);
    const Running before = running(db());
    EXPECT_DOUBLE_EQ(row(QStringLiteral("SELECT sisa FROM hutang WHERE nomor = ?"), {payable})[0].toDouble(), 139200);

    const SavedPurchaseReturn first = savePurchaseReturn(db(), part(purchase, 1, "DUS", 24000, 0, payable));
    purchaseReturnExpectJournal(
        db(), first.journal,
        {{kHutang, 27840, 0}, {kPersediaan, 0, 24000}, {kBiayaKirimBeli, 0, 1200}, {kPpnMasukan, 0, 2640}});
    EXPECT_DOUBLE_EQ(row(QStringLiteral("SELECT sisa FROM hutang WHERE nomor = ?"), {payable})[0].toDouble(), 111360);
    EXPECT_NEAR(hpp(), 216000.0 / 168, 1e-9);

    const std::optional<ReturnPick> pick = returnPick(db(), purchase);
    ASSERT_TRUE(pick);
    EXPECT_DOUBLE_EQ(pick->subtotal, 96000);
    EXPECT_DOUBLE_EQ(pick->biayaKirim, 4800);
    EXPECT_DOUBLE_EQ(pick->ppn, 10560);
    const SavedPurchaseReturn rest = savePurchaseReturn(db(), fromPick(purchase));
    purchaseReturnExpectJournal(
        db(), rest.journal,
        {{kHutang, 111360, 0}, {kPersediaan, 0, 96000}, {kBiayaKirimBeli, 0, 4800}, {kPpnMasukan, 0, 10560}});
    EXPECT_EQ(row(QStringLiteral("SELECT sisa, Status FROM hutang WHERE nomor = ?"), {payable}),
              (QVariantList{0.0, "l"}));
    EXPECT_DOUBLE_EQ(stock(), 120);
    EXPECT_NEAR(hpp(), 1000, 1e-9);
    // Nothing of the freight or VAT is left to propose.
    const ReturnCharges none = proposeReturnCharges(*readPurchaseReturnBasis(db(), purchase), 24000);
    EXPECT_DOUBLE_EQ(none.biayaKirim, 0);
    EXPECT_DOUBLE_EQ(none.ppn, 0);
    expectBooksAgree(db(), before);
    expectPurchaseBooksAgree(db(), {{"K12", 120}}, {{"K12", 1000}});
}

// The same purchase (freight 6,000, VAT 13,200): after the first box took
// freight 1,200 and VAT 2,640, 4,800 and 10,560 are left. A return of the
// other 4 boxes asking 4,800.01 of freight or 10,560.01 of VAT is refused,
// writing nothing; asking exactly what is left is saved.
TEST_F(ReturnValueTest, ANamedReturnTakesNoMoreFreightOrVatThanIsLeft) {
    const QString purchase = buy(5, 24000, 6000, false);
    const QString payable = payableOf(purchase);
    savePurchaseReturn(db(), part(purchase, 1, "DUS", 24000, 0, payable));
    const auto rest = [&](double freight, double vat) {
        PurchaseReturnDocument doc =
            returnOf({returnLine("K12", "Kopi Sachet", 4, "DUS", 24000, lineOf(purchase))}, 0, payable, freight, vat);
        doc.wholePurchase = true;
        doc.noPembelian = purchase;
        return doc;
    };
    const struct {
        double freight, vat;
        const char* message;
    } cases[] = {
        {4800.01, 10560,
         "Biaya kirim retur (4,800.01) melebihi Biaya kirim pembelian %1 yang belum diretur (4,800.00) !"},
        {4800, 10560.01, "PPN retur (10,560.01) melebihi PPN pembelian %1 yang belum diretur (10,560.00) !"},
    };
    const PurchaseReturnSnapshot s = purchaseReturnSnapshot(db());
    for (const auto& c : cases) {
        try {
            savePurchaseReturn(db(), rest(c.freight, c.vat));
            ADD_FAILURE() << "saved " << c.message;
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.text(), QString::fromUtf8(c.message).arg(purchase));
        }
        EXPECT_EQ(purchaseReturnSnapshot(db()), s);
    }
    savePurchaseReturn(db(), rest(4800, 10560));
    EXPECT_EQ(row(QStringLiteral("SELECT sisa FROM hutang WHERE nomor = ?"), {payable})[0].toDouble(), 0.0);
}

// In a purchase of taxed and untaxed goods at VAT-inclusive prices only the
// taxed lines hold VAT: coffee 2 boxes at 22,200 = 44,400 (40,000 + 4,400)
// and cigarettes (untaxed) 10 pieces at 1,500 = 15,000. The pick values
// coffee at 20,000 a box and cigarettes at 1,500.
TEST_F(ReturnValueTest, OnlyTheTaxedLinesOfAnInclusivePurchaseLoseTheirVat) {
    const QString purchase =
        savePurchase(db(), purchaseOf({purchaseLine("K12", "Kopi Sachet", 2, "DUS", 22200, 44400, 40000),
                                       purchaseLine("R01", "Rokok Filter", 10, "PCS", 1500)},
                                      0, 4400, 0))
            .nomor;
    const std::optional<ReturnPick> pick = returnPick(db(), purchase);
    ASSERT_TRUE(pick);
    ASSERT_EQ(pick->lines.size(), 2u);
    EXPECT_DOUBLE_EQ(pick->lines[0].harga, 20000);
    EXPECT_DOUBLE_EQ(pick->lines[1].harga, 1500);
    EXPECT_DOUBLE_EQ(pick->subtotal, 55000);
    EXPECT_DOUBLE_EQ(pick->ppn, 4400);
    EXPECT_DOUBLE_EQ(pick->totals, 59400);
}
