#pragma once
// Registers what the report buttons of the financial statements print:
// a1, a3, a12a (Flaporan), a24 (Flaporan4) and a25 (Flaporan2).
namespace bx {

class Database;

void registerStatementActions(Database& db);

}  // namespace bx
