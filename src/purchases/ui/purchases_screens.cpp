/*
 * Maps each purchases screen name to a factory that builds it on the shared database.
 */
#include "purchases/ui/purchases_screens.h"

#include "core/ui/screen_registry.h"
#include "purchases/ui/hopembelian.h"
#include "purchases/ui/htpembelian.h"
#include "purchases/ui/tpembelian.h"

namespace bx {

void registerPurchasesScreens(Database& db) {
    registerScreen(QStringLiteral("TPembelian"), [&db] { return new TPembelian(db); });
    registerScreen(QStringLiteral("Hopembelian"), [&db] { return new Hopembelian(db); });
    // The loaded list is handed back rather than a new one, so its dates, rows and selection stay.
    registerScreen(QStringLiteral("Htpembelian"), [&db] { return Htpembelian::loaded(db); });
}

}  // namespace bx
