#include "receivables/ui/receivables_screens.h"

#include "core/ui/screen_registry.h"
#include "receivables/ui/bpiutang.h"

namespace bx {

void registerReceivablesScreens(Database& db) {
    registerScreen(QStringLiteral("bpiutang"), [&db] { return new Bpiutang(db); });
    registerScreen(QStringLiteral("bhutang"), [&db] { return new Bhutang(db); });
}

}  // namespace bx
