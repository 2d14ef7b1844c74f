/*
 * Registers each sales screen with the screen registry under its name. Every maker captures the
 * database by reference, so each screen it makes works on the `db` given here, and that database
 * must outlive the registry's makers. The menu's sales list is made so that it offers the delivery
 * note, and the cost check is registered to open in its own window.
 */
#include "sales/ui/sales_screens.h"

#include "core/ui/screen_registry.h"
#include "sales/ui/below_cost_windows.h"
#include "sales/ui/hopenjualan.h"
#include "sales/ui/htpenjualan.h"
#include "sales/ui/pilihdata.h"
#include "sales/ui/tpenjualan.h"

namespace bx {

void registerSalesScreens(Database& db) {
    registerScreen(QStringLiteral("Tpenjualan"), [&db] { return new Tpenjualan(db); });
    registerScreen(QStringLiteral("Htpenjualan"), [&db] {
        auto* list = new Htpenjualan(db);
        list->offerDeliveryNote();  // the menu's list offers the delivery note
        return list;
    });
    registerScreen(QStringLiteral("pilihdata"), [&db] { return new Pilihdata(db); });
    registerScreen(QStringLiteral("Hopenjualan"), [&db] { return new Hopenjualan(db); });
    registerScreen(
        QStringLiteral("cekhpp"), [&db] { return new Cekhpp(db); }, ScreenKind::OwnWindow);
}

}  // namespace bx
