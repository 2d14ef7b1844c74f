#pragma once
// Registers what the purchase and production report buttons print: c1-c4,
// c7, c8, c10, c11 (Flaporan2), c5 and c6 (direct), a11 (Flaporan8), b11,
// b21 and b12 (Flaporan2).
namespace bx {

class Database;

void registerPurchaseReportActions(Database& db);

}  // namespace bx
