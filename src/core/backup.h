#pragma once
// Backup copies of the company's database.
//
// SQLite: the copy is taken from the open connection under the save lock with
// `VACUUM INTO` (a consistent copy even while other workstations read), into a
// temporary name beside the target. The copy is then checked: the integrity
// check answers "ok", the schema version is the same, and `hjurnal`, `djurnal`
// and `coa` hold as many rows as the database. Only a checked copy is renamed
// into place; a failed one is removed and the reason given (RuleError).
// The database in use is never the target.
//
// After the rename the file under the chosen name is opened and checked
// again; the target's old -wal, -shm and -journal files are removed before
// the rename, or SQLite would lay them over the new copy.
//
// PostgreSQL: the program does not copy the server's files. When `pg_dump` is
// installed it writes a dump to the chosen file (exit status and file checked
// the same way: a failed dump leaves nothing); otherwise the message names the
// missing program and its package (BackupOutcome::NotAvailable). The dump
// finds the server through libpq's environment variables, never through its
// command line, so no address or password shows in the process list.
#include "core/database.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>

namespace bx {

// The file name of a copy: its suffix is added unless the name ends exactly
// in it. An SQLite copy is a database file, ".db"; a PostgreSQL backup is
// pg_dump's archive, ".dump", which pg_restore reads into an empty database
// of a server (README, "Beberapa workstation").
QString backupFileName(const QString& name, Engine engine = Engine::Sqlite);
QString backupSuffix(Engine engine);
// The save dialog's filter for a copy.
QString backupFilter(Engine engine);

enum class BackupOutcome {
    Done,          // the checked copy is in place
    NotAvailable,  // PostgreSQL without pg_dump: the administrator keeps backups
};

struct BackupOptions {
    // An existing target is replaced only when this is set (the screen asks).
    bool overwrite = false;
    // Test seam: runs after the copy was written to `partialPath`, before it is
    // checked (another workstation writing, a damaged copy).
    std::function<void(const QString& partialPath)> afterCopy;
    // The dump program on PostgreSQL (default "pg_dump", found on the PATH).
    QString pgDump;
};

// Copies the database of `db` to `target` (a full path). Throws RuleError with
// the reason when the copy cannot be made or fails its check; the save lock is
// free again afterwards either way.
BackupOutcome backupDatabase(Database& db, const QString& target, const BackupOptions& options = {});

// How pg_dump is started for the database at `location` (a postgresql://
// address) writing `outputFile`: its arguments and its environment (`base`
// with PGHOST, PGPORT, PGUSER and PGDATABASE set from the address).
struct PgDumpCall {
    QStringList arguments;
    QProcessEnvironment environment;
};
PgDumpCall pgDumpCall(const QString& location, const QString& outputFile,
                      const QProcessEnvironment& base = QProcessEnvironment::systemEnvironment());

// Whether `target` names the database file `db` works on, or any database file
// open now or one of its journals (never a backup's target).
bool isDatabaseInUse(Database& db, const QString& target);
QString databaseInUseText();

// The text of the message after a good copy and of the one after a failure.
QString backupDoneText();
QString backupFailedText(const QString& reason);
QString backupNotAvailableText();

}  // namespace bx
