/*
 * Loads the charts module on the first call through its entry function and keeps that one
 * instance.
 */
#include "reports/ui/chart_view.h"

#include "platform/modules.h"

namespace bx::charts {

Module& module() {
    using Entry = Module* (*)();
    static Module* const loaded =
        reinterpret_cast<Entry>(moduleEntry("bx_charts", "bx_charts_module", QStringLiteral("menggambar grafik")))();
    return *loaded;
}

}  // namespace bx::charts
