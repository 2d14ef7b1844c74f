#pragma once
// The output-VAT reports of the catalogue's "Penjualan" group, opened from
// Operasional > Penjualan beside the Coretax export:
//
//   returppnkeluaran "Retur PPN Keluaran": every sales return with VAT in a
//   date range (both days included), for the clerk to enter in Coretax's
//   "Retur Pajak Keluaran": the return's number and date, its sale and the
//   sale's date, the sale's tax invoice number, the buyer (code, name, NPWP
//   or NIK) and the amounts returned: the price (Harga Jual / DPP) worked
//   out as the sale's export worked out its base, 11/12 of it (DPP Nilai
//   Lain) and the VAT as the return booked it. The number is that of the
//   sale's faktur that stands (after a cancellation, the one sent again).
//   A return the books do not take off output VAT is listed with nothing to
//   enter and says why ("tidak dientri di Coretax"): the faktur sent again
//   already left its goods out, or the faktur was cancelled. A return
//   without a sale, a sale without its tax invoice number and a buyer
//   without NPWP or NIK are named on the return's row. Nothing is written.
#include "reports/report_registry.h"

#include <QDate>

namespace bx::reportdefs {

// Adds the output-VAT reports to `registry`.
void registerPpnReports(reports::ReportRegistry& registry);

// "Retur PPN Keluaran" (the one the registry holds a copy of).
const reports::ReportDefinition& outputVatReturnsReport();

// The arguments of a run: the range.
reports::ReportArgs outputVatReturnsArgs(const QDate& from, const QDate& to);

}  // namespace bx::reportdefs
