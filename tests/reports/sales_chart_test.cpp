// The sales chart's figures: 31 days whatever the month, 12 months a year,
// millions of rupiah in double precision, the customer and user scopes (a
// cashier sale is no user's), and nothing written while drawing.
#include "reports/sales_chart.h"
#include "platform/format.h"
#include "platform/report_layout.h"
#include "reports/sales_chart_fixture.h"

#include <QSqlQuery>

using namespace bx;
using bx::test::SalesChartTest;
using bx::test::queryLines;
using reports::SalesChartPeriod;
using reports::SalesChartScope;

namespace {

reports::SalesChartRequest monthOf(int month, int year, SalesChartScope scope = SalesChartScope::All,
                                   const QString& code = {}) {
    reports::SalesChartRequest r;
    r.period = SalesChartPeriod::Month;
    r.month = month;
    r.year = year;
    r.scope = scope;
    r.customerCode = scope == SalesChartScope::Customer ? code : QString();
    r.userId = scope == SalesChartScope::User ? code : QString();
    return r;
}

// The values as "label=value" texts, values to the millionth.
QStringList valuesOf(const reports::SalesChart& chart) {
    QStringList out;
    for (const reports::SalesChartCategory& c : chart.categories)
        out << c.label + QLatin1Char('=') + QString::number(c.value, 'f', 6);
    return out;
}

double valueAt(const reports::SalesChart& chart, int category) {
    return chart.categories.at(static_cast<size_t>(category - 1)).value;
}

}  // namespace

// February has 31 categories like every month; the days it lacks stay 0.
TEST_F(SalesChartTest, FebruaryPerDayHas31CategoriesTheMissingDaysAtZero) {
    const reports::SalesChart feb25 = reports::salesChart(db(), monthOf(2, 2025));
    ASSERT_EQ(feb25.categories.size(), 31u);
    EXPECT_EQ(feb25.categories.front().label, QStringLiteral("1"));
    EXPECT_EQ(feb25.categories.back().label, QStringLiteral("31"));
    EXPECT_DOUBLE_EQ(valueAt(feb25, 28), 0.7);  // 700,000 / 1,000,000
    for (int day : {29, 30, 31}) EXPECT_EQ(valueAt(feb25, day), 0.0) << day;

    const reports::SalesChart feb24 = reports::salesChart(db(), monthOf(2, 2024));
    ASSERT_EQ(feb24.categories.size(), 31u);
    EXPECT_DOUBLE_EQ(valueAt(feb24, 29), 0.9);  // the leap day's 900,000
    for (int day : {30, 31}) EXPECT_EQ(valueAt(feb24, day), 0.0) << day;
}

// March, all sales: the 5th holds 1,500,000 + 2,500,000 + 300,000 (the
// cashier sale) = 4.3 millions; the 20th 16,777,217.00 = 16.777217; the
// sale of 0 on the 21st changes nothing. Total 4,300,000 + 16,777,217 =
// 21,077,217.00.
TEST_F(SalesChartTest, SalesAddUpInMillionsAndTheTotalIsExact) {
    const reports::SalesChart all = reports::salesChart(db(), monthOf(3, 2025));
    EXPECT_EQ(QString::number(valueAt(all, 5), 'f', 6), QStringLiteral("4.300000"));
    EXPECT_EQ(QString::number(valueAt(all, 20), 'f', 6), QStringLiteral("16.777217"));
    EXPECT_EQ(valueAt(all, 21), 0.0);
    EXPECT_EQ(formatStandard(all.total), QStringLiteral("21,077,217.00"));
    EXPECT_EQ(all.salesRead, 5);

    // Toko Satu (P1): 1,500,000 + 300,000 on the 5th = 1.8; total 1,800,000.00.
    const reports::SalesChart satu = reports::salesChart(db(), monthOf(3, 2025, SalesChartScope::Customer, "P1"));
    EXPECT_EQ(QString::number(valueAt(satu, 5), 'f', 6), QStringLiteral("1.800000"));
    EXPECT_EQ(valueAt(satu, 20), 0.0);
    EXPECT_EQ(formatStandard(satu.total), QStringLiteral("1,800,000.00"));
}

// "User" with the one-character id "A": Ani's 1,500,000 on the 5th (4 - 2.5
// of Bowo's - 0.3 of the cashier) and 16,777,217.00 on the 20th; neither
// Bowo's sale nor the cashier sale.
TEST_F(SalesChartTest, UserScopeTakesTheUsersNumbersOnlyNoCashierSale) {
    const reports::SalesChart ani = reports::salesChart(db(), monthOf(3, 2025, SalesChartScope::User, "A"));
    EXPECT_EQ(QString::number(valueAt(ani, 5), 'f', 6), QStringLiteral("1.500000"));
    EXPECT_EQ(formatStandard(ani.total), QStringLiteral("18,277,217.00"));  // 1,500,000 + 16,777,217
    const reports::SalesChart bowo = reports::salesChart(db(), monthOf(3, 2025, SalesChartScope::User, "BW"));
    EXPECT_EQ(formatStandard(bowo.total), QStringLiteral("2,500,000.00"));
    // Two sales of 1,500,000 and 2,500,000 on the 5th give 4 exactly.
    db().exec(QStringLiteral("UPDATE hpenjualan SET nomor = 'ST0325A0009' WHERE nomor = 'ST0325BW0001'"));
    const reports::SalesChart both = reports::salesChart(db(), monthOf(3, 2025, SalesChartScope::User, "A"));
    EXPECT_EQ(valueAt(both, 5), 4.0);
}

// Per month of 2025: February 0.7, March 21.077217; 12 categories.
TEST_F(SalesChartTest, YearPerMonthHas12Categories) {
    reports::SalesChartRequest r = monthOf(1, 2025);
    r.period = SalesChartPeriod::Year;
    const reports::SalesChart year = reports::salesChart(db(), r);
    ASSERT_EQ(year.categories.size(), 12u);
    EXPECT_EQ(valuesOf(year).mid(0, 4), (QStringList{"1=0.000000", "2=0.700000", "3=21.077217", "4=0.000000"}));
    EXPECT_EQ(formatStandard(year.total), QStringLiteral("21,777,217.00"));
    r.year = 99;
    EXPECT_THROW(reports::salesChart(db(), r), report::ReportError);
}

// Two users drawing at once from two workstations each get their own
// figures, and nobody's scratch rows are touched.
TEST_F(SalesChartTest, TwoUsersDrawingAtOnceDoNotMeet) {
    db().exec(QStringLiteral("INSERT INTO temp_report (user_id, t1, n1) VALUES ('BW', 'milik Bowo', 12.5)"));
    auto scratch = [&] { return queryLines(db(), QStringLiteral("SELECT user_id, t1, n1 FROM temp_report")); };
    const auto before = scratch();
    std::unique_ptr<Database> second = m_db.openSecond();
    const reports::SalesChart ani = reports::salesChart(db(), monthOf(3, 2025, SalesChartScope::User, "A"));
    const reports::SalesChart bowo = reports::salesChart(*second, monthOf(3, 2025, SalesChartScope::User, "BW"));
    EXPECT_EQ(QString::number(valueAt(ani, 5), 'f', 6), QStringLiteral("1.500000"));
    EXPECT_EQ(QString::number(valueAt(bowo, 5), 'f', 6), QStringLiteral("2.500000"));
    EXPECT_EQ(valueAt(bowo, 20), 0.0);
    EXPECT_EQ(scratch(), before);
}
