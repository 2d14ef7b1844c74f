/*
 * Registers each production screen under its name as a factory that builds it on the shared
 * database. The assembling, costing and estimate screens are wrapped in typedDataGuarded. The
 * voucher screen's job picker hook is routed to showJobPicker.
 */
#include "production/ui/production_screens.h"

#include "cashbank/ui/tkas.h"
#include "core/ui/screen_registry.h"
#include "platform/ui/close_guard.h"
#include "production/ui/costing_screen.h"
#include "production/ui/dassembling.h"
#include "production/ui/djob.h"
#include "production/ui/estimasi.h"
#include "production/ui/hcosting.h"
#include "production/ui/isijob1.h"
#include "production/ui/job_list.h"
#include "production/ui/produksi.h"
#include "production/ui/rassembling.h"

namespace bx {

void registerProductionScreens(Database& db) {
    // Every factory captures db by reference, so the Database must outlive every later call of
    // these factories.
    registerScreen(QStringLiteral("job"), [&db] { return new JobList(db); });
    registerScreen(QStringLiteral("isiJob1"), [&db] { return new IsiJob1(db); });
    registerScreen(QStringLiteral("DJob"), [&db] { return new DJob(db); });
    registerScreen(QStringLiteral("Produksi"), [&db] { return typedDataGuarded(new Produksi(db)); });
    registerScreen(QStringLiteral("Costing"), [&db] { return typedDataGuarded(new CostingScreen(db)); });
    registerScreen(QStringLiteral("HCosting"), [&db] { return new HCosting(db); });
    registerScreen(QStringLiteral("dassembling"), [&db] { return new Dassembling(db); });
    registerScreen(QStringLiteral("RAssembling"), [&db] { return new RAssembling(db); });
    registerScreen(QStringLiteral("Estimasi"), [&db] { return typedDataGuarded(new Estimasi(db)); });
    // The hook passes the caller's database and the button name through unchanged, and moves the
    // hand-back on to the picker.
    setJobPickerHook([](Database& caller, const QString& button, JobHandBack handBack) {
        showJobPicker(caller, button, std::move(handBack));
    });
}

}  // namespace bx
