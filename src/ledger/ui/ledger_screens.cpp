/*
 * Registers a factory under each general ledger screen name, including the maintenance screens
 * registered through registerMaintenanceScreens. Every factory captures db by reference, so the
 * Database must outlive every later call through the registry. Hubung and Sak are wrapped by
 * typedDataGuarded, while Anggaran gets its own guard based on amountsChanged. Last, it installs
 * the opener that the chart list uses to open the account entry screen for a new or an existing
 * account.
 */
#include "ledger/ui/ledger_screens.h"

#include "core/ui/screen_registry.h"
#include "ledger/ui/anggaran.h"
#include "ledger/ui/dsaldo.h"
#include "ledger/ui/hjurnal.h"
#include "ledger/ui/hubung.h"
#include "ledger/ui/isijurnal.h"
#include "ledger/ui/isiperkiraan.h"
#include "ledger/ui/jurnalsalah.h"
#include "ledger/ui/maintenance_screens.h"
#include "ledger/ui/perkiraan.h"
#include "ledger/ui/sak.h"
#include "ledger/ui/valid.h"
#include "platform/ui/close_guard.h"

#include <QPointer>

namespace bx {

void registerLedgerScreens(Database& db) {
    registerScreen(QStringLiteral("perkiraan"), [&db] { return new Perkiraan(db); });
    registerScreen(QStringLiteral("Isijurnal"), [&db] { return new Isijurnal(db); });
    registerScreen(QStringLiteral("Hubung"), [&db] { return typedDataGuarded(new Hubung(db)); });
    registerScreen(QStringLiteral("Hjurnal"), [&db] { return new Hjurnal(db); });
    registerScreen(QStringLiteral("DSaldo"), [&db] { return new DSaldo(db); });
    registerScreen(QStringLiteral("JurnalSalah"), [&db] { return new JurnalSalah(db); });
    registerScreen(QStringLiteral("valid"), [&db] { return new Valid(db); });
    registerScreen(QStringLiteral("sak"), [&db] { return typedDataGuarded(new Sak(db)); });
    registerScreen(QStringLiteral("Anggaran"), [&db] {
        auto* budget = new Anggaran(db);
        // Months typed and applied to the grid ask as much as a box typed into.
        guardTypedData(budget, [budget] { return budget->amountsChanged(); });
        return budget;
    });
    registerMaintenanceScreens(db);
    // The account entry screen opens only from the chart list.
    registerScreen(QStringLiteral("IsiPerkiraan"), [&db] { return new IsiPerkiraan(db); });
    // An empty account code starts a new entry, any other code opens that account for correction;
    // the int argument is not used.
    setAccountEntryOpener([](Perkiraan& list, const QString& perkiraan, int) {
        // The QPointer becomes null if the chart list is deleted before the screen callback runs,
        // so the entry screen then gets nullptr instead of a dangling caller.
        QPointer<Perkiraan> caller(&list);
        openScreen(QStringLiteral("IsiPerkiraan"), [caller, perkiraan](QWidget* screen) {
            auto* entry = qobject_cast<IsiPerkiraan*>(screen);
            // The callback does nothing when the opened screen is not an IsiPerkiraan.
            if (!entry) return;
            if (perkiraan.isEmpty())
                entry->startNew(caller.data());
            else
                entry->startCorrection(caller.data(), perkiraan);
        });
    });
}

}  // namespace bx
