#include "inventory/ui/inventory_screens.h"

#include "core/ui/screen_registry.h"
#include "inventory/ui/penyesuaian.h"

namespace bx {

void registerInventoryScreens(Database& db) {
    registerScreen(QStringLiteral("Penyesuaian"), [&db] { return new Penyesuaian(db); });
}

}  // namespace bx
