#pragma once
// "PPh Final UMKM" of a year as a report (`rpphfinal`): each month's
// turnover, tax, what was paid and what remains, with the year's total and
// the warnings; printed and exported from the screen "PPh Final UMKM"
// ("Cetak", "Export Ke Excel") and from its parameter screen.
#include "reports/report_registry.h"

namespace bx::reportdefs {

void registerPphFinalReport(reports::ReportRegistry& registry);
report::Layout rpphfinal();

}  // namespace bx::reportdefs
