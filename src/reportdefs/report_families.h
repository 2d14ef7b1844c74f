#pragma once
// Fills a registry with every family of reports, each by its own call.
#include "reports/report_registry.h"

namespace bx::reportdefs {

void registerAllReports(reports::ReportRegistry& registry);

}  // namespace bx::reportdefs
