#pragma once
// Registers the screens of the master data with the screen registry. The
// pickers are not among them: a caller opens its own picker for each request
// (showItemPicker, showCustomerPicker, showSupplierPicker).
namespace bx {

class Database;

void registerMasterdataScreens(Database& db);

}  // namespace bx
