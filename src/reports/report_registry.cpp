/*
 * Keeps report definitions in the order they were added, each owned through a unique_ptr, so the
 * pointers that find and all hand out stay valid as more are added. add validates a definition
 * before storing it, and reportRegistry gives one shared instance, created on its first call.
 */
#include "reports/report_registry.h"

namespace bx::reports {

void ReportRegistry::add(ReportDefinition definition) {
    // The id is copied here because the definition itself is moved into storage at the end.
    const QString id = definition.id;
    if (id.isEmpty()) throw report::ReportError(QStringLiteral("Laporan tanpa nama."));
    if (find(id)) throw report::ReportError(QStringLiteral("Laporan %1 sudah terdaftar.").arg(id));
    // Exactly one row source must be set. SQL plus a row function counts 2 and is refused, and so
    // is a count of 0.
    const int sources = int(!definition.sql.isEmpty()) + int(bool(definition.rowFunction)) +
                        int(bool(definition.rowFunctionWithFigures));
    if (sources != 1) throw report::ReportError(QStringLiteral("Laporan %1 perlu satu sumber baris.").arg(id));
    if (!definition.layout) throw report::ReportError(QStringLiteral("Laporan %1 tidak punya tata letak.").arg(id));
    m_definitions.push_back(std::make_unique<ReportDefinition>(std::move(definition)));
}

const ReportDefinition* ReportRegistry::find(const QString& id) const {
    for (const auto& d : m_definitions)
        if (d->id == id) return d.get();
    return nullptr;
}

std::vector<const ReportDefinition*> ReportRegistry::all() const {
    std::vector<const ReportDefinition*> out;
    for (const auto& d : m_definitions) out.push_back(d.get());
    return out;
}

ReportRegistry& reportRegistry() {
    static ReportRegistry registry;
    return registry;
}

}  // namespace bx::reports
