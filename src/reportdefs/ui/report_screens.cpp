#include "reportdefs/ui/report_screens.h"

#include "core/ui/screen_registry.h"
#include "ledger/ui/dperkiraan_sok.h"
#include "platform/messages.h"
#include "reportdefs/ledger_reports.h"
#include "reportdefs/report_families.h"
#include "reportdefs/ui/bbantu.h"
#include "reportdefs/ui/laporan.h"
#include "reportdefs/ui/report_param_screens.h"
#include "reportdefs/ui/sales_report_actions.h"
#include "reportdefs/ui/statement_actions.h"
#include "reports/ui/grafik_jual.h"
#include "reports/ui/report_actions.h"
#include "reports/ui/report_params.h"
#include "reports/ui/show_report.h"

#include <QLineEdit>

namespace bx {
namespace {

// a6 on Flaporan5: the account card's print for the account and range chosen.
void printAccountCard(Database& db, QWidget* screen) {
    auto* form = qobject_cast<ReportScreen*>(screen);
    if (!form) return;
    const reports::ReportDefinition& def = reportdefs::accountCardReport();
    reports::ReportArgs args;
    args[QStringLiteral("perkiraan")] = form->findChild<QLineEdit*>(QStringLiteral("txtkode"))->text().trimmed();
    args[QStringLiteral("dari")] = form->dateOf(QStringLiteral("Text1"));
    args[QStringLiteral("sampai")] = form->dateOf(QStringLiteral("Text2"));
    args[QStringLiteral("saldo_per_baris")] = true;
    const QString missing = reports::missingArg(def, args);
    if (!missing.isEmpty()) {
        showMessage(missing, QStringLiteral("Pesan"));
        return;
    }
    const reports::ReportRun run = reports::runReport(db, def, args);
    reports::showReport(reports::reportLayoutFor(db, run), run.rows);
}

}  // namespace

void registerReportScreens(Database& db) {
    registerScreen(QStringLiteral("Bbantu"), [&db] { return new Bbantu(db); });
    reports::setParamPicker(reports::ParamKind::Account, [&db](const reports::PickedHandler& picked) {
        showAccountPicker(db, AccountFilter::AllButProfit, QStringLiteral("Command16"),
                          [picked](const PickAccount& a) { picked(a.perkiraan, a.deskripsi); });
    });
    if (reports::reportRegistry().all().empty()) reportdefs::registerAllReports(reports::reportRegistry());
    for (const reports::ReportDefinition* def : reports::reportRegistry().all())
        registerScreen(reports::paramScreenName(def->id),
                       [&db, def] { return new reports::ReportParamScreen(db, *def); });
    registerCatalogueScreens(db);
    reports::registerReportAction(QStringLiteral("a6"), [&db](QWidget* screen) { printAccountCard(db, screen); });
    registerStatementActions(db);
    registerSalesReportActions(db);
    registerSalesChartScreen(db);
}

}  // namespace bx
