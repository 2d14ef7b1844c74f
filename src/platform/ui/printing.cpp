#include "platform/ui/printing.h"

#include "platform/modules.h"

namespace bx::printing {

// Resolves the bx_print module's entry function once, on the first call, and returns the same
// Module on every later call.
Module& module() {
    using Entry = Module* (*)();
    static Module* const loaded =
        reinterpret_cast<Entry>(moduleEntry("bx_print", "bx_print_module", QStringLiteral("mencetak")))();
    return *loaded;
}

}  // namespace bx::printing
