// Start-up: open the database of this run, then the login screen and its splash
// (or first the new-company screen, on a database that holds no company yet).
#include "cashbank/ui/cashbank_screens.h"
#include "core/database.h"
#include "core/lokasi.h"
#include "core/ui/core_screens.h"
#include "core/ui/start_screens.h"
#include "imports/ui/imports_screens.h"
#include "inventory/ui/inventory_screens.h"
#include "ledger/purge_vat_watch.h"
#include "ledger/ui/ledger_screens.h"
#include "masterdata/ui/masterdata_screens.h"
#include "opening/ui/opening_screens.h"
#include "platform/errors.h"
#include "platform/heap.h"
#include "platform/program_log.h"
#include "platform/ui/desktop_launch.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/indonesian.h"
#include "platform/ui/message_box.h"
#include "platform/ui/program_application.h"
#include "platform/ui/program_icon.h"
#include "platform/ui/program_style.h"
#include "platform/ui/typing.h"
#include "platform/ui/wait_cursor.h"
#include "platform/work_gate.h"
#include "platform/xlsx_export.h"
#include "production/ui/production_screens.h"
#include "purchases/ui/purchases_screens.h"
#include "receivables/ui/receivables_screens.h"
#include "reportdefs/ui/report_screens.h"
#include "reports/scratch.h"
#include "sales/ui/sales_screens.h"
#include "tax/ui/tax_screens.h"
#include "tax/vat_hand_past.h"
#include "tax/vat_month_figures.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// fontconfig reads its files on a thread from before the program's own
// set-up: the first text the login draws waits for them.
__attribute__((constructor(101))) void readFontsFromTheStart() { bx::startReadingFonts(); }

}  // namespace

int main(int argc, char** argv) {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (!platform && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fputs(
            "Brantolex Accounting needs a graphical desktop, and this session has no display "
            "(run it on a desktop, or under xvfb-run).\n",
            stderr);
        return 1;
    }
    bx::keepHeapBetweenReports();
    // The program's application: while work holds the save lock or a
    // transaction, no other window takes input.
    bx::ProgramApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brantolex Accounting"));
    // From here on what the program notes is kept in a file the shop can find.
    bx::startProgramLog(bx::defaultProgramLogPath());
    QApplication::setWindowIcon(bx::programIcon());
    if (!bx::installIndonesianQt()) qWarning("The Indonesian translation of Qt's dialogs could not be loaded.");
    bx::installFileDialogGuard();
    bx::installProgramStyle();
    bx::installEnterOnButtons();
    bx::installFinishTypingFirst();
    bx::QtMessageHandler messages;
    bx::setMessageHandler(&messages);
    bx::installDesktopLauncher();
    bx::installWaitCursor();

    // Report scratch rows: the start clears what runs that ended without
    // closing left behind, and a run that has written some keeps showing
    // that it is alive. Housekeeping only: a failure is noted in the log and
    // the run goes on.
    const auto housekeeping = [](const char* what, const std::function<void()>& step) {
        try {
            step();
        } catch (const bx::AppError& e) {
            qWarning("%s: %s", what, e.what());
        }
    };
    // The company's database opens on a thread of its own while the fonts
    // the login draws with are read here; the clearing runs there too, once
    // the database is up to date, as nothing can run a report before the
    // login.
    // Opening a book an earlier version wrote brings it up to date, with the
    // steps of its migrations the program's own rules write.
    bx::registerVatHandPastStep();
    auto resolved = bx::openStartupDatabase(bx::programFolder(), bx::prepareFonts, [housekeeping](bx::Database& db) {
        housekeeping("Report scratch rows", [&db] { bx::reports::startRunScratch(db); });
    });
    if (!resolved) return 1;

    // Workbooks earlier runs exported and nobody holds open any more: this
    // waits until the first window is on the screen, as nothing can export
    // before the login.
    const auto tidyUp = [] { bx::removeOldSpreadsheets(); };
    QTimer alive;
    QObject::connect(&alive, &QTimer::timeout, [&housekeeping] {
        // Never inside another's work (a recompute letting its progress
        // show): the next tick writes it.
        if (bx::workHoldsProgram()) return;
        housekeeping("Report scratch run", [] { bx::reports::renewRun(bx::sharedDatabase()); });
    });
    alive.start(bx::reports::kRunAliveMinutes * 60 * 1000);

    // A write into a settled VAT month is asked about by the figures it moves.
    bx::registerVatMonthFigures();
    bx::registerPurgeVatWatch();
    bx::registerCoreScreens(bx::sharedDatabase());
    bx::registerLedgerScreens(bx::sharedDatabase());
    bx::registerMasterdataScreens(bx::sharedDatabase());
    bx::registerCashbankScreens(bx::sharedDatabase());
    bx::registerSalesScreens(bx::sharedDatabase());
    bx::registerPurchasesScreens(bx::sharedDatabase());
    bx::registerTaxScreens(bx::sharedDatabase());
    bx::registerReceivablesScreens(bx::sharedDatabase());
    bx::registerProductionScreens(bx::sharedDatabase());
    bx::registerInventoryScreens(bx::sharedDatabase());
    bx::registerImportsScreens(bx::sharedDatabase());
    bx::registerOpeningScreens(bx::sharedDatabase());
    bx::registerReportScreens(bx::sharedDatabase());
    QWidget* first = bx::showStartScreens(bx::sharedDatabase(), *resolved);
    if (first)
        bx::afterFirstPaint(first, tidyUp);
    else
        tidyUp();
    if (first && qEnvironmentVariableIsSet("BX_QUIT_AT_LOGIN")) {
        // The start-up benchmark (bench/startup_bench.cpp): the run ends as
        // soon as the first window (the login) has painted itself.
        struct QuitOnPaint : QObject {
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::Paint) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
                return false;
            }
        };
        first->installEventFilter(new QuitOnPaint);
    }
    int rc = app.exec();
    alive.stop();
    // Report rows of this run are no use to anyone once it ends.
    bx::guarded([] { bx::reports::clearRunScratch(bx::sharedDatabase()); });
    bx::setSharedDatabase(nullptr);
    return rc;
}
