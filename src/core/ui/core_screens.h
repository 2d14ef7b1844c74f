#pragma once
// Registers the screens of the application core with the screen registry.
namespace bx {

class Database;

void registerCoreScreens(Database& db);

}  // namespace bx
