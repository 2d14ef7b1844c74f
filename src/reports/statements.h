#pragma once
// The figures of the financial statements, computed in memory for one run:
// per detail account its debit, credit and balance over a set of journal
// lines, and the period's profit. A run's figures live in its own
// `Statement` value, which the layout reads; no statement writes the work
// columns of `coa` (`debet`, `kredit`, `saldo`, `debet2` ...), so two
// workstations printing different periods at once never meet. The one write
// is the "d" mark on the current-year profit account (`markProfitAccount`)
// that the accumulated profit and loss and the trial balance make.
//
// Before computing, every statement checks its data (`checkStatementData`):
// the "rl" link names a detail account, and no journal line of the period
// names an account that is missing from the chart or is not a detail
// account. Otherwise one message lists the journals and accounts at fault and
// nothing is computed.
//
//   Statement s = balanceSheetAtMonthEnd(db, 1, 2025);
//   report::RowSet rows = s.rows({"n"});   // the listed accounts
#include "platform/report_data.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace bx {
class Database;
}

namespace bx::reports {

// The journal lines of a statement by their date, whole days: from `from`
// (a null date: from the first line) up to and including `to`.
struct LineBounds {
    QDate from;
    QDate to;
};
LineBounds upToMonthEnd(int month, int year);  // every earlier year included
LineBounds oneMonth(int month, int year);
LineBounds dateRange(const QDate& from, const QDate& to);
LineBounds upToDay(const QDate& day);
LineBounds januaryTo(int month, int year);
LineBounds oneYear(int year);
LineBounds upToYearEnd(int year);

// An account's debit total D and credit total K as one side: D - K on the
// debit side when D is greater, otherwise K - D on the credit side.
struct Sides {
    double debet = 0;
    double kredit = 0;
};
Sides net_balance(double debet, double kredit);

// A result account's share of the profit by its group: credits less debits
// for PENDAPATAN, debits less credits taken off for HPP and BIAYA, nothing
// for any other group.
double profitShare(const QString& grup, double debet, double kredit);

struct StatementAccount {
    QString perkiraan;
    QString deskripsi;
    QString grup;
    QString kode;   // "n" balance sheet, "r" profit and loss
    QString kode2;  // "1", "a", "b", "c", "d"
    QString sak;
    QString grup3;  // the name of its sub-group account
    double debet = 0;
    double kredit = 0;
    double saldo = 0;
    // The worksheet and the yearly statements: the period's gross debits and
    // credits (`debet2`, `kredit2`), and the opening balance, signed towards
    // the normal side (`opening`) and placed on one side (`debet3`, `kredit3`).
    double debet2 = 0;
    double kredit2 = 0;
    double opening = 0;
    double debet3 = 0;
    double kredit3 = 0;
};

struct Statement {
    std::vector<StatementAccount> accounts;  // every detail account, by number
    double profit = 0;
    bool fromRunningTotals = false;  // the current period, taken from the running totals
    bool hadLines = false;           // the period's journal held at least one line

    // The accounts whose `kode` (or, with byClass, `kode2`) is one of
    // `kinds`, in account order, with the columns perkiraan, deskripsi, grup,
    // kode2, sak, debet, kredit, saldo, saldo3 (`kredit` - `debet`), debet2,
    // kredit2, debet3 and kredit3.
    report::RowSet rows(const QStringList& kinds, bool byClass = false) const;
    // The same columns for the accounts `keep` takes, in account order.
    report::RowSet rowsWhere(const std::function<bool(const StatementAccount&)>& keep) const;
    const StatementAccount* account(const QString& perkiraan) const;
};

// Progress of a run: `value` of `maximum`.
using StatementProgress = std::function<void(int value, int maximum)>;

// Refuses (RuleError) when the "rl" link is missing or names no detail
// account, or when a line of `bounds` names an account that is missing from
// the chart or is not a detail account (at most 20 named, then the count).
void checkStatementData(Database& db, const LineBounds& bounds);

// Whether the running totals serve the period ending on `end`: no journal
// line is dated after it.
bool runningTotalsServe(Database& db, const QDate& end);
// Whether `month`/`year` is today's month.
bool isCurrentMonth(int month, int year);

// The balance sheet (a1, a24): every detail account's lines up to the end of
// the period netted to one side; the current-year profit account gets its
// own lines and the profit of every result line of the period (all earlier
// years included), netted. The current period (today's month, or today) is
// read from the running totals when no line is dated after it.
Statement balanceSheetAtMonthEnd(Database& db, int month, int year, const StatementProgress& progress = {});
Statement balanceSheetAtDay(Database& db, const QDate& day, const StatementProgress& progress = {});

// The profit and loss of a month or a date range (a3, a25): the lines of the
// accounts numbered "04" to "06" only; `debet` and `kredit` their sums,
// `saldo` by group (PENDAPATAN credits less debits, HPP and BIAYA debits
// less credits, another group 0); the profit adds credits less debits of
// every such line.
Statement profitAndLoss(Database& db, const LineBounds& bounds);

// The accumulated profit and loss (a12a): the gross debits and credits of
// every detail account up to the end of the month (all earlier years), or
// the running totals in the current period when no line is dated after it;
// the profit is the sum of `kredit` - `debet` over the revenue, cost and
// expense accounts (`kode2` "a", "b", "c").
Statement accumulatedProfitAndLoss(Database& db, int month, int year, const StatementProgress& progress = {});

// The trial balance (a2): the gross debits and credits of every detail
// account, not netted, from January to the end of the month of that year;
// the current month shows every line up to its end, all earlier years
// included (from the running totals when no line is dated after it).
// `saldo` is the balance at the end of the month on the account's normal
// side by `grup` (every earlier line), 0 for another group; the "rl"
// account's figures are its own lines (from the journal in the current
// period: its running credit carries the profit). One pass over the journal.
// Marks the "rl" account `kode2` "d" (in memory too) unless a past period had
// no line.
Statement trialBalance(Database& db, int month, int year, const StatementProgress& progress = {});

// Whether a trial balance (a2, a9) lists the account: the current-year
// profit account (`kode2` "d") only once it has debits or credits of its own
// in the period, so that the debit and credit totals balance; every other
// account as the print chooses.
bool trialBalanceLists(const StatementAccount& a);

// The worksheet (a14): the closing balance at the end of the month as the
// balance sheet computes it (`debet`, `kredit`, the "rl" account with its
// own lines and the profit), the month's gross debits and credits (`debet2`,
// `kredit2`; the "rl" account's credits with the month's profit added), and
// the opening = closing less movement on the normal side by `grup`
// (`opening`, `debet3`, `kredit3`; another group stays 0).
Statement worksheet(Database& db, int month, int year, const StatementProgress& progress = {});

// The changes in equity and yearly mutations (a17, a22): as the worksheet,
// with the closing at 31 December of the year and the year's movements.
Statement yearlyMutations(Database& db, int year, const StatementProgress& progress = {});

// The statements as account-group trees (a7, a8, a9, a10, a16): level 1 the
// `coakelompok` rows of the kind ("n", "r", empty: all) in the order of the
// six groups, level 2 the "G" accounts whose `grup` is the group, level 3 the
// "SG" accounts whose `grup2` is the G account's name, level 4 the detail
// accounts of `s` whose `grup3` is the SG account's name (levels 2-4 by
// number, names compared without regard to case). One row per path, with
// the columns urut, sak, gperkiraan, gdeskripsi, sgperkiraan, sgdeskripsi,
// perkiraan, deskripsi, debet, kredit, saldo: a detail account under two
// sub-groups of one name is there twice. `warnings` names the detail
// accounts of the kind that no path reaches and the sub-group names used
// twice; the rows stay as the join gives them.
struct StatementTree {
    report::RowSet rows;
    QStringList warnings;
};
StatementTree statementTree(Database& db, const Statement& s, const QString& kind);

// The comparative statements (a18 balance sheet, a19 the month's profit and
// loss, a23 the profit and loss up to the month's end, earlier years
// included) of two periods: `kredit` holds the first period's figure,
// `debet` the second's. A figure by the number's prefix: a18 "01", "05",
// "06" debits less credits, "02"-"04" credits less debits, the "rl" account
// its own lines plus the period's profit; a19, a23 "05", "06" debits less
// credits, "04" credits less debits; any other 0. The totals: a18 the "02"
// and "03" rows (= liabilities and equity with the profit), a19/a23 the
// profit.
enum class ComparativeKind { BalanceSheet, MonthProfit, AccumulatedProfit };
struct Comparative {
    Statement statement;
    double total1 = 0;
    double total2 = 0;
};
Comparative comparativeStatement(Database& db, ComparativeKind kind, int month1, int year1, int month2, int year2,
                                 const StatementProgress& progress = {});

// Actual against budget (a20, a21) at the end of the month: `debet` the
// actual by the number's prefix ("01", "05", "06" debits less credits,
// "02"-"04" credits less debits): for a balance-sheet account its balance
// with every earlier line included (the "rl" account its own lines plus the
// profit), for a result account ("04"-"06") the month's lines alone, the
// period its budget is for; `kredit` the month's budget
// `b1`..`b12` of every detail account whose `tahun` is the year, else 0;
// `saldo` = `debet` - `kredit`. `warnings` names the years of budgets left
// out because they belong to another year.
struct BudgetStatement {
    Statement statement;
    QStringList warnings;
};
BudgetStatement budgetStatement(Database& db, int month, int year, const StatementProgress& progress = {});

// +1 for a debit-normal group (AKTIVA, HPP, BIAYA), -1 for a credit-normal
// one (HUTANG, MODAL, PENDAPATAN), 0 for any other.
int normalSide(const QString& grup);

// Marks the "rl" account with `kode2` "d" in its own small unit of work,
// only when the mark is missing: the mark is read first, so a report that
// finds it set opens no write transaction and prints while another
// workstation saves.
void markProfitAccount(Database& db);

// "31 Jan" ... "31 Des"; February from the calendar ("29 Feb" in leap years).
// The comparative statements join with "-" ("29-Feb").
QString monthEndLabel(int month, int year, QChar separator = QLatin1Char(' '));
// The current period's label: "DD/MMM-" with the Indonesian month
// abbreviations ("14/Des-").
QString currentPeriodLabel(const QDate& today);

}  // namespace bx::reports
