#pragma once
// "PPN Masukan" (`rppnmasukan`): a month's purchases and purchase returns
// with VAT, each with its supplier's NPWP and tax invoice, grouped by kind,
// against the PPN Masukan account of the ledger with every difference named
// (tax/input_vat), and the closing check that the ledger's figure is
// the sum of the parts. Opened from "Pembelian".
#include "reports/report_registry.h"

namespace bx::reportdefs {

void registerInputVatReport(reports::ReportRegistry& registry);

// The layout of its print.
report::Layout rppnmasukan();

}  // namespace bx::reportdefs
