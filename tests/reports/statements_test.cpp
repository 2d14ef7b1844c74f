// The financial statements' figures on a small company of two years (see
// statements_fixture.h for its journals), then against each other on the
// sample company. Expected figures are computed by hand in the comments.
#include "reports/statements.h"
#include "core/database.h"
#include "ledger/balance_replay.h"
#include "ledger/journal.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "statements_fixture.h"

#include <cmath>
#include <functional>

using namespace bx;
using namespace bx::reports;
using namespace bx::test;

namespace {

// The listed accounts of a statement as "number debit credit" (balance
// sheet) or "number saldo" (profit and loss), in the "standard" format.
QStringList statementLines(const report::RowSet& rows, const QStringList& columns) {
    QStringList out;
    for (int i = 0; i < rows.size(); ++i) {
        QStringList cells{rows.value(i, QStringLiteral("perkiraan")).toString()};
        for (const QString& c : columns) cells << formatStandard(rows.value(i, c).toDouble());
        out << cells.join(QLatin1Char(' '));
    }
    return out;
}

QStringList balanceLines(const Statement& s) {
    return statementLines(s.rows({QStringLiteral("n")}), {QStringLiteral("debet"), QStringLiteral("kredit")});
}

double sumOf(const report::RowSet& rows, const QString& column) {
    double total = 0;
    for (int i = 0; i < rows.size(); ++i) total += rows.value(i, column).toDouble();
    return total;
}

struct StatementCase {
    const char* name;
    std::function<Statement(Database&)> run;
    QStringList kinds;
    bool byClass;
    QStringList columns;
    QStringList expected;
    double profit;
};

}  // namespace

using Statements = StatementTest;

TEST_F(Statements, HandComputedFiguresOfEveryStatement) {
    const QStringList sheet{QStringLiteral("debet"), QStringLiteral("kredit")};
    const std::vector<StatementCase> cases = {
        // a1 December 2024: J1-J5. Kas 123,456,789.25 - (10,000,000 + 1,000,000 + 2,500,000) = 109,956,789.25.
        // Profit 16,777,217 - 10,000,000 - 2,500,000 = 4,277,217.00; "rl": own debit 1,000,000, credit
        // 0 + 4,277,217 -> 3,277,217.00 credit. Debit 126,734,006.25 = credit 123,456,789.25 + 3,277,217.
        {"a1 December last year",
         [](Database& db) { return balanceSheetAtMonthEnd(db, 12, 2024); },
         {QStringLiteral("n")},
         false,
         sheet,
         {"01.1101 109,956,789.25 0.00", "01.1201 16,777,217.00 0.00", "01.1301 0.00 0.00", "02.1101 0.00 0.00",
          "03.1101 0.00 123,456,789.25", "03.3101 0.00 3,277,217.00"},
         4277217.00},
        // a1 January 2025: + J6, J7. Kas +16,777,217 -> 126,734,006.25; Piutang 0; Bank BCA a credit
        // balance 5,000,000 (no flip by group); Hutang a debit 4,250,000. Profit 4,277,217 - 750,000 =
        // 3,527,217; "rl" 3,527,217 - 1,000,000 = 2,527,217 credit. Both sides 130,984,006.25.
        {"a1 January",
         [](Database& db) { return balanceSheetAtMonthEnd(db, 1, 2025); },
         {QStringLiteral("n")},
         false,
         sheet,
         {"01.1101 126,734,006.25 0.00", "01.1201 0.00 0.00", "01.1301 0.00 5,000,000.00", "02.1101 4,250,000.00 0.00",
          "03.1101 0.00 123,456,789.25", "03.3101 0.00 2,527,217.00"},
         3527217.00},
        // a1 March 2025, the current month (running totals): Kas debits 145,534,006.25 less credits
        // 16,700,000.50 = 128,834,005.75. Profit 16,777,217 - 200,000 + 5,000,000 - 10,000,000
        // - 3,000,000.50 - 2,500,000 - 750,000 = 5,327,216.50; "rl" 300,000 + 5,327,216.50 - 1,000,000
        // = 4,627,216.50 credit. Both sides 133,084,005.75.
        {"a1 current month",
         [](Database& db) { return balanceSheetAtMonthEnd(db, 3, 2025); },
         {QStringLiteral("n")},
         false,
         sheet,
         {"01.1101 128,834,005.75 0.00", "01.1201 0.00 0.00", "01.1301 0.00 5,000,000.00", "02.1101 4,250,000.00 0.00",
          "03.1101 0.00 123,456,789.25", "03.3101 0.00 4,627,216.50"},
         5327216.50},
        // a24 15 June 2024, both lines of that day: Kas 123,456,789.25 - 10,000,000; Piutang
        // 16,777,217; profit 6,777,217 on "rl". Both sides 130,234,006.25.
        {"a24 past date",
         [](Database& db) { return balanceSheetAtDay(db, QDate(2024, 6, 15)); },
         {QStringLiteral("n")},
         false,
         sheet,
         {"01.1101 113,456,789.25 0.00", "01.1201 16,777,217.00 0.00", "01.1301 0.00 0.00", "02.1101 0.00 0.00",
          "03.1101 0.00 123,456,789.25", "03.3101 0.00 6,777,217.00"},
         6777217.00},
        // a24 the day before: J1 only, no profit.
        {"a24 day before",
         [](Database& db) { return balanceSheetAtDay(db, QDate(2024, 6, 14)); },
         {QStringLiteral("n")},
         false,
         sheet,
         {"01.1101 123,456,789.25 0.00", "01.1201 0.00 0.00", "01.1301 0.00 0.00", "02.1101 0.00 0.00",
          "03.1101 0.00 123,456,789.25", "03.3101 0.00 0.00"},
         0},
        // a3 February 2025: the sales return J8 makes Penjualan -200,000; J9 is no result line.
        {"a3 February",
         [](Database& db) { return profitAndLoss(db, oneMonth(2, 2025)); },
         {QStringLiteral("r")},
         false,
         {QStringLiteral("saldo")},
         {"04.1101 -200,000.00", "05.1101 0.00", "06.1101 0.00", "06.1201 0.00"},
         -200000.00},
        // a3 March 2025: 5,000,000 - 3,000,000.50 = 1,999,999.50.
        {"a3 March",
         [](Database& db) { return profitAndLoss(db, oneMonth(3, 2025)); },
         {QStringLiteral("r")},
         false,
         {QStringLiteral("saldo")},
         {"04.1101 5,000,000.00", "05.1101 3,000,000.50", "06.1101 0.00", "06.1201 0.00"},
         1999999.50},
        // a25 one day, 14 March 2025: J11 alone.
        {"a25 one day",
         [](Database& db) { return profitAndLoss(db, dateRange(QDate(2025, 3, 14), QDate(2025, 3, 14))); },
         {QStringLiteral("r")},
         false,
         {QStringLiteral("saldo")},
         {"04.1101 0.00", "05.1101 3,000,000.50", "06.1101 0.00", "06.1201 0.00"},
         -3000000.50},
        // a25 1 January - 3 March 2025: Penjualan 5,000,000 - 200,000; Listrik 750,000;
        // profit 4,800,000 - 750,000 = 4,050,000.
        {"a25 range",
         [](Database& db) { return profitAndLoss(db, dateRange(QDate(2025, 1, 1), QDate(2025, 3, 3))); },
         {QStringLiteral("r")},
         false,
         {QStringLiteral("saldo")},
         {"04.1101 4,800,000.00", "05.1101 0.00", "06.1101 0.00", "06.1201 750,000.00"},
         4050000.00},
        // a12a January 2025: gross credits less debits up to 31 January, every earlier year:
        // 16,777,217 - 10,000,000 - 2,500,000 - 750,000 = 3,527,217.
        {"a12a January",
         [](Database& db) { return accumulatedProfitAndLoss(db, 1, 2025); },
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
         true,
         {QStringLiteral("saldo3")},
         {"04.1101 16,777,217.00", "05.1101 -10,000,000.00", "06.1101 -2,500,000.00", "06.1201 -750,000.00"},
         3527217.00},
        // a12a March 2025 (running totals): Penjualan 21,777,217 - 200,000; HPP 13,000,000.50.
        {"a12a current month",
         [](Database& db) { return accumulatedProfitAndLoss(db, 3, 2025); },
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
         true,
         {QStringLiteral("saldo3")},
         {"04.1101 21,577,217.00", "05.1101 -13,000,000.50", "06.1101 -2,500,000.00", "06.1201 -750,000.00"},
         5327216.50},
    };
    for (const StatementCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Statement s = c.run(db());
        const report::RowSet rows = s.rows(c.kinds, c.byClass);
        EXPECT_EQ(statementLines(rows, c.columns), c.expected);
        EXPECT_NEAR(s.profit, c.profit, 0.001);
        if (c.columns == sheet) {
            EXPECT_NEAR(sumOf(rows, QStringLiteral("debet")), sumOf(rows, QStringLiteral("kredit")), 0.001);
        }
    }
    EXPECT_TRUE(balanceSheetAtMonthEnd(db(), 3, 2025).fromRunningTotals);
    EXPECT_FALSE(balanceSheetAtMonthEnd(db(), 1, 2025).fromRunningTotals);
}

// The running totals rebuilt by the replay give the same current month.
TEST_F(Statements, CurrentMonthAfterTheReplayOfTheRunningTotals) {
    const QStringList before = balanceLines(balanceSheetAtMonthEnd(db(), 3, 2025));
    ASSERT_EQ(replay_journal(db()), ReplayOutcome::Done);
    EXPECT_EQ(balanceLines(balanceSheetAtMonthEnd(db(), 3, 2025)), before);
}

TEST_F(Statements, ALineAfterTheCurrentMonthSendsItToTheJournal) {
    const QStringList march = balanceLines(balanceSheetAtMonthEnd(db(), 3, 2025));
    const double accumulated = accumulatedProfitAndLoss(db(), 3, 2025).profit;
    const QStringList kinds{QStringLiteral("n"), QStringLiteral("r")};
    const QStringList trialColumns{QStringLiteral("debet"), QStringLiteral("kredit"), QStringLiteral("saldo")};
    const QStringList sheetColumns{QStringLiteral("debet"),   QStringLiteral("kredit"), QStringLiteral("debet2"),
                                   QStringLiteral("kredit2"), QStringLiteral("debet3"), QStringLiteral("kredit3")};
    const QStringList trial = statementLines(trialBalance(db(), 3, 2025).rows(kinds), trialColumns);
    const QStringList sheet3 = statementLines(worksheet(db(), 3, 2025).rows(kinds), sheetColumns);
    const QStringList year = statementLines(yearlyMutations(db(), 2025).rows(kinds), sheetColumns);
    postStatementJournal(db(), QDate(2025, 4, 2), {{kStKas, {}, 1000, 0}, {kStPenjualan, {}, 0, 1000}});
    // From the journal, the trial balance, the worksheet and the year up to
    // today's month keep their figures.
    EXPECT_EQ(statementLines(trialBalance(db(), 3, 2025).rows(kinds), trialColumns), trial);
    EXPECT_EQ(statementLines(worksheet(db(), 3, 2025).rows(kinds), sheetColumns), sheet3);
    // Kas's 2025 debits: 16,777,217 + 300,000 + 5,000,000 = 22,077,217.00, and now April's 1,000.
    EXPECT_TRUE(
        year.contains(QStringLiteral("01.1101 128,834,005.75 0.00 22,077,217.00 3,200,000.50 "
                                     "109,956,789.25 0.00")))
        << year.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(statementLines(yearlyMutations(db(), 2025).rows(kinds), sheetColumns)
                    .contains(QStringLiteral("01.1101 128,835,005.75 0.00 22,078,217.00 3,200,000.50 "
                                             "109,956,789.25 0.00")));
    // The running totals now hold April's 1,000; the statements keep to the end of March.
    const Statement sheet = balanceSheetAtMonthEnd(db(), 3, 2025);
    EXPECT_FALSE(sheet.fromRunningTotals);
    EXPECT_EQ(balanceLines(sheet), march);
    const Statement pl = accumulatedProfitAndLoss(db(), 3, 2025);
    EXPECT_FALSE(pl.fromRunningTotals);
    EXPECT_NEAR(pl.profit, accumulated, 0.001);
    EXPECT_FALSE(runningTotalsServe(db(), QDate(2025, 3, 31)));
    EXPECT_TRUE(runningTotalsServe(db(), QDate(2025, 4, 2)));
}

TEST_F(Statements, BadLedgerDataRefusesEveryStatementWithOneMessage) {
    const std::vector<std::pair<const char*, std::function<void(Database&)>>> statements = {
        {"a1", [](Database& db) { balanceSheetAtMonthEnd(db, 12, 2024); }},
        {"a1 current", [](Database& db) { balanceSheetAtMonthEnd(db, 3, 2025); }},
        {"a24", [](Database& db) { balanceSheetAtDay(db, QDate(2024, 12, 31)); }},
        {"a3", [](Database& db) { profitAndLoss(db, oneMonth(5, 2024)); }},
        {"a25", [](Database& db) { profitAndLoss(db, dateRange(QDate(2024, 1, 1), QDate(2024, 12, 31))); }},
        {"a12a", [](Database& db) { accumulatedProfitAndLoss(db, 12, 2024); }},
        {"a2", [](Database& db) { trialBalance(db, 12, 2024); }},
        {"a2 current", [](Database& db) { trialBalance(db, 3, 2025); }},
        {"a14", [](Database& db) { worksheet(db, 6, 2024); }},
        {"a14 current", [](Database& db) { worksheet(db, 3, 2025); }},
        {"a22", [](Database& db) { yearlyMutations(db, 2024); }},
        {"a22 current", [](Database& db) { yearlyMutations(db, 2025); }},
        {"a18", [](Database& db) { comparativeStatement(db, ComparativeKind::BalanceSheet, 3, 2025, 12, 2024); }},
        {"a19", [](Database& db) { comparativeStatement(db, ComparativeKind::MonthProfit, 5, 2024, 5, 2024); }},
        {"a23", [](Database& db) { comparativeStatement(db, ComparativeKind::AccumulatedProfit, 1, 2025, 1, 2025); }},
        {"a20", [](Database& db) { budgetStatement(db, 12, 2024); }},
    };
    const QStringList before = coaSnapshot(db());
    // A line on a heading account and one on an account not in the chart, written around the checks.
    db().exec(
        QStringLiteral("INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit) VALUES "
                       "('GLBAD1', '2024-05-02', ?, 'x', 10, 0), ('GLBAD2', '2024-05-03', '07.9999', 'x', 0, 10)"),
        {kStHeading});
    for (const auto& [name, run] : statements) {
        SCOPED_TRACE(name);
        try {
            run(db());
            ADD_FAILURE() << "not refused";
        } catch (const RuleError& e) {
            EXPECT_TRUE(e.text().contains(QStringLiteral("Jurnal GLBAD1: perkiraan 01.1000")))
                << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QStringLiteral("Jurnal GLBAD2: perkiraan 07.9999")))
                << e.text().toStdString();
        }
    }
    // The month before the bad lines is still served.
    EXPECT_NO_THROW(balanceSheetAtMonthEnd(db(), 4, 2024));

    db().exec(QStringLiteral("DELETE FROM djurnal WHERE nomor LIKE 'GLBAD%'"));
    db().exec(QStringLiteral("DELETE FROM penghubung WHERE kode = 'rl'"));
    for (const auto& [name, run] : statements) {
        SCOPED_TRACE(name);
        try {
            run(db());
            ADD_FAILURE() << "not refused";
        } catch (const RuleError& e) {
            EXPECT_TRUE(e.text().contains(QStringLiteral("(rl)"))) << e.text().toStdString();
        }
    }
    EXPECT_EQ(coaSnapshot(db()), before);  // not even the "d" mark
}

TEST_F(Statements, AtMostTwentyFaultsAreNamedThenTheirCount) {
    for (int i = 0; i < 23; ++i)
        db().exec(QStringLiteral("INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit) "
                                 "VALUES (?, '2024-05-02', '07.9999', 'x', 10, 0)"),
                  {QStringLiteral("GLX%1").arg(i, 2, 10, QLatin1Char('0'))});
    try {
        balanceSheetAtMonthEnd(db(), 12, 2024);
        ADD_FAILURE() << "not refused";
    } catch (const RuleError& e) {
        EXPECT_EQ(e.text().count(QStringLiteral("Jurnal GLX")), 20);
        EXPECT_TRUE(e.text().endsWith(QStringLiteral("... dan 3 lagi"))) << e.text().toStdString();
    }
}

TEST_F(Statements, OnlyTheProfitMarkIsWrittenAndOnlyWhenMissing) {
    const QStringList before = coaSnapshot(db());
    balanceSheetAtMonthEnd(db(), 12, 2024);
    balanceSheetAtMonthEnd(db(), 3, 2025);
    balanceSheetAtDay(db(), QDate(2024, 6, 15));
    profitAndLoss(db(), oneMonth(3, 2025));
    profitAndLoss(db(), dateRange(QDate(2025, 1, 1), QDate(2025, 3, 14)));
    EXPECT_EQ(coaSnapshot(db()), before);
    // A past month without lines writes no mark.
    accumulatedProfitAndLoss(db(), 12, 2023);
    EXPECT_EQ(coaSnapshot(db()), before);

    accumulatedProfitAndLoss(db(), 1, 2025);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT kode2 FROM coa WHERE perkiraan = ?"), {kStLaba}).toString(),
              QStringLiteral("d"));
    accumulatedProfitAndLoss(db(), 3, 2025);  // marked already
    db().exec(QStringLiteral("UPDATE coa SET kode2 = '1' WHERE perkiraan = ?"), {kStLaba});
    EXPECT_EQ(coaSnapshot(db()), before);
}

TEST_F(Statements, TwoConnectionsRunDifferentMonthsAtOnce) {
    std::unique_ptr<Database> second = m_db.openSecond();
    const QStringList december = balanceLines(balanceSheetAtMonthEnd(db(), 12, 2024));
    const QStringList january = balanceLines(balanceSheetAtMonthEnd(*second, 1, 2025));
    EXPECT_EQ(december.value(0), QStringLiteral("01.1101 109,956,789.25 0.00"));
    EXPECT_EQ(january.value(0), QStringLiteral("01.1101 126,734,006.25 0.00"));
    // Each run's figures stay its own after the other ran.
    EXPECT_EQ(balanceLines(balanceSheetAtMonthEnd(db(), 12, 2024)), december);
    EXPECT_NEAR(profitAndLoss(*second, oneMonth(6, 2024)).profit, 6777217.00, 0.001);  // 16,777,217 - 10,000,000
    EXPECT_NEAR(profitAndLoss(db(), oneMonth(2, 2025)).profit, -200000.00, 0.001);
}

TEST(StatementLabels, MonthEndsFromTheCalendarAndTheCurrentPeriod) {
    EXPECT_EQ(monthEndLabel(1, 2025), QStringLiteral("31 Jan"));
    EXPECT_EQ(monthEndLabel(2, 2025), QStringLiteral("28 Feb"));
    EXPECT_EQ(monthEndLabel(2, 2028), QStringLiteral("29 Feb"));
    EXPECT_EQ(monthEndLabel(2, 2100), QStringLiteral("28 Feb"));
    EXPECT_EQ(monthEndLabel(5, 2025), QStringLiteral("31 Mei"));
    EXPECT_EQ(monthEndLabel(8, 2025), QStringLiteral("31 Ags"));
    EXPECT_EQ(monthEndLabel(10, 2025), QStringLiteral("31 Okt"));
    EXPECT_EQ(monthEndLabel(12, 2025), QStringLiteral("31 Des"));
    EXPECT_EQ(currentPeriodLabel(QDate(2025, 3, 4)), QStringLiteral("04/Mar-"));
    EXPECT_EQ(currentPeriodLabel(QDate(2025, 12, 14)), QStringLiteral("14/Des-"));
    EXPECT_EQ(net_balance(5, 3).debet, 2);
    EXPECT_EQ(net_balance(3, 5).kredit, 2);
    EXPECT_EQ(net_balance(4, 4).debet + net_balance(4, 4).kredit, 0);
}

// The sample company: every month's balance sheet balances, the month's
// profit and loss is the growth of the profit the sheet carries on "rl", and
// the accumulated statement's footer is that carried profit.
TEST(StatementsOnTheSample, TheStatementsAgreeWithEachOtherEveryMonth) {
    TestDb test;
    MessageRecorder messages;
    runEverySampleScript(test.db());
    Database& db = test.db();
    clock::FixedClock today(QDate(2026, 6, 15));
    const QString rl = currentYearProfitAccount(db);
    ASSERT_FALSE(rl.isEmpty());
    // The profit the sheet carries on "rl" at the end of a month: its figure
    // less the net of its own lines (summed here straight from the journal).
    const auto carried = [&](int month, int year) {
        const Statement sheet = balanceSheetAtMonthEnd(db, month, year);
        const StatementAccount* a = sheet.account(rl);
        const QDate after = QDate(year, month, 1).addMonths(1);
        const double own = db.scalar(QStringLiteral("SELECT coalesce(sum(kredit) - sum(debet), 0) FROM djurnal "
                                                    "WHERE perkiraan = ? AND tanggal < ?"),
                                     {rl, isoDate(after)})
                               .toDouble();
        return a->kredit - a->debet - own;
    };
    int months = 0;
    double before = carried(12, 2023);
    for (QDate m(2024, 1, 1); m <= QDate(2027, 4, 1); m = m.addMonths(1), ++months) {
        SCOPED_TRACE(m.toString(QStringLiteral("MM/yyyy")).toStdString());
        const report::RowSet rows = balanceSheetAtMonthEnd(db, m.month(), m.year()).rows({QStringLiteral("n")});
        EXPECT_NEAR(sumOf(rows, QStringLiteral("debet")), sumOf(rows, QStringLiteral("kredit")), 0.005);
        const double now = carried(m.month(), m.year());
        EXPECT_NEAR(profitAndLoss(db, oneMonth(m.month(), m.year())).profit, now - before, 0.005);
        EXPECT_NEAR(accumulatedProfitAndLoss(db, m.month(), m.year()).profit, now, 0.005);
        before = now;
    }
    EXPECT_GT(months, 12);
    EXPECT_GT(std::abs(before), 1.0);  // the sample does make a profit (or a loss)
}
