/*
 * Tracks the setup wizard's steps in `ceksetup`, one row per step name, where Status "s" marks a
 * step as done. Both finishing entry points check the right first, then change rows inside one
 * UnitOfWork that they commit.
 */
#include "core/setup_steps.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/unit_of_work.h"
#include "core/user_checks.h"

namespace bx {
namespace {

void markPendingStepsDone(Database& db) {
    // One statement flips every "b" row to "s"; rows with any other status stay as they are.
    db.exec(QStringLiteral("UPDATE ceksetup SET Status = 's' WHERE Status = 'b'"));
}

}  // namespace

// A missing row is inserted already marked "s"; an existing row is set to "s" whatever it held.
void markSetupStep(Database& db, const QString& step) {
    // A step the database was made without (the opening balance) gets its row.
    if (db.firstRow(QStringLiteral("SELECT 1 FROM ceksetup WHERE nama = ?"), {step}).isEmpty())
        db.run(QStringLiteral("INSERT INTO ceksetup (nama, Status) VALUES (?, 's')"), {step});
    else
        db.run(QStringLiteral("UPDATE ceksetup SET Status = 's' WHERE nama = ?"), {step});
}

bool setupStepDone(Database& db, const QString& step) {
    // A step is done only when its status is exactly "s". A missing row yields an invalid value
    // whose text is empty, so it reads as not done.
    return db.scalar(QStringLiteral("SELECT Status FROM ceksetup WHERE nama = ?"), {step}).toString() ==
           QLatin1String("s");
}

void finishSetupWizard(Database& db) {
    requireRight(db, Action::FinishSetupWizard);
    UnitOfWork work(db);
    markPendingStepsDone(db);
    work.commit();
}

// If the supplier step is done, only the "setup" step is marked and the other "b" rows stay.
// Otherwise every "b" row is marked done. The result tells the caller which branch ran.
bool finishSetupWizardFromSuppliers(Database& db) {
    requireRight(db, Action::FinishSetupWizard);
    UnitOfWork work(db);
    const bool supplierSaved = setupStepDone(db, QStringLiteral("pemasok"));
    if (supplierSaved)
        markSetupStep(db, QStringLiteral("setup"));
    else
        markPendingStepsDone(db);
    work.commit();
    return supplierSaved;
}

}  // namespace bx
