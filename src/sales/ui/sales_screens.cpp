#include "sales/ui/sales_screens.h"

#include "core/ui/screen_registry.h"
#include "sales/ui/postingppnkeluaran.h"

namespace bx {

void registerSalesScreens(Database& db) {
    registerScreen(QStringLiteral("postingppnkeluaran"), [&db] { return new Postingppnkeluaran(db); });
}

}  // namespace bx
