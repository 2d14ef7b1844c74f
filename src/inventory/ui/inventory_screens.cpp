/*
 * Registers five inventory screens by name, each with a factory lambda that builds a fresh widget
 * over the same Database when the registry calls it.
 */
#include "inventory/ui/inventory_screens.h"

#include "core/ui/screen_registry.h"
#include "inventory/ui/dmutasi.h"
#include "inventory/ui/kartubarang.h"
#include "inventory/ui/mutasi.h"
#include "inventory/ui/penyesuaian.h"
#include "inventory/ui/penyesuaian2.h"
#include "platform/ui/close_guard.h"

namespace bx {

// Every factory captures db by reference, so the Database must outlive any later call of them;
// Penyesuaian, Mutasi and Penyesuaian2 are wrapped in typedDataGuarded, while Kartubarang and
// DMutasi are returned bare.
void registerInventoryScreens(Database& db) {
    registerScreen(QStringLiteral("Penyesuaian"), [&db] { return typedDataGuarded(new Penyesuaian(db)); });
    registerScreen(QStringLiteral("Kartubarang"), [&db] { return new Kartubarang(db); });
    registerScreen(QStringLiteral("Mutasi"), [&db] { return typedDataGuarded(new Mutasi(db)); });
    registerScreen(QStringLiteral("DMutasi"), [&db] { return new DMutasi(db); });
    registerScreen(QStringLiteral("Penyesuaian2"), [&db] { return typedDataGuarded(new Penyesuaian2(db)); });
}

}  // namespace bx
