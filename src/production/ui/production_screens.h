#pragma once
// Registers the job screens (the list `job`, the entry `isiJob1`, the picker
// `DJob`) and hands the voucher screen its job picker.
namespace bx {

class Database;

void registerProductionScreens(Database& db);

}  // namespace bx
