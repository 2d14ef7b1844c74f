#pragma once
// Correcting a journal already posted, from the journal list:
//
// - the correction ("Edit Jurnal", then "Update"): only the amounts of the
//   journal's existing lines change. Each line is named by its `djurnal.id`;
//   the save reads the stored amounts inside its own transaction and moves the
//   running totals by new minus old, so nothing is kept between opening the
//   screen and saving it.
// - the re-entry ("Hapus Jurnal", then the second "Simpan"): the journal's
//   lines are replaced by new ones under the same number. The old lines'
//   effect is reversed and they are deleted in the same save that posts the
//   new lines, so a re-entry that is never saved leaves the journal whole.
//
// Both saves run under the save lock as one unit of work, refuse a journal
// whose debits and credits differ or a change that moves a control account
// (ledger/control_accounts.h) the clerk did not agree to, rewrite the header (`tanggal`, `no_ref`,
// `keterangan`, `jumlah` = the debit total) and date every line as the header.
#include "ledger/journal_entry.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace bx {

class Database;

// A journal as the correction screen shows it.
struct JournalToCorrect {
    QString nomor;
    QDate tanggal;
    QString noRef;
    QString keterangan;
    QString status;
    struct Line {
        qint64 id = 0;
        QString perkiraan;
        QString deskripsi;
        double debet = 0;
        double kredit = 0;
    };
    std::vector<Line> lines;  // in line order
};

// The journal `nomor` with its lines; nullopt when no header has that number.
std::optional<JournalToCorrect> journalToCorrect(Database& db, const QString& nomor);

// What "Daftar Jurnal" takes, as the journal stands, for a journal that moved
// money off PPN Keluaran or a VAT payable and that no VAT month counts
// (ledger/vat_hand_payment.h, vatUncountedPayments): read as its correction
// would read it, writing nothing.
enum class UncountedVatJournalRoad {
    EditAsPayment,  // "Edit Jurnal", then "Update": its save asks which month it pays
    DeleteOnly,     // its correction would not keep it as a payment: only "Hapus Jurnal"
    SplitPayment,   // a payment with another line (a bank fee): "Hapus Jurnal", entered again split
    None,           // a document's journal: neither is open to it
};
UncountedVatJournalRoad uncountedVatJournalRoad(Database& db, const QString& nomor);

// A corrected line: the stored line's id and the amounts as the grid holds
// them ("standard" format; empty counts as 0).
struct CorrectedLine {
    qint64 id = 0;
    QString debet;
    QString kredit;
};

struct JournalCorrection {
    QString nomor;
    QDate tanggal;
    QString noRef;
    QString keterangan;
    std::vector<CorrectedLine> lines;
};

// The correction save. Refuses (nothing written, lock freed): an amount that
// is not a number, a line with both or neither side, debits that differ from
// the credits, a header that is gone, a line id that is not (or no longer) a
// line of this journal, or a journal whose lines changed meanwhile. Every line
// is written with `valid` "Belum" and the header's date.
// A change of a control account's net (as stored inside the save) is refused
// unless the account is among `controlAccepted`.
void saveJournalCorrection(Database& db, const JournalCorrection& correction, const QStringList& controlAccepted = {});

// The control accounts the correction moves against the stored lines (the
// screen asks about them before it saves). Throws as the save does for an
// amount that is not a number.
std::vector<ControlAccount> journalCorrectionControlAccounts(Database& db, const JournalCorrection& correction);

// The re-entry save: `journal.nomor` names the journal whose lines are
// replaced by `journal.lines`, each checked as a new journal's lines are before
// anything is written. No counter is raised. An empty line list removes the
// lines and keeps the header. The control accounts whose net the new lines
// change against the old ones must be among `controlAccepted`.
void saveJournalReentry(Database& db, const ManualJournal& journal, const QStringList& controlAccepted = {});

// The control accounts the re-entry moves: the new lines against the stored ones.
std::vector<ControlAccount> journalReentryControlAccounts(Database& db, const ManualJournal& journal);

}  // namespace bx
