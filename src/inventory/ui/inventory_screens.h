#pragma once
namespace bx {
class Database;
// Registers the stock-taking screen `Penyesuaian`.
void registerInventoryScreens(Database& db);
}  // namespace bx
