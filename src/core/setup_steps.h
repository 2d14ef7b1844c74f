#pragma once
// Progress of the first-run wizard in `ceksetup`: one row per step ("setup"
// for the wizard as a whole, "perusahaan", "barang", "salesman", "pelanggan",
// "pemasok"), "b" not yet done, "s" done.
#include <QString>
#include <QStringList>

namespace bx {

class Database;

// The five steps in the checklist's order.
const QStringList& setupStepNames();

// Marks one step done. A save calls it inside its own unit of work, so the
// record and its step are written together.
void markSetupStep(Database& db, const QString& step);

// Whether a step's row holds "s".
bool setupStepDone(Database& db, const QString& step);

// Closing the supplier step while the wizard runs. When no supplier was saved
// (its row still "b") the wizard ends as any other step ends it (every "b"
// row becomes "s") and the answer is false; otherwise only "setup" becomes
// "s" and the answer is true: the closing page follows.
bool finishSetupWizardFromSuppliers(Database& db);

}  // namespace bx
