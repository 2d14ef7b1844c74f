#pragma once
// The hand-made journal of the journal entry screen: its save (kind "um",
// status "e", under the save lock) and its printed slip `isijurnalr`.
#include "ledger/journal.h"
#include "platform/report_data.h"
#include "platform/report_layout.h"

#include <QDate>
#include <QString>
#include <vector>

namespace bx {

class Database;

// One line as the entry grid holds it: texts, amounts in the "standard" format.
struct EntryLine {
    QString perkiraan;
    QString deskripsi;
    QString debet;
    QString kredit;
};

struct ManualJournal {
    QString nomor;  // the number the screen shows
    QDate tanggal;
    QString noRef;
    QString keterangan;
    std::vector<EntryLine> lines;  // grid rows 1..n in order
};

// Reads the grid lines into journal lines and checks every one of them before
// anything is written: each names an existing detail account and has exactly
// one non-zero side, and the debits equal the credits. Throws ValidationError
// (or RuleError for the balance) naming the first bad row (counted from 1).
std::vector<JournalLine> checkManualJournal(Database& db, const ManualJournal& journal);

// Checks the journal, takes the save lock and posts it in one transaction:
// header (kind "um", status "e", `jumlah` the debit total), the user's "GL"
// counter, the lines in grid order, the running totals. A refusal or failure
// writes nothing and frees the lock, so the same journal can be saved again.
// The stored number may differ from the one shown (PostedJournal::renumbered).
PostedJournal saveManualJournal(Database& db, const ManualJournal& journal);

// The message of a save that failed in storage.
QString manualJournalFailureText();

// The slip's rows: one per line of the stored journal `nomor`, in line order,
// with the header's nomor, tanggal, no_ref, keterangan, the line's perkiraan,
// deskripsi, debet, kredit and the company's nama and alamat. No line stored:
// a ReportError (the screen says "Tidak bisa di cetak").
report::RowSet journalSlipRows(Database& db, const QString& nomor);

// The printed slip "Slip Jurnal Manual" of one journal.
report::Layout isijurnalr();

}  // namespace bx
