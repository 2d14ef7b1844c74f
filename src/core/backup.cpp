#include "core/backup.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/migrations.h"
#include "core/save_lock.h"
#include "core/user_checks.h"
#include "platform/durable_files.h"
#include "platform/file_paths.h"
#include "platform/open_database_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

namespace bx {

namespace {

// The tables whose rows are counted in the database and in its copy.
const char* const kCountedTables[] = {"hjurnal", "djurnal", "coa"};

qlonglong countRows(Database& db, const QString& table) {
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toLongLong();
}

// The temporary name beside the target: the copy becomes the target only by a rename.
QString partialName(const QString& target) {
    return QStringLiteral("%1.%2.tmp").arg(target, QUuid::createUuid().toString(QUuid::Id128).left(12));
}

// Removes the partial copy on every way out but a successful rename.
struct PartialFile {
    QString path;
    bool keep = false;
    ~PartialFile() {
        if (!keep && !path.isEmpty()) QFile::remove(path);
    }
};

// SQLite applies a -wal or hot -journal lying beside a file to whatever file
// then bears the name: a copy renamed over an old database would open with
// the old database's pages laid over it. They go before the rename.
bool removeJournals(const QString& target, QString& why) {
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        QFile journal(target + QLatin1String(suffix));
        if (journal.exists() && !journal.remove()) {
            why = QStringLiteral("File %1 tidak bisa dihapus (%2)").arg(journal.fileName(), journal.errorString());
            return false;
        }
    }
    return true;
}

void placeCopy(PartialFile& partial, const QString& target, bool sqliteFile) {
    QString why;
    if (sqliteFile && !removeJournals(target, why)) throw RuleError(backupFailedText(why));
    // The copy's bytes on the disk before it takes the name of the one it
    // replaces: after a power cut the name holds the old copy or the new, whole.
    QFile copy(partial.path);
    if (!copy.open(QIODevice::ReadOnly) || !syncFile(copy))
        throw RuleError(backupFailedText(
            QStringLiteral("File hasil copy tidak bisa disimpan ke disk (%1)").arg(copy.errorString())));
    copy.close();
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(partial.path.toStdString()),
                            std::filesystem::path(target.toStdString()), error);
    if (error)
        throw RuleError(backupFailedText(QStringLiteral("File hasil copy tidak bisa diberi nama %1 (%2)")
                                             .arg(target, QString::fromLocal8Bit(error.message()))));
    partial.keep = true;
    syncFolder(QFileInfo(target).absolutePath());
}

// Throws RuleError with the reason unless the copy at `copyPath` opens, passes
// the integrity check and holds what the database holds.
void checkSqliteCopy(Database& source, const QString& copyPath) {
    std::unique_ptr<Database> copy;
    try {
        copy = Database::open(copyPath);
    } catch (const StorageError& e) {
        throw RuleError(backupFailedText(QStringLiteral("Hasil copy tidak bisa dibuka (%1)").arg(e.sqlError())));
    }
    QString reason;
    try {
        const QString integrity = copy->scalar(QStringLiteral("PRAGMA integrity_check")).toString();
        if (integrity != QLatin1String("ok")) {
            reason = QStringLiteral("Pemeriksaan hasil copy gagal (%1)").arg(integrity);
        } else if (schemaVersion(*copy) != schemaVersion(source)) {
            reason = QStringLiteral("Versi database hasil copy tidak sama dengan database yang dipakai");
        } else if (!saveLockFree(*copy)) {
            reason = QStringLiteral("Kunci simpan pada hasil copy tidak bebas");
        } else {
            for (const char* table : kCountedTables) {
                const QString name = QString::fromLatin1(table);
                const qlonglong inSource = countRows(source, name);
                const qlonglong inCopy = countRows(*copy, name);
                if (inSource != inCopy) {
                    reason =
                        QStringLiteral("Jumlah baris tabel %1 pada hasil copy (%2) tidak sama dengan database (%3)")
                            .arg(name, QString::number(inCopy), QString::number(inSource));
                    break;
                }
            }
        }
    } catch (const StorageError& e) {
        reason = QStringLiteral("Hasil copy tidak bisa diperiksa (%1)").arg(e.sqlError());
    }
    copy.reset();
    if (!reason.isEmpty()) throw RuleError(backupFailedText(reason));
}

BackupOutcome backupSqlite(Database& db, const QString& target, const BackupOptions& options) {
    SaveLock lock(db);  // no posting moves the journal or the chart while it is copied
    PartialFile partial{partialName(target)};
    try {
        db.exec(QStringLiteral("VACUUM INTO ?"), {partial.path});
        // The copy was taken under this backup's save lock: in the copy it is
        // free, or the copy, opened on another computer, would refuse every save.
        freeCopiedSaveLock(*Database::open(partial.path));
    } catch (const DiskError& e) {
        // The copy's disk refused it: told as every file the clerk asks for.
        throw RuleError(backupFailedText(fileNotWrittenText(target, fileWriteFailure(QFile(target), e.systemError()))));
    } catch (const StorageError& e) {
        throw RuleError(backupFailedText(e.sqlError()));
    }
    if (options.afterCopy) options.afterCopy(partial.path);
    checkSqliteCopy(db, partial.path);
    placeCopy(partial, target, true);
    // The file under the chosen name is what the user will open: it is checked
    // again there, and one that fails is not left looking like a backup.
    try {
        checkSqliteCopy(db, target);
    } catch (const RuleError&) {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) QFile::remove(target + QLatin1String(suffix));
        throw;
    }
    lock.release();
    return BackupOutcome::Done;
}

BackupOutcome backupPostgres(Database& db, const QString& target, const BackupOptions& options) {
    const QString program = options.pgDump.isEmpty() ? QStringLiteral("pg_dump") : options.pgDump;
    const QString found = QFileInfo(program).isAbsolute() ? program : QStandardPaths::findExecutable(program);
    if (found.isEmpty() || !QFileInfo(found).isExecutable()) return BackupOutcome::NotAvailable;

    PartialFile partial{partialName(target)};
    const PgDumpCall call = pgDumpCall(db.location(), partial.path);
    QProcess dump;
    dump.setProcessEnvironment(call.environment);
    dump.start(found, call.arguments);
    if (!dump.waitForStarted() || !dump.waitForFinished(-1))
        throw RuleError(backupFailedText(QStringLiteral("pg_dump tidak bisa dijalankan (%1)").arg(dump.errorString())));
    if (dump.exitStatus() != QProcess::NormalExit || dump.exitCode() != 0) {
        const QString why = QString::fromLocal8Bit(dump.readAllStandardError()).trimmed();
        // The dump's disk full, in the system's words (pg_dump's %m, in its
        // locale or untranslated): told as every file the clerk asks for.
        const QString full = QString::fromLocal8Bit(std::strerror(ENOSPC));
        if (why.contains(full) || why.contains(QLatin1String("No space left on device")))
            throw RuleError(backupFailedText(fileNotWrittenText(target, fileWriteFailure(QFile(target), ENOSPC))));
        throw RuleError(backupFailedText(QStringLiteral("pg_dump gagal (%1)").arg(why)));
    }
    if (options.afterCopy) options.afterCopy(partial.path);
    QFile written(partial.path);
    if (!written.open(QIODevice::ReadOnly) || written.read(5) != "PGDMP")
        throw RuleError(backupFailedText(QStringLiteral("File hasil pg_dump tidak lengkap")));
    written.close();
    placeCopy(partial, target, false);
    return BackupOutcome::Done;
}

}  // namespace

PgDumpCall pgDumpCall(const QString& location, const QString& outputFile, const QProcessEnvironment& base) {
    PgDumpCall call;
    // Nothing of the connection on the command line, which every user of the
    // machine can read in the process list; it goes to the dump by libpq's
    // own variables, the password (PGPASSWORD or ~/.pgpass) as the program's
    // own connection found it.
    call.arguments = {QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
                      QStringLiteral("--file=") + outputFile};
    call.environment = base;
    const QUrl url(location);
    const QUrlQuery query(url);
    const QString host =
        query.hasQueryItem(QStringLiteral("host")) ? query.queryItemValue(QStringLiteral("host")) : url.host();
    if (!host.isEmpty()) call.environment.insert(QStringLiteral("PGHOST"), host);
    if (url.port() > 0) call.environment.insert(QStringLiteral("PGPORT"), QString::number(url.port()));
    if (!url.userName().isEmpty()) call.environment.insert(QStringLiteral("PGUSER"), url.userName());
    const QString database = url.path().mid(1);
    if (!database.isEmpty()) call.environment.insert(QStringLiteral("PGDATABASE"), database);
    return call;
}

QString backupFileName(const QString& name, Engine engine) {
    const QString suffix = backupSuffix(engine);
    return name.endsWith(suffix) ? name : name + suffix;
}

QString backupSuffix(Engine engine) {
    return engine == Engine::Postgres ? QStringLiteral(".dump") : QStringLiteral(".db");
}

QString backupFilter(Engine engine) {
    return engine == Engine::Postgres ? QStringLiteral("Cadangan PostgreSQL (*.dump)")
                                      : QStringLiteral("Database (*.db)");
}

bool isDatabaseInUse(Database& db, const QString& target) {
    return (db.engine() == Engine::Sqlite && sameFile(target, db.location())) || isOpenDatabaseFile(target);
}

QString databaseInUseText() {
    return QStringLiteral("Database hasil BackUp tidak boleh sama dengan database yang sedang dipakai !");
}

QString backupDoneText() { return QStringLiteral("Database sudah dicopy !"); }

QString backupFailedText(const QString& reason) {
    return QStringLiteral("Database tidak berhasil dicopy !\r\n%1").arg(reason);
}

QString backupNotAvailableText() {
    return QStringLiteral(
        "Database ini ada di server PostgreSQL, tetapi program pg_dump tidak ditemukan di komputer ini, "
        "sehingga BackUp belum dibuat.\r\n"
        "Pasang paket postgresql-client (berisi pg_dump) di komputer ini, lalu ulangi BackUp; "
        "atau mintalah administrator server membuat BackUp database server.");
}

BackupOutcome backupDatabase(Database& db, const QString& target, const BackupOptions& options) {
    requireRight(db, Action::BackupDatabase);
    const QFileInfo info(target);
    if (info.fileName().isEmpty() || info.fileName() == backupSuffix(db.engine()))
        throw ValidationError(QStringLiteral("Nama database hasil BackUp belum diisi !"));
    if (!info.absoluteDir().exists())
        throw RuleError(backupFailedText(QStringLiteral("Folder %1 tidak ditemukan").arg(info.absolutePath())));
    if (info.isDir()) throw RuleError(backupFailedText(QStringLiteral("%1 adalah sebuah folder").arg(target)));
    if (isDatabaseInUse(db, target)) throw ValidationError(databaseInUseText());
    if (info.exists() && !options.overwrite) throw ValidationError(QStringLiteral("File %1 sudah ada.").arg(target));
    if (db.inTransaction())
        throw RuleError(backupFailedText(QStringLiteral("Masih ada proses penyimpanan yang berjalan")));
    return db.engine() == Engine::Sqlite ? backupSqlite(db, target, options) : backupPostgres(db, target, options);
}

}  // namespace bx
