#pragma once
// Registers what the report buttons of the financial statements print:
// a1, a3, a12a, a2, a14, a17, a22, a8, a10, a20, a21 (Flaporan), a24
// (Flaporan4), a25 (Flaporan2), a18, a19, a23 (FLaporan9) and the direct a7,
// a9, a16.
namespace bx {

class Database;

void registerStatementActions(Database& db);

}  // namespace bx
