#include "core/save_lock.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/login_state.h"
#include "core/rights.h"
#include "core/user_checks.h"
#include "platform/clock.h"
#include "platform/errors.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <mutex>
#include <stdexcept>

#ifdef Q_OS_UNIX
#include <signal.h>
#include <cerrno>
#endif

namespace bx {

QString saveLockWarningText() {
    return QStringLiteral(
        "User lain sedang melakukan penyimpanan.\r\n"
        "Tunggu beberapa saat lagi !!\r\n"
        "Jika tidak ada user lain yang sedang menyimpan,\r\n"
        "Anda perlu melakukan proses RESET dari MENU LAIN-LAIN.");
}

namespace {

Q_LOGGING_CATEGORY(lcSaveLock, "bx.database")

[[noreturn]] void refuseLock(LockWarning warning) {
    switch (warning) {
        case LockWarning::Pesan: throw RuleError(saveLockWarningText(), QStringLiteral("Pesan"), MessageIcon::Warning);
        case LockWarning::NoTitle: throw RuleError(saveLockWarningText(), QString(), MessageIcon::Warning);
        case LockWarning::Plain: throw RuleError(saveLockWarningText(), QString(), MessageIcon::None);
    }
    throw RuleError(saveLockWarningText());
}

bool readsFree(const QVariant& state) { return state.toString().compare(QLatin1String("y"), Qt::CaseInsensitive) == 0; }

// One short wait for another workstation's write before the lock row is read
// again.
constexpr int kBusyStepMs = 100;

// A crashed workstation cannot free its lock. The holder each take records
// tells the next taker whether it is gone: "host:process:connection" (the
// connection's Database::connectionId()), and on PostgreSQL ":" and the
// server connection behind it, "backend pid@start" (the start, so that a
// reused pid is not taken for the holder).
const QString kBackendToken = QStringLiteral(
    "CAST(pid AS text) || '@' || CAST(CAST(extract(epoch FROM backend_start) * 1000000 AS bigint) AS text)");

// The holder this connection records, in SQL, from its one parameter, the
// connection's id. PostgreSQL's server connection is read by the statement
// that takes or frees the lock itself, so no save costs a statement more to
// learn it (also not the first save on a connection).
QString holderExpression(Engine engine) {
    if (engine != Engine::Postgres) return QStringLiteral("?");
    return QStringLiteral("CAST(? AS text) || ':' || COALESCE((SELECT ") + kBackendToken +
           QStringLiteral(" FROM pg_stat_activity WHERE pid = pg_backend_pid()), '')");
}

QString freeStatement(Engine engine) {
    return QStringLiteral("UPDATE status SET Status = 'y', holder = NULL WHERE transaksi = 'simpan' AND holder = ") +
           holderExpression(engine);
}

QString freeStatement(Database& db) { return freeStatement(db.engine()); }

// No transaction runs on the connection.
bool connectionIdle(const QSqlDatabase& h) {
    const QVariant native = h.driver() ? h.driver()->handle() : QVariant();
    if (!native.isValid()) return false;
    if (qstrcmp(native.typeName(), "sqlite3*") == 0)
        return sqlite3_get_autocommit(*static_cast<sqlite3* const*>(native.constData())) != 0;
    if (qstrcmp(native.typeName(), "PGconn*") == 0 || qstrcmp(native.typeName(), "pg_conn*") == 0)
        return PQtransactionStatus(*static_cast<PGconn* const*>(native.constData())) == PQTRANS_IDLE;
    return false;
}

// The take: the row changes from "y" to "n" in one statement. SQLite waits a
// moment for another writer (the busy timeout); PostgreSQL would wait for a
// row another transaction is writing for as long as that transaction runs,
// so it skips such a row instead of waiting.
QString takeStatement(Database& db) {
    if (db.engine() == Engine::Postgres)
        return QStringLiteral("UPDATE status SET Status = 'n', holder = ") + holderExpression(db.engine()) +
               QStringLiteral(
                   " WHERE transaksi = "
                   "(SELECT transaksi FROM status WHERE transaksi = 'simpan' AND Status = 'y' FOR UPDATE SKIP LOCKED)");
    return QStringLiteral(
        "UPDATE status SET Status = 'n', holder = ? WHERE "
        "transaksi = 'simpan' AND Status = 'y'");
}

// Whether a process of this machine still runs. Where that cannot be told,
// it counts as running.
bool processRunning(qint64 pid) {
#ifdef Q_OS_UNIX
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
#else
    Q_UNUSED(pid);
    return true;
#endif
}

bool serverConnectionOpen(Database& db, const QString& token) {
    bool ok = false;
    const int pid = token.section(QLatin1Char('@'), 0, 0).toInt(&ok);
    if (!ok) return false;
    return db.scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = ? AND ") + kBackendToken +
                         QStringLiteral(" = ?"),
                     {pid, token})
               .toInt() > 0;
}

// The connections of this run whose save holds the lock now (their
// connectionId()). A lock row naming a connection of this run that is not
// among them was left by a save whose free failed (the disk full, the file
// read-only): no save runs under it, and it is this run's to free.
std::mutex g_savingMutex;
QSet<QString>& connectionsSaving() {
    static auto* saving = new QSet<QString>;  // outlives every connection
    return *saving;
}

void noteSaving(const QString& connectionId, bool saving) {
    const std::lock_guard lock(g_savingMutex);
    if (saving)
        connectionsSaving().insert(connectionId);
    else
        connectionsSaving().remove(connectionId);
}

// The holder names an open connection of this very run that runs no save.
bool ownIdleHolder(const QString& holder) {
    const QStringList parts = holder.split(QLatin1Char(':'));
    if (parts.size() < 3 || parts[0] != QSysInfo::machineHostName() ||
        parts[1] != QString::number(QCoreApplication::applicationPid()) || !QSqlDatabase::contains(parts[2]))
        return false;
    const std::lock_guard lock(g_savingMutex);
    return !connectionsSaving().contains(parts.mid(0, 3).join(QLatin1Char(':')));
}

// Whether the connection named by a lock row's `holder` is certainly gone:
// on PostgreSQL its server connection has ended; otherwise it was a run of
// this program on this machine that has ended, or a connection of this very
// run that was closed. A holder on another machine sharing an SQLite file,
// or one this program did not write, is never taken for gone.
bool holderGone(Database& db, const QString& holder) {
    const QStringList parts = holder.split(QLatin1Char(':'));
    if (parts.size() < 3) return false;
    if (db.engine() == Engine::Postgres && parts.size() >= 4 && !parts[3].isEmpty())
        return !serverConnectionOpen(db, parts[3]);
    const QString here = QSysInfo::machineHostName();
    if (here.isEmpty() || parts[0] != here) return false;
    bool ok = false;
    const qint64 pid = parts[1].toLongLong(&ok);
    if (!ok || pid <= 0) return false;
    // A connection of this run is registered with Qt until it is closed.
    if (pid == QCoreApplication::applicationPid()) return !QSqlDatabase::contains(parts[2]);
    return !processRunning(pid);
}

// The login name the reset log gives for this workstation's user.
QString resettingUser(Database& db) {
    const LoginState& login = loginState();
    QString name;
    if (!login.userId.isEmpty())
        name = db.scalar(QStringLiteral("SELECT \"User\" FROM user1 WHERE user_id = ?"), {login.userId}).toString();
    if (name.isEmpty()) name = login.userName.trimmed();
    return name.left(20);
}

// Frees the lock its dead `holder` left, with a row in the reset log, unless
// another workstation freed it first. One transaction.
void freeDeadHoldersLock(Database& db, const QString& holder) {
    UnitOfWork work(db);
    const int freed = db.execAffected(QStringLiteral("UPDATE status SET Status = 'y', holder = NULL WHERE "
                                                     "transaksi = 'simpan' AND holder = ?"),
                                      {holder});
    if (freed == 1)
        db.run(QStringLiteral("INSERT INTO reset_log (tanggal, oleh, alasan, modul) VALUES (?, ?, ?, 'ACC')"),
               {clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), resettingUser(db),
                QStringLiteral("Dilepas otomatis oleh %1: pemegang kunci simpan (%2) sudah tidak berjalan lagi.")
                    .arg(QSysInfo::machineHostName(), holder)});
    work.commit();
}

}  // namespace

SaveLock::SaveLock(Database& db, LockWarning warning) : m_db(db) {
    if (db.inTransaction()) throw std::logic_error("the save lock must be taken before the save's transaction begins");
    const Database::SaveStarting starting(db);
    // A connection the server closed while this workstation was idle (a
    // restart, a connection ended) is opened again before the save begins.
    db.reopenIfLost(true);
    QElapsedTimer waited;
    waited.start();
    int deadHoldersFreed = 0;
    // The connection the lock is taken on and in whose name: should a
    // statement below find it closed and open another, the save would hold
    // no lock there and never commits.
    QString takenOn = db.connectionId();
    // The connection counts as saving from before its take, so that no other
    // connection of this run takes its fresh lock for one left behind.
    struct Taking {
        QString id;
        void on(const QString& connectionId) {
            if (connectionId == id) return;
            if (!id.isEmpty()) noteSaving(id, false);
            id = connectionId;
            noteSaving(id, true);
        }
        ~Taking() {
            if (!id.isEmpty()) noteSaving(id, false);
        }
    } taking;
    taking.on(takenOn);
    const auto hold = [&] {
        m_held = true;
        m_takenOn = takenOn;
        taking.id.clear();  // saving until the lock is freed
    };
    // Whether the take that changed the row ran on `takenOn`. One that went
    // to a connection opened meanwhile recorded the old name with the new
    // server connection: it is freed again at once and the lock taken anew
    // in the new connection's name.
    const auto tookOnItsConnection = [&] {
        if (db.connectionId() == takenOn) return true;
        db.execAffectedUnsynced(freeStatement(db), {takenOn}, kBusyStepMs);
        takenOn = db.connectionId();
        taking.on(takenOn);
        return false;
    };
    for (;;) {
        // A plain read first: it never waits for a running save, and a lock
        // held by another workstation is refused at once, unless its holder
        // is known to be gone (a workstation that crashed mid-save): then
        // the lock is freed, logged as a reset, and taken as usual.
        const QVariantList row =
            db.firstRow(QStringLiteral("SELECT Status, holder FROM status WHERE transaksi = 'simpan'"));
        const QVariant state = row.isEmpty() ? QVariant() : row[0];
        if (!row.isEmpty() && !readsFree(state)) {
            const QString holder = row[1].toString();
            if (!holder.isEmpty() && deadHoldersFreed <= 2 && ownIdleHolder(holder)) {
                // This run's own lock that an earlier save could not free:
                // freed now, as that save would have, with no reset logged.
                // (Should the disk still refuse it, the save says why.)
                try {
                    db.execAffectedUnsynced(QStringLiteral("UPDATE status SET Status = 'y', holder = NULL WHERE "
                                                           "transaksi = 'simpan' AND holder = ?"),
                                            {holder}, kBusyStepMs);
                } catch (const BusyError&) {
                    takeConnectionFailure();
                    if (waited.elapsed() >= kTakeWaitMs) refuseLock(warning);
                }
                ++deadHoldersFreed;
                continue;
            }
            if (holder.isEmpty() || deadHoldersFreed > 2 || !holderGone(db, holder)) refuseLock(warning);
            try {
                freeDeadHoldersLock(db, holder);
            } catch (const BusyError&) {
                takeConnectionFailure();  // answered by the lock's own warning, if at all
                if (waited.elapsed() >= kTakeWaitMs) refuseLock(warning);
            }
            ++deadHoldersFreed;
            continue;
        }
        try {
            // Then one statement: of two workstations reading "y" at the same
            // moment only one changes the row. Losing this commit in a power
            // cut is harmless: the save it guards had not committed either.
            const int changed = db.execAffectedUnsynced(takeStatement(db), {takenOn}, kBusyStepMs);
            if (changed == 1) {
                if (!tookOnItsConnection()) continue;
                hold();
                return;
            }
            if (!row.isEmpty()) {
                // PostgreSQL skipped a row another workstation is writing just
                // now: look again, as SQLite does when it is busy.
                if (db.engine() == Engine::Postgres && saveLockFree(db)) throw BusyError(QString());
                refuseLock(warning);
            }
            // A database without the lock row gets one, taken by this save;
            // the unique key lets only one workstation add it.
            try {
                db.execAffectedUnsynced(QStringLiteral("INSERT INTO status (transaksi, Status, holder) "
                                                       "VALUES ('simpan', 'n', ") +
                                            holderExpression(db.engine()) + QLatin1Char(')'),
                                        {takenOn}, kBusyStepMs);
                if (!tookOnItsConnection()) continue;
                hold();
                return;
            } catch (const BusyError&) {
                throw;
            } catch (const ConnectionLostError&) {
                throw;
            } catch (const DiskError&) {
                throw;
            } catch (const StorageError&) {
                refuseLock(warning);  // another workstation added it first and holds it
            }
        } catch (const BusyError&) {
            // Another workstation is writing: its take, its free or a record
            // of its own. Look at the lock row again, for a moment only.
            takeConnectionFailure();
            if (waited.elapsed() >= kTakeWaitMs) refuseLock(warning);
            if (db.engine() == Engine::Postgres) QThread::msleep(10);  // PostgreSQL did not wait itself
        }
    }
}

SaveLock::~SaveLock() { release(); }

void SaveLock::markReleased() {
    if (m_held) noteSaving(m_takenOn, false);
    m_held = false;
}

namespace {

// Frees the lock `takenOn` holds on the connection Qt knows as
// `connectionName`, when that connection is open and runs no transaction
// (a save begun on it since has freed it itself). Tried again every
// kFreeRetryMs while the database refuses it, until the connection closes.
void freeLaterOn(Engine engine, const QString& connectionName, const QString& takenOn) {
    QTimer::singleShot(SaveLock::kFreeRetryMs, [engine, connectionName, takenOn] {
        QSqlDatabase h = QSqlDatabase::database(connectionName, false);
        if (!h.isOpen()) return;  // closed: the next save of this run frees it as a closed connection's
        {
            const std::lock_guard lock(g_savingMutex);
            if (connectionsSaving().contains(takenOn)) return;  // a save took it anew
        }
        // A transaction running on the connection (a save, a report) is left
        // alone: the free would become part of it.
        if (!connectionIdle(h)) {
            freeLaterOn(engine, connectionName, takenOn);
            return;
        }
        QSqlQuery q(h);
        const bool freed = q.prepare(freeStatement(engine)) && (q.addBindValue(takenOn), q.exec());
        if (!freed) freeLaterOn(engine, connectionName, takenOn);
    });
}

}  // namespace

void SaveLock::release() noexcept {
    if (!m_held) return;
    markReleased();
    // The connection that took it is gone: its server connection is the
    // holder the row names, so the next save frees it as a dead holder's.
    if (!stillOnTakingConnection()) return;
    // Only this connection's own lock: after a reset another workstation may
    // hold it, and its save must not be undone by this one's end. What the
    // free meets is not what the save met: the save's cause stays noted.
    const QString noted = takeConnectionFailure();
    const struct KeepNoted {
        const QString& text;
        ~KeepNoted() { noteConnectionFailure(text); }
    } keepNoted{noted};
    for (int attempt = 0; attempt < 3; ++attempt) {
        try {
            m_db.execAffected(freeStatement(m_db), {m_takenOn});
            return;
        } catch (const BusyError&) {
            // Busy for a moment: try again.
            takeConnectionFailure();
        } catch (...) {
            break;
        }
    }
    // The database refused the free (the disk full, the file read-only, a
    // connection lost): this run's next save frees it, and a retry every few
    // seconds does so without one, so that no other workstation waits for a
    // save that ended.
    qCWarning(lcSaveLock).noquote() << "save lock not freed after the save ended:" << m_takenOn;
    if (QAbstractEventDispatcher::instance()) freeLaterOn(m_db.engine(), m_db.connectionName(), m_takenOn);
}

bool SaveLock::stillOnTakingConnection() const { return !m_db.connectionLost() && m_db.connectionId() == m_takenOn; }

void SaveLock::checkStillHeld() const {
    // Writes on a connection opened after the lost one that took the lock
    // would be done without it: the save fails whole instead.
    if (m_held && !stillOnTakingConnection()) throw ConnectionLostError();
}

void SaveLock::releaseInTransaction() {
    if (!m_held) return;
    if (!m_db.inTransaction()) throw std::logic_error("the save's transaction is not running");
    checkStillHeld();
    m_db.run(freeStatement(m_db), {m_takenOn});
}

LockedSave::LockedSave(Database& db, LockWarning warning) : m_lock(db, warning) {
    try {
        m_work.emplace(db);
    } catch (const BusyError&) {
        // Held by the other workstation's write beyond the wait: the same
        // answer as a lock taken (the lock itself is freed on the way out).
        takeConnectionFailure();
        refuseLock(warning);
    }
}

void LockedSave::commit() {
    m_lock.releaseInTransaction();
    m_work->commit();  // on failure the lock stays held and the destructor frees it
    m_lock.markReleased();
}

bool saveLockFree(Database& db) {
    return readsFree(db.scalar(QStringLiteral("SELECT Status FROM status WHERE transaksi = 'simpan'")));
}

void freeCopiedSaveLock(Database& copy) {
    copy.exec(QStringLiteral("UPDATE status SET Status = 'y', holder = NULL WHERE transaksi = 'simpan'"));
}

void resetSaveLock(Database& db, const QString& userId, const QString& reason) {
    requireRight(db, Action::ResetSaveLock, userId);
    UnitOfWork work(db);
    const QString name = db.scalar(QStringLiteral("SELECT \"User\" FROM user1 WHERE user_id = ?"), {userId}).toString();
    db.exec(QStringLiteral("UPDATE status SET Status = 'y', holder = NULL"));
    const QString why = reason.trimmed().isEmpty() ? QStringLiteral("-") : reason;
    db.exec(QStringLiteral("INSERT INTO reset_log (tanggal, oleh, alasan, modul) "
                           "VALUES (?, ?, ?, 'ACC')"),
            {clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), name, why});
    work.commit();
}

}  // namespace bx
