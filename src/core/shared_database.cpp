// The one database the program works on, shared by every screen: opened,
// switched to another company and closed at the program's end.
#include "core/database.h"

#include <cstdlib>

namespace bx {
namespace {

std::unique_ptr<Database> g_shared;

}  // namespace

Database& sharedDatabase() {
    if (!g_shared) throw StorageError(QStringLiteral("Database belum dibuka."), {});
    return *g_shared;
}

bool hasSharedDatabase() { return g_shared != nullptr; }

namespace {
// A program that ends without clearing the shared database closes it at its
// end all the same, before Qt's SQL layer (made by the first connection's
// opening, so ended after this) is gone: closing a connection needs it.
void closeSharedDatabase() { g_shared.reset(); }
void closeSharedDatabaseAtEnd() {
    static const bool registered = std::atexit(closeSharedDatabase) == 0;
    (void)registered;
}
}  // namespace

void setSharedDatabase(std::unique_ptr<Database> db) {
    if (db) closeSharedDatabaseAtEnd();
    g_shared = std::move(db);
}

void switchSharedDatabase(std::unique_ptr<Database> db) {
    if (g_shared)
        g_shared->takeOver(std::move(db));
    else
        setSharedDatabase(std::move(db));
}

}  // namespace bx
