#pragma once
// "Rekonsiliasi PPN Keluaran" (`rppnrekon`): a month's PPN Keluaran in the
// ledger against the VAT of the sales exported to Coretax, less the sales
// returns, with every difference named (tax/ppn_reconciliation), grouped
// by kind, and the closing check that the ledger's figure is the sum of the
// parts. Opened from "Penjualan" beside the output-VAT export.
#include "reports/report_registry.h"

namespace bx::reportdefs {

void registerPpnReconciliationReport(reports::ReportRegistry& registry);

// The layout of its print.
report::Layout rppnrekon();

}  // namespace bx::reportdefs
