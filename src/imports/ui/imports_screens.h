#pragma once
// Registers the screens of the journal imports: the Marivolta import
// `SimpleClientMain`, which the journal list's "Import MVT" opens.
namespace bx {

class Database;

void registerImportsScreens(Database& db);

}  // namespace bx
