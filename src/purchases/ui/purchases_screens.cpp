#include "purchases/ui/purchases_screens.h"

#include "core/ui/screen_registry.h"

namespace bx {

void registerPurchasesScreens(Database& db) {
    (void)db;
}

}  // namespace bx
