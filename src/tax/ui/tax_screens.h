#pragma once
// Registers the screens of the shop's taxes with the screen registry: the
// output-VAT export to Coretax, the matching of input tax invoices with
// Coretax's list and the small business's final income tax.
namespace bx {

class Database;

void registerTaxScreens(Database& db);

}  // namespace bx
