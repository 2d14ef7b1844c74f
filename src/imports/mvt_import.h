#pragma once
// The import of one Marivolta ledger entry: its detail lines become one
// hand-made journal (kind "um", status "e") and each receivable row an open
// receivable of its customer, all in one save under the save lock.
//
// Everything the answers say is checked first and every problem is listed at
// once: at least one detail line, every account a detail account of `coa`,
// every customer code a customer, every amount a finite number that is not
// negative (a JSON number, or a text in the program's number format), each
// line with one side, debits equal to credits. Nothing is written then.
//
// An entry recorded in `mvt_import` is imported again only when the caller
// says the user agreed (MvtImport::again); the record is checked again inside
// the save, as another workstation may have imported it meanwhile.
#include "imports/mvt_answer.h"
#include "ledger/control_accounts.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace bx {

class Database;

struct MvtImport {
    QString entryId;     // "ID": the ledger entry's Id
    QString dbName;      // "DB Name": the company at the service
    QString shownNomor;  // the journal number the screen proposed
    QDate tanggal;       // "Tanggal": the journal date
    QString noRef;       // "No Reff"
    QString keterangan;  // "Keterangan"
    std::vector<MvtDetailLine> lines;
    std::vector<MvtReceivable> receivables;
    bool again = false;  // the user agreed to import an entry imported before
    // The control accounts the user agreed to move (mvtImportControlAccounts).
    QStringList controlAccepted;
    QString userId;  // empty: the logged-in user
};

struct SavedMvtImport {
    QString nomor;  // the journal's number, formed in the save
    bool renumbered = false;
    QStringList receivables;  // the "RN" numbers, in row order
    double total = 0;         // the debit total (`hjurnal.jumlah`)
};

// The message of an import refused by its checks, before the list of problems.
QString mvtSetupFailureText();

// Every problem of the import, in row order; empty when it may be written.
QStringList mvtImportProblems(Database& db, const MvtImport& doc);

// The control accounts (ledger/control_accounts.h) the import moves apart
// from their lists: a customer's account moved by exactly the receivable rows
// of its customers moves with "Daftar Piutang"; any other move of a control
// account is asked about before the save, which refuses it unless named in
// MvtImport::controlAccepted. Rows the checks refuse count for nothing.
std::vector<ControlAccount> mvtImportControlAccounts(Database& db, const MvtImport& doc);

// Whether the entry `entryId` of database `dbName` was imported before.
bool mvtEntryImported(Database& db, const QString& dbName, const QString& entryId);

// Checks the import (ValidationError: mvtSetupFailureText() and the list),
// then writes it in one LockedSave: the "GL" journal through post_journal
// (number formed in the save, `jumlah` the debit total, one line per detail
// row), per receivable row the customer marked "p" and its "RN" receivable
// with its `dtrpiutang` line (`no_ref` "import-mvt", due and billed on the
// journal date), and the `mvt_import` record. A busy lock gives its warning;
// any other failure its own text; nothing is written then.
SavedMvtImport saveMvtImport(Database& db, const MvtImport& doc);

}  // namespace bx
