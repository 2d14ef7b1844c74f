#pragma once
// The balance list: the balance of every detail account, for the current
// month from the running totals (`saldo1`), for any other month from one
// grouped sum of the journal lines up to that month's end. A month's figures
// are computed in memory and handed to the screen; nothing is written (the
// shared work column `coa.saldo` is left alone, so two workstations showing
// different months never overwrite each other).
#include "platform/xlsx_export.h"

#include <QDate>
#include <QString>
#include <vector>

namespace bx {

class Database;

struct BalanceRow {
    QString perkiraan;
    QString deskripsi;
    QString tingkat;
    QString grup;
    double saldo = 0;
};

// Every detail account, ordered by number, with its running balance `saldo1`.
std::vector<BalanceRow> currentBalances(Database& db);

// Every detail account, ordered by number, with its balance at the end of
// `month`/`year`: the lines dated up to that day (all earlier years
// included), by the account's group side (debits less credits for AKTIVA,
// HPP, BIAYA; credits less debits for HUTANG, MODAL, PENDAPATAN; 0 for an
// account of no known group). Unlike posting, no line moves the current-year
// profit account here: it shows only the lines posted to it directly.
std::vector<BalanceRow> balancesAtMonthEnd(Database& db, int month, int year);

// The debits and credits of the lines dated from `from` (a null date: from
// the first line) up to the day before `before`, one row per account number
// as the lines name it (no check that it is in the chart), in no set order.
// One grouped sum over the (perkiraan, tanggal) index; the dates are bound.
struct AccountLineSums {
    QString perkiraan;
    double debet = 0;
    double kredit = 0;
};
std::vector<AccountLineSums> accountLineSums(Database& db, const QDate& from, const QDate& before);

// Per account the sums of its lines dated before `before` and, in the same
// pass, of those among them dated on or after `periodFrom` (a null date: all
// of them): one scan of the covering (perkiraan, tanggal, debet, kredit)
// index, no look-up of the table per line. Accounts as the lines name them,
// in no set order.
struct AccountPeriodSums {
    QString perkiraan;
    double debet = 0;
    double kredit = 0;
    double periodDebet = 0;
    double periodKredit = 0;
    bool periodLines = false;  // whether the period holds a line of the account
};
std::vector<AccountPeriodSums> accountPeriodSums(Database& db, const QDate& periodFrom, const QDate& before);

// Whether any line is dated up to the end of `month`/`year`.
bool hasLinesUpTo(Database& db, int month, int year);

// The first day after `month`/`year` (lines before it belong to the month or earlier).
QDate dayAfterMonth(int month, int year);

// The group name a spreadsheet row carries, by the account number's first two
// characters: "01" AKTIVA ... "05" HPP, anything else BIAYA.
QString groupNameByPrefix(const QString& perkiraan);

// The spreadsheet "DAFTAR SALDO" of the rows listed: A1 the title (Verdana,
// bold), B2-D2 the headings, from row 3 the group name by prefix, number,
// name and balance (a number), then a subtotal row per group of column A and
// a grand total, summing column D.
SheetExport balanceListSheet(const std::vector<BalanceRow>& rows, bool autoFormat);

}  // namespace bx
