/*
 * Fills the screen registry with the core screens, each under the name its menu entry or shortcut
 * asks for. Every factory lambda builds a new widget each time it is called, and most capture `db`
 * by reference, so the database must outlive the registry entries. Some widgets are wrapped in
 * typedDataGuarded and others are returned bare. frmSplash alone is registered as
 * ScreenKind::OwnWindow.
 */
#include "core/ui/core_screens.h"

#include "core/ui/backup_screens.h"
#include "core/ui/company_screen.h"
#include "core/ui/database_location.h"
#include "core/ui/frmsplash.h"
#include "core/ui/multiuser.h"
#include "core/ui/new_database_screens.h"
#include "core/ui/retail.h"
#include "core/ui/screen_registry.h"
#include "core/ui/setup_wizard.h"
#include "core/ui/users_screens.h"
#include "platform/ui/close_guard.h"

namespace bx {

void registerCoreScreens(Database& db) {
    registerScreen(QStringLiteral("perusahaan"), [&db] { return typedDataGuarded(new CompanyScreen(db)); });
    registerScreen(QStringLiteral("Retail"), [&db] { return typedDataGuarded(new Retail(db)); });
    registerScreen(QStringLiteral("multiuser"), [&db] { return new Multiuser(db); });
    registerSetupWizard(db);
    registerBackupScreens(db);
    // DatabaseLocation takes its constructor defaults: Lokasi.txt in the program's folder, and
    // quitting the application after a save.
    registerScreen(QStringLiteral("database"), [] { return typedDataGuarded(new DatabaseLocation); });
    registerUserScreens(db);
    registerNewDatabaseScreens(db);
    // "Info Versi": the splash window in version mode, a window of its own.
    registerScreen(QStringLiteral("frmSplash"), [] { return new FrmSplash(true); }, ScreenKind::OwnWindow);
}

}  // namespace bx
