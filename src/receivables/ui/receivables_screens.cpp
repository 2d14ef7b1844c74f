#include "receivables/ui/receivables_screens.h"

#include "core/ui/screen_registry.h"
#include "receivables/ui/bpiutang.h"
#include "receivables/ui/postingpiutang.h"

namespace bx {

void registerReceivablesScreens(Database& db) {
    registerScreen(QStringLiteral("bpiutang"), [&db] { return new Bpiutang(db); });
    registerScreen(QStringLiteral("bhutang"), [&db] { return new Bhutang(db); });
    registerScreen(QStringLiteral("postingpiutang"), [&db] { return new Postingpiutang(db); });
}

}  // namespace bx
