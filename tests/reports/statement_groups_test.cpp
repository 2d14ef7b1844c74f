// The group statements' account tree, the comparative statements and
// actual against budget, on the small company of statements_fixture.h with
// its four-level chart (addStatementTree; today 14 March 2025). Expected
// figures are computed by hand in the comments.
#include "core/database.h"
#include "platform/format.h"
#include "reports/statements.h"
#include "statements_fixture.h"

using namespace bx;
using namespace bx::reports;
using namespace bx::test;

namespace {

class GroupStatements : public StatementTest {
protected:
    void SetUp() override {
        StatementTest::SetUp();
        addStatementTree(db());
    }
};

// Sum of `column` over the tree rows whose `key` column is `value` (all rows when key is empty).
double treeSum(const report::RowSet& rows, const QString& column, const QString& key = {}, const QString& value = {}) {
    double total = 0;
    for (int i = 0; i < rows.size(); ++i)
        if (key.isEmpty() || rows.value(i, key).toString() == value) total += rows.value(i, column).toDouble();
    return total;
}

QStringList treeLines(const report::RowSet& rows, const QStringList& columns) {
    QStringList out;
    for (int i = 0; i < rows.size(); ++i) {
        QStringList cells{rows.value(i, QStringLiteral("sgdeskripsi")).toString(),
                          rows.value(i, QStringLiteral("perkiraan")).toString()};
        for (const QString& c : columns) cells << formatStandard(rows.value(i, c).toDouble());
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QString figures(const Statement& s, const QString& account) {
    const StatementAccount* a = s.account(account);
    return formatStandard(a->debet) + QLatin1Char('|') + formatStandard(a->kredit);
}

}  // namespace

TEST_F(GroupStatements, TheTreeOfTheBalanceSheetSumsToTheBalanceSheet) {
    // a8 January 2025 = a1 of January (see statements_test): both sides 130,984,006.25, the
    // "rl" row with 2,527,217.00 credit.
    const StatementTree tree = statementTree(db(), balanceSheetAtMonthEnd(db(), 1, 2025), QStringLiteral("n"));
    EXPECT_TRUE(tree.warnings.isEmpty()) << tree.warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(treeLines(tree.rows, {QStringLiteral("debet"), QStringLiteral("kredit")}),
              QStringList({"AKTIVA LANCAR|01.1101|126,734,006.25|0.00", "AKTIVA LANCAR|01.1201|0.00|0.00",
                           "AKTIVA LANCAR|01.1301|0.00|5,000,000.00", "HUTANG LANCAR|02.1101|4,250,000.00|0.00",
                           "MODAL DAN LABA|03.1101|0.00|123,456,789.25", "MODAL DAN LABA|03.3101|0.00|2,527,217.00"}));
    EXPECT_NEAR(treeSum(tree.rows, QStringLiteral("debet")), 130984006.25, 0.001);
    EXPECT_NEAR(treeSum(tree.rows, QStringLiteral("kredit")), 130984006.25, 0.001);
    // A level's total: the sub-group AKTIVA LANCAR 126,734,006.25 / 5,000,000.00; the group
    // MODAL 123,456,789.25 + 2,527,217.00.
    EXPECT_NEAR(
        treeSum(tree.rows, QStringLiteral("kredit"), QStringLiteral("sgdeskripsi"), QStringLiteral("AKTIVA LANCAR")),
        5000000.00, 0.001);
    EXPECT_NEAR(treeSum(tree.rows, QStringLiteral("kredit"), QStringLiteral("sak"), QStringLiteral("MODAL")),
                125984006.25, 0.001);

    // a10 March 2025 = a3 of March: Penjualan 5,000,000, HPP 3,000,000.50, profit 1,999,999.50.
    const Statement march = profitAndLoss(db(), oneMonth(3, 2025));
    const StatementTree pl = statementTree(db(), march, QStringLiteral("r"));
    EXPECT_EQ(treeLines(pl.rows, {QStringLiteral("saldo")}),
              QStringList({"PENJUALAN|04.1101|5,000,000.00", "HPP BARANG|05.1101|3,000,000.50",
                           "BEBAN USAHA|06.1101|0.00", "BEBAN USAHA|06.1201|0.00"}));
    EXPECT_NEAR(march.profit, 1999999.50, 0.001);

    // a9 today (March 2025): the gross running totals, every group; "rl" (marked) with its own
    // lines alone, debit 1,000,000 (J4) and credit 300,000 (J9), so both sides are 184,011,223.75.
    const StatementTree trial = statementTree(db(), trialBalance(db(), 3, 2025), QString());
    EXPECT_EQ(trial.rows.size(), 10);
    EXPECT_NEAR(treeSum(trial.rows, QStringLiteral("kredit"), QStringLiteral("perkiraan"), kStLaba), 300000.00, 0.001);
    EXPECT_NEAR(treeSum(trial.rows, QStringLiteral("debet")), 184011223.75, 0.001);
    EXPECT_NEAR(treeSum(trial.rows, QStringLiteral("kredit")), 184011223.75, 0.001);
    EXPECT_NEAR(treeSum(trial.rows, QStringLiteral("debet"), QStringLiteral("perkiraan"), kStKas), 145534006.25, 0.001);
    EXPECT_NEAR(treeSum(trial.rows, QStringLiteral("debet"), QStringLiteral("sak"), QStringLiteral("BIAYA")),
                3250000.00, 0.001);  // 2,500,000 + 750,000
}

TEST_F(GroupStatements, OrphansAndTwiceUsedSubGroupNamesAreNamed) {
    // An asset whose sub-group name matches nothing, and a second sub-group "HUTANG LANCAR".
    db().exec(
        QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, grup, kode, kode2, tingkat, grup3, sak) "
                       "VALUES ('01.1401', 'Persediaan', 'AKTIVA', 'n', '1', 'D', 'TIDAK ADA', 'AKTIVA')"));
    db().exec(
        QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, grup, kode, kode2, tingkat, grup2, sak) "
                       "VALUES ('02.2000', 'Hutang Lancar', 'HUTANG', '', '', 'SG', 'KEWAJIBAN', 'HUTANG')"));
    postStatementJournal(db(), QDate(2025, 1, 20), {{QStringLiteral("01.1401"), {}, 1000, 0}, {kStKas, {}, 0, 1000}});
    const StatementTree tree = statementTree(db(), balanceSheetAtMonthEnd(db(), 1, 2025), QStringLiteral("n"));
    const QString warning = tree.warnings.join(QLatin1Char('\n'));
    EXPECT_TRUE(warning.contains(QStringLiteral("01.1401 Persediaan"))) << warning.toStdString();
    EXPECT_TRUE(warning.contains(QStringLiteral("HUTANG LANCAR"), Qt::CaseInsensitive)) << warning.toStdString();
    // Persediaan's 1,000 is in no total; Hutang Dagang's 4,250,000 counts twice.
    EXPECT_NEAR(treeSum(tree.rows, QStringLiteral("debet"), QStringLiteral("perkiraan"), QStringLiteral("01.1401")), 0,
                0.001);
    EXPECT_NEAR(treeSum(tree.rows, QStringLiteral("debet"), QStringLiteral("sak"), QStringLiteral("HUTANG")),
                8500000.00, 0.001);
    // Kas 126,734,006.25 - 1,000 + Hutang twice 8,500,000.
    EXPECT_NEAR(treeSum(tree.rows, QStringLiteral("debet")), 126733006.25 + 8500000.00, 0.001);
}

TEST_F(GroupStatements, ComparativeBalanceSheetAndProfitAndLoss) {
    // a18: upper period January 2025 (right column, kredit), lower December 2024 (left, debet).
    // December: Kas 109,956,789.25, Piutang 16,777,217, "rl" -1,000,000 + 4,277,217. January:
    // Bank and Hutang against their side print negative. Total Pasiva: December 123,456,789.25 +
    // 3,277,217 = 126,734,006.25 (= the assets); January -4,250,000 + 123,456,789.25 + 2,527,217
    // = 121,734,006.25 (= 126,734,006.25 - 5,000,000).
    const Comparative sheet = comparativeStatement(db(), ComparativeKind::BalanceSheet, 1, 2025, 12, 2024);
    EXPECT_EQ(figures(sheet.statement, kStKas), QStringLiteral("109,956,789.25|126,734,006.25"));
    EXPECT_EQ(figures(sheet.statement, kStBank), QStringLiteral("0.00|-5,000,000.00"));
    EXPECT_EQ(figures(sheet.statement, kStHutang), QStringLiteral("0.00|-4,250,000.00"));
    EXPECT_EQ(figures(sheet.statement, kStModal), QStringLiteral("123,456,789.25|123,456,789.25"));
    EXPECT_EQ(figures(sheet.statement, kStLaba), QStringLiteral("3,277,217.00|2,527,217.00"));
    EXPECT_NEAR(sheet.total2, 126734006.25, 0.001);
    EXPECT_NEAR(sheet.total1, 121734006.25, 0.001);
    // Each column is a1 of its period on the account's side, and Total Pasiva the listed
    // liability and equity rows.
    for (const auto& [column, month, year] :
         {std::tuple{&StatementAccount::kredit, 1, 2025}, std::tuple{&StatementAccount::debet, 12, 2024}}) {
        const Statement a1 = balanceSheetAtMonthEnd(db(), month, year);
        double pasiva = 0;
        for (const StatementAccount& a : a1.accounts) {
            if (a.kode != QLatin1String("n")) continue;
            const double signedA1 =
                a.perkiraan.startsWith(QLatin1String("01")) ? a.debet - a.kredit : a.kredit - a.debet;
            EXPECT_NEAR(sheet.statement.account(a.perkiraan)->*column, signedA1, 0.001) << a.perkiraan.toStdString();
            if (!a.perkiraan.startsWith(QLatin1String("01"))) pasiva += signedA1;
        }
        EXPECT_NEAR(year == 2025 ? sheet.total1 : sheet.total2, pasiva, 0.001);
    }

    // a19: March 2025 right, February left: each column is a3 of its month.
    const Comparative months = comparativeStatement(db(), ComparativeKind::MonthProfit, 3, 2025, 2, 2025);
    EXPECT_EQ(figures(months.statement, kStPenjualan), QStringLiteral("-200,000.00|5,000,000.00"));
    EXPECT_EQ(figures(months.statement, kStHpp), QStringLiteral("0.00|3,000,000.50"));
    EXPECT_NEAR(months.total1, 1999999.50, 0.001);
    EXPECT_NEAR(months.total2, -200000.00, 0.001);
    EXPECT_EQ(figures(months.statement, kStKas), QStringLiteral("0.00|0.00"));  // not a result account

    // a23: everything up to the month's end, earlier years included: January 2025 16,777,217 -
    // 10,000,000 - 2,500,000 - 750,000 = 3,527,217 (a12a's footer); February 2024 nothing yet.
    const Comparative accumulated = comparativeStatement(db(), ComparativeKind::AccumulatedProfit, 1, 2025, 2, 2024);
    EXPECT_NEAR(accumulated.total1, 3527217.00, 0.001);
    EXPECT_NEAR(accumulated.total1, accumulatedProfitAndLoss(db(), 1, 2025).profit, 0.001);
    EXPECT_NEAR(accumulated.total2, 0, 0.001);
    EXPECT_EQ(monthEndLabel(2, 2024, QLatin1Char('-')), QStringLiteral("29-Feb"));
}

TEST_F(GroupStatements, ActualAgainstTheBudgetOfTheYear) {
    // January budgets of 2025 on Kas and Penjualan; Biaya Gaji's budget belongs to 2024.
    db().exec(QStringLiteral("UPDATE coa SET b1 = 123456789.25, tahun = '2025' WHERE perkiraan = ?"), {kStKas});
    db().exec(QStringLiteral("UPDATE coa SET b1 = 16777217.00, tahun = '2025' WHERE perkiraan = ?"), {kStPenjualan});
    db().exec(QStringLiteral("UPDATE coa SET b1 = 2000000, b12 = 750000, tahun = '2024' WHERE perkiraan IN (?, ?)"),
              {kStGaji, kStListrik});
    // January 2025: Kas 126,734,006.25 - 123,456,789.25 = 3,277,217.00 (a balance at the month's
    // end). The result accounts take January's lines alone: Penjualan none, 0 - 16,777,217; Gaji
    // none (its 2,500,000 is of December 2024), against 0; Listrik 750,000 against 0 (its budget
    // is of 2024). "rl" its own -1,000,000 and the profit 3,527,217 up to the month's end.
    const BudgetStatement january = budgetStatement(db(), 1, 2025);
    const auto line = [](const Statement& s, const QString& account) {
        const StatementAccount* a = s.account(account);
        return QStringList{formatStandard(a->debet), formatStandard(a->kredit), formatStandard(a->saldo)}.join(
            QLatin1Char('|'));
    };
    EXPECT_EQ(line(january.statement, kStKas), QStringLiteral("126,734,006.25|123,456,789.25|3,277,217.00"));
    EXPECT_EQ(line(january.statement, kStPenjualan), QStringLiteral("0.00|16,777,217.00|-16,777,217.00"));
    EXPECT_EQ(line(january.statement, kStGaji), QStringLiteral("0.00|0.00|0.00"));
    EXPECT_EQ(line(january.statement, kStListrik), QStringLiteral("750,000.00|0.00|750,000.00"));
    EXPECT_EQ(line(january.statement, kStBank), QStringLiteral("-5,000,000.00|0.00|-5,000,000.00"));
    EXPECT_EQ(line(january.statement, kStLaba), QStringLiteral("2,527,217.00|0.00|2,527,217.00"));
    ASSERT_EQ(january.warnings.size(), 1);
    EXPECT_TRUE(january.warnings.first().contains(QStringLiteral("2024"))) << january.warnings.first().toStdString();

    // December 2024: Biaya Listrik has a budget and no line yet: 0 against 750,000.
    const BudgetStatement december = budgetStatement(db(), 12, 2024);
    EXPECT_EQ(line(december.statement, kStListrik), QStringLiteral("0.00|750,000.00|-750,000.00"));
    EXPECT_TRUE(december.warnings.isEmpty());
}

// One month's actual against the same month's budget: March 2025 sold 5,000,000 (J10) against a
// budget of 4,000,000 and cost 3,000,000.50 (J11) against 2,500,000; February's sales are the
// return of 200,000 (J8) alone. Nothing of 2024 or of the other months counts.
TEST_F(GroupStatements, AResultAccountIsComparedOverTheMonthOfItsBudget) {
    db().exec(QStringLiteral("UPDATE coa SET b2 = 1000000, b3 = 4000000, tahun = '2025' WHERE perkiraan = ?"),
              {kStPenjualan});
    db().exec(QStringLiteral("UPDATE coa SET b3 = 2500000, tahun = '2025' WHERE perkiraan = ?"), {kStHpp});
    const auto line = [](const Statement& s, const QString& account) {
        const StatementAccount* a = s.account(account);
        return QStringList{formatStandard(a->debet), formatStandard(a->kredit), formatStandard(a->saldo)}.join(
            QLatin1Char('|'));
    };
    const BudgetStatement march = budgetStatement(db(), 3, 2025);
    EXPECT_EQ(line(march.statement, kStPenjualan), QStringLiteral("5,000,000.00|4,000,000.00|1,000,000.00"));
    EXPECT_EQ(line(march.statement, kStHpp), QStringLiteral("3,000,000.50|2,500,000.00|500,000.50"));
    EXPECT_EQ(line(march.statement, kStGaji), QStringLiteral("0.00|0.00|0.00"));
    // The balance-sheet accounts keep their balance at the month's end: Kas 128,834,005.75.
    EXPECT_EQ(line(march.statement, kStKas), QStringLiteral("128,834,005.75|0.00|128,834,005.75"));
    const BudgetStatement february = budgetStatement(db(), 2, 2025);
    EXPECT_EQ(line(february.statement, kStPenjualan), QStringLiteral("-200,000.00|1,000,000.00|-1,200,000.00"));
    EXPECT_EQ(line(february.statement, kStHpp), QStringLiteral("0.00|0.00|0.00"));
}

TEST_F(GroupStatements, OnlyTheTrialBalanceMarksTheProfitAccount) {
    const QStringList before = coaSnapshot(db());
    balanceSheetAtMonthEnd(db(), 3, 2025);  // a7
    statementTree(db(), balanceSheetAtMonthEnd(db(), 1, 2025), QStringLiteral("n"));
    statementTree(db(), profitAndLoss(db(), oneMonth(3, 2025)), QStringLiteral("r"));
    comparativeStatement(db(), ComparativeKind::BalanceSheet, 1, 2025, 12, 2024);
    comparativeStatement(db(), ComparativeKind::MonthProfit, 3, 2025, 2, 2025);
    comparativeStatement(db(), ComparativeKind::AccumulatedProfit, 3, 2025, 2, 2025);
    budgetStatement(db(), 1, 2025);
    EXPECT_EQ(coaSnapshot(db()), before);
    statementTree(db(), trialBalance(db(), 3, 2025), QString());  // a9
    db().exec(QStringLiteral("UPDATE coa SET kode2 = '1' WHERE perkiraan = ?"), {kStLaba});
    EXPECT_EQ(coaSnapshot(db()), before);
}
