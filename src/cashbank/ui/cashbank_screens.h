#pragma once
// Registers the cash and bank screens: Tkas (vouchers) and Bank (the bank list).

namespace bx {

class Database;

void registerCashbankScreens(Database& db);

}  // namespace bx
