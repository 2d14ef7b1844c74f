/*
 * Fills one report registry by handing it to each report family's registration function in turn:
 * ledger, journal and cash-bank listings, then the tax reports.
 */
#include "reportdefs/report_families.h"

#include "reportdefs/cashbank_reports.h"
#include "reportdefs/journal_listings.h"
#include "reportdefs/ledger_reports.h"
#include "tax/input_vat_report.h"
#include "tax/pph_final_report.h"
#include "tax/ppn_reconciliation_report.h"
#include "tax/ppn_reports.h"
#include "tax/vat_month_report.h"

namespace bx::reportdefs {

void registerAllReports(reports::ReportRegistry& registry) {
    registerLedgerReports(registry);
    registerJournalListings(registry);
    registerCashBankReports(registry);
    // The four PPN and VAT tax reports are registered through separate calls.
    registerPpnReports(registry);
    registerPpnReconciliationReport(registry);
    registerVatMonthReport(registry);
    registerInputVatReport(registry);
    registerPphFinalReport(registry);
    // Ageing, sales, purchases and stock follow, one file and one call each.
}

}  // namespace bx::reportdefs
