#pragma once
namespace bx {
class Database;
// Registers the stock-taking screen `Penyesuaian` and the transfer screens
// `Mutasi` and `DMutasi`.
void registerInventoryScreens(Database& db);
}  // namespace bx
