#pragma once
// Registers the screens of receivables with the screen registry: the receipt
// screen `bpiutang`.
namespace bx {

class Database;

void registerReceivablesScreens(Database& db);

}  // namespace bx
