#pragma once
// Schema migrations: numbered SQL scripts under data/migrations, built into the
// program. Opening a database applies every script newer than the number the
// database records, each in its own transaction. A shipped script is never edited.
#include <QString>
#include <QStringList>

namespace bx {

class Database;

struct Migration {
    int number = 0;
    QString name;
    QString script;
};

// All migrations of this program, in order.
QList<Migration> builtInMigrations();
// The number of the last migration applied to `db` (0 for a new database).
int schemaVersion(Database& db);
// Applies the migrations newer than the database's version (up to `upTo`, all when 0).
void migrate(Database& db, int upTo = 0);

}  // namespace bx
