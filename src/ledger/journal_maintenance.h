#pragma once
// Maintenance of the journal as a whole: deleting every journal, compacting
// the journals up to a cut-off into one opening journal, and repairing
// bank-book dates that hold only a time of day. Each runs as one unit of work
// under the save lock: all of it is written or none.
#include <QDate>
#include <QString>
#include <QStringList>

namespace bx {

class Database;

// The text that must be typed to delete every journal: compared exactly
// (letter case and blanks count) with the settings row "hapusjurnal".
bool deleteAllJournalsTextMatches(Database& db, const QString& typed);

struct DeleteAllResult {
    int headers = 0;
    int lines = 0;
};

// Deletes every header and line of the journal and zeroes `debet1`,
// `kredit1`, `saldo1` of every account, so the running totals agree with the
// now empty journal. Refused (RuleError naming the months and their
// journals, nothing deleted) while a VAT month's settlement or payment record
// names a journal (ledger/vat_records.h).
DeleteAllResult deleteAllJournals(Database& db);

struct CompactionResult {
    QString nomor;  // the "Saldo Awal" journal's number; empty when nothing was summarised
    int linesSummarised = 0;
    int headersDeleted = 0;
    int summaryLines = 0;
    double credit = 0;  // the header's `jumlah`
    // The journals up to the cut-off a VAT month's record names (ledger/vat_records.h), left whole.
    QStringList keptVatJournals;
};

// Replaces every line dated on or before `cutOff` by one debit and one credit
// summary line per account ("Valid") under one "Saldo Awal" journal on the
// cut-off, whose "GL" number is allocated inside the save (a number already
// in the journal is skipped). Every `valid` that is empty or "Valid" becomes
// "Belum" first, so an earlier opening journal is summarised again. Headers
// dated on or before the cut-off go. The journals a VAT month's settlement or
// payment record names stay whole, outside the summary (ledger/vat_records.h).
// The running totals are not touched: the sums per account stay the same.
CompactionResult compactJournal(Database& db, const QDate& cutOff);

// A date column that holds only a time of day: text whose third character is ":".
bool timeOnlyDate(const QString& tanggal);

struct BankRepairResult {
    int repaired = 0;
    int left = 0;  // time-only rows without a match: left as they are
};

// Bank vouchers (`hbank`) with a time-only date take the date of the first
// journal (by number) whose `no_ref` is the voucher's `no_ref`.
BankRepairResult repairBankVoucherDates(Database& db);
// Contra-account lines (`dkasbank`) with a time-only date take the number and
// date of the first bank voucher (by number) whose `no_ref` is the line's `nomor`.
BankRepairResult repairBankLineDates(Database& db);

}  // namespace bx
