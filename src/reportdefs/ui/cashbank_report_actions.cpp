#include "reportdefs/ui/cashbank_report_actions.h"

#include "reportdefs/cashbank_reports.h"
#include "reportdefs/ui/report_param_screens.h"
#include "reports/ui/report_actions.h"
#include "reports/ui/show_report.h"

#include <QComboBox>

namespace bx {
namespace {

// One book on the screen's range (and, for the bank books, the bank chosen
// in Combo2, empty when the list is), shown; the screen stays open.
void showCashBankBook(Database& db, const QString& id, QWidget* screen) {
    auto* form = qobject_cast<ReportScreen*>(screen);
    if (!form) return;
    const auto* banks = form->findChild<QComboBox*>(QStringLiteral("Combo2"));
    reports::ReportRun run = reports::runReport(
        db, reportdefs::cashBankReport(id),
        reportdefs::cashBankArgs(form->dateOf(QStringLiteral("Text1")), form->dateOf(QStringLiteral("Text2")),
                                 banks ? banks->currentText() : QString()));
    const report::Layout layout = reports::reportLayoutFor(db, run);
    reports::showReport(layout, std::move(run.rows));
}

}  // namespace

void registerCashBankReportActions(Database& db) {
    const std::pair<const char*, const char*> books[] = {
        {"g1", "kmasukr"},  {"g2", "kkeluarr"},  {"g3", "bmasukr"}, {"g4", "bkeluarr"},
        {"g5", "bgmasukr"}, {"g6", "bgkeluarr"}, {"g7", "bgcairr"},
    };
    for (const auto& [code, id] : books)
        reports::registerReportAction(QString::fromLatin1(code), [&db, book = QString::fromLatin1(id)](QWidget* s) {
            showCashBankBook(db, book, s);
        });
}

}  // namespace bx
