#pragma once
// The report buttons of the cash, bank and BG books on Flaporan2:
// `cmdkmasuk` (g1), `cmdkkeluar` (g2), `bmasuk` (g3) and `bkeluar` (g4) with
// the bank chosen in `Combo2`, `bgmasuk` (g5), `bgkeluar` (g6), `bgcair` (g7).
namespace bx {

class Database;

void registerCashBankReportActions(Database& db);

}  // namespace bx
