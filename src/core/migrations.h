#pragma once
// Schema migrations: numbered SQL scripts under data/migrations, built into the
// program. Opening a database applies every script newer than the number the
// database records, all in one transaction: a migration that fails leaves the
// database exactly as it was. Until every script of an opening has run,
// `schema_version` holds the version the database was opened at: a script
// may read it to tell what an earlier program did to the books (0072 does).
// A shipped script is never edited (tests/core/shipped_migrations_test.cpp
// holds each one's checksum): what must change is a new migration.
#include "core/unit_of_work.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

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
// Applies the migrations newer than the database's version (up to `upTo`, all
// when 0).
void migrate(Database& db, int upTo = 0);

// A step of the migration `number` that no SQL can write, because the
// program's own rules read the books to do it (0080 keeps as records what
// earlier versions read from the shape of hand VAT journals). The library
// that owns the rule registers it at the program's start, beside the other
// hooks its main registers. It runs once, inside the migrations'
// transaction, after every script of the opening (so it reads the newest
// structure), on a book that passes `number`; a book made new holds nothing
// for it to read and skips it.
void registerMigrationStep(int number, std::function<void(Database&)> step);

// A unit of work on the database's structure (its migrations, the making of
// its company): one workstation at a time. On SQLite the transaction's write
// lock does it; on PostgreSQL, where two sessions may change the catalogue at
// once, a lock of the database's own taken first. Either waits for another
// workstation's structure work up to `kStructureWaitMs`, so the second reads
// what the first made instead of failing halfway through the same work.
class StructureWork {
public:
    static constexpr int kStructureWaitMs = 60000;
    explicit StructureWork(Database& db);
    void commit() { m_work->commit(); }

private:
    std::optional<UnitOfWork> m_work;
};

// Why `db` is not a company database this program may open and bring up to
// date, in the user's words; empty when it is one. Reads only. A database
// with no tables at all counts as a company database only on a PostgreSQL
// server (an administrator creates it empty for the first start), where the
// tables of every schema count (not the server's own catalogue) and the
// server's maintenance databases (postgres, template0, template1) are never
// taken; an empty SQLite file, a file of another program or of a newer
// version does not, nor do this program's empty tables beside another
// program's objects.
QString whyNotCompanyDatabase(Database& db);

// Whether `db` holds no company yet, so a company may be made in it: nothing
// at all (an empty file; a server database holding nothing of any program's,
// not one of the server's maintenance databases), or only this program's
// tables, of this version or an older one, without a user, an account, a
// company record, an item, a customer, a supplier, a bank or a document, and
// nothing of another program's beside them. Reads only.
bool holdsNoCompanyYet(Database& db);

// What `db` holds that none of this program's versions made: tables, views
// and triggers; on a server also sequences of no table of this program's,
// functions, types, extensions (citext aside) and anything outside the
// schema in use, in the user's words ("tabel faktur"). Reads only.
QStringList otherProgramsObjects(Database& db);

}  // namespace bx
