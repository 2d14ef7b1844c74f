/*
 * Runs the sales-per-customer report end to end on the sample rows and checks its output. The
 * tests cover the golden text over three pages, the group totals against the report total, an
 * empty period, a query that fails, and the frame captions. Each test's SetUp writes the company
 * and the rows under user "AD", and run() then builds a fresh layout, sets this run's captions,
 * queries and paginates.
 */
#include "platform/format.h"
#include "platform/report_pages.h"
#include "report_fixture.h"
#include "support/test_db.h"

#include <QRegularExpression>

using namespace bx;
using namespace bx::reports;

class SalesReport : public test::DbTest {
protected:
    // The company must exist before run() calls setFrameCaptions, and the rows are stored under
    // "AD", the user that run() passes as the first query parameter.
    void SetUp() override {
        test::addCompany(db());
        ScratchTable::tempReport(db(), QStringLiteral("AD")).replace(test::salesRows());
    }

    // What a report run does: design layout, this run's captions, query, pages.
    report::PageModel run(const QDate& from, const QDate& to) {
        // A fresh layout is built for each run, so captions set here never leak into another run.
        Layout layout = test::salesPerCustomer();
        setFrameCaptions(layout, db(), showDate(from), showDate(to));
        // The parameters fill the query's three placeholders in order: user, then from and to for
        // BETWEEN.
        return report::paginate(layout, reports::queryRows(db(), test::kSalesQuery,
                                                  {QStringLiteral("AD"), dateParam(from), dateParam(to)}));
    }
};

TEST_F(SalesReport, TwoLevelGroupsWithSumsOverThreePagesMatchTheGoldenText) {
    // Pins the clock so any date the frame takes from it stays the same as in the golden file.
    clock::FixedClock fixed(QDate(2025, 2, 3));
    report::PageModel pages = run(QDate(2025, 1, 1), QDate(2025, 1, 31));
    ASSERT_EQ(pages.pageCount(), 3);
    const QString text = report::dumpText(pages);
    EXPECT_TRUE(text.contains(QStringLiteral("Halaman : 2 dari 3")));
    test::expectGolden(QStringLiteral("penjualan_pelanggan.txt"), text);
}

TEST_F(SalesReport, SumsOfEveryGroupAddUpToTheReportTotal) {
    report::PageModel pages = run(QDate(2025, 1, 1), QDate(2025, 1, 31));
    // rowsTotal comes from the fixture rows themselves, 13,195,000.5 in all.
    double groupTotal = 0, reportTotal = 0;
    double rowsTotal = 0;
    for (const QVariantMap& r : test::salesRows()) rowsTotal += r.value(QStringLiteral("n2")).toDouble();
    // The customer totals sit right of "Total Pelanggan", the report's right of "Total Penjualan".
    for (const report::Page& page : pages.pages) {
        for (size_t i = 0; i < page.items.size(); ++i) {
            const report::PageItem& it = page.items[i];
            if (it.text != QLatin1String("Total Pelanggan") && it.text != QLatin1String("Total Penjualan")) continue;
            // A total is the text item on the same line as its label at x 160. The three customer
            // totals should add up to the report total.
            for (const report::PageItem& other : page.items)
                if (other.y == it.y && other.x == 160 && other.kind == report::PageItem::Kind::Text)
                    (it.text == QLatin1String("Total Pelanggan") ? groupTotal : reportTotal) +=
                        *parseStandard(other.text);
        }
    }
    // moneyEquals is used because the doubles are added in a different order from the report's own
    // sums.
    EXPECT_TRUE(moneyEquals(groupTotal, rowsTotal)) << groupTotal;
    EXPECT_TRUE(moneyEquals(reportTotal, rowsTotal)) << reportTotal;
}

TEST_F(SalesReport, FromDateAfterToDateGivesAnEmptyReportNotAnError) {
    // With from after to, BETWEEN matches no row, yet one page with the frame is still produced.
    report::PageModel pages = run(QDate(2025, 1, 31), QDate(2025, 1, 1));
    ASSERT_EQ(pages.pageCount(), 1);
    const QString text = report::dumpText(pages);
    EXPECT_TRUE(text.contains(QStringLiteral("Halaman : 1 dari 1")));
    EXPECT_TRUE(text.contains(QStringLiteral("31/01/2025")));
    EXPECT_FALSE(text.contains(QStringLiteral("Pelanggan :")));
    EXPECT_TRUE(text.contains(QStringLiteral("Disetujui,")));
    // An empty run prints a count of 0 left of the label, then the whole quantity 0 and the money
    // amount 0.00.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("0 +Total Penjualan +0 +0.00\n")))) << text.toStdString();
}

TEST_F(SalesReport, FailingQueryStopsTheReportWithItsReason) {
    try {
        // A column that does not exist must raise ReportError naming it, not return an empty row
        // set.
        reports::queryRows(db(), QStringLiteral("SELECT t1, nosuchcolumn FROM temp_report"));
        FAIL() << "a failing query must not give an empty report";
    } catch (const report::ReportError& e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Laporan tidak bisa ditampilkan\n")));
        EXPECT_TRUE(e.text().contains(QStringLiteral("nosuchcolumn")));
    }
}

TEST_F(SalesReport, FrameCarriesCompanyTitlePeriodAndSignatures) {
    Layout layout = test::salesPerCustomer();
    setFrameCaptions(layout, db(), QStringLiteral("01/01/2025"), QStringLiteral("31/01/2025"));
    EXPECT_EQ(layout.item(kCompanyLabel).caption, QStringLiteral("PT Sinar Maju Sentosa"));
    EXPECT_EQ(layout.item(kTitleLabel).caption, QStringLiteral("Laporan Penjualan per Pelanggan"));
    EXPECT_EQ(layout.item(kFromLabel).caption, QStringLiteral("01/01/2025"));
    EXPECT_EQ(layout.item(QStringLiteral("Label5")).caption, QStringLiteral("Periode                  :"));
    EXPECT_EQ(layout.item(QStringLiteral("Label3")).caption, QStringLiteral("Nama Laporan       :"));
    EXPECT_EQ(layout.item(QStringLiteral("Kurung3")).caption, QStringLiteral("(                                      )"));
    // A fresh copy of the design carries nothing of this run.
    EXPECT_TRUE(test::salesPerCustomer().item(kCompanyLabel).caption.isEmpty());
    // Setting the caption of an item the layout does not have throws rather than being ignored.
    EXPECT_THROW(layout.setCaption(QStringLiteral("Label99"), QStringLiteral("x")), report::ReportError);
}
