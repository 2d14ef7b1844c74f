/*
 * Registers three tax screens by name, each factory capturing the database by reference, so that
 * Database must outlive every screen the registry later builds from these factories.
 */
#include "tax/ui/tax_screens.h"

#include "core/ui/screen_registry.h"
#include "platform/ui/close_guard.h"
#include "tax/ui/cocokppnmasukan.h"
#include "tax/ui/postingppnkeluaran.h"
#include "tax/ui/pph_final_screen.h"

namespace bx {

void registerTaxScreens(Database& db) {
    registerScreen(QStringLiteral("postingppnkeluaran"),
                   [&db] { return typedDataGuarded(new Postingppnkeluaran(db)); });
    registerScreen(QStringLiteral("cocokppnmasukan"), [&db] { return new Cocokppnmasukan(db); });
    registerScreen(QStringLiteral("PPhFinal"), [&db] { return new PPhFinalScreen(db); });
}

}  // namespace bx
