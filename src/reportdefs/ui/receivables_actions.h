#pragma once
// Registers what the report buttons of the payables and receivables listings
// and ageing print: e1, f1, e11 and f12 (run at once by the catalogue), and
// on Flaporan2 e2, f2, e3, f3, e10 (`byrhutang`), f10 (`ByrPiutang`, and
// `byrpiutang1` from the receipt screen), f11a (`byrpiutang2`) and f13
// (`KVoucher`); the open positions: e4..e6, f4..f6 on Flaporan4, e7, e8, f7,
// f8 on pilihurut, e9, f9 on Flaporan7, `BantuPiutang` (the receipt screen's
// customer card) on Flaporan2 and f11 on FLaporan10.
namespace bx {

class Database;

void registerReceivablesActions(Database& db);

}  // namespace bx
