/*
 * Wires every report screen into the screen registry using one shared Database. It registers the
 * account card, then installs the account picker and account box that report parameter screens use
 * for account parameters. It fills the report registry from the report definitions if it is still
 * empty, and registers one ReportParamScreen per definition under paramScreenName. It then passes
 * the same database to each family's registration of catalogue screens and button actions. Every
 * lambda captures db by reference, so the Database must outlive every screen later created through
 * them.
 */
#include "reportdefs/ui/report_screens.h"

#include "core/ui/screen_registry.h"
#include "ledger/ui/account_box.h"
#include "ledger/ui/dperkiraan_sok.h"
#include "platform/messages.h"
#include "reportdefs/ledger_reports.h"
#include "reportdefs/report_families.h"
#include "reportdefs/ui/bbantu.h"
#include "reportdefs/ui/cashbank_report_actions.h"
#include "reportdefs/ui/inventory_actions.h"
#include "reportdefs/ui/item_ranking_actions.h"
#include "reportdefs/ui/journal_listing_actions.h"
#include "reportdefs/ui/laporan.h"
#include "reportdefs/ui/purchase_report_actions.h"
#include "reportdefs/ui/receivables_actions.h"
#include "reportdefs/ui/report_param_screens.h"
#include "reportdefs/ui/sales_report_actions.h"
#include "reportdefs/ui/statement_actions.h"
#include "reports/ui/grafik_jual.h"
#include "reports/ui/report_actions.h"
#include "reports/ui/report_params.h"
#include "reports/ui/show_report.h"
#include "tax/ui/vat_settlement_actions.h"

#include <QLineEdit>

namespace bx {
void registerReportScreens(Database& db) {
    registerScreen(QStringLiteral("Bbantu"), [&db] { return new Bbantu(db); });
    reports::setParamPicker(reports::ParamKind::Account, [&db](const reports::PickedHandler& picked) {
        // The picker and the box below both use AllButProfit and Command16, so a picked account
        // and a typed one are limited by the same filter.
        showAccountPicker(db, AccountFilter::AllButProfit, QStringLiteral("Command16"),
                          [picked](const PickAccount& a) { picked(a.perkiraan, a.deskripsi); });
    });
    // An account parameter is the shared account box: typed or picked.
    reports::setParamBox(reports::ParamKind::Account, [&db](const reports::ParamCodeBox& box) {
        makeAccountBox(db, {box.code, box.name, box.pick, AccountFilter::AllButProfit, QStringLiteral("Command16"),
                            nullptr, box.caption});
    });
    // Definitions are registered only into an empty registry, so a second call does not add each
    // report twice; the loop below works on whatever the registry then holds.
    if (reports::reportRegistry().all().empty()) reportdefs::registerAllReports(reports::reportRegistry());
    // Each factory keeps the definition pointer, so the definitions must stay in the registry for
    // as long as parameter screens can be opened.
    for (const reports::ReportDefinition* def : reports::reportRegistry().all())
        registerScreen(reports::paramScreenName(def->id),
                       [&db, def] { return new reports::ReportParamScreen(db, *def); });
    registerCatalogueScreens(db);
    registerStatementActions(db);
    registerJournalListingActions(db);
    registerCashBankReportActions(db);
    registerReceivablesActions(db);
    registerInventoryActions(db);
    registerItemRankingActions(db);
    registerPurchaseReportActions(db);
    registerSalesReportActions(db);
    registerSalesChartScreen(db);
    registerTaxSettlementActions(db);
}

}  // namespace bx
