#pragma once
// Registers the opening-balance screen "SaldoAwal" with the screen registry.
namespace bx {
class Database;
void registerOpeningScreens(Database& db);
}  // namespace bx
