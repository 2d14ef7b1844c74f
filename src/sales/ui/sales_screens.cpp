#include "sales/ui/sales_screens.h"

#include "core/ui/screen_registry.h"

namespace bx {

void registerSalesScreens(Database& db) {
    (void)db;
}

}  // namespace bx
