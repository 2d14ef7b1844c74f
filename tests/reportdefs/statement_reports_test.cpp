// The financial statements' prints: each layout with its run's captions on
// the small company of reports/statements_fixture.h, compared with a golden
// text dump, and the labels each print sets.
#include "reportdefs/statement_reports.h"
#include "platform/report_pages.h"
#include "reports/statements_fixture.h"
#include "support/golden_text.h"

using namespace bx;
using namespace bx::reportdefs;
using namespace bx::test;

namespace {

QString statementDump(const StatementPrint& print) {
    return report::dumpText(report::paginate(print.layout, print.rows));
}

void expectStatementGolden(const QString& name, const StatementPrint& print) {
    expectGoldenText(QStringLiteral("tests/reportdefs/golden/%1.txt").arg(name), statementDump(print));
}

const MonthChoice kJanuary{QStringLiteral(" 1"), QStringLiteral("2025"), 1, 2025};

}  // namespace

using StatementPrints = StatementTest;

TEST_F(StatementPrints, EveryStatementMatchesItsGoldenText) {
    expectStatementGolden(QStringLiteral("statement_a1"), monthlyBalanceSheet(db(), kJanuary));
    expectStatementGolden(QStringLiteral("statement_a24"),
                          dailyBalanceSheet(db(), QStringLiteral("15/06/2024"), QDate(2024, 6, 15)));
    expectStatementGolden(QStringLiteral("statement_a3"),
                          monthlyProfitAndLoss(db(), {QStringLiteral(" 3"), QStringLiteral("2025"), 3, 2025}));
    expectStatementGolden(QStringLiteral("statement_a25"),
                          rangeProfitAndLoss(db(), QStringLiteral("01/01/2025"), QDate(2025, 1, 1),
                                             QStringLiteral("03/03/2025"), QDate(2025, 3, 3)));
    expectStatementGolden(QStringLiteral("statement_a12a"), accumulatedProfitAndLossPrint(db(), kJanuary));
}

TEST_F(StatementPrints, CaptionsOfEachPrint) {
    const auto caption = [](const StatementPrint& p, const char* label) {
        return p.layout.item(QString::fromLatin1(label)).caption;
    };
    const StatementPrint a1 = monthlyBalanceSheet(db(), kJanuary);
    EXPECT_EQ(a1.caption, QStringLiteral("Laporan Neraca"));
    EXPECT_EQ(caption(a1, "Label4"), QStringLiteral("PT Sinar Maju Sentosa"));
    EXPECT_EQ(caption(a1, "Label13") + caption(a1, "Label12"), QStringLiteral("Bulan  1"));
    EXPECT_EQ(caption(a1, "Label15") + caption(a1, "Label14"), QStringLiteral("Tahun2025"));
    for (const char* kept : {"Label3", "Label19", "Label30", "Label31", "Label32", "Function1", "Function2", "Line1"})
        EXPECT_TRUE(a1.layout.hasItem(QString::fromLatin1(kept))) << kept;

    const StatementPrint a24 = dailyBalanceSheet(db(), QStringLiteral("15/06/2024"), QDate(2024, 6, 15));
    EXPECT_EQ(a24.caption, QStringLiteral("Laporan Neraca Harian"));
    EXPECT_EQ(caption(a24, "Label6"), QStringLiteral("Laporan Neraca Harian"));
    EXPECT_EQ(caption(a24, "Label13") + caption(a24, "Label12"), QStringLiteral("Sampai15/06/2024"));
    EXPECT_EQ(caption(a24, "Label15") + caption(a24, "Label14"), QString());

    // March 2025: 5,000,000 - 3,000,000.50.
    const StatementPrint a3 = monthlyProfitAndLoss(db(), {QStringLiteral(" 3"), QStringLiteral("2025"), 3, 2025});
    EXPECT_EQ(caption(a3, "Label10"), QStringLiteral("1,999,999.50"));
    EXPECT_EQ(a3.caption, QStringLiteral("Laporan Rugi Laba"));

    // 14 March 2025 alone: the cost of 3,000,000.50.
    const StatementPrint a25 = rangeProfitAndLoss(db(), QStringLiteral("14/03/2025"), QDate(2025, 3, 14),
                                                  QStringLiteral("14/03/2025"), QDate(2025, 3, 14));
    EXPECT_EQ(caption(a25, "Label10"), QStringLiteral("-3,000,000.50"));
    EXPECT_EQ(caption(a25, "Label6"), QStringLiteral("Laporan Rugi Laba Harian"));
    EXPECT_EQ(caption(a25, "Label13") + QLatin1Char('|') + caption(a25, "Label12") + QLatin1Char('|') +
                  caption(a25, "Label15") + QLatin1Char('|') + caption(a25, "Label14"),
              QStringLiteral("14/03/2025||Sampai|14/03/2025"));

    // a12a: a past month prints its month end, the current month today.
    EXPECT_EQ(caption(accumulatedProfitAndLossPrint(db(), kJanuary), "Label12"), QStringLiteral("31 Jan"));
    const StatementPrint march =
        accumulatedProfitAndLossPrint(db(), {QStringLiteral(" 3"), QStringLiteral("2025"), 3, 2025});
    EXPECT_EQ(caption(march, "Label12"), QStringLiteral("14/Mar-"));
    EXPECT_EQ(caption(march, "Label14"), QStringLiteral("2025"));
    EXPECT_EQ(march.caption, QStringLiteral("Laporan Rugi Laba Tahunan"));
    const StatementPrint february2028 =
        accumulatedProfitAndLossPrint(db(), {QStringLiteral(" 2"), QStringLiteral("2028"), 2, 2028});
    EXPECT_EQ(caption(february2028, "Label12"), QStringLiteral("29 Feb"));
}
