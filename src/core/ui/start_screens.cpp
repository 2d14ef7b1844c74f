#include "core/ui/start_screens.h"

#include "core/lokasi.h"
#include "core/ui/frmsplash.h"
#include "core/ui/frmuser.h"
#include "core/ui/new_database_screens.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/window_host.h"

#include <QApplication>

namespace bx {

namespace {

FrmUser* showLogin(Database& db, bool onSample, const QString& userName) {
    auto* login = new FrmUser(db, onSample);
    login->setAttribute(Qt::WA_DeleteOnClose);
    if (!userName.isEmpty()) login->setUserName(userName);
    dressWindow(login);
    login->show();
    auto* splash = new FrmSplash(false);
    splash->show();
    login->activateWindow();
    return login;
}

}  // namespace

QWidget* showStartScreens(Database& db, const ResolvedDatabase& resolved) {
    if (!resolved.noCompanyYet) return showLogin(db, resolved.isSample, {});
    // Closed with a first user typed, it asks as every entry screen does.
    auto* screen = typedDataGuarded(
        new DatabaseBaru(db, CompanyHere{[&db](const QString& userName) { showLogin(db, false, userName); },
                                         [] { QApplication::exit(0); }}));
    showOwnWindow(screen);
    return screen;
}

}  // namespace bx
