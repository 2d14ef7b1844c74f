#pragma once
// Looking for journals that do not add up, and for lines whose journal
// header is gone.
#include "platform/report_data.h"
#include "platform/report_layout.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace bx {

class Database;

struct UnbalancedJournal {
    QString nomor;
    QDate tanggal;
    QString noRef;
    QString keterangan;
    double selisih = 0;  // debit total less credit total
};

// Every journal dated from `from` to `to` (inclusive), by number, whose lines
// dated in the same range differ in debit and credit by half a sen or more.
// The sums are taken in double precision. The result belongs to the caller:
// nothing is written.
// `headers`, when given, receives the number of journals dated in the range.
std::vector<UnbalancedJournal> findUnbalancedJournals(Database& db, const QDate& from, const QDate& to,
                                                      int* headers = nullptr);

// The number of a journal line (the lowest such number) whose header is
// missing; nullopt when every line has its header.
std::optional<QString> lineWithoutHeader(Database& db);

// The rows the printed list `CetakJsalah` reads.
report::RowSet unbalancedRows(const std::vector<UnbalancedJournal>& journals);

// The printed list "Jurnal Tidak Balance".
report::Layout cetakJsalah();

}  // namespace bx
