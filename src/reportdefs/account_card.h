#pragma once
// The account card as its screen and callers see it: one run of the
// definition `rdbbantu` (reportdefs/ledger_reports.h) read back into the
// account's figures and lines. The side of the account is taken from the
// number's prefix ("01", "05", "06" debit-normal, any other credit-normal).
// Everything is computed in memory: nothing here writes.
#include "ledger/journal_list.h"  // journalLines: the lines of a clicked row
#include "reportdefs/ledger_reports.h"

#include <QDate>
#include <QString>
#include <vector>

namespace bx {

class Database;

struct CardLine {
    QString nomor;
    QDate tanggal;
    QString noRef;
    QString keterangan;
    QString kode;
    QString deskripsi;
    double debet = 0;
    double kredit = 0;
};

struct AccountCard {
    QString perkiraan;
    QString deskripsi;
    QDate from;
    QDate to;
    double opening = 0;           // balance of the lines before `from`, to two decimals
    std::vector<CardLine> lines;  // lines from `from` to `to`, by date then line order
    double debit = 0;             // sum of the listed debits
    double credit = 0;            // sum of the listed credits
    double movement = 0;          // by the account's side
    double closing = 0;           // opening + movement (the opening when nothing is listed)
    reports::ReportRun run;       // the run behind it: rows with their balances, figures
};

// The card of `perkiraan` (empty: an empty card with every figure 0).
AccountCard accountCard(Database& db, const QString& perkiraan, const QDate& from, const QDate& to);

// Each listed line's balance after it: the opening balance moved line by line.
std::vector<double> runningBalances(const AccountCard& card);

using reportdefs::rdbbantu;
// The print's rows (columns nomor, tanggal, perkiraan, deskripsi, debet,
// kredit, saldo, mutasi, keterangan, no_ref, kode; `saldo` the running
// balance when `withBalances`, else empty).
report::RowSet accountCardRows(const AccountCard& card, bool withBalances);
// Sets the print's captions: company, period, account, opening and closing
// balance, and shows the balance column only `withBalances`.
void setAccountCardCaptions(report::Layout& layout, const AccountCard& card, const QString& company, bool withBalances);

// The spreadsheet "BUKU BANTU PERKIRAAN": the card's cells at their places.
SheetExport accountCardSheet(const AccountCard& card, bool autoFormat);

// The arguments of the card's run.
reports::ReportArgs accountCardArgs(const QString& perkiraan, const QDate& from, const QDate& to,
                                    bool withBalances = true);

}  // namespace bx
