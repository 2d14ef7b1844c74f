#pragma once
// Registers the sales screens with the screen registry.

namespace bx {

class Database;

void registerSalesScreens(Database& db);

}  // namespace bx
