#pragma once
// The report buttons of the journal and ledger listings: Flaporan2's
// `jurnal` (a4), `Command3` (a13), `Bbantu` (a5); Flaporan5's `bbesar`
// (a12), `Bbantu` (a6, the account card with its recomputation) and `aKas`
// (a15).
namespace bx {

class Database;

void registerJournalListingActions(Database& db);

}  // namespace bx
