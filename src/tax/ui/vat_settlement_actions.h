#pragma once
// The tax settlements' buttons on the report screens: "Setor PPN" and "Bayar
// PPN" on "Ringkasan PPN Bulanan" (tax/vat_settlement.h), and the print
// and sheet of "PPh Final UMKM" (the report `rpphfinal`).

namespace bx {

class Database;

void registerTaxSettlementActions(Database& db);

}  // namespace bx
