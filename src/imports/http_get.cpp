/*
 * Resolves the bx_network module's entry function and returns the Module it hands back.
 */
#include "imports/http_get.h"

#include "platform/modules.h"

namespace bx::http {

Module& module() {
    using Entry = Module* (*)();
    // The static is set on the first call only; later calls reuse it.
    static Module* const loaded = reinterpret_cast<Entry>(
        moduleEntry("bx_network", "bx_network_module", QStringLiteral("menghubungi server Marivolta")))();
    return *loaded;
}

}  // namespace bx::http
