#pragma once
// Registers what the report buttons of the sales listings and the sales cost
// and profit listings print (d1-d9, d11-d13, d17, d19 on Flaporan2; d5 and
// d6 straight from the catalogue; b16 on Flaporan2), and the salesman
// re-stamp behind Flaporan2's "..." (Command12).
namespace bx {

class Database;

void registerSalesReportActions(Database& db);

}  // namespace bx
