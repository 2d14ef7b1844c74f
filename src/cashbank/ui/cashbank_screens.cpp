/*
 * Registers four screens with the screen registry by name, each factory building a fresh widget on
 * the given database; only the Isibg factory wraps its widget with typedDataGuarded.
 */
#include "cashbank/ui/cashbank_screens.h"

#include "cashbank/ui/bank_list.h"
#include "cashbank/ui/bg_list.h"
#include "cashbank/ui/isibg.h"
#include "cashbank/ui/tkas.h"
#include "core/ui/screen_registry.h"
#include "platform/ui/close_guard.h"

namespace bx {

void registerCashbankScreens(Database& db) {
    registerScreen(QStringLiteral("Tkas"), [&db] { return new Tkas(db); });
    registerScreen(QStringLiteral("Bank"), [&db] { return new Bank(db); });
    registerScreen(QStringLiteral("Isibg"), [&db] { return typedDataGuarded(new Isibg(db)); });
    registerScreen(QStringLiteral("BG"), [&db] { return new BG(db); });
}

}  // namespace bx
