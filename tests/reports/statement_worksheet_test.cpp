// The trial balance (a2), the worksheet (a14) and the yearly statements
// (a17, a22) on the small company of statements_fixture.h (today 14 March
// 2025). Expected figures are computed by hand in the comments.
#include "core/database.h"
#include "platform/format.h"
#include "reports/statements.h"
#include "statements_fixture.h"

using namespace bx;
using namespace bx::reports;
using namespace bx::test;

namespace {

// "number debit credit saldo" of the accounts a listing keeps.
QStringList trialLines(const Statement& s) {
    QStringList out;
    for (const StatementAccount& a : s.accounts) {
        if (a.kode2.isEmpty() || a.kode2 == QLatin1String("d")) continue;
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(a.perkiraan, formatStandard(a.debet), formatStandard(a.kredit), formatStandard(a.saldo));
    }
    return out;
}

// "number opening-debit opening-credit movement-debit movement-credit closing-debit closing-credit".
QString sixColumns(const StatementAccount& a) {
    QStringList cells{a.perkiraan};
    for (double v : {a.debet3, a.kredit3, a.debet2, a.kredit2, a.debet, a.kredit}) cells << formatStandard(v);
    return cells.join(QLatin1Char(' '));
}

QStringList sixColumnLines(const Statement& s) {
    QStringList out;
    for (const StatementAccount& a : s.accounts) out << sixColumns(a);
    return out;
}

double listedSum(const Statement& s, double StatementAccount::*column) {
    double total = 0;
    for (const StatementAccount& a : s.accounts)
        if (!a.kode2.isEmpty() && a.kode2 != QLatin1String("d")) total += a.*column;
    return total;
}

QString kode2Of(Database& db, const QString& account) {
    return db.scalar(QStringLiteral("SELECT kode2 FROM coa WHERE perkiraan = ?"), {account}).toString();
}

}  // namespace

using TrialBalance = StatementTest;

TEST_F(TrialBalance, GrossTotalsOfThePeriodAndTheBalanceAtItsEnd) {
    // An account without a statement class is never listed.
    db().exec(
        QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, grup, kode, kode2, tingkat, sak) "
                       "VALUES ('01.1401', 'Persediaan Lama', 'AKTIVA', 'n', '', 'D', 'AKTIVA')"));
    // The current month (March 2025), from the running totals: every line of both years.
    // Kas debits 123,456,789.25 + 16,777,217 + 300,000 + 5,000,000 = 145,534,006.25, credits
    // 10,000,000 + 1,000,000 + 2,500,000 + 200,000 + 3,000,000.50 = 16,700,000.50. Bank and Hutang
    // sit against their normal side (-5,000,000 and -4,250,000). Penjualan 21,777,217 - 200,000.
    const Statement march = trialBalance(db(), 3, 2025);
    EXPECT_TRUE(march.fromRunningTotals);
    EXPECT_EQ(trialLines(march),
              QStringList({"01.1101 145,534,006.25 16,700,000.50 128,834,005.75",
                           "01.1201 16,777,217.00 16,777,217.00 0.00", "01.1301 0.00 5,000,000.00 -5,000,000.00",
                           "02.1101 4,250,000.00 0.00 -4,250,000.00", "03.1101 0.00 123,456,789.25 123,456,789.25",
                           "04.1101 200,000.00 21,777,217.00 21,577,217.00", "05.1101 13,000,000.50 0.00 13,000,000.50",
                           "06.1101 2,500,000.00 0.00 2,500,000.00", "06.1201 750,000.00 0.00 750,000.00"}));
    // Every line's debit has its credit; only the unlisted "rl" lines (J4 debit 1,000,000, J9
    // credit 300,000) are missing: 183,011,223.75 against 183,711,223.75.
    EXPECT_NEAR(listedSum(march, &StatementAccount::debet), 183011223.75, 0.001);
    EXPECT_NEAR(listedSum(march, &StatementAccount::kredit), 183711223.75, 0.001);

    // January 2025 (O4): January's lines J6, J7 alone, December does not carry into it; SALDO
    // is the balance at 31 January (Kas 109,956,789.25 + 16,777,217), every earlier line.
    // Debit 16,777,217 + 4,250,000 + 750,000 = credit 16,777,217 + 5,000,000 = 21,777,217.
    const Statement january = trialBalance(db(), 1, 2025);
    EXPECT_FALSE(january.fromRunningTotals);
    EXPECT_EQ(trialLines(january),
              QStringList({"01.1101 16,777,217.00 0.00 126,734,006.25", "01.1201 0.00 16,777,217.00 0.00",
                           "01.1301 0.00 5,000,000.00 -5,000,000.00", "02.1101 4,250,000.00 0.00 -4,250,000.00",
                           "03.1101 0.00 0.00 123,456,789.25", "04.1101 0.00 0.00 16,777,217.00",
                           "05.1101 0.00 0.00 10,000,000.00", "06.1101 0.00 0.00 2,500,000.00",
                           "06.1201 750,000.00 0.00 750,000.00"}));
    EXPECT_NEAR(listedSum(january, &StatementAccount::debet), 21777217.00, 0.001);
    EXPECT_NEAR(listedSum(january, &StatementAccount::kredit), 21777217.00, 0.001);

    // December 2024: J1-J5; SALDO of Kas 123,456,789.25 - 13,500,000 (F26: not the 128,834,005.75 of now).
    const Statement december = trialBalance(db(), 12, 2024);
    EXPECT_EQ(trialLines(december).value(0), QStringLiteral("01.1101 123,456,789.25 13,500,000.00 109,956,789.25"));

    // SALDO is a1's balance on the account's normal side, month by month.
    for (const auto& [month, year] :
         {std::pair{12, 2024}, std::pair{1, 2025}, std::pair{2, 2025}, std::pair{3, 2025}}) {
        SCOPED_TRACE(month);
        const Statement sheet = balanceSheetAtMonthEnd(db(), month, year);
        const Statement trial = trialBalance(db(), month, year);
        for (const StatementAccount& a : trial.accounts) {
            if (a.kode != QLatin1String("n") || a.kode2 == QLatin1String("d")) continue;
            const StatementAccount* b = sheet.account(a.perkiraan);
            EXPECT_NEAR(a.saldo, normalSide(a.grup) * (b->debet - b->kredit), 0.001) << a.perkiraan.toStdString();
        }
    }
    // The profit account is marked and left out in every run.
    EXPECT_EQ(kode2Of(db(), kStLaba), QStringLiteral("d"));
    EXPECT_EQ(march.account(kStLaba)->kode2, QStringLiteral("d"));
}

TEST_F(TrialBalance, OnlyTheProfitMarkIsWrittenAndNotForAnEmptyPastPeriod) {
    const QStringList before = coaSnapshot(db());
    worksheet(db(), 2, 2025);
    worksheet(db(), 3, 2025);
    yearlyMutations(db(), 2024);
    yearlyMutations(db(), 2025);
    trialBalance(db(), 6, 2023);  // no line from January to June 2023
    EXPECT_EQ(coaSnapshot(db()), before);
    trialBalance(db(), 1, 2025);
    EXPECT_EQ(kode2Of(db(), kStLaba), QStringLiteral("d"));
    trialBalance(db(), 3, 2025);  // marked already
    db().exec(QStringLiteral("UPDATE coa SET kode2 = '1' WHERE perkiraan = ?"), {kStLaba});
    EXPECT_EQ(coaSnapshot(db()), before);
}

using Worksheet = StatementTest;

TEST_F(Worksheet, OpeningMovementAndClosingOfAPastMonth) {
    // February 2025. Closing = a1 of February: Kas 140,534,006.25 - 13,700,000; profit up to
    // February 16,577,217 - 10,000,000 - 2,500,000 - 750,000 = 3,327,217, so "rl" 300,000 +
    // 3,327,217 - 1,000,000 = 2,627,217 credit. Movement: J8, J9; "rl" credits 300,000 plus the
    // month's profit -200,000. Opening = closing less movement on the normal side: Kas
    // 126,834,006.25 - 100,000; Bank (debit-normal, -5,000,000) on the credit side; Hutang
    // (credit-normal, -4,250,000) on the debit side; "rl" 2,627,217 - 100,000; Penjualan
    // 16,577,217 + 200,000.
    const Statement s = worksheet(db(), 2, 2025);
    EXPECT_FALSE(s.fromRunningTotals);
    EXPECT_EQ(sixColumnLines(s), QStringList({"01.1101 126,734,006.25 0.00 300,000.00 200,000.00 126,834,006.25 0.00",
                                              "01.1201 0.00 0.00 0.00 0.00 0.00 0.00",
                                              "01.1301 0.00 5,000,000.00 0.00 0.00 0.00 5,000,000.00",
                                              "02.1101 4,250,000.00 0.00 0.00 0.00 4,250,000.00 0.00",
                                              "03.1101 0.00 123,456,789.25 0.00 0.00 0.00 123,456,789.25",
                                              "03.3101 0.00 2,527,217.00 0.00 100,000.00 0.00 2,627,217.00",
                                              "04.1101 0.00 16,777,217.00 200,000.00 0.00 0.00 16,577,217.00",
                                              "05.1101 10,000,000.00 0.00 0.00 0.00 10,000,000.00 0.00",
                                              "06.1101 2,500,000.00 0.00 0.00 0.00 2,500,000.00 0.00",
                                              "06.1201 750,000.00 0.00 0.00 0.00 750,000.00 0.00"}));
}

TEST_F(Worksheet, OpeningPlusMovementIsTheClosingAndTheClosingIsTheBalanceSheet) {
    for (const auto& [month, year] :
         {std::pair{6, 2024}, std::pair{12, 2024}, std::pair{1, 2025}, std::pair{3, 2025}}) {
        SCOPED_TRACE(month);
        const Statement s = worksheet(db(), month, year);
        const Statement sheet = balanceSheetAtMonthEnd(db(), month, year);
        EXPECT_EQ(s.fromRunningTotals, month == 3);
        for (const StatementAccount& a : s.accounts) {
            SCOPED_TRACE(a.perkiraan.toStdString());
            const int side = normalSide(a.grup);
            EXPECT_NEAR(side * (a.debet3 - a.kredit3) + side * (a.debet2 - a.kredit2), side * (a.debet - a.kredit),
                        0.001);
            EXPECT_TRUE(a.debet3 == 0 || a.kredit3 == 0);
            if (a.kode == QLatin1String("n")) {
                EXPECT_EQ(a.debet, sheet.account(a.perkiraan)->debet);
                EXPECT_EQ(a.kredit, sheet.account(a.perkiraan)->kredit);
            }
        }
    }
}

using YearlyStatements = StatementTest;

TEST_F(YearlyStatements, LastYearAndThisYear) {
    // 2024: nothing before it, so every opening is 0; the movement is J1-J5 gross; the closing
    // is a1 of December 2024 ("rl": own debit 1,000,000, the year's profit 4,277,217 credited).
    const Statement last = yearlyMutations(db(), 2024);
    EXPECT_FALSE(last.fromRunningTotals);
    EXPECT_EQ(sixColumnLines(last),
              QStringList(
                  {"01.1101 0.00 0.00 123,456,789.25 13,500,000.00 109,956,789.25 0.00",
                   "01.1201 0.00 0.00 16,777,217.00 0.00 16,777,217.00 0.00", "01.1301 0.00 0.00 0.00 0.00 0.00 0.00",
                   "02.1101 0.00 0.00 0.00 0.00 0.00 0.00", "03.1101 0.00 0.00 0.00 123,456,789.25 0.00 123,456,789.25",
                   "03.3101 0.00 0.00 1,000,000.00 4,277,217.00 0.00 3,277,217.00",
                   "04.1101 0.00 0.00 0.00 16,777,217.00 0.00 16,777,217.00",
                   "05.1101 0.00 0.00 10,000,000.00 0.00 10,000,000.00 0.00",
                   "06.1101 0.00 0.00 2,500,000.00 0.00 2,500,000.00 0.00", "06.1201 0.00 0.00 0.00 0.00 0.00 0.00"}));
    const Statement december = balanceSheetAtMonthEnd(db(), 12, 2024);
    for (const StatementAccount& a : december.accounts) {
        EXPECT_EQ(last.account(a.perkiraan)->debet, a.debet);
        EXPECT_EQ(last.account(a.perkiraan)->kredit, a.kredit);
    }

    // 2025, the current year, from the running totals: Kas closes at 128,834,005.75 after a
    // movement of 22,077,217 - 3,200,000.50, so it opens at 109,956,789.25 (last year's closing);
    // "rl" moves by its own 300,000 and the year's profit 1,049,999.50 and opens at 3,277,217.
    const Statement now = yearlyMutations(db(), 2025);
    EXPECT_TRUE(now.fromRunningTotals);
    EXPECT_EQ(sixColumns(*now.account(kStKas)),
              QStringLiteral("01.1101 109,956,789.25 0.00 22,077,217.00 3,200,000.50 128,834,005.75 0.00"));
    EXPECT_EQ(sixColumns(*now.account(kStLaba)),
              QStringLiteral("03.3101 0.00 3,277,217.00 0.00 1,349,999.50 0.00 4,627,216.50"));
    for (const StatementAccount& a : now.accounts) {
        const StatementAccount* b = last.account(a.perkiraan);
        EXPECT_NEAR(a.debet3, b->debet, 0.001) << a.perkiraan.toStdString();
        EXPECT_NEAR(a.kredit3, b->kredit, 0.001) << a.perkiraan.toStdString();
    }

    // A line dated next year (O3): the running totals hold it, the year's closing does not.
    postStatementJournal(db(), QDate(2026, 1, 5), {{kStKas, {}, 1000, 0}, {kStPenjualan, {}, 0, 1000}});
    const Statement later = yearlyMutations(db(), 2025);
    EXPECT_FALSE(later.fromRunningTotals);
    EXPECT_EQ(sixColumnLines(later), sixColumnLines(now));
}
