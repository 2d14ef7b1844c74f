#pragma once
// Progress of the first-run wizard in `ceksetup`: one row per step ("setup"
// for the wizard as a whole, "perusahaan", "barang", "salesman", "pelanggan",
// "pemasok", and "saldoawal" once an opening balance is saved), "b" not yet
// done, "s" done.
#include <QString>

namespace bx {

class Database;

// Marks one step done. A save calls it inside its own unit of work, so the
// record and its step are written together. A step without a row yet (the
// opening balance's "saldoawal", which a database is not made with: it
// stays "belum" until an opening is saved) gets one.
void markSetupStep(Database& db, const QString& step);

// Whether a step's row holds "s".
bool setupStepDone(Database& db, const QString& step);

// Closing a step screen while the wizard runs ends the wizard: every pending
// ("b") step becomes done ("s"), "setup" included.
void finishSetupWizard(Database& db);

// Closing the supplier step while the wizard runs. When no supplier was saved
// (its row still "b") the wizard ends as any other step ends it (every "b"
// row becomes "s") and the answer is false; otherwise only "setup" becomes
// "s" and the answer is true: the closing page follows.
bool finishSetupWizardFromSuppliers(Database& db);

}  // namespace bx
