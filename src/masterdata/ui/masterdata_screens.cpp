#include "masterdata/ui/masterdata_screens.h"

#include "core/ui/screen_registry.h"

namespace bx {

void registerMasterdataScreens(Database& db) {
    // The item, customer and supplier lists and entry screens register here
    // as they are built; until then the pickers' "Isi Baru" stays disabled.
    (void)db;
}

}  // namespace bx
