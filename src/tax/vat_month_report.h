#pragma once
// "Ringkasan PPN Bulanan" (`rppnbulan`): a month's output VAT, input VAT
// credited and not yet creditable, the VAT payable or the surplus carried
// on, beside the ledger's PPN Keluaran and PPN Masukan with every difference
// named (tax/vat_month). Opened from "Operasional", "Jurnal".
#include "reports/report_registry.h"

namespace bx::reportdefs {

void registerVatMonthReport(reports::ReportRegistry& registry);

// The layout of its print.
report::Layout rppnbulan();

}  // namespace bx::reportdefs
