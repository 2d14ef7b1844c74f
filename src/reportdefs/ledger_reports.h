#pragma once
// The ledger's reports as definitions. The account card `rdbbantu` ("Laporan
// Detail Buku Bantu"): one detail account's journal lines in a date range,
// with the balance carried in from the lines before the range, each line's
// balance after it (printed when asked), the totals, the movement and the
// balance carried out; its sheet "BUKU BANTU PERKIRAAN" has fixed cells.
#include "reports/report_registry.h"

namespace bx::reportdefs {

// Adds every ledger report to `registry`.
void registerLedgerReports(reports::ReportRegistry& registry);

// The account card's definition (the one the registry holds a copy of).
const reports::ReportDefinition& accountCardReport();

// The layout of the account card's print.
report::Layout rdbbantu();

}  // namespace bx::reportdefs
