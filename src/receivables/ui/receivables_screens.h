#pragma once
// Registers the screens of receivables with the screen registry: the receipt
// screen `bpiutang`; the voucher top-up `tambahvoucher`, the collective
// posting `postingvoucher` and the voucher card `KartuV`.
namespace bx {

class Database;

void registerReceivablesScreens(Database& db);

}  // namespace bx
