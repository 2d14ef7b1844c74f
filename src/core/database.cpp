#include "core/database.h"

#include "core/database_direct.h"
#include "core/libpq.h"
#include "platform/open_database_files.h"
#include "platform/program_log.h"
#include "platform/report_data.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QStorageInfo>
#include <QSysInfo>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <optional>
#include <stdexcept>

#ifdef Q_OS_UNIX
#include <poll.h>
#endif

namespace bx {
namespace {

// The database's own (English) texts of the failures the user is shown the
// program's message for.
Q_LOGGING_CATEGORY(lcDatabase, "bx.database")

std::atomic<int> g_connectionCounter{0};
ConnectionLimits g_limits;
std::atomic<qint64> g_walLimit{kWriteAheadLogLimit};

bool probeNetworkShare(const QString& path) {
    // File systems on which SQLite's write-ahead log (shared memory between
    // the processes using the file) cannot work.
    static const QStringList network = {
        QStringLiteral("nfs"),   QStringLiteral("nfs4"),       QStringLiteral("cifs"),  QStringLiteral("smb"),
        QStringLiteral("smb2"),  QStringLiteral("smb3"),       QStringLiteral("smbfs"), QStringLiteral("9p"),
        QStringLiteral("afs"),   QStringLiteral("ncpfs"),      QStringLiteral("coda"),  QStringLiteral("fuse.sshfs"),
        QStringLiteral("davfs"), QStringLiteral("fuse.davfs2")};
    const QString type = QString::fromLatin1(QStorageInfo(path).fileSystemType()).toLower();
    return network.contains(type);
}

bool (*g_networkShareProbe)(const QString&) = probeNetworkShare;

// Why the server refused a new connection, in the user's words; the
// driver's own text goes to the log.
QString serverRefusalText(const QString& driverText) {
    const QString text = driverText.toLower();
    QString why;
    if (text.contains(QLatin1String("password")))
        why = QStringLiteral(
            "Server PostgreSQL meminta password, tetapi password tidak ada atau salah. Isilah password "
            "user ini pada PGPASSWORD atau pada file .pgpass di komputer ini.");
    else if (text.contains(QLatin1String("does not exist")))
        why = QStringLiteral("Database atau user yang disebut tidak ada di server PostgreSQL.");
    else if (text.contains(QLatin1String("could not connect")) || text.contains(QLatin1String("connection refused")) ||
             text.contains(QLatin1String("could not translate host")) || text.contains(QLatin1String("timeout")) ||
             text.contains(QLatin1String("timed out")))
        why = QStringLiteral(
            "Server PostgreSQL tidak dapat dihubungi. Periksa alamat server dan apakah server "
            "sedang berjalan.");
    else
        why = QStringLiteral("Server PostgreSQL menolak sambungan.");
    return why + QLatin1Char(' ') + seeProgramLog();
}

QString nextConnectionName() { return QStringLiteral("bx-%1").arg(++g_connectionCounter); }

// Another workstation's write kept the statement waiting too long.
bool isBusy(Engine engine, const QSqlError& error) {
    const QString code = error.nativeErrorCode();
    if (engine == Engine::Sqlite) {
        bool ok = false;
        const int n = code.toInt(&ok);
        return ok && ((n & 0xff) == 5 || (n & 0xff) == 6);  // SQLITE_BUSY, SQLITE_LOCKED
    }
    return code == QLatin1String("55P03") || code == QLatin1String("40P01");  // lock timeout, deadlock
}

// A key written twice: SQLITE_CONSTRAINT_UNIQUE or _PRIMARYKEY, unique_violation.
bool isDuplicateKey(Engine engine, const QSqlError& error) {
    const QString code = error.nativeErrorCode();
    if (engine == Engine::Postgres) return code == QLatin1String("23505");
    return code == QLatin1String("2067") || code == QLatin1String("1555");
}

// What the disk refused, if it was the disk: full, read-only or failing.
std::optional<DiskError::Kind> diskFailure(Engine engine, const QSqlError& error) {
    const QString code = error.nativeErrorCode();
    if (engine == Engine::Sqlite) {
        bool ok = false;
        const int n = code.toInt(&ok);
        if (!ok) return std::nullopt;
        switch (n & 0xff) {
            case 13: return DiskError::Kind::Full;     // SQLITE_FULL
            case 8: return DiskError::Kind::ReadOnly;  // SQLITE_READONLY
            case 10: return DiskError::Kind::Failed;   // SQLITE_IOERR
            default: return std::nullopt;
        }
    }
    if (code == QLatin1String("53100")) return DiskError::Kind::Full;      // disk_full
    if (code == QLatin1String("25006")) return DiskError::Kind::ReadOnly;  // read_only_sql_transaction
    if (code == QLatin1String("58030")) return DiskError::Kind::Failed;    // io_error
    return std::nullopt;
}

// The system's error of the last file operation SQLite failed on this
// connection (0: none known).
int systemErrorOf(const QSqlDatabase& h) {
    const QVariant native = h.isValid() && h.driver() ? h.driver()->handle() : QVariant();
    if (!native.isValid() || qstrcmp(native.typeName(), "sqlite3*") != 0) return 0;
    sqlite3* connection = *static_cast<sqlite3* const*>(native.constData());
    return connection ? sqlite3_system_errno(connection) : 0;
}

// No room left on the disk, or in the user's share of it.
bool outOfSpace(int systemError) { return systemError == ENOSPC || systemError == EDQUOT; }

// A file its disk would not open; the program's text is its whole cause.
class DiskAtOpenError : public StorageError {
public:
    explicit DiskAtOpenError(const QString& text) : StorageError(OwnCause{}, text) {}
};

// Why a database file could not be opened when its disk refused: never
// called damaged, as a clerk would restore a backup over a good book.
QString diskFailureAtOpenText(DiskError::Kind kind, const QString& location) {
    const QString cannot = QStringLiteral("Database %1 tidak dapat dibuka: ").arg(location);
    switch (kind) {
        case DiskError::Kind::Full:
            return cannot + QStringLiteral(
                                "disk tempat database berada penuh. Database tidak rusak dan tidak diubah.\n"
                                "Kosongkan sebagian isi disk itu, lalu buka lagi.");
        case DiskError::Kind::ReadOnly:
            return cannot + QStringLiteral(
                                "database (file atau foldernya) hanya dapat dibaca dari komputer ini.\n"
                                "Pastikan database dan foldernya boleh ditulis, lalu buka lagi.");
        case DiskError::Kind::Failed: break;
    }
    return cannot + QStringLiteral(
                        "disk gagal membaca atau menulis database.\n"
                        "Periksa disk tempat database berada (dan jaringannya bila di komputer lain), lalu buka lagi.");
}

QString diskFailureText(DiskError::Kind kind, bool saving) {
    const QString lost =
        saving ? QStringLiteral("Dokumen tidak tersimpan.") : QStringLiteral("Data tidak dapat dibaca.");
    switch (kind) {
        case DiskError::Kind::Full:
            return QStringLiteral("Disk penuh: database tidak dapat ditulis. ") + lost +
                   QStringLiteral("\nKosongkan sebagian isi disk tempat database berada, lalu ") +
                   (saving ? QStringLiteral("simpan lagi.") : QStringLiteral("coba lagi."));
        case DiskError::Kind::ReadOnly:
            return QStringLiteral("Database hanya dapat dibaca, tidak dapat ditulis. ") + lost +
                   QStringLiteral("\nPastikan database (file dan foldernya) boleh ditulis dari komputer ini, lalu ") +
                   (saving ? QStringLiteral("simpan lagi.") : QStringLiteral("coba lagi."));
        case DiskError::Kind::Failed: break;
    }
    return QStringLiteral("Disk gagal membaca atau menulis database. ") + lost +
           QStringLiteral(
               "\nPeriksa disk tempat database berada (dan jaringannya bila di komputer lain), lalu coba lagi.");
}

// The server ended this session itself, before the statement ran: it was
// stopped or restarted, an administrator ended the connection, or it sat
// idle inside a transaction for too long.
bool endedByServer(const QString& code) {
    return code == QLatin1String("57P01") || code == QLatin1String("57P02") || code == QLatin1String("57P03") ||
           code == QLatin1String("25P03") || code == QLatin1String("57P05");
}

// libpq's connection options and the server settings every session of this
// program starts with (they survive RESET ALL, and a reopened connection
// gets them again).
QString postgresOptions(const ConnectionLimits& l) {
    const QString server = QStringLiteral(
                               "-c client_min_messages=warning -c lock_timeout=%1 "
                               "-c idle_in_transaction_session_timeout=%2 -c tcp_keepalives_idle=%3 "
                               "-c tcp_keepalives_interval=%4 -c tcp_keepalives_count=%5 -c tcp_user_timeout=%6")
                               .arg(l.lockTimeoutMs)
                               .arg(l.idleInTransactionMs)
                               .arg(l.keepaliveIdleS)
                               .arg(l.keepaliveIntervalS)
                               .arg(l.keepaliveCount)
                               .arg(l.tcpUserTimeoutMs);
    // Qt's driver joins the options with ";" and hands them to libpq.
    return QStringLiteral(
               "connect_timeout=%1;keepalives=1;keepalives_idle=%2;keepalives_interval=%3;"
               "keepalives_count=%4;tcp_user_timeout=%5;options='%6'")
        .arg(l.connectTimeoutS)
        .arg(l.keepaliveIdleS)
        .arg(l.keepaliveIntervalS)
        .arg(l.keepaliveCount)
        .arg(l.tcpUserTimeoutMs)
        .arg(server);
}

}  // namespace

BusyError::BusyError(QString sqlError)
    : StorageError(OwnCause{}, QStringLiteral("Database sedang dipakai workstation lain. "
                                              "Coba lagi sebentar lagi.")) {
    if (!sqlError.isEmpty()) qCWarning(lcDatabase).noquote() << "busy:" << sqlError;
    noteConnectionFailure(text());
}

DiskError::DiskError(Kind kind, bool saving, const QString& sqlError)
    : StorageError(OwnCause{}, diskFailureText(kind, saving)), m_kind(kind) {
    qCWarning(lcDatabase).noquote() << "disk:" << sqlError;
    noteConnectionFailure(text());
}

int DiskError::systemError() const {
    switch (m_kind) {
        case Kind::Full: return ENOSPC;
        case Kind::ReadOnly: return EROFS;
        case Kind::Failed: break;
    }
    return EIO;
}

// What a lost connection cost: a save under way was not saved; a read
// (a list, a proposal of a number) only was not read.
ConnectionLostError::ConnectionLostError(bool atCommit, bool saving)
    : StorageError(OwnCause{},
                   atCommit ? QStringLiteral("Hubungan ke server database terputus saat penyimpanan diselesaikan.\n"
                                             "Periksa apakah dokumen sudah tersimpan sebelum menyimpannya lagi.")
                   : saving ? QStringLiteral("Hubungan ke server database terputus. Dokumen tidak tersimpan.\n"
                                             "Coba lagi: program menyambung ulang ke server.")
                            : QStringLiteral("Hubungan ke server database terputus. Data tidak dapat dibaca.\n"
                                             "Coba lagi: program menyambung ulang ke server.")) {
    noteConnectionFailure(text());
}

ServerNotAnsweringError::ServerNotAnsweringError(bool saving)
    : StorageError(OwnCause{}, saving ? QStringLiteral("Server database tidak menjawab. Dokumen tidak tersimpan.\n"
                                                       "Periksa jaringan dan server database, lalu coba lagi.")
                                      : QStringLiteral("Server database tidak menjawab. Data tidak dapat dibaca.\n"
                                                       "Periksa jaringan dan server database, lalu coba lagi.")) {
    noteConnectionFailure(text());
}

const ConnectionLimits& connectionLimits() { return g_limits; }

void setConnectionLimits(const ConnectionLimits& limits) { g_limits = limits; }

qint64 writeAheadLogLimit() { return g_walLimit; }

void setWriteAheadLogLimit(qint64 bytes) { g_walLimit = bytes; }

void setNetworkShareProbe(bool (*probe)(const QString& path)) {
    g_networkShareProbe = probe ? probe : probeNetworkShare;
}

bool Database::isPostgresUri(const QString& location) {
    return location.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           location.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

QString shownLocation(const QString& location) {
    if (!Database::isPostgresUri(location)) return location;
    // user:password@ in the authority, and a password= item of the query. A
    // password typed as it is may hold "/", "?", "#", "@" or "%": everything
    // up to the last "@" is the password (a host never holds one), and a
    // password item runs to the next "&". More hidden is better than less.
    static const QRegularExpression userInfo(QStringLiteral("^([a-z]+://[^/?#@:]*:).*@"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression passwordItem(QStringLiteral("([?&]password=)[^&]*"),
                                                 QRegularExpression::CaseInsensitiveOption);
    QString shown = location;
    shown.replace(userInfo, QStringLiteral("\\1****@"));
    shown.replace(passwordItem, QStringLiteral("\\1****"));
    return shown;
}

Database::Database(Engine engine, QString location, QString connectionName)
    : m_location(std::move(location)), m_engine(engine) {
    nameConnection(std::move(connectionName));
}

void Database::nameConnection(QString connectionName) {
    m_connectionName = std::move(connectionName);
    m_connectionId =
        QStringLiteral("%1:%2:%3")
            .arg(QSysInfo::machineHostName(), QString::number(QCoreApplication::applicationPid()), m_connectionName);
}

void Database::fail(const QString& what, const QSqlError& error) {
    if (m_engine == Engine::Postgres && serverConnectionBroken(error)) {
        qCWarning(lcDatabase).noquote() << "connection lost:" << error.text();
        const bool before = m_lost;
        m_lost = true;
        // A commit whose answer never came may have counted; one the server
        // refused by ending the session first did not.
        if (m_committing && !before && !endedByServer(error.nativeErrorCode())) throw ConnectionLostError(true, true);
        // The keep-alives or the wait for unacknowledged data ran out: the
        // server (or the network to it) stopped answering.
        const QString text = error.driverText() + QLatin1Char(' ') + error.databaseText();
        if (!before && (text.contains(QLatin1String("timed out")) || text.contains(QLatin1String("timeout expired"))))
            throw ServerNotAnsweringError(saveUnderWay());
        throw ConnectionLostError(false, saveUnderWay());
    }
    std::exception_ptr failure;
    std::optional<DiskError::Kind> disk = diskFailure(m_engine, error);
    if (isBusy(m_engine, error)) {
        failure = std::make_exception_ptr(BusyError(error.text()));
        disk.reset();
    } else if (isDuplicateKey(m_engine, error)) {
        failure = std::make_exception_ptr(DuplicateKeyError(what, error.text()));
        disk.reset();
    } else if (disk) {
        // SQLite tells a file it could not grow (the -shm of the write-ahead
        // log) as an I/O error; the system said why.
        if (*disk == DiskError::Kind::Failed && m_engine == Engine::Sqlite && outOfSpace(systemErrorOf(handle())))
            disk = DiskError::Kind::Full;
        failure = std::make_exception_ptr(DiskError(*disk, saveUnderWay(), error.text()));
    } else {
        failure = std::make_exception_ptr(StorageError(what, error.text()));
    }
    noteTransactionEnded(failure, disk.has_value());
    std::rethrow_exception(failure);
}

void Database::noteTransactionEnded(const std::exception_ptr& failure, bool disk) {
    if (m_depth == 0 || m_endedBy) return;
    // SQLite rolled the whole transaction back itself (a full or failing
    // disk, memory run out): the connection is outside any transaction, and
    // a statement run now would be committed on its own.
    const bool endedBySqlite = m_engine == Engine::Sqlite && m_sqlite && sqlite3_get_autocommit(m_sqlite) != 0;
    if (!endedBySqlite && !disk) return;
    m_endedBy = failure;
    m_savepoints.clear();
    // A disk that failed ends the transaction on either engine: nothing of
    // it is kept, as DiskError says.
    if (!endedBySqlite && !m_lost) {
        ++m_statementsRun;
        QSqlQuery(handle()).exec(QStringLiteral("ROLLBACK"));
    }
}

void Database::throwIfTransactionEnded() const {
    if (m_depth > 0 && m_endedBy) std::rethrow_exception(m_endedBy);
}

bool Database::serverConnectionBroken(const QSqlError& error) const {
    if (m_lost) return true;
    const QString code = error.nativeErrorCode();
    if (code.startsWith(QLatin1String("08")) || endedByServer(code)) return true;
    PGconn* connection = libpq::connectionOf(handle());
    return connection && libpq::status(connection) == CONNECTION_BAD;
}

void Database::beforeStatement() {
    throwIfTransactionEnded();
    if (m_engine != Engine::Postgres) return;
    // Inside the transaction that was running the rest of the action fails
    // as well.
    if (m_depth > 0) {
        if (m_lost) throw ConnectionLostError();
        return;
    }
    // Outside a transaction a statement never sent may go to a new
    // connection: one lost before, or one the server has closed meanwhile.
    reopenIfLost(true);
}

void Database::reopenIfLost(bool probe) {
    if (m_engine != Engine::Postgres || m_depth > 0) return;
    QString foundClosed;
    if (!m_lost && probe) {
        // A server that restarted or ended this session has closed the
        // socket (often after a last message): read what is there without
        // waiting, and libpq marks the connection broken.
        PGconn* connection = libpq::connectionOf(handle());
        bool closed = !connection || libpq::status(connection) == CONNECTION_BAD;
#ifdef Q_OS_UNIX
        // (The server's last message and the end of the stream are read one
        // after the other.)
        for (int read = 0; !closed && read < 4; ++read) {
            pollfd socket{libpq::socket(connection), POLLIN, 0};
            if (socket.fd < 0) {
                closed = true;
            } else if (::poll(&socket, 1, 0) > 0) {
                closed = libpq::consumeInput(connection) == 0 || libpq::status(connection) == CONNECTION_BAD;
            } else {
                break;
            }
        }
#endif
        if (closed) {
            foundClosed = connection ? QString::fromLocal8Bit(libpq::errorMessage(connection)).trimmed() : QString();
            if (foundClosed.isEmpty()) foundClosed = QStringLiteral("closed");
            m_lost = true;
        }
    }
    if (!m_lost) return;
    // A new connection under a new name: the same server, user and options.
    const QString name = nextConnectionName();
    {
        QSqlDatabase fresh = QSqlDatabase::cloneDatabase(m_connectionName, name);
        if (!fresh.open()) {
            qCWarning(lcDatabase).noquote() << "reconnect failed:" << fresh.lastError().text();
            fresh = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw ServerNotAnsweringError(saveUnderWay());
        }
    }
    dropLostConnection();
    nameConnection(name);
    m_lost = false;
    // One note for the whole reconnection.
    if (foundClosed.isEmpty())
        qCInfo(lcDatabase).noquote() << "connection reopened:" << m_connectionId;
    else
        qCWarning(lcDatabase).noquote() << "connection found closed and reopened:" << m_connectionId << "-"
                                        << foundClosed;
}

void Database::dropLostConnection() {
    // The connection goes before its prepared statements: each would else
    // ask the server that is gone to free it, and note its failure in the
    // log, one line per statement.
    {
        QSqlDatabase old = handle();
        old.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    m_statements.clear();
}

std::unique_ptr<Database> Database::open(const QString& location, bool create) {
    const QString name = nextConnectionName();
    std::unique_ptr<Database> db;
    if (isPostgresUri(location)) {
        QUrl url(location);
        QSqlDatabase h = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.reset(new Database(Engine::Postgres, location, name));
        QUrlQuery query(url);
        // A socket folder may be given as ?host=/path, as libpq accepts it.
        QString host =
            query.hasQueryItem(QStringLiteral("host")) ? query.queryItemValue(QStringLiteral("host")) : url.host();
        h.setHostName(host);
        if (url.port() > 0) h.setPort(url.port());
        h.setDatabaseName(url.path().mid(1));
        h.setUserName(url.userName());
        h.setConnectOptions(postgresOptions(g_limits));
        // The password comes from PGPASSWORD or ~/.pgpass, never from the location.
        if (!h.open()) {
            const QString driverText = h.lastError().text();
            qCWarning(lcDatabase).noquote() << "connection to" << shownLocation(location) << "failed:" << driverText;
            throw StorageError(QStringLiteral("Database tidak dapat dibuka: ") + shownLocation(location),
                               serverRefusalText(driverText));
        }
    } else {
        if (!create && !QFileInfo(location).isFile())
            throw StorageError(QStringLiteral("Database tidak ditemukan: ") + location, {});
        configureSqliteOnce();
        QSqlDatabase h = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.reset(new Database(Engine::Sqlite, location, name));
        h.setDatabaseName(location);
        // A second workstation waits a moment for a running write instead of
        // failing at once.
        h.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
        if (!h.open()) db->fail(QStringLiteral("Database tidak dapat dibuka: ") + location, h.lastError());
        // No save question may give this file back while it is open.
        db->m_heldFile = holdOpenDatabaseFile(location);
        // Reading the schema proves the file is a database and not damaged.
        // Nothing here writes to the file; a file in write-ahead mode needs
        // room beside it for its -shm, and a disk without that room is told
        // as such, never as a damaged database.
        try {
            db->exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        } catch (const BusyError&) {
            throw;
        } catch (const DiskError& e) {
            throw DiskAtOpenError(diskFailureAtOpenText(e.kind(), location));
        } catch (const StorageError& e) {
            throw StorageError(QStringLiteral("File %1 bukan database atau rusak.").arg(location), e.sqlError());
        }
        const QVariant native = h.driver()->handle();
        // Statements go straight to SQLite only when the driver runs the very
        // SQLite this program links (same source build); a driver with a copy
        // of its own keeps every statement on the driver's path.
        if (native.isValid() && qstrcmp(native.typeName(), "sqlite3*") == 0 &&
            db->scalar(QStringLiteral("SELECT sqlite_source_id()")).toString() ==
                QString::fromLatin1(sqlite3_sourceid()))
            db->m_sqlite = *static_cast<sqlite3* const*>(native.constData());
        // A save reported as saved is on the disk (every commit waits for it).
        db->exec(QStringLiteral("PRAGMA synchronous = FULL"));
        // Statement journals, sorts and temporary tables in memory: SQLite
        // writes nothing to the temporary folder, so a statement of any size
        // neither spills (configureSqliteOnce) nor meets a full temporary
        // folder; only the database's own files (the file, its -wal, -shm
        // or -journal) are written, all on the database's disk.
        db->exec(QStringLiteral("PRAGMA temp_store = MEMORY"));
        // The write-ahead log is cut back to its limit whenever SQLite starts
        // it anew (see boundWriteAheadLog()).
        db->m_walLimit = g_walLimit;
        db->exec(QStringLiteral("PRAGMA journal_size_limit = %1").arg(db->m_walLimit));
        db->m_wal = db->scalar(QStringLiteral("PRAGMA journal_mode"))
                        .toString()
                        .compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
    }
    return db;
}

Database::~Database() {
    if (!m_heldFile.isEmpty()) releaseOpenDatabaseFile(m_heldFile);
    if (m_lost) {
        dropLostConnection();
        finalizeDirect();
        return;
    }
    m_statements.clear();
    finalizeDirect();
    {
        QSqlDatabase h = QSqlDatabase::database(m_connectionName, false);
        if (h.isOpen()) {
            if (m_depth > 0 && !m_lost) QSqlQuery(h).exec(QStringLiteral("ROLLBACK"));
            h.close();
        }
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

void Database::takeOver(std::unique_ptr<Database> other) {
    if (!other || other.get() == this) return;
    if (m_depth > 0 || other->m_depth > 0)
        throw StorageError(QStringLiteral("Database tidak bisa diganti selama proses penyimpanan berjalan."), {});
    std::swap(m_connectionName, other->m_connectionName);
    std::swap(m_connectionId, other->m_connectionId);
    std::swap(m_location, other->m_location);
    std::swap(m_engine, other->m_engine);
    // The save question protects the file this object now works on.
    std::swap(m_heldFile, other->m_heldFile);
    std::swap(m_rollbackOnly, other->m_rollbackOnly);
    std::swap(m_wal, other->m_wal);
    std::swap(m_walLimit, other->m_walLimit);
    std::swap(m_lastCheckpointMs, other->m_lastCheckpointMs);
    std::swap(m_lost, other->m_lost);
    std::swap(m_savepoints, other->m_savepoints);
    std::swap(m_statements, other->m_statements);
    std::swap(m_sqlite, other->m_sqlite);
    std::swap(m_direct, other->m_direct);
    other.reset();  // closes the connection this object had
}

QSqlDatabase Database::handle() const { return QSqlDatabase::database(m_connectionName, false); }

void Database::handTo(QThread* thread) {
    // Qt serves a connection only to the thread its driver belongs to.
    if (QSqlDriver* driver = handle().driver()) driver->moveToThread(thread);
}

bool Database::onNetworkShare() const {
    if (m_engine != Engine::Sqlite) return false;
    return g_networkShareProbe(QFileInfo(m_location).absolutePath());
}

Database::LargeWrite::LargeWrite(Database& db) : m_db(db) {
    if (m_db.m_engine != Engine::Sqlite) return;
    const qint64 before = m_db.scalar(QStringLiteral("PRAGMA cache_size")).toLongLong();
    // A negative size counts KiB, a positive one pages: a connection already
    // keeping more is left as it is.
    const qint64 pageSize = m_db.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
    const qint64 beforeKiB = before < 0 ? -before : before * pageSize / 1024;
    if (beforeKiB >= kLargeWriteCacheKiB) return;
    m_db.exec(QStringLiteral("PRAGMA cache_size = %1").arg(-qint64(kLargeWriteCacheKiB)));
    m_before = before;
}

Database::LargeWrite::~LargeWrite() {
    if (!m_before) return;
    try {
        m_db.exec(QStringLiteral("PRAGMA cache_size = %1").arg(*m_before));
    } catch (const StorageError& e) {
        // The larger cache stays with this connection until it closes;
        // nothing written depends on it.
        qCWarning(lcDatabase).noquote() << "page cache not restored:" << e.sqlError();
    }
}

QString databaseFolder(const Database& db) {
    return db.engine() == Engine::Sqlite ? QFileInfo(db.location()).absolutePath() : QDir::homePath();
}

}  // namespace bx
