/*
 * Gives the screen registry a factory for each master-data screen name. Each factory builds a new
 * widget over the one Database passed in. The customer and supplier screens share classes, and a
 * PartyKind argument picks the side.
 */
#include "masterdata/ui/masterdata_screens.h"

#include "core/ui/screen_registry.h"
#include "masterdata/ui/coretaxbarang.h"
#include "masterdata/ui/dbarang.h"
#include "masterdata/ui/dbta.h"
#include "masterdata/ui/import_master.h"
#include "masterdata/ui/isibarang.h"
#include "masterdata/ui/isibarang2.h"
#include "masterdata/ui/kbarang.h"
#include "masterdata/ui/kbarang2.h"
#include "masterdata/ui/party_entry.h"
#include "masterdata/ui/party_lists.h"
#include "masterdata/ui/salesmen_screens.h"
#include "masterdata/ui/ubahhargajual.h"
#include "platform/ui/close_guard.h"

namespace bx {

// Every lambda captures db by reference, so the Database must outlive all the factories registered
// here, not just this call.
void registerMasterdataScreens(Database& db) {
    registerScreen(QStringLiteral("Dbarang"), [&db] { return new Dbarang(db); });
    registerScreen(QStringLiteral("DBTA"), [&db] { return new DBTA(db); });
    registerScreen(QStringLiteral("Isibarang"), [&db] { return new Isibarang(db); });
    registerScreen(QStringLiteral("Isibarang2"), [&db] { return new Isibarang2(db); });
    registerScreen(QStringLiteral("Kbarang"), [&db] { return new Kbarang(db); });
    registerScreen(QStringLiteral("Kbarang2"), [&db] { return new Kbarang2(db); });
    registerScreen(QStringLiteral("ImportMaster"), [&db] { return new ImportMaster(db); });
    // Only the tax-code and selling-price screens are wrapped in typedDataGuarded before they are
    // returned; the others are returned as built.
    registerScreen(QStringLiteral("coretaxbarang"), [&db] { return typedDataGuarded(new Coretaxbarang(db)); });
    registerScreen(QStringLiteral("ubahhargajual"), [&db] { return typedDataGuarded(new UbahHargaJual(db)); });
    // The menu's and the dashboard's salesman list offers "Isi baru"; the
    // pickers open lists of their own (showSalesmanPicker).
    registerScreen(QStringLiteral("Dsales"), [&db] {
        auto* list = new Dsales(db);
        list->showNewButton();
        return list;
    });
    registerScreen(QStringLiteral("Isisales"), [&db] { return new Isisales(db); });
    // Lists, inactive lists and entry screens each use one class for both sides, so a name differs
    // from its pair only by the PartyKind it passes.
    registerScreen(QStringLiteral("Dpelanggan"), [&db] { return new PartyList(db, PartyKind::Customer); });
    registerScreen(QStringLiteral("DPemasok"), [&db] { return new PartyList(db, PartyKind::Supplier); });
    registerScreen(QStringLiteral("PLGTA"), [&db] { return new InactiveList(db, PartyKind::Customer); });
    registerScreen(QStringLiteral("PMSTA"), [&db] { return new InactiveList(db, PartyKind::Supplier); });
    registerScreen(QStringLiteral("Isipelanggan"), [&db] { return new PartyEntryScreen(db, PartyKind::Customer); });
    registerScreen(QStringLiteral("IsiPemasok"), [&db] { return new PartyEntryScreen(db, PartyKind::Supplier); });
}

}  // namespace bx
