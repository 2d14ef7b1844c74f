#pragma once
// The connection to one company's database: an SQLite file, or a PostgreSQL
// database for several workstations. Services take a Database& and use
// portable SQL with bound values; what differs between the engines stays here.
#include "platform/errors.h"
#include "platform/work_gate.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QThread;

namespace bx::report {
class RowSet;
}

struct sqlite3;
struct sqlite3_stmt;

namespace bx {

enum class Engine { Sqlite, Postgres };

// The database is busy with another workstation's write beyond the time a
// statement may wait (SQLite's busy timeout, a PostgreSQL lock timeout).
// The message is the program's own; the database's text goes to the log.
class BusyError : public StorageError {
public:
    explicit BusyError(QString sqlError);
};

// A key the database holds once (a code, a document number) was written
// again: another workstation saved the same key since this one looked
// (SQLite's unique or primary-key constraint, PostgreSQL's unique_violation).
// Nothing of the statement's transaction was kept. The message and cause
// are those of any refused statement: a save that knows which key it wrote
// catches this and names the key in its own words.
class DuplicateKeyError : public StorageError {
public:
    DuplicateKeyError(const QString& what, const QString& sqlError) : StorageError(what, sqlError) {}
};

// The disk under the database refused the work: it is full (SQLite's
// SQLITE_FULL, PostgreSQL's disk_full), the database may only be read
// (SQLITE_READONLY, a server in read-only mode) or the disk failed
// (SQLITE_IOERR, PostgreSQL's io_error). Nothing of the statement's
// transaction was kept. The message is the program's own, saying what to
// do; the database's text goes to the log.
class DiskError : public StorageError {
public:
    enum class Kind { Full, ReadOnly, Failed };
    DiskError(Kind kind, bool saving, const QString& sqlError);
    Kind kind() const { return m_kind; }
    // The system's error the kind stands for (ENOSPC, EROFS, EIO): a file
    // the clerk asked for (a copy, a new database) refused so is told as
    // every such file is (fileWriteFailure, platform/durable_files.h).
    int systemError() const;

private:
    Kind m_kind;
};

// The connection to the PostgreSQL server broke (the server restarted or
// ended it, the network failed): the action in flight was not done, and the
// next one reopens the connection. `atCommit`: the break came while the
// commit was on its way, so whether it counted cannot be told here.
// `saving`: a save was under way (its message says the document was not
// saved); otherwise a read, which says the data could not be read.
class ConnectionLostError : public StorageError {
public:
    explicit ConnectionLostError(bool atCommit = false, bool saving = true);
};

// The PostgreSQL server cannot be reached (reopening a lost connection), or
// stopped answering a statement (the keep-alives ran out): the connection
// counts as lost.
class ServerNotAnsweringError : public StorageError {
public:
    explicit ServerNotAnsweringError(bool saving = true);
};

// What every PostgreSQL connection this program opens is set to, so that a
// workstation that goes dark (network frozen, power gone) cannot hold the
// others' saves for long, and no statement waits without end:
// - TCP keep-alives on both ends (the program's socket and the server's): a
//   silent peer is probed after keepaliveIdleS, every keepaliveIntervalS,
//   and dropped after keepaliveCount unanswered probes; data left
//   unacknowledged for tcpUserTimeoutMs drops it as well.
// - idleInTransactionMs: the server ends a session that sits inside a
//   transaction without sending a statement (its locks go with it). No
//   save waits for the user inside its transaction.
// - lockTimeoutMs: a statement waits this long for a row another
//   transaction holds, then fails as BusyError.
// - connectTimeoutS: how long opening waits for a server that does not
//   answer.
// So a dark workstation's save is ended by the server within about 30
// seconds (the idle limit, or the keep-alives when it was between
// statements outside a transaction), and the next save frees the save lock
// its dead holder left.
struct ConnectionLimits {
    int connectTimeoutS = 10;
    int keepaliveIdleS = 15;
    int keepaliveIntervalS = 5;
    int keepaliveCount = 3;
    int tcpUserTimeoutMs = 30000;
    int idleInTransactionMs = 30000;
    int lockTimeoutMs = 5000;
};
const ConnectionLimits& connectionLimits();
// Test seam: the limits for connections opened from now on.
void setConnectionLimits(const ConnectionLimits& limits);

// The size an SQLite write-ahead log (the -wal beside the file) is brought
// back under: SQLite cuts the file to it when it starts the log anew, and a
// commit that leaves it larger checkpoints it (without waiting for anyone).
// A report reading all the while keeps the log from starting anew; the next
// save after the read checkpoints it. Test seam: the setter, for
// connections opened from now on.
constexpr qint64 kWriteAheadLogLimit = 64LL << 20;
qint64 writeAheadLogLimit();
void setWriteAheadLogLimit(qint64 bytes);

class Database {
public:
    // `location` is a file path or a "postgresql://user@host:port/dbname" URI.
    // A missing SQLite file is refused unless `create` is set. Opening writes
    // nothing to the file. Throws StorageError.
    static std::unique_ptr<Database> open(const QString& location, bool create = false);
    static bool isPostgresUri(const QString& location);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Engine engine() const { return m_engine; }
    const QString& location() const { return m_location; }
    QSqlDatabase handle() const;
    // This connection among all workstations: host, process and connection.
    const QString& connectionId() const { return m_connectionId; }
    // Qt's name of the connection (QSqlDatabase::database(name)).
    const QString& connectionName() const { return m_connectionName; }

    // Runs one statement with its values bound in order ("?" placeholders).
    // Throws StorageError carrying the database's own error text (BusyError
    // when another workstation's write kept it waiting too long).
    QSqlQuery exec(const QString& sql, const QVariantList& params = {});
    // The same for a statement whose result is not read: prepared once per
    // connection and reused, as saves run the same statements again and again.
    void run(const QString& sql, const QVariantList& params = {});
    // First column of the first row; an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // The columns of the first row; empty when there is no row.
    QVariantList firstRow(const QString& sql, const QVariantList& params = {});
    // Calls `row` for every row, on a statement prepared once and reused
    // (`row` must not run the same statement again).
    void eachRow(const QString& sql, const QVariantList& params, const std::function<void(const QSqlQuery&)>& row);
    // Every row of a read, under the names of its columns (also when there
    // is no row) followed by `added`, null on every row: what a report lays
    // out, read at its final width. On SQLite the rows are read on the
    // connection directly, as run() and scalar() are; on both engines a
    // text repeated down a column is held once, and the values go straight
    // into the row set's blocks (no list per row).
    report::RowSet allRows(const QString& sql, const QVariantList& params, const QStringList& added = {});
    // Number of rows the statement changed.
    int execAffected(const QString& sql, const QVariantList& params = {});
    // Runs a script of statements separated by ";" (comments and quoted text
    // respected).
    void execScript(const QString& script);
    // Inserts `rows` (each one value per column, in the order of `columns`)
    // into `table` with as few statements as the engine allows: up to
    // kRowsPerInsert rows per statement, each statement prepared once per
    // connection and reused. Table and column names are the caller's own
    // constants, never typed text. `rowValues` is one row's values as the
    // statement writes them, "(?, ?, (SELECT hpp FROM barang WHERE kode = ?))",
    // a mark per value of a row (empty: a mark per column).
    void insertRows(const QString& table, const QString& columns, const std::vector<QVariantList>& rows,
                    const QString& rowValues = {});
    static constexpr int kRowsPerInsert = 16;

    // Appended to a SELECT inside a transaction: on PostgreSQL the rows read
    // stay this transaction's until it ends (FOR UPDATE), so what the save
    // read is what it writes on; SQLite's write lock already keeps every
    // other writer out.
    QString lockRowsClause() const;

    // Statements run on this connection since it was opened (transaction
    // control included): saves and benchmarks count what a save costs.
    // On SQLite, run, scalar, firstRow and execAffected (and so insertRows
    // and the transaction statements) keep their statements in SQLite
    // itself, bound and read without Qt's per-value bookkeeping, which cost
    // more than the statement; values are bound and read back as Qt's
    // driver does it, so both ways write and read the same.
    quint64 statementsRun() const { return m_statementsRun; }

    // Turns the engine-neutral tokens of a migration into this engine's SQL:
    // {{CI}} a text column compared without regard to case, {{ID}} an
    // auto-numbered key.
    QString dialect(const QString& sql) const;

    // Transactions nest: only the outermost begin/commit reach the database.
    // Use UnitOfWork rather than these. A begin from an event dispatched
    // while the running transaction lets events through (a save of another
    // window) is refused, never joined: noted as a fault of the program and
    // told in the program's words (saveInsideOtherWorkText).
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return m_depth > 0; }

    // A savepoint inside the running transaction: a part of a long piece of
    // work that fails is undone alone, the rest goes on. A failure that ended
    // the whole transaction (see below) is no part's: rolling back to the
    // savepoint throws that failure again.
    //
    // Some failures end the whole transaction, not only their statement:
    // SQLite rolls it back itself on a full disk, a failing disk or memory
    // run out (SQLITE_FULL, SQLITE_IOERR, SQLITE_NOMEM, ...), and a DiskError
    // on either engine ends it here (nothing of it was kept). From then until
    // the outermost unit ends, every statement, savepoint and commit of the
    // transaction throws that first failure again (its message, its kind),
    // so that no later write runs outside the transaction, committed alone.
    void savepoint();
    void releaseSavepoint();
    void rollbackToSavepoint();

    // SQLite's journal: the write-ahead log on a local disk (readers never wait
    // for a save), the rollback journal on a network share, where the
    // write-ahead log cannot work. Writes the file's header: call it only once
    // the file is known to be this program's database.
    void chooseJournalMode();
    bool writeAheadLog() const { return m_wal; }
    // The SQLite file lies on a network file system (NFS, SMB/CIFS, ...).
    bool onNetworkShare() const;

    // A write of many rows in one transaction (an import of a shop's whole
    // item list): while it lives, an SQLite connection keeps up to
    // kLargeWriteCacheKiB of the file's pages in memory, so that the pages
    // of the table and of every index on it that the rows go into are
    // written to the file once, at the commit, instead of being pushed out
    // and read back again and again as the rows land in the indexes. The
    // connection's own page cache is put back when it ends. Nothing changes
    // on PostgreSQL, whose server keeps its own buffers.
    class LargeWrite {
    public:
        explicit LargeWrite(Database& db);
        ~LargeWrite();
        LargeWrite(const LargeWrite&) = delete;
        LargeWrite& operator=(const LargeWrite&) = delete;

    private:
        Database& m_db;
        std::optional<qint64> m_before;  // the page cache it found (PRAGMA cache_size)
    };
    static constexpr int kLargeWriteCacheKiB = 64 * 1024;

    // Runs one statement in its own transaction whose loss in a power cut is
    // harmless (the save lock's take: a save that never committed). On an
    // SQLite write-ahead log it is committed without waiting for the disk;
    // every other commit waits for the disk. Waits at most `busyWaitMs` for
    // another workstation's write, then throws BusyError.
    int execAffectedUnsynced(const QString& sql, const QVariantList& params, int busyWaitMs);

    // Hands the connection to `thread`, which alone uses it from then on:
    // the start-up opens the company's database on a thread of its own.
    // Called on the thread that opened it, once it is done with it.
    void handTo(QThread* thread);

    // Makes this object the connection `other` opened and closes the one it
    // had, so every screen holding this object works on the other database
    // from now on. Refused while either runs a transaction.
    void takeOver(std::unique_ptr<Database> other);

    // How long a statement waits for another workstation's write (SQLite).
    static constexpr int kBusyTimeoutMs = 5000;

    // PostgreSQL: a statement found the connection broken. Until it is
    // reopened, every statement inside the transaction that was running
    // fails as well; the first statement outside a transaction reopens it
    // (same server, user and settings; a new server connection, so a new
    // connectionId()), as it does when it finds that the server has closed
    // the connection meanwhile. A statement that failed is never sent again.
    bool connectionLost() const { return m_lost; }

    // A save is under way: inside a transaction (its commit included), or
    // while a SaveStarting lives (the take of the save lock, before the save's
    // transaction; and a save's checks, which read before its lock). A lost
    // connection or a server that does not answer then says that the
    // document was not saved; any other time that the data could not be read.
    bool saveUnderWay() const { return m_depth > 0 || m_savesStarting > 0 || m_committing; }
    class SaveStarting {
    public:
        explicit SaveStarting(Database& db) : m_db(db) { ++m_db.m_savesStarting; }
        ~SaveStarting() { --m_db.m_savesStarting; }
        SaveStarting(const SaveStarting&) = delete;
        SaveStarting& operator=(const SaveStarting&) = delete;

    private:
        Database& m_db;
    };
    // Reopens a connection known to be lost, and, when `probe` is set, one
    // whose server has already closed it (read without waiting), outside a
    // transaction only; a save calls it before it takes the save lock.
    // Throws ServerNotAnsweringError when the server cannot be reached.
    void reopenIfLost(bool probe = false);
    // Closes and forgets a connection the server has lost, then its cached
    // statements (without a word to the server).
    void dropLostConnection();

    // SQLite: statements run on the connection directly; defined in
    // core/database_direct.h, for the database layer only.
    struct DirectStatement;
    class DirectRun;

private:
    Database(Engine engine, QString location, QString connectionName);
    std::shared_ptr<QSqlQuery> prepared(const QString& sql, const QVariantList& params);
    bool runsDirectly(const QVariantList& params) const;
    void eachRowDirectly(const QString& sql, const QVariantList& params,
                         const std::function<void(const QSqlQuery&)>& row);
    void finalizeDirect();
    bool forwardOnly() const;
    void setBusyTimeout(int ms);
    void control(const QString& sql);
    [[noreturn]] void fail(const QString& what, const class QSqlError& error);
    bool serverConnectionBroken(const class QSqlError& error) const;
    void beforeStatement();
    void throwIfTransactionEnded() const;
    void noteTransactionEnded(const std::exception_ptr& failure, bool disk);
    void nameConnection(QString connectionName);
    void boundWriteAheadLog();

    QString m_connectionName;
    QString m_connectionId;
    QString m_location;
    Engine m_engine;
    // The name this connection's file is held by from the save question
    // (platform/open_database_files.h); empty when it holds none.
    QString m_heldFile;
    int m_depth = 0;
    // While a transaction runs: the program is its work's, and the event
    // dispatch it began in (a save begun deeper came from an event let
    // through meanwhile and would join it).
    std::optional<WorkHoldsProgram> m_holding;
    int m_beganAtDispatch = 0;
    quint64 m_statementsRun = 0;
    bool m_rollbackOnly = false;
    bool m_wal = false;
    bool m_lost = false;
    bool m_committing = false;
    int m_savesStarting = 0;
    qint64 m_walLimit = kWriteAheadLogLimit;
    qint64 m_lastCheckpointMs = -1;  // steady clock, the last checkpoint a commit started
    struct Savepoint {
        int depth;
        bool rollbackOnly;
    };
    std::vector<Savepoint> m_savepoints;
    // The failure that ended the running transaction (see savepoint()).
    std::exception_ptr m_endedBy;
    // Held by pointer: a row callback may prepare other statements while the
    // table grows, and the statement it iterates must stay where it is.
    QHash<QString, std::shared_ptr<QSqlQuery>> m_statements;
    sqlite3* m_sqlite = nullptr;  // the SQLite connection under Qt's
    QHash<QString, std::shared_ptr<DirectStatement>> m_direct;
};

// A database location as it may be shown or logged: a server address with
// its password (user:password@, or a password= item) masked, a file path as
// it is. Every message, label and log line naming a location uses it.
QString shownLocation(const QString& location);

// The folder the company's files are kept in: the company file's own, the
// user's home for a server database. Dialogs over the books start there.
QString databaseFolder(const Database& db);

// Splits a script into statements at ";" outside quotes, dropping "--"
// comments.
QStringList splitSqlScript(const QString& script);

// Whether the database has a table of this name (case aside).
bool tableExists(Database& db, const QString& table);

// A table or column name quoted for SQL, for the few names that are reserved
// words ("Group", "User"): in double quotes (a quote inside doubled), lower
// case as both engines store a name created unquoted, so "Group" and
// "group" name the same column on SQLite and PostgreSQL. Names are the
// program's own constants, never typed text.
QString quotedName(const QString& name);

// Runs `read` for each part of `values` (at most 500 a part) with the
// part's "?,?,..." for an IN list and its values to bind, so that a long
// list never passes the engines' limit on bound values. The values are
// bound, never pasted.
void inListBatches(const QStringList& values,
                   const std::function<void(const QString& marks, const QVariantList& params)>& read);

// Test seam: decides whether a folder is on a network file system.
void setNetworkShareProbe(bool (*probe)(const QString& path));

// The connection every screen of this run works on (resolved once at start-up).
Database& sharedDatabase();
bool hasSharedDatabase();
void setSharedDatabase(std::unique_ptr<Database> db);
// Points the shared connection at `db` (the same object takes it over, so the
// screens' references stay good).
void switchSharedDatabase(std::unique_ptr<Database> db);

}  // namespace bx
