#pragma once
// Registers the screens of the general ledger with the screen registry.
namespace bx {

class Database;

void registerLedgerScreens(Database& db);

}  // namespace bx
