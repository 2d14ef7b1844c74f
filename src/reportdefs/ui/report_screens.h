#pragma once
// Registers the screens of the reports: the account card Bbantu, the pickers
// the definition screens offer, one parameter screen per registered report
// (screen name "Laporan:<id>"), the catalogue Laporan with its eleven
// parameter screens and openers, and the catalogue reports built so far.
namespace bx {

class Database;

void registerReportScreens(Database& db);

}  // namespace bx
