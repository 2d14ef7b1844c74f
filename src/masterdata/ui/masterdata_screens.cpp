#include "masterdata/ui/masterdata_screens.h"

#include "core/ui/screen_registry.h"
#include "masterdata/ui/dbarang.h"
#include "masterdata/ui/dbta.h"
#include "masterdata/ui/isibarang.h"
#include "masterdata/ui/isibarang2.h"
#include "masterdata/ui/kbarang.h"
#include "masterdata/ui/kbarang2.h"
#include "masterdata/ui/ubahhargajual.h"

namespace bx {

void registerMasterdataScreens(Database& db) {
    // The item, customer and supplier lists and entry screens register here
    // as they are built; until then the pickers' "Isi Baru" stays disabled.
    registerScreen(QStringLiteral("Dbarang"), [&db] { return new Dbarang(db); });
    registerScreen(QStringLiteral("DBTA"), [&db] { return new DBTA(db); });
    registerScreen(QStringLiteral("Isibarang"), [&db] { return new Isibarang(db); });
    registerScreen(QStringLiteral("Isibarang2"), [&db] { return new Isibarang2(db); });
    registerScreen(QStringLiteral("Kbarang"), [&db] { return new Kbarang(db); });
    registerScreen(QStringLiteral("Kbarang2"), [&db] { return new Kbarang2(db); });
    registerScreen(QStringLiteral("ubahhargajual"), [&db] { return new UbahHargaJual(db); });
}

}  // namespace bx
