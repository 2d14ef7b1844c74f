#pragma once
// The reports the program knows, by id. Each family of reports fills it
// explicitly (src/reportdefs: registerLedgerReports, ...); nothing registers
// itself behind the reader's back.
#include "reports/report_definition.h"

#include <memory>
#include <vector>

namespace bx::reports {

class ReportRegistry {
public:
    // Adds a definition; an empty or repeated id, a definition without rows
    // (neither SQL nor a row function, or both) or without a layout is a
    // ReportError.
    void add(ReportDefinition definition);
    // The definition of `id`, nullptr when none.
    const ReportDefinition* find(const QString& id) const;
    // Every definition, in the order added.
    std::vector<const ReportDefinition*> all() const;

private:
    std::vector<std::unique_ptr<ReportDefinition>> m_definitions;  // stable addresses
};

// The program's registry (filled at start-up).
ReportRegistry& reportRegistry();

}  // namespace bx::reports
