#pragma once
// Registers the purchases screens with the screen registry.

namespace bx {

class Database;

void registerPurchasesScreens(Database& db);

}  // namespace bx
