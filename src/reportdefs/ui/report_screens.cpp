#include "reportdefs/ui/report_screens.h"

#include "core/ui/screen_registry.h"
#include "ledger/ui/dperkiraan_sok.h"
#include "reportdefs/report_families.h"
#include "reportdefs/ui/bbantu.h"
#include "reports/ui/report_params.h"

namespace bx {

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
}

}  // namespace bx
