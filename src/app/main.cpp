// Start-up: open the database of this run, then the login screen and its splash.
#include "core/lokasi.h"
#include "core/database.h"
#include "core/ui/core_screens.h"
#include "core/ui/frmsplash.h"
#include "core/ui/frmuser.h"
#include "ledger/ui/ledger_screens.h"
#include "masterdata/ui/masterdata_screens.h"
#include "platform/ui/desktop_launch.h"
#include "platform/ui/message_box.h"
#include "reports/scratch.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (!platform && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fputs("Brantolex Accounting needs a graphical desktop, and this session has no display "
                   "(run it on a desktop, or under xvfb-run).\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brantolex Accounting"));
    bx::QtMessageHandler messages;
    bx::setMessageHandler(&messages);
    bx::installDesktopLauncher();

    auto resolved = bx::openStartupDatabase(QApplication::applicationDirPath());
    if (!resolved) return 1;

    bx::registerCoreScreens(bx::sharedDatabase());
    bx::registerLedgerScreens(bx::sharedDatabase());
    bx::registerMasterdataScreens(bx::sharedDatabase());
    auto* login = new bx::FrmUser(bx::sharedDatabase(), resolved->isSample);
    login->setAttribute(Qt::WA_DeleteOnClose);
    login->show();
    auto* splash = new bx::FrmSplash(false);
    splash->show();
    int rc = app.exec();
    // Report rows of this run are no use to anyone once it ends.
    bx::guarded([] { bx::reports::clearRunScratch(bx::sharedDatabase()); });
    bx::setSharedDatabase(nullptr);
    return rc;
}
