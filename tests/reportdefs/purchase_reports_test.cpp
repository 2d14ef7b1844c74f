// The purchase and production reports on the small shop of
// purchase_reports_fixture.h: which documents each listing takes, the
// per-supplier and per-item sums, the price comparison, and a golden text
// of every print.
#include "reportdefs/purchase_reports.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/report_pages.h"
#include "production/costing_print.h"
#include "reportdefs/production_reports.h"
#include "reportdefs/purchase_reports_fixture.h"
#include "support/golden_text.h"

#include <QSet>

using namespace bx;
using namespace bx::reportdefs;
using namespace bx::test;

namespace {

const QDate kPurchaseFrom(2026, 12, 1);
const QDate kPurchaseTo(2026, 12, 31);

class PurchaseReports : public DbTest {
protected:
    void SetUp() override { addPurchaseReportShop(db()); }

    static QStringList column(const report::RowSet& rows, const char* name) {
        QStringList out;
        for (int r = 0; r < rows.size(); ++r) out << rows.value(r, QString::fromLatin1(name)).toString();
        return out;
    }
    static QStringList documents(const report::RowSet& rows, const char* key) {
        QStringList out;
        for (const QString& d : column(rows, key))
            if (!out.contains(d)) out << d;
        return out;
    }
    static QString caption(const report::DocumentPrint& p, const char* label) {
        return p.layout.item(QString::fromLatin1(label)).caption;
    }
    static QString dump(const report::DocumentPrint& p) {
        return report::dumpText(report::paginate(p.layout, p.rows.copy()));
    }
    static void expectPurchaseGolden(const QString& name, const report::DocumentPrint& p) {
        expectGoldenText(QStringLiteral("tests/reportdefs/golden/%1.txt").arg(name), dump(p));
    }
    // A print's line that holds `text`, empty when none.
    static QString lineWith(const report::DocumentPrint& p, const QString& text) {
        for (const QString& line : dump(p).split(QLatin1Char('\n')))
            if (line.contains(text)) return line.simplified();
        return {};
    }
};

}  // namespace

// Each listing takes its own kind of document of the range, one group per
// document with its lines in entry order.
TEST_F(PurchaseReports, ListingsTakeTheirOwnDocuments) {
    const struct {
        const char* code;
        const char* key;
        QStringList documents;
    } cases[] = {
        {"c1", "nomor", {"PT1226AD0001", "PT1226AD0002"}},  // "bl" of December only
        {"c2", "nomor", {"PT1226AD0003"}},                  // its order PO1226AD0009 was deleted
        {"c8", "nomor", {"PA1226AD0001"}},                  // "p" only
        {"c3", "no_po", {"PO1226AD0001"}},                  // open, of December
        {"c4", "no_po", {"PO1226AD0001"}},
        {"c7", "nomor", {"PR1226AD0001"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const report::DocumentPrint p = purchaseListing(db(), QString::fromLatin1(c.code), kPurchaseFrom, kPurchaseTo);
        EXPECT_EQ(documents(p.rows, c.key), c.documents);
    }
    // Lines in the order they were entered.
    EXPECT_EQ(column(purchaseListing(db(), QStringLiteral("c1"), kPurchaseFrom, kPurchaseTo).rows, "kode"),
              (QStringList{"BRG-1", "BRG-2", "PLS-1"}));
}

// c5 and c6 list every delivered or expired order whatever the dates given.
TEST_F(PurchaseReports, DeliveredAndExpiredOrdersIgnoreTheDates) {
    const QDate day(2026, 6, 1);
    EXPECT_EQ(documents(purchaseListing(db(), QStringLiteral("c5"), day, day).rows, "no_po"),
              (QStringList{"PO1026AD0003"}));
    // Ascending by date, the first group key.
    EXPECT_EQ(documents(purchaseListing(db(), QStringLiteral("c6"), day, day).rows, "no_po"),
              (QStringList{"PO0126AD0005", "PO1226AD0004"}));
    const report::DocumentPrint c5 = purchaseListing(db(), QStringLiteral("c5"), {}, {});
    EXPECT_FALSE(c5.layout.hasItem(QStringLiteral("Label6")));  // no period line
    EXPECT_EQ(caption(c5, "Label2"), QStringLiteral("PT Sinar Maju Sentosa"));
}

// c1's footers print the documents' own amounts and, at the end, their sums
// over the documents (each once, whatever its number of lines), under the
// settings' freight and VAT captions.
TEST_F(PurchaseReports, DirectPurchasesSumTheDocumentsUnderTheSettingsCaptions) {
    const report::DocumentPrint c1 = purchaseListing(db(), QStringLiteral("c1"), kPurchaseFrom, kPurchaseTo,
                                                     {QStringLiteral("Ongkos Angkut"), QStringLiteral("PPN Masukan")});
    // 16,777,217.00 + 500,000 = 17,277,217.00; VAT 1,677,721.70 + 55,000;
    // total 18,504,938.70 + 555,000; paid 4,938.70 + 555,000; owed 18,500,000 + 0.
    EXPECT_EQ(caption(c1, "SumTotal"), QStringLiteral("17,277,217.00"));
    EXPECT_EQ(caption(c1, "SumKirim"), QStringLiteral("50,000.00"));
    EXPECT_EQ(caption(c1, "SumPPN"), QStringLiteral("1,732,721.70"));
    EXPECT_EQ(caption(c1, "SumTotals"), QStringLiteral("19,059,938.70"));
    EXPECT_EQ(caption(c1, "SumBayar"), QStringLiteral("559,938.70"));
    EXPECT_EQ(caption(c1, "SumSisa"), QStringLiteral("18,500,000.00"));
    for (const char* label : {"LabelKirim", "LabelKirim2"})
        EXPECT_EQ(caption(c1, label), QStringLiteral("Ongkos Angkut"));
    for (const char* label : {"LabelPPN", "LabelPPN2"}) EXPECT_EQ(caption(c1, label), QStringLiteral("PPN Masukan"));
    // Without settings the design's own captions stay.
    EXPECT_EQ(caption(purchaseListing(db(), QStringLiteral("c1"), kPurchaseFrom, kPurchaseTo), "LabelPPN"),
              QStringLiteral("PPN"));
}

// c10 sums every purchase of the range, all three kinds, per supplier code.
TEST_F(PurchaseReports, PurchasesPerSupplierSumEveryKindExactly) {
    const auto c10 =
        purchasesPerSupplier(db(), QStringLiteral("AD"), kPurchaseFrom, kPurchaseTo, QStringLiteral("run-1"));
    ASSERT_TRUE(c10.has_value());
    const report::RowSet& rows = c10->rows;
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(column(rows, "t2"), (QStringList{"S001", "S002"}));
    // S001 bought as "PT Alfa Sentosa" on 3 Dec and as "PT Alfa Baru" on 6 Dec:
    // one row, named after the first purchase read.
    EXPECT_EQ(column(rows, "t3"), (QStringList{"PT Alfa Sentosa", "CV Beta Plastik"}));
    EXPECT_EQ(column(rows, "c2"), (QStringList{"1", "2"}));
    // S001 goods 16,777,217.00 + 123,456,789.25 = 140,234,006.25, exact to the sen.
    EXPECT_DOUBLE_EQ(rows.value(0, QStringLiteral("n1")).toDouble(), 140234006.25);
    // total 18,504,938.70 + 123,456,789.25; owed 18,500,000 + 122,456,789.25.
    EXPECT_EQ(formatStandard(rows.value(0, QStringLiteral("n3")).toDouble()), QStringLiteral("141,961,727.95"));
    EXPECT_EQ(formatStandard(rows.value(0, QStringLiteral("n5")).toDouble()), QStringLiteral("140,956,789.25"));
    // S002: the direct purchase 500,000 and the adjustment 100,000.
    EXPECT_EQ(formatStandard(rows.value(1, QStringLiteral("n1")).toDouble()), QStringLiteral("600,000.00"));
    EXPECT_EQ(formatStandard(rows.value(1, QStringLiteral("c1")).toDouble()), QStringLiteral("55,000.00"));
    EXPECT_EQ(formatStandard(rows.value(1, QStringLiteral("n4")).toDouble()), QStringLiteral("555,000.00"));
    // The footer: 140,234,006.25 + 600,000.
    EXPECT_NE(lineWith(*c10, QStringLiteral("140,834,006.25")), QString());
}

// A range without purchases gives nothing and leaves the user's rows alone;
// two users (or two runs) at once each keep and print their own rows.
TEST_F(PurchaseReports, PurchasesPerSupplierKeepToTheirOwnRows) {
    ASSERT_TRUE(purchasesPerSupplier(db(), QStringLiteral("AD"), kPurchaseFrom, kPurchaseTo, QStringLiteral("run-1")));
    const auto november = purchasesPerSupplier(db(), QStringLiteral("SR"), QDate(2026, 11, 1), QDate(2026, 11, 30),
                                               QStringLiteral("run-2"));
    ASSERT_TRUE(november.has_value());
    EXPECT_EQ(column(november->rows, "t2"), (QStringList{"S003"}));
    EXPECT_FALSE(purchasesPerSupplier(db(), QStringLiteral("AD"), QDate(2025, 1, 1), QDate(2025, 1, 31),
                                      QStringLiteral("run-1")));
    // AD's December rows are still there, SR's November row beside them.
    EXPECT_EQ(column(reports::ScratchTable::tempReport(db(), QStringLiteral("AD"), QStringLiteral("run-1"))
                         .select({QStringLiteral("c2")}),
                     "t2"),
              (QStringList{"S001", "S002"}));
    EXPECT_EQ(rowCount(db(), QStringLiteral("temp_report")), 3);
}

// c11: the "PT" rows of the card per item; frequency counts the rows that
// brought something in, the value is price per small unit x quantity in.
TEST_F(PurchaseReports, GoodsReceivedCountsPurchaseRowsOnly) {
    std::vector<std::pair<int, int>> progress;
    const auto c11 = goodsReceived(
        db(), QStringLiteral("AD"), kPurchaseFrom, kPurchaseTo,
        [&](int value, int maximum) {
            progress.push_back({value, maximum});
        },
        QStringLiteral("run-1"));
    ASSERT_TRUE(c11.has_value());
    const report::RowSet& rows = c11->rows;
    // Most frequent first, then by code; PA, SR, ST and November rows left out.
    EXPECT_EQ(column(rows, "kode"), (QStringList{"BRG-1", "BRG-2", "PLS-1"}));
    // Rice: a first row of nothing in and two purchases: 2 times.
    EXPECT_EQ(column(rows, "frekwensi"), (QStringList{"2 X", "1 X", "1 X"}));
    // 100 + 250 KG, counted in the item's small unit although bought by KARUNG.
    EXPECT_EQ(column(rows, "beli"), (QStringList{"350", "1000", "100"}));
    EXPECT_EQ(column(rows, "satuan"), (QStringList{"KG", "PCS", "PCS"}));
    // 100 x 6,500 + 250 x 6,500 = 2,275,000; 1,000 x 16,127.217; 100 x 5,000.
    EXPECT_EQ(formatStandard(rows.value(0, QStringLiteral("Nilai")).toDouble()), QStringLiteral("2,275,000.00"));
    EXPECT_EQ(formatStandard(rows.value(1, QStringLiteral("Nilai")).toDouble()), QStringLiteral("16,127,217.00"));
    EXPECT_EQ(formatStandard(rows.value(2, QStringLiteral("Nilai")).toDouble()), QStringLiteral("500,000.00"));
    // Footer: 2,275,000 + 16,127,217 + 500,000.
    EXPECT_NE(lineWith(*c11, QStringLiteral("18,902,217.00")), QString());
    // Five "PT" rows of December, the progress following each.
    ASSERT_EQ(progress.size(), 5u);
    EXPECT_EQ(progress.front(), std::make_pair(1, 5));
    EXPECT_EQ(progress.back(), std::make_pair(5, 5));
    EXPECT_EQ(reports::ScratchTable::penjualan(db(), QStringLiteral("AD"), QStringLiteral("run-1")).count(), 3);

    EXPECT_FALSE(
        goodsReceived(db(), QStringLiteral("AD"), QDate(2025, 1, 1), QDate(2025, 1, 31), {}, QStringLiteral("run-1")));
    EXPECT_EQ(reports::ScratchTable::penjualan(db(), QStringLiteral("AD"), QStringLiteral("run-1")).count(), 3);
}

// a11: active items of the group with a purchase price; the margin is the
// mark-up over average cost, "-" without one.
TEST_F(PurchaseReports, PriceComparisonOfOneGroup) {
    const clock::FixedClock fixed(QDateTime(QDate(2026, 12, 14), QTime(9, 30, 5)));
    const report::DocumentPrint byName = priceComparison(db(), QStringLiteral("Persediaan Barang Dagang"), false);
    // Bags (no purchase price), charcoal (inactive) and flour (another group) are left out.
    EXPECT_EQ(column(byName.rows, "kode"), (QStringList{"BRG-1", "GLA-2", "BRG-2"}));
    // 8,000 / 6,400 x 100 - 100 = 25; 13,200 / 12,000 x 100 - 100 = 10; hpp 0: "-".
    EXPECT_EQ(column(byName.rows, "margin_cetak"), (QStringList{"25.00", "10.00", "-"}));
    // 300 + 50 in both places.
    EXPECT_EQ(column(byName.rows, "qty").front(), QStringLiteral("350"));
    EXPECT_EQ(caption(byName, "LabelGroup"), QStringLiteral("Persediaan Barang Dagang"));
    EXPECT_EQ(caption(byName, "LabelCetak"), QStringLiteral("14/12/2026 09:30:05"));

    const report::DocumentPrint byMargin = priceComparison(db(), QStringLiteral("Persediaan Barang Dagang"), true);
    EXPECT_EQ(column(byMargin.rows, "kode"), (QStringList{"BRG-2", "GLA-2", "BRG-1"}));
}

// b11 lists the assemblings with lines; b21 only those of the chosen group's
// name; b12 prints each costing's own total and their sum.
TEST_F(PurchaseReports, AssemblingAndCostingListings) {
    EXPECT_EQ(documents(assemblingListing(db(), kPurchaseFrom, kPurchaseTo).rows, "nomor"),
              (QStringList{"PP1226AD0001", "PP1226AD0002"}));
    const report::DocumentPrint b21 =
        assemblingGroupListing(db(), kPurchaseFrom, kPurchaseTo, QStringLiteral("Parcel Lebaran"));
    EXPECT_EQ(documents(b21.rows, "nomor"), (QStringList{"PP1226AD0001"}));
    EXPECT_EQ(caption(b21, "Label4"), QStringLiteral("Laporan Harian Assembling Pergroup - Parcel Lebaran"));
    EXPECT_TRUE(assemblingGroupListing(db(), kPurchaseFrom, kPurchaseTo, QString()).rows.empty());

    const report::DocumentPrint b12 = costingListPrint(db(), kPurchaseFrom, kPurchaseTo, false);
    EXPECT_EQ(documents(b12.rows, "nomor"), (QStringList{"CT1226AD0001"}));
    // Its own total 200,000.50, not the lines' 80,000 + 120,000.
    EXPECT_EQ(caption(b12, "Sum1"), QStringLiteral("200,000.50"));
    EXPECT_NE(lineWith(b12, QStringLiteral("200,000.50")), QString());
}

TEST_F(PurchaseReports, EveryPrintMatchesItsGoldenText) {
    const clock::FixedClock fixed(QDateTime(QDate(2026, 12, 14), QTime(9, 30, 5)));
    expectPurchaseGolden(QStringLiteral("purchase_c1"),
                         purchaseListing(db(), QStringLiteral("c1"), kPurchaseFrom, kPurchaseTo,
                                         {QStringLiteral("Ongkos Angkut"), QStringLiteral("PPN Masukan")}));
    for (const char* code : {"c2", "c3", "c4", "c5", "c6", "c7", "c8"})
        expectPurchaseGolden(QStringLiteral("purchase_%1").arg(QString::fromLatin1(code)),
                             purchaseListing(db(), QString::fromLatin1(code), kPurchaseFrom, kPurchaseTo));
    expectPurchaseGolden(
        QStringLiteral("purchase_c10"),
        *purchasesPerSupplier(db(), QStringLiteral("AD"), kPurchaseFrom, kPurchaseTo, QStringLiteral("run-1")));
    expectPurchaseGolden(QStringLiteral("purchase_c11"), *goodsReceived(db(), QStringLiteral("AD"), kPurchaseFrom,
                                                                        kPurchaseTo, {}, QStringLiteral("run-1")));
    expectPurchaseGolden(QStringLiteral("purchase_a11"),
                         priceComparison(db(), QStringLiteral("Persediaan Barang Dagang"), true));
    expectPurchaseGolden(QStringLiteral("production_b11"), assemblingListing(db(), kPurchaseFrom, kPurchaseTo));
    expectPurchaseGolden(QStringLiteral("production_b21"),
                         assemblingGroupListing(db(), kPurchaseFrom, kPurchaseTo, QStringLiteral("Parcel Lebaran")));
    expectPurchaseGolden(QStringLiteral("production_b12"), costingListPrint(db(), kPurchaseFrom, kPurchaseTo, false));
}
