#pragma once
// The calls the rights test makes, one per row of the table of rights per
// action, kept by family in the rights_cases_*_test.cpp files beside it.
#include "core/database.h"
#include "core/rights.h"
#include "ledger/ledger_fixture.h"
#include "masterdata/party_records.h"
#include "support/test_db.h"

#include <QString>
#include <functional>
#include <vector>

namespace bx::rights_cases {

// The user the test logs in as, and the rights strings it gives him.
inline const QString kUser = QStringLiteral("XX");
inline QString allRights() { return QString(kAccountingRights, QLatin1Char('1')); }
inline QString allBut(int pos) {
    QString flag = allRights();
    flag[pos - 1] = QLatin1Char('0');
    return flag;
}

// The stored record of a party with its account and active state set.
inline PartyEntry partyWith(Database& db, PartyKind kind, const char* kode, const QString& perkiraan, bool active) {
    PartyEntry e;
    e.record = loadParty(db, kind, QString::fromLatin1(kode)).value_or(PartyRecord{});
    e.record.perkiraan = perkiraan;
    e.record.active = active;
    e.batasKreditText = QStringLiteral("0");
    return e;
}

// What every case finds in the database before its own `prepare`: the small
// chart of accounts (ledger_fixture.h), users "XX" (Dewi, the one logged in)
// and "K1" (a cashier), customer C01 "Toko A" and supplier S01 "CV Sumber",
// sales order SO9 past its expiry, and the setup wizard not yet finished.
struct ServiceCase {
    const char* service;  // as the table of rights per action names it
    std::function<void(Database&)> call;
    // What the whole, valid call wrote: a query read back after the call
    // with the right, and its rows as test::queryLines gives them (cells
    // joined by "|", rows by "\n"), worked out by hand, never copied from
    // the service's own tables. Counts are cast to integers (the engines
    // print a bare COUNT differently).
    const char* effect = nullptr;
    const char* expected = nullptr;
    // What the valid call needs beyond the common data above, written before
    // the refused call, so "nothing written" is compared after it.
    std::function<void(Database&)> prepare = nullptr;
};

std::vector<ServiceCase> settingsAndLedgerCases();
std::vector<ServiceCase> itemsCashSalesPurchasesCases();
std::vector<ServiceCase> receivablesStockProductionCases();

}  // namespace bx::rights_cases
