#include "ledger/ui/ledger_screens.h"

#include "core/ui/screen_registry.h"
#include "ledger/ui/bbantu.h"
#include "ledger/ui/dsaldo.h"
#include "ledger/ui/hjurnal.h"
#include "ledger/ui/hubung.h"
#include "ledger/ui/isijurnal.h"
#include "ledger/ui/perkiraan.h"

namespace bx {

void registerLedgerScreens(Database& db) {
    registerScreen(QStringLiteral("perkiraan"), [&db] { return new Perkiraan(db); });
    registerScreen(QStringLiteral("Isijurnal"), [&db] { return new Isijurnal(db); });
    registerScreen(QStringLiteral("Hubung"), [&db] { return new Hubung(db); });
    registerScreen(QStringLiteral("Hjurnal"), [&db] { return new Hjurnal(db); });
    registerScreen(QStringLiteral("DSaldo"), [&db] { return new DSaldo(db); });
    registerScreen(QStringLiteral("Bbantu"), [&db] { return new Bbantu(db); });
}

}  // namespace bx
