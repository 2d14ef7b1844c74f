#include "reportdefs/ui/report_screens.h"

#include "core/ui/screen_registry.h"
#include "core/ui/screen_rights.h"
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
#include "reports/report_catalogue.h"
#include "reports/ui/grafik_jual.h"
#include "reports/ui/report_actions.h"
#include "reports/ui/report_params.h"
#include "reports/ui/show_report.h"

#include <QLineEdit>

namespace bx {
namespace {

// The right boxes of the report groups a report screen prints for: the
// group of every catalogue code it serves, of the button other screens press
// on it, or of the one report it shows.
QStringList reportScreenGroupBoxes(const QString& screen) {
    QStringList boxes;
    auto addGroup = [&boxes](const QString& codeOrLetter) {
        if (const reports::ReportGroup* g = reports::groupOfCode(codeOrLetter))
            if (!boxes.contains(g->rightBox)) boxes << g->rightBox;
    };
    for (const reports::CatalogueEntry& e : reports::catalogueEntries())
        if (e.screen == screen) addGroup(e.code);
    for (const reports::ReportOpener& o : reports::reportOpeners())
        if (o.name == screen) addGroup(o.group);
    const QString prefix = reports::paramScreenName(QString());
    if (screen.startsWith(prefix)) {
        if (const reports::ReportDefinition* def = reports::reportRegistry().find(screen.mid(prefix.size()))) {
            if (!def->right.isEmpty()) return {def->right};
            for (const reports::ReportGroup& g : reports::reportGroups())
                if (g.caption == def->menu && !boxes.contains(g.rightBox)) boxes << g.rightBox;
        }
    }
    return boxes;
}

}  // namespace

void registerReportScreens(Database& db) {
    setReportGroupBoxes(reportScreenGroupBoxes);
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
    registerStatementActions(db);
    registerJournalListingActions(db);
    registerCashBankReportActions(db);
    registerReceivablesActions(db);
    registerInventoryActions(db);
    registerItemRankingActions(db);
    registerPurchaseReportActions(db);
    registerSalesReportActions(db);
    registerSalesChartScreen(db);
}

}  // namespace bx
