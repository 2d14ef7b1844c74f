#pragma once
// Registers the screens of the report definitions: the account card Bbantu,
// the pickers the parameter screens offer, and one parameter screen per
// registered report (screen name "Laporan:<id>").
namespace bx {

class Database;

void registerReportScreens(Database& db);

}  // namespace bx
