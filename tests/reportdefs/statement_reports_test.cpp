// The financial statements' prints: each layout with its run's captions on
// the small company of reports/statements_fixture.h, compared with a golden
// text dump, and the labels each print sets.
#include "reportdefs/statement_reports.h"
#include "core/save_lock.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/report_pages.h"
#include "reports/statements_fixture.h"
#include "support/golden_text.h"

#include <QElapsedTimer>

using namespace bx;
using namespace bx::reportdefs;
using namespace bx::test;

namespace {

QString statementDump(const StatementPrint& print) {
    return report::dumpText(report::paginate(print.layout, print.rows.copy()));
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

TEST_F(StatementPrints, TrialBalanceAndWorksheetsMatchTheirGoldenText) {
    expectStatementGolden(QStringLiteral("statement_a2"), trialBalancePrint(db(), kJanuary));
    expectStatementGolden(QStringLiteral("statement_a14"),
                          worksheetPrint(db(), {QStringLiteral(" 2"), QStringLiteral("2025"), 2, 2025}));
    expectStatementGolden(QStringLiteral("statement_a17"), yearlyStatementPrint(db(), kEquityChanges, 2024));
    expectStatementGolden(QStringLiteral("statement_a22"), yearlyStatementPrint(db(), kYearlyMutations, 2024));
}

TEST_F(StatementPrints, WorksheetCaptionsAndRows) {
    const auto caption = [](const StatementPrint& p, const char* label) {
        return p.layout.item(QString::fromLatin1(label)).caption;
    };
    const auto numbers = [](const StatementPrint& p) {
        QStringList out;
        for (int i = 0; i < p.rows.size(); ++i) out << p.rows.value(i, QStringLiteral("perkiraan")).toString();
        return out;
    };
    // The worksheet of the current month is labelled with today, a past month with its end
    // (February of a leap year from the calendar).
    const StatementPrint march = worksheetPrint(db(), {QStringLiteral(" 3"), QStringLiteral("2025"), 3, 2025});
    EXPECT_EQ(march.caption, QStringLiteral("Neraca Lajur"));
    EXPECT_EQ(caption(march, "Label6"), QStringLiteral("Laporan Neraca Lajur"));
    EXPECT_EQ(caption(march, "Label12") + caption(march, "Label14"), QStringLiteral("14/Mar-2025"));
    EXPECT_EQ(caption(worksheetPrint(db(), {QStringLiteral(" 2"), QStringLiteral("2024"), 2, 2024}), "Label12"),
              QStringLiteral("29 Feb"));

    // a22 of last year is labelled "31 Des" whatever the month; a17 lists exactly a22's "03" rows.
    const StatementPrint a22 = yearlyStatementPrint(db(), kYearlyMutations, 2024);
    EXPECT_EQ(caption(a22, "Label6"), QStringLiteral("Mutasi Neraca Tahunan"));
    EXPECT_EQ(caption(a22, "Label12") + QLatin1Char('|') + caption(a22, "Label14"), QStringLiteral("31 Des|2024"));
    const StatementPrint a17 = yearlyStatementPrint(db(), kEquityChanges, 2024);
    EXPECT_EQ(caption(a17, "Label6"), QStringLiteral("Perubahan Modal (Ekuitas) Tahunan"));
    QStringList equity;
    for (const QString& n : numbers(a22))
        if (n.startsWith(QLatin1String("03"))) equity << n;
    EXPECT_EQ(numbers(a17), equity);
    EXPECT_EQ(numbers(a17), QStringList({kStModal, kStLaba}));  // "rl" carries no mark yet
    EXPECT_EQ(caption(yearlyStatementPrint(db(), kYearlyMutations, 2025), "Label12"), QStringLiteral("14/Mar-"));

    const StatementPrint a2 = trialBalancePrint(db(), kJanuary);
    EXPECT_EQ(a2.caption, QStringLiteral("Neraca Percobaan"));
    EXPECT_EQ(caption(a2, "Label13") + caption(a2, "Label12") + caption(a2, "Label15") + caption(a2, "Label14"),
              QStringLiteral("Bulan  1Tahun2025"));
    EXPECT_FALSE(numbers(a2).contains(kStLaba));  // marked "d" by the run itself
    // From then on the worksheets leave it out too.
    EXPECT_EQ(numbers(yearlyStatementPrint(db(), kEquityChanges, 2024)), QStringList({kStModal}));
}

namespace {

class GroupStatementPrints : public StatementTest {
protected:
    void SetUp() override {
        StatementTest::SetUp();
        addStatementTree(db());
        db().exec(QStringLiteral("UPDATE coa SET b1 = 123456789.25, tahun = '2025' WHERE perkiraan = ?"), {kStKas});
        db().exec(QStringLiteral("UPDATE coa SET b1 = 16777217.00, tahun = '2025' WHERE perkiraan = ?"),
                  {kStPenjualan});
    }
};

const MonthChoice kMarch{QStringLiteral(" 3"), QStringLiteral("2025"), 3, 2025};
const MonthChoice kDecember2023{QStringLiteral(" 12"), QStringLiteral("2023"), 12, 2023};

}  // namespace

TEST_F(GroupStatementPrints, EveryStatementMatchesItsGoldenText) {
    expectStatementGolden(QStringLiteral("statement_a7"),
                          groupStatementPrint(db(), GroupStatement::SheetSummary, todaysMonth()));
    expectStatementGolden(QStringLiteral("statement_a8"), groupStatementPrint(db(), GroupStatement::Sheet, kJanuary));
    expectStatementGolden(QStringLiteral("statement_a10"),
                          groupStatementPrint(db(), GroupStatement::ProfitAndLoss, kMarch));
    expectStatementGolden(QStringLiteral("statement_a16"),
                          groupStatementPrint(db(), GroupStatement::ProfitSummary, todaysMonth()));
    expectStatementGolden(QStringLiteral("statement_a18"),
                          comparativePrint(db(), reports::ComparativeKind::BalanceSheet, kJanuary, kDecember2023));
    expectStatementGolden(QStringLiteral("statement_a19"),
                          comparativePrint(db(), reports::ComparativeKind::MonthProfit, kMarch, kJanuary));
    expectStatementGolden(QStringLiteral("statement_a23"),
                          comparativePrint(db(), reports::ComparativeKind::AccumulatedProfit, kMarch, kJanuary));
    expectStatementGolden(QStringLiteral("statement_a20"), budgetPrint(db(), false, kJanuary));
    expectStatementGolden(QStringLiteral("statement_a21"),
                          budgetPrint(db(), true, {QStringLiteral("1"), QStringLiteral("2025"), 1, 2025}));
    // Last: it marks the profit account.
    expectStatementGolden(QStringLiteral("statement_a9"),
                          groupStatementPrint(db(), GroupStatement::Trial, todaysMonth()));
}

TEST_F(GroupStatementPrints, CaptionsOfTheComparativeAndBudgetPrints) {
    const auto caption = [](const StatementPrint& p, const char* label) {
        return p.layout.item(QString::fromLatin1(label)).caption;
    };
    const auto shown = [](const StatementPrint& p, const char* label) {
        return p.layout.item(QString::fromLatin1(label)).visible;
    };
    // Upper June 2024 (right), lower February 2024 (left, 29 days).
    const StatementPrint a18 = comparativePrint(db(), reports::ComparativeKind::BalanceSheet,
                                                {QStringLiteral(" 6"), QStringLiteral("2024"), 6, 2024},
                                                {QStringLiteral(" 2"), QStringLiteral("2024"), 2, 2024});
    EXPECT_EQ(caption(a18, "Label6"), QStringLiteral("Laporan Neraca Komparatif"));
    EXPECT_EQ(caption(a18, "Label12"), QStringLiteral("Per"));
    EXPECT_EQ(caption(a18, "Label14"), QStringLiteral("29-Feb-2024 dan 30-Jun-2024"));
    EXPECT_EQ(caption(a18, "Label9"), QStringLiteral(" 2/2024"));
    EXPECT_EQ(caption(a18, "Label10"), QStringLiteral(" 6/2024"));
    EXPECT_EQ(caption(a18, "Label3"), QStringLiteral("Total Pasiva"));
    // February 2024: Modal 123,456,789.25; June 2024: + the profit 6,777,217 on "rl".
    EXPECT_EQ(caption(a18, "Label30"), QStringLiteral("123,456,789.25"));
    EXPECT_EQ(caption(a18, "Label31"), QStringLiteral("130,234,006.25"));
    EXPECT_FALSE(shown(a18, "Function1"));
    EXPECT_FALSE(shown(a18, "Function2"));
    EXPECT_TRUE(shown(a18, "Label30"));

    const StatementPrint a19 = comparativePrint(db(), reports::ComparativeKind::MonthProfit, kMarch, kJanuary);
    EXPECT_EQ(caption(a19, "Label6"), QStringLiteral("Laporan Rugi Laba Bulanan Komparatif"));
    EXPECT_EQ(caption(a19, "Label12"), QStringLiteral("Per "));
    EXPECT_EQ(caption(a19, "Label3"), QStringLiteral("R/L"));
    EXPECT_EQ(caption(a19, "Label31"), QStringLiteral("1,999,999.50"));  // 5,000,000 - 3,000,000.50
    EXPECT_EQ(caption(a19, "Label30"), QStringLiteral("-750,000.00"));   // January: Biaya Listrik

    const StatementPrint a21 = budgetPrint(db(), true, {QStringLiteral("1"), QStringLiteral("2025"), 1, 2025});
    EXPECT_EQ(caption(a21, "Label6"), QStringLiteral("Laporan Rugi Laba Actual VS Budget"));
    EXPECT_EQ(caption(a21, "Label9") + caption(a21, "Label10") + caption(a21, "Label16"),
              QStringLiteral("Actual AnggaranSelisih"));
    for (const char* hidden : {"Line1", "Label3", "Function1", "Function2"}) EXPECT_FALSE(shown(a21, hidden)) << hidden;
    EXPECT_TRUE(a21.warning.isEmpty());
}

namespace {

double printSum(const StatementPrint& print, const char* column) {
    double total = 0;
    for (int i = 0; i < print.rows.size(); ++i) total += print.rows.value(i, QString::fromLatin1(column)).toDouble();
    return total;
}

QString printLine(const StatementPrint& print, const QString& account) {
    for (int i = 0; i < print.rows.size(); ++i)
        if (print.rows.value(i, QStringLiteral("perkiraan")).toString() == account)
            return QStringList{formatStandard(print.rows.value(i, QStringLiteral("debet")).toDouble()),
                               formatStandard(print.rows.value(i, QStringLiteral("kredit")).toDouble()),
                               formatStandard(print.rows.value(i, QStringLiteral("saldo")).toDouble())}
                .join(QLatin1Char('|'));
    return QStringLiteral("(tidak ada)");
}

}  // namespace

// The profit account's own lines are listed, so the totals balance.
// a2 February 2025 takes January and February 2025: J6, J7, J8 and J9 (the profit account's own
// credit of 300,000). Debits 16,777,217 + 4,250,000 + 750,000 + 200,000 + 300,000 = 22,277,217.00;
// credits 16,777,217 + 5,000,000 + 200,000 + 300,000 = 22,277,217.00. The profit account shows
// 0.00 | 300,000.00 and its balance on the credit side -(1,000,000 - 300,000) = -700,000.00.
// a9 in the current month (March 2025) takes every line: the profit account's debit of 1,000,000
// (J4) and credit of 300,000 (J9) beside the others, debits 184,011,223.75 = credits.
TEST_F(GroupStatementPrints, TrialBalancesListTheProfitAccountsOwnLinesAndBalance) {
    const StatementPrint february = trialBalancePrint(db(), {QStringLiteral(" 2"), QStringLiteral("2025"), 2, 2025});
    EXPECT_EQ(printLine(february, kStLaba), QStringLiteral("0.00|300,000.00|-700,000.00"));
    EXPECT_NEAR(printSum(february, "debet"), 22277217.00, 0.001);
    EXPECT_NEAR(printSum(february, "kredit"), 22277217.00, 0.001);
    // January 2025: the profit account has no line of its own, it stays off; 21,777,217.00 each.
    const StatementPrint january = trialBalancePrint(db(), kJanuary);
    EXPECT_EQ(printLine(january, kStLaba), QStringLiteral("(tidak ada)"));
    EXPECT_NEAR(printSum(january, "debet"), 21777217.00, 0.001);
    EXPECT_NEAR(printSum(january, "kredit"), 21777217.00, 0.001);

    const StatementPrint a9 = groupStatementPrint(db(), GroupStatement::Trial, kMarch);
    EXPECT_EQ(printLine(a9, kStLaba).section(QLatin1Char('|'), 0, 1), QStringLiteral("1,000,000.00|300,000.00"));
    EXPECT_NEAR(printSum(a9, "debet"), 184011223.75, 0.001);
    EXPECT_NEAR(printSum(a9, "kredit"), 184011223.75, 0.001);
    EXPECT_TRUE(a9.warning.isEmpty()) << a9.warning.toStdString();
}

// While another workstation saves (its save lock taken, its transaction writing the running
// totals, the profit account's included), the statements that mark the profit account print at
// once: they find the mark set and write nothing. A wait for the other's write would take the
// busy timeout (5 s) and end in "Database sedang dipakai workstation lain".
TEST_F(GroupStatementPrints, StatementsPrintWhileAnotherWorkstationSaves) {
    trialBalancePrint(db(), kJanuary);  // sets the mark
    ASSERT_EQ(db().scalar(QStringLiteral("SELECT kode2 FROM coa WHERE perkiraan = ?"), {kStLaba}).toString(),
              QStringLiteral("d"));
    // On PostgreSQL a statement waiting for a row would wait as long as the other transaction
    // runs: here it gives up after a while, so a wait fails the test instead of hanging it.
    if (db().engine() == Engine::Postgres) db().exec(QStringLiteral("SET lock_timeout = '3s'"));
    auto other = m_db.openSecond();
    LockedSave save(*other);
    postStatementJournal(save.db(), QDate(2025, 3, 14), {{kStKas, {}, 100.00, 0}, {kStLaba, {}, 0, 100.00}});
    const std::pair<const char*, std::function<StatementPrint()>> prints[] = {
        {"a2 January", [&] { return trialBalancePrint(db(), kJanuary); }},
        {"a2 March", [&] { return trialBalancePrint(db(), kMarch); }},
        {"a12a January", [&] { return accumulatedProfitAndLossPrint(db(), kJanuary); }},
        {"a12a March", [&] { return accumulatedProfitAndLossPrint(db(), kMarch); }},
        {"a9 January", [&] { return groupStatementPrint(db(), GroupStatement::Trial, kJanuary); }},
        {"a9 March", [&] { return groupStatementPrint(db(), GroupStatement::Trial, kMarch); }},
    };
    for (const auto& [name, print] : prints) {
        SCOPED_TRACE(name);
        QElapsedTimer timer;
        timer.start();
        try {
            const StatementPrint p = print();
            EXPECT_GT(p.rows.size(), 0);
        } catch (const AppError& e) {
            ADD_FAILURE() << e.text().toStdString();
        }
        EXPECT_LT(timer.elapsed(), 2000);
    }
    // The other workstation's line is not seen before it commits: a9 March as without it.
    EXPECT_NEAR(printSum(groupStatementPrint(db(), GroupStatement::Trial, kMarch), "kredit"), 184011223.75, 0.001);
}
