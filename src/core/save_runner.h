#pragma once
// One runner for the part of a document save that runs under the save lock:
// the lock, the transaction, the commit, and how a failure in between reaches
// the screen. Two policies are in use: the sales documents show a refusal
// found under the lock as it is and name any other failure; the purchase
// documents put their own failure text before every cause and keep a storage
// failure one (its SQL error kept).
#include "core/save_lock.h"
#include "platform/errors.h"

#include <QString>
#include <optional>

namespace bx {

class Database;

struct SaveFailure {
    QString title = QStringLiteral("Pesan");
    QString lead;               // the save's own failure text, before the cause; empty: the cause alone
    bool refusalsPass = true;   // a ValidationError reaches the screen as it is
    bool storageStays = false;  // a storage failure stays a StorageError(lead, its SQL error)
    bool rulesPass = false;     // a RuleError (a rule found broken under the lock) reaches the screen as it is
};

// The sales documents' policy: a refusal passes; any other failure is shown
// with `title`, `lead` (if any) before its cause.
inline SaveFailure refusalsPassFailure(const QString& title, const QString& lead) { return {title, lead, true, false}; }
// The purchase documents' policy: `lead` before every cause but a refusal
// (a BG refused, the month's numbers used up: their own text says what
// happened, and a lead asking to restart would mislead), a storage failure
// kept a storage failure; with `rulesPass` a broken rule as it is.
inline SaveFailure leadBeforeEveryCause(const QString& lead, bool rulesPass = false) {
    return {QStringLiteral("Pesan"), lead, true, true, rulesPass};
}

// The checks of a document line as given (core/document_checks.h), each
// refusal naming the line: a quantity above 0 the books hold, a price and a
// total the books hold, the total being quantity x price.
void checkGivenLine(double jumlah, double harga, double total, int row);

// The number of a document being saved: the next one of the user's counter
// for `prefix`, skipping a number `table`.`column` already holds (table and
// column are the program's own names); `renumbered` when it differs from the
// number the screen showed (`shown`, empty: none). Inside the save's
// transaction.
struct DocumentNumber {
    QString nomor;
    bool renumbered = false;
};
DocumentNumber numberDocument(Database& db, const QString& prefix, const QString& table, const QString& column,
                              const QString& shown, const QString& userId);

// Inside a catch block: the exception being handled, as `how` shows it.
// Exceptions that are no AppError go on unchanged.
[[noreturn]] void rethrowSaveFailure(const SaveFailure& how);

// Takes the save lock (its own warning when it is held, nothing written),
// runs `body` on the save's database in one transaction and commits; a
// failure rolls everything back and frees the lock.
template <class Body>
void runLockedSave(Database& db, const SaveFailure& how, Body&& body) {
    std::optional<LockedSave> save;
    try {
        save.emplace(db);
    } catch (const StorageError& e) {
        if (how.storageStays && !e.ownCause()) throw StorageError(how.lead, e.sqlError());
        throw;
    }
    try {
        body(save->db());
        save->commit();
    } catch (...) {
        rethrowSaveFailure(how);
    }
}

}  // namespace bx
