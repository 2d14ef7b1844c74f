#include "masterdata/ui/masterdata_screens.h"

#include "core/ui/screen_registry.h"
#include "masterdata/ui/party_entry.h"
#include "masterdata/ui/party_lists.h"
#include "masterdata/ui/salesmen_screens.h"

namespace bx {

void registerMasterdataScreens(Database& db) {
    // The menu's and the dashboard's salesman list offers "Isi baru"; the
    // pickers open lists of their own (showSalesmanPicker).
    registerScreen(QStringLiteral("Dsales"), [&db] {
        auto* list = new Dsales(db);
        list->showNewButton();
        return list;
    });
    registerScreen(QStringLiteral("Isisales"), [&db] { return new Isisales(db); });
    registerScreen(QStringLiteral("Dpelanggan"), [&db] { return new PartyList(db, PartyKind::Customer); });
    registerScreen(QStringLiteral("DPemasok"), [&db] { return new PartyList(db, PartyKind::Supplier); });
    registerScreen(QStringLiteral("PLGTA"), [&db] { return new InactiveList(db, PartyKind::Customer); });
    registerScreen(QStringLiteral("PMSTA"), [&db] { return new InactiveList(db, PartyKind::Supplier); });
    registerScreen(QStringLiteral("Isipelanggan"), [&db] { return new PartyEntryScreen(db, PartyKind::Customer); });
    registerScreen(QStringLiteral("IsiPemasok"), [&db] { return new PartyEntryScreen(db, PartyKind::Supplier); });
}

}  // namespace bx
