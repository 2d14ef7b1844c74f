#pragma once
// The account card: one detail account's lines in a date range with the
// balance before the range, the totals, the movement and the closing balance;
// its print `rdbbantu` (with or without the balance after each line) and its
// spreadsheet export "BUKU BANTU PERKIRAAN". The side of the account is taken
// from the number's prefix ("01", "05", "06" debit-normal, any other
// credit-normal). Everything is computed in memory: nothing here writes.
#include "ledger/journal_list.h"  // journalLines: the lines of a clicked row
#include "platform/report_data.h"
#include "platform/report_layout.h"
#include "platform/xlsx_export.h"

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
};

// The card of `perkiraan` (empty: an empty card with every figure 0).
AccountCard accountCard(Database& db, const QString& perkiraan, const QDate& from, const QDate& to);

// Each listed line's balance after it: the opening balance moved line by line.
std::vector<double> runningBalances(const AccountCard& card);

// The print "Laporan Detail Buku Bantu": its layout and its rows (columns
// nomor, tanggal, perkiraan, deskripsi, debet, kredit, saldo, mutasi,
// keterangan, no_ref, kode; `saldo` the running balance when `withBalances`,
// else empty).
report::Layout rdbbantu();
report::RowSet accountCardRows(const AccountCard& card, bool withBalances);
// Sets the print's captions: company, period, account, opening and closing
// balance, and shows the balance column only `withBalances`.
void setAccountCardCaptions(report::Layout& layout, const AccountCard& card, const QString& company, bool withBalances);

// The spreadsheet "BUKU BANTU PERKIRAAN": the card's cells at their places.
SheetExport accountCardSheet(const AccountCard& card, bool autoFormat);

}  // namespace bx
