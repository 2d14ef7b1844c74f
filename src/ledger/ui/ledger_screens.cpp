#include "ledger/ui/ledger_screens.h"

#include "core/ui/screen_registry.h"
#include "ledger/ui/hubung.h"
#include "ledger/ui/isijurnal.h"
#include "ledger/ui/perkiraan.h"

namespace bx {

void registerLedgerScreens(Database& db) {
    registerScreen(QStringLiteral("perkiraan"), [&db] { return new Perkiraan(db); });
    registerScreen(QStringLiteral("Isijurnal"), [&db] { return new Isijurnal(db); });
    registerScreen(QStringLiteral("Hubung"), [&db] { return new Hubung(db); });
}

}  // namespace bx
