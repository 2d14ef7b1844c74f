#pragma once
// Registers the stock-taking screen `Penyesuaian` and the transfer screens
// `Mutasi` and `DMutasi`.
namespace bx {
class Database;
void registerInventoryScreens(Database& db);
}  // namespace bx
