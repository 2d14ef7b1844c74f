#pragma once
// Registers what the item rankings and customer summaries print: d14, d16,
// b81, b19, d15 and d18 (Flaporan2) and d20 (flaporan_ket).
namespace bx {

class Database;

void registerItemRankingActions(Database& db);

}  // namespace bx
