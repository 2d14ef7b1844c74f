#pragma once
// Registers what the report buttons of the financial statements print:
// a1, a3, a12a, a2, a14, a17, a22 (Flaporan), a24 (Flaporan4) and a25
// (Flaporan2).
namespace bx {

class Database;

void registerStatementActions(Database& db);

}  // namespace bx
