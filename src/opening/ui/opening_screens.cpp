/*
 * Registers a factory that builds a SaldoAwal on db, which it captures by reference, so db must
 * outlive the registration.
 */
#include "opening/ui/opening_screens.h"

#include "core/ui/screen_registry.h"
#include "opening/ui/saldo_awal.h"

namespace bx {

void registerOpeningScreens(Database& db) {
    registerScreen(QStringLiteral("SaldoAwal"), [&db] { return new SaldoAwal(db); });
}

}  // namespace bx
