#pragma once
// The hand-made journal of the journal entry screen: its save (kind "um",
// status "e", under the save lock) and its printed slip `isijurnalr`.
#include "ledger/control_accounts.h"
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

// The control accounts (ledger/control_accounts.h) the journal's lines move,
// each once in line order: the screen asks about them before it saves.
std::vector<ControlAccount> manualJournalControlAccounts(Database& db, const ManualJournal& journal);

enum class EntrySide { Debet, Kredit };

// One side of grid row `row` (counted from 1) read as the books hold it: an
// empty box is 0; otherwise a number (read as its box reads it) of at most
// 999,999,999,999.99 either way and at most two decimals. A minus sign is
// allowed. Throws ValidationError naming the row and side. The correction and
// the re-entry read their lines through it too.
double manualJournalAmount(const QString& typed, EntrySide side, int row);

// The sums of a hand-made journal's debits and credits: each at most
// 999,999,999,999.99 either way (ValidationError "Total Debet ..."), and
// equal to each other (RuleError "Jumlah debet dan kredit harus sama !").
void checkManualJournalTotals(double debit, double credit);

// Reads the grid lines into journal lines and checks every one of them before
// anything is written: a real date (31/04 is refused as "Tanggal transaksi
// tidak valid !", as a missing one), each line names an existing detail
// account and has exactly one non-zero side within the amount limits, and the
// totals are within them and equal. Throws ValidationError (or RuleError for
// the balance) naming the first bad row (counted from 1).
std::vector<JournalLine> checkManualJournal(Database& db, const ManualJournal& journal);

// Checks the journal (a journal without lines is refused with
// emptyManualJournalText) and that every control account it moves is among
// `controlAccepted` (the accounts the clerk agreed to when asked with
// controlAccountQuestion), takes the save lock and posts it in one transaction:
// header (kind "um", status "e", `jumlah` the debit total), the user's "GL"
// counter, the lines in grid order, the running totals. A refusal or failure
// writes nothing and frees the lock, so the same journal can be saved again.
// The stored number may differ from the one shown (PostedJournal::renumbered).
PostedJournal saveManualJournal(Database& db, const ManualJournal& journal, const QStringList& controlAccepted = {});

// The refusal of a new journal without lines.
QString emptyManualJournalText();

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
