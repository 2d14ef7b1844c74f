// The purchase screen's computations without the screen: item lookup by code
// or barcode, unit prices, discounts, typed line totals, the VAT split and the
// totals of the three frames, with amounts that single precision would spoil.
#include "purchases/purchase_entry.h"
#include "core/doc_number.h"
#include "purchase_fixture.h"

#include <gtest/gtest.h>
#include <QFile>

using namespace bx;
using namespace bx::test;

namespace {

// Builds an entry line whose name is its code and whose unit is PCS; a negative or missing dpp
// becomes the whole line total and ppn stays 0, so line("A", 1, 600000, 600000) is a plain line
// with tax base 600,000.
PurchaseEntryLine line(const QString& kode, double qty, double price, double total, double dpp = -1, double ppn = 0) {
    return {kode, kode, qty, QStringLiteral("PCS"), price, total, dpp < 0 ? total : dpp, ppn};
}

// Spaces around the stored value are skipped and reading stops at the first non-digit, so "12abc"
// gives 12; an empty or non-numeric setting gives 0.
TEST(PurchaseEntryRules, TheBarcodeSettingIsReadByItsLeadingNumber) {
    const struct {
        const char* stored;
        int threshold;
    } cases[] = {{"13", 13}, {" 13 ", 13}, {"0", 0}, {"", 0}, {"12abc", 12}, {"abc", 0}, {"8", 8}};
    for (const auto& c : cases) EXPECT_EQ(leadingNumber(QString::fromLatin1(c.stored)), c.threshold) << c.stored;
}

// A typed code is taken as a barcode once its length reaches the threshold: 12 digits under a
// threshold of 13 are looked up as a code, and padding around a 13-digit barcode does not change
// that. Threshold 0 makes every code a barcode, even an empty one.
TEST(PurchaseEntryRules, ACodeIsABarcodeFromTheThresholdOn) {
    const struct {
        const char* typed;
        int threshold;
        bool barcode;
    } cases[] = {
        {"SBN01", 13, false},        {"8991234500017", 13, true},
        {"123456789012", 13, false}, {"  8991234500017  ", 13, true},
        {"SBN01", 0, true},          {"", 0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(looksUpAsBarcode(QString::fromLatin1(c.typed), c.threshold), c.barcode)
            << c.typed << " / " << c.threshold;
}

// The third argument of unitPrice is the price the line has now. The big unit's price is the piece
// price times konversi: 1,500 × 12 = 18,000 for LUSIN. Switching back to PCS divides: 18,000 / 12
// = 1,500.
TEST(PurchaseEntryRules, PricesDiscountsAndTypedTotalsAreWholeSen) {
    PurchaseItem soap;
    soap.nunit = QStringLiteral("PCS");
    soap.bunit = QStringLiteral("LUSIN");
    soap.konversi = 12;
    soap.harga_beli = 1500;
    EXPECT_DOUBLE_EQ(unitPrice(soap, QStringLiteral("LUSIN"), 1500), 18000.00);
    EXPECT_DOUBLE_EQ(unitPrice(soap, QStringLiteral("PCS"), 18000), 1500.00);
    // A unit typed by hand that is neither keeps the price the line had.
    EXPECT_DOUBLE_EQ(unitPrice(soap, QStringLiteral("KARTON"), 18000), 18000.00);

    // Each discount applies to the price already discounted.
    EXPECT_DOUBLE_EQ(discountedPrice(10000, 10), 9000.00);
    // Chained discounts compound. 10,000 less 10 % is 9,000, and less 5 % more is 8,550, not the
    // 8,500 of a single 15 %. Two discounts of 50 % leave 2,500, not 0.
    EXPECT_DOUBLE_EQ(discountedPrice(discountedPrice(10000, 10), 5), 8550.00);
    EXPECT_DOUBLE_EQ(discountedPrice(discountedPrice(10000, 50), 50), 2500.00);
    // 1,000 × (1 − 0.333333) = 666.667, which is rounded to the whole sen 666.67.
    EXPECT_DOUBLE_EQ(discountedPrice(1000, 33.3333), 666.67);

    // A typed total: the price shown with two decimals is the price used.
    ASSERT_TRUE(priceFromLineTotal(100000, 3).has_value());
    // 100,000 / 3 = 33,333.333… is rounded to 33,333.33, so the line recomputed from it is
    // 99,999.99 and not the total that was typed.
    EXPECT_DOUBLE_EQ(*priceFromLineTotal(100000, 3), 33333.33);
    EXPECT_DOUBLE_EQ(lineTotal(3, *priceFromLineTotal(100000, 3)), 99999.99);
    // A zero quantity yields no price at all instead of a division by zero.
    EXPECT_FALSE(priceFromLineTotal(100000, 0).has_value());
    // Quantities may be fractional: 2.5 × 18,000 = 45,000.
    EXPECT_DOUBLE_EQ(lineTotal(2.5, 18000), 45000.00);
}

// With an inclusive, taxable price, dpp = total × 100 / (100 + rate), rounded to the sen, and the
// two rounded parts still add up to the total. For example, 123,456,789.25 × 100 / 111 =
// 111,222,332.657… rounds to .66, which leaves 12,234,456.59 of VAT. A price that is exclusive or
// untaxed keeps the whole total as dpp, with no VAT.
TEST(PurchaseEntryRules, TheVatInsideAnInclusivePriceIsRateOverHundredPlusRate) {
    const struct {
        double total;
        bool inclusive;
        bool taxable;
        double rate;
        double dpp;
        double ppn;
    } cases[] = {
        {110000.00, true, true, 10, 100000.00, 10000.00},
        {111000.00, true, true, 11, 100000.00, 11000.00},
        {110000.00, true, false, 10, 110000.00, 0.00},
        {110000.00, false, true, 10, 110000.00, 0.00},
        {123456789.25, true, true, 11, 111222332.66, 12234456.59},
        {16777217.00, true, true, 11, 15114609.91, 1662607.09},
    };
    for (const auto& c : cases) {
        const PurchaseLineSplit s = splitPurchaseLine(c.total, c.inclusive, c.taxable, c.rate);
        EXPECT_DOUBLE_EQ(s.dpp, c.dpp) << c.total;
        EXPECT_DOUBLE_EQ(s.ppn, c.ppn) << c.total;
        EXPECT_DOUBLE_EQ(s.dpp + s.ppn, c.total) << "the split adds up to the line";
    }
}

// Without a split, VAT is the rate on the subtotal: 10 % of 1,000,000 = 100,000. The grand total
// is subtotal + freight + VAT = 1,100,000, and the rest is that grand total less the 500,000 paid.
TEST(PurchaseEntryRules, PurchaseTotalsFollowTheLinesAndTheRates) {
    // No split, VAT 10 %, no freight: 1,000,000.00 of lines, 500,000.00 paid now.
    PurchaseTotals shown;
    shown.paid = 500000;
    PurchaseTotals t =
        recomputePurchaseTotals({line("A", 1, 600000, 600000), line("B", 2, 200000, 400000)}, false, 0, 10, shown);
    EXPECT_DOUBLE_EQ(t.subtotal, 1000000.00);
    EXPECT_DOUBLE_EQ(t.vat, 100000.00);
    EXPECT_DOUBLE_EQ(t.freight, 0.00);
    EXPECT_DOUBLE_EQ(t.totals, 1100000.00);
    EXPECT_DOUBLE_EQ(t.rest, 600000.00);

    // An advance of 200,000.00 from the order and nothing paid now.
    t.paid = 0;
    // retotal takes both the advance and the payment off the grand total: 1,100,000 − 200,000 − 0
    // = 900,000.
    t.advance = 200000;
    EXPECT_DOUBLE_EQ(retotal(t).rest, 900000.00);

    // Split mode at 10 %: 2 x 55,000.00 of a taxable item, 1 % freight on the tax bases.
    const PurchaseLineSplit s = splitPurchaseLine(110000, true, true, 10);
    // In split mode the subtotal is the sum of the lines' dpp (100,000) and the VAT is the sum of
    // their ppn (10,000). Freight at 1 % is 1,000, giving 111,000. Passing {} means there are no
    // earlier totals to keep.
    PurchaseTotals split = recomputePurchaseTotals({line("MNY01", 2, 55000, 110000, s.dpp, s.ppn)}, true, 1, 10, {});
    EXPECT_DOUBLE_EQ(split.subtotal, 100000.00);
    EXPECT_DOUBLE_EQ(split.vat, 10000.00);
    EXPECT_DOUBLE_EQ(split.freight, 1000.00);
    EXPECT_DOUBLE_EQ(split.totals, 111000.00);
}

TEST(PurchaseEntryRules, ATypedFreightLastsUntilTheSubtotalChanges) {
    const std::vector<PurchaseEntryLine> one{line("A", 1, 1000000, 1000000)};
    PurchaseTotals t = recomputePurchaseTotals(one, false, 0, 10, {});
    t.freight = 25000;  // typed
    // 1,000,000 + 25,000 typed freight + 100,000 VAT = 1,125,000.
    t = retotal(t);
    EXPECT_DOUBLE_EQ(t.totals, 1125000.00);
    // The same lines again (a quantity re-entered unchanged): the typed freight stays.
    t = recomputePurchaseTotals(one, false, 0, 10, t);
    EXPECT_DOUBLE_EQ(t.freight, 25000.00);
    // A further line: freight and VAT come from the rates again.
    t = recomputePurchaseTotals({one[0], line("B", 1, 500, 500)}, false, 0, 10, t);
    EXPECT_DOUBLE_EQ(t.freight, 0.00);
    EXPECT_DOUBLE_EQ(t.vat, 100050.00);
    EXPECT_DOUBLE_EQ(t.totals, 1100550.00);
}

TEST(PurchaseEntryRules, LargeAmountsAreNotNarrowed) {
    // 16,777,217 is the first whole number single precision cannot hold.
    PurchaseTotals t = recomputePurchaseTotals(
        {line("A", 1, 123456789.25, 123456789.25), line("B", 1, 16777217, 16777217)}, false, 0, 11, {});
    // 123,456,789.25 + 16,777,217 = 140,234,006.25. VAT at 11 % is 15,425,740.6875, which rounds
    // to .69, and the grand total is 155,659,746.94.
    EXPECT_DOUBLE_EQ(t.subtotal, 140234006.25);
    EXPECT_DOUBLE_EQ(t.vat, 15425740.69);
    EXPECT_DOUBLE_EQ(t.totals, 155659746.94);
    EXPECT_DOUBLE_EQ(t.totals, t.subtotal + t.freight + t.vat);

    // 250 lines: no line limit, and the subtotal is the sum of all of them.
    std::vector<PurchaseEntryLine> many(250, line("A", 1, 123456789.25, 123456789.25));
    // 250 × 123,456,789.25 = 30,864,197,312.50. Both totalling paths must agree on this sum.
    t = recomputePurchaseTotals(many, false, 0, 0, {});
    EXPECT_DOUBLE_EQ(t.subtotal, 30864197312.50);
    EXPECT_DOUBLE_EQ(sumOfLineTotals(many), 30864197312.50);

    // Split mode over the same two lines: tax bases and VAT add up to the lines.
    const PurchaseLineSplit a = splitPurchaseLine(123456789.25, true, true, 11);
    const PurchaseLineSplit b = splitPurchaseLine(16777217, true, true, 11);
    t = recomputePurchaseTotals(
        {line("A", 1, 123456789.25, 123456789.25, a.dpp, a.ppn), line("B", 1, 16777217, 16777217, b.dpp, b.ppn)}, true,
        0, 11, {});
    // The two split lines give 111,222,332.66 + 15,114,609.91 of dpp and 12,234,456.59 +
    // 1,662,607.09 of VAT. Their sum is exactly the lines' 140,234,006.25, because no VAT is added
    // on top of it.
    EXPECT_DOUBLE_EQ(t.subtotal, 126336942.57);
    EXPECT_DOUBLE_EQ(t.vat, 13897063.68);
    EXPECT_DOUBLE_EQ(t.totals, 140234006.25);
}

TEST(PurchaseEntryRules, OrderAndReturnTotals) {
    // An order's total is 1,000,000 + 25,000; the third amount is taken off it to leave 725,000.
    const PurchaseOrderTotals o = recomputeOrderTotals(1000000, 25000, 300000);
    EXPECT_DOUBLE_EQ(o.totals, 1025000.00);
    EXPECT_DOUBLE_EQ(o.rest, 725000.00);

    const struct {
        double refund;
        bool refused;
        double rest;
    } refunds[] = {{600000, true, -100000}, {500000, false, 0}, {499999.99, false, 0.01}, {500000.004, false, 0}};
    for (const auto& c : refunds) {
        // A return totals 450,000 + 20,000 + 30,000 = 500,000, and the rest is that total less the
        // refund. A refund of 600,000 leaves −100,000 and is refused. A refund of 500,000.004
        // leaves −0.004, which rounds to 0 and is accepted.
        const PurchaseReturnTotals r = recomputeReturnTotals(450000, 20000, 30000, c.refund);
        EXPECT_DOUBLE_EQ(r.totals, 500000.00);
        EXPECT_EQ(refundRefused(r), c.refused) << c.refund;
        EXPECT_DOUBLE_EQ(r.rest, c.rest) << c.refund;
    }
}

TEST(PurchaseEntryRules, TransferLinesKeepTheirPrices) {
    const std::vector<PurchaseEntryLine> sent{line("SBN01", 2, 1600, 3200), line("MNY01", 1, 60500, 60500)};
    // The bool chooses split mode, 10 is the VAT rate, and the flags mark which lines are taxable
    // (only the second here). Outside split mode, prices are kept and dpp stays the line total.
    const std::vector<PurchaseEntryLine> plain = takeTransferLines(sent, false, 10, {false, true});
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_DOUBLE_EQ(plain[0].harga, 1600.00);
    EXPECT_DOUBLE_EQ(plain[1].harga, 60500.00);
    EXPECT_DOUBLE_EQ(plain[1].dpp, 60500.00);
    EXPECT_DOUBLE_EQ(sumOfLineTotals(plain), 63700.00);

    // In split mode only the taxable line is split: 60,500 at 10 % becomes 55,000 + 5,500 while
    // its price stays 60,500, and the untaxed 3,200 line keeps all of its total as dpp.
    const std::vector<PurchaseEntryLine> split = takeTransferLines(sent, true, 10, {false, true});
    ASSERT_GE(split.size(), 2u);
    EXPECT_DOUBLE_EQ(split[0].dpp, 3200.00);
    EXPECT_DOUBLE_EQ(split[0].ppn, 0.00);
    EXPECT_DOUBLE_EQ(split[1].dpp, 55000.00);
    EXPECT_DOUBLE_EQ(split[1].ppn, 5500.00);
    EXPECT_DOUBLE_EQ(split[1].harga, 60500.00);
}

TEST(PurchaseEntryRules, BgChecks) {
    // The purchase and order frames refuse a payment of 0 or 0.001 with one message, the return
    // frame refuses 0 with its own message, and an empty text means the amount is accepted.
    EXPECT_EQ(bgRefusal(PurchaseFrame::Purchase, 0), QStringLiteral("Isi dulu jumlah bayar !"));
    EXPECT_EQ(bgRefusal(PurchaseFrame::Order, 0.001), QStringLiteral("Isi dulu jumlah bayar !"));
    EXPECT_EQ(bgRefusal(PurchaseFrame::Return, 0), QStringLiteral("Lakukan transaksi terlebih dahulu !"));
    EXPECT_TRUE(bgRefusal(PurchaseFrame::Purchase, 500000).isEmpty());
    EXPECT_TRUE(bgRefusal(PurchaseFrame::Return, 1).isEmpty());
}

// Runs on the items and settings that PurchaseTest stores.
class PurchaseItems : public PurchaseTest {};

// Typed codes are matched ignoring case and surrounding spaces, and a barcode returns its item's
// code. PANJANG123456 is 13 characters long, so under threshold 13 it is looked up as a barcode
// and nothing matches; that item is found only through its barcode X1. LAMA01 is found but reports
// inactive.
TEST_F(PurchaseItems, ACodeFindsTheItemByCodeOrByBarcode) {
    const struct {
        const char* typed;
        int threshold;
        const char* kode;  // nullptr: none
        bool active;
    } cases[] = {
        {"SBN01", 13, "SBN01", true},
        {"sbn01 ", 13, "SBN01", true},
        {"8991234500017", 13, "SBN01", true},  // the barcode gives the item's code
        {"8991234500024", 13, "MNY01", true},
        {"PANJANG123456", 13, nullptr, false},  // 13 characters: taken for a barcode
        {"SBN01", 0, nullptr, false},           // threshold 0: every code is a barcode
        {"X1", 0, "PANJANG123456", true},
        {"LAMA01", 13, "LAMA01", false},
        {"8991234500031", 13, "LAMA01", false},
        {"TIDAKADA", 13, nullptr, false},
        {"", 13, nullptr, false},
    };
    for (const auto& c : cases) {
        const auto item = findPurchaseItem(db(), QString::fromLatin1(c.typed), c.threshold);
        if (!c.kode) {
            EXPECT_FALSE(item.has_value()) << c.typed;
            continue;
        }
        ASSERT_TRUE(item.has_value()) << c.typed;
        EXPECT_EQ(item->kode, QString::fromLatin1(c.kode)) << c.typed;
        EXPECT_EQ(item->active, c.active) << c.typed;
    }
    // The stored ppn of 'y' makes MNY01 taxable, and its DUS price is 55,000 × 12 = 660,000 when
    // the line has no price yet (0).
    const auto oil = readPurchaseItem(db(), QStringLiteral("MNY01"));
    ASSERT_TRUE(oil.has_value());
    EXPECT_TRUE(oil->taxable);
    EXPECT_DOUBLE_EQ(unitPrice(*oil, QStringLiteral("DUS"), 0), 660000.00);
}

TEST_F(PurchaseItems, SettingsAreReadAsStored) {
    // PurchaseTest stored barcode "13", includeppnbeli "n" and the VAT settings. The freight and
    // VAT rates come back as the stored text, while the line VAT rate comes back as a number.
    PurchaseSettings s = readPurchaseSettings(db());
    EXPECT_EQ(s.barcodeThreshold, 13);
    EXPECT_FALSE(s.inclusiveVat);
    EXPECT_DOUBLE_EQ(s.lineVatRate, 10);
    EXPECT_EQ(s.freightRate, QStringLiteral("0"));
    EXPECT_EQ(s.vatRate, QStringLiteral("10"));
    // "y" turns inclusive VAT on, and an empty barcode setting reads as threshold 0, following
    // leadingNumber.
    writeSetting(db(), QStringLiteral("includeppnbeli"), QStringLiteral("y"));
    writeSetting(db(), QStringLiteral("barcode"), QStringLiteral(""));
    s = readPurchaseSettings(db());
    EXPECT_TRUE(s.inclusiveVat);
    EXPECT_EQ(s.barcodeThreshold, 0);
}

TEST_F(PurchaseItems, AdjustmentsAndPurchasesDrawOnOneCounter) {
    // docNumber only reads the next number, so asking twice gives the same one. Direct and
    // from-order purchases share the PT prefix.
    EXPECT_EQ(docNumber(db(), purchasePrefix(PurchaseKind::Direct)), QStringLiteral("PT0324A10001"));
    EXPECT_EQ(docNumber(db(), purchasePrefix(PurchaseKind::FromOrder)), QStringLiteral("PT0324A10001"));
    EXPECT_EQ(docNumber(db(), purchasePrefix(PurchaseKind::Adjustment)), QStringLiteral("PA0324A10001"));
    // The user's seventh purchase saved: the next adjustment is the eighth.
    for (int i = 0; i < 7; ++i) advanceCounter(db(), Counter::PT);
    EXPECT_EQ(docNumber(db(), purchasePrefix(PurchaseKind::Adjustment)), QStringLiteral("PA0324A10008"));
    EXPECT_EQ(docNumber(db(), purchasePrefix(PurchaseKind::Direct)), QStringLiteral("PT0324A10008"));
    EXPECT_EQ(docNumber(db(), QStringLiteral("PO")), QStringLiteral("PO0324A10001"));
    EXPECT_EQ(docNumber(db(), QStringLiteral("PR")), QStringLiteral("PR0324A10001"));
}

}  // namespace

// The sample company's purchase settings and its items by barcode.
class SamplePurchases : public DbTest {
protected:
    // Runs the sample scripts from the source tree in the listed order; if any file cannot be
    // opened, the ASSERT stops the setup and the test fails.
    void SetUp() override {
        for (const char* name :
             {"01_core.sql", "02_ledger.sql", "03_orders.sql", "04_masterdata.sql", "07_purchscreen.sql"}) {
            QFile f(QStringLiteral(BX_SOURCE_DIR "/data/sample/") + QLatin1String(name));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
            db().execScript(QString::fromUtf8(f.readAll()));
        }
    }
};

// The sample company keeps threshold 13 and an 11 % VAT rate. Its oil is found by a 13-digit
// barcode and its rice by code, with big-unit prices as konversi × price.
TEST_F(SamplePurchases, SettingsAndItemsByBarcode) {
    const PurchaseSettings s = readPurchaseSettings(db());
    EXPECT_EQ(s.barcodeThreshold, 13);
    EXPECT_FALSE(s.inclusiveVat);
    EXPECT_EQ(s.freightRate, QStringLiteral("0"));
    EXPECT_EQ(s.vatRate, QStringLiteral("11"));
    EXPECT_EQ(s.vatCaption, QStringLiteral("PPN Masukan"));
    const auto oil = findPurchaseItem(db(), QStringLiteral("8992761134018"), s.barcodeThreshold);
    ASSERT_TRUE(oil.has_value());
    EXPECT_EQ(oil->kode, QStringLiteral("MYK-003"));
    EXPECT_DOUBLE_EQ(unitPrice(*oil, oil->bunit, 0), 219000.00);  // 6 x 36,500.00
    const auto rice = findPurchaseItem(db(), QStringLiteral("BRS-001"), s.barcodeThreshold);
    ASSERT_TRUE(rice.has_value());
    EXPECT_DOUBLE_EQ(unitPrice(*rice, QStringLiteral("KARUNG"), 0), 322500.00);  // 25 x 12,900.00
    // The departments still count their items.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM barang WHERE kd_dept = 'D03'")).toInt(),
              db().scalar(QStringLiteral("SELECT JUMLAH_BARANG FROM TBL_DEPT WHERE CODE_DEPT = 'D03'")).toInt());
}
