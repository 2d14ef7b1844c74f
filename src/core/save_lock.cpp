#include "core/save_lock.h"

#include "core/database.h"
#include "core/login_state.h"
#include "core/rights.h"
#include "core/user_checks.h"
#include "platform/clock.h"
#include "platform/errors.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QSqlDatabase>
#include <QSysInfo>
#include <QThread>
#include <algorithm>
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

const QString& freeStatement() {
    static const QString sql = QStringLiteral(
        "UPDATE status SET Status = 'y', holder = NULL WHERE "
        "transaksi = 'simpan' AND holder = ?");
    return sql;
}

// The take: the row changes from "y" to "n" in one statement. SQLite waits a
// moment for another writer (the busy timeout); PostgreSQL would wait for a
// row another transaction is writing for as long as that transaction runs,
// so it skips such a row instead of waiting.
QString takeStatement(Database& db) {
    if (db.engine() == Engine::Postgres)
        return QStringLiteral(
            "UPDATE status SET Status = 'n', holder = ? WHERE transaksi = "
            "(SELECT transaksi FROM status WHERE transaksi = 'simpan' AND Status = "
            "'y' "
            "FOR UPDATE SKIP LOCKED)");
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

// A crashed workstation cannot free its lock. The holder each take records
// tells the next taker whether it is gone: "host:process:connection" (the
// connection's Database::connectionId()), and on PostgreSQL ":" and the
// server connection behind it, "backend pid@start" (the start, so that a
// reused pid is not taken for the holder).
const QString kBackendToken = QStringLiteral(
    "CAST(pid AS text) || '@' || CAST(CAST(extract(epoch FROM backend_start) * 1000000 AS bigint) AS text)");

// What the lock row records for this connection. PostgreSQL's server
// connection is asked once per connection.
QString holderOf(Database& db) {
    if (db.engine() != Engine::Postgres) return db.connectionId();
    static QMutex mutex;
    static QHash<QString, QString> known;
    QMutexLocker lock(&mutex);
    auto it = known.find(db.connectionId());
    if (it == known.end()) {
        const QString server = db.scalar(QStringLiteral("SELECT ") + kBackendToken +
                                         QStringLiteral(" FROM pg_stat_activity WHERE pid = pg_backend_pid()"))
                                   .toString();
        it = known.insert(db.connectionId(), db.connectionId() + QLatin1Char(':') + server);
    }
    return *it;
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
    const QString me = holderOf(db);
    // The connection `me` names: should a statement below find it closed and
    // open another, the save would hold no lock there and never commits.
    const QString takenOn = db.connectionId();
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
            const int changed = db.execAffectedUnsynced(takeStatement(db), {me}, kBusyStepMs);
            if (changed == 1) {
                m_held = true;
                m_takenOn = takenOn;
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
                                                       "VALUES ('simpan', 'n', ?)"),
                                        {me}, kBusyStepMs);
                m_held = true;
                m_takenOn = takenOn;
                return;
            } catch (const BusyError&) {
                throw;
            } catch (const ConnectionLostError&) {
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

void SaveLock::release() noexcept {
    if (!m_held) return;
    m_held = false;
    // The connection that took it is gone: its server connection is the
    // holder the row names, so the next save frees it as a dead holder's.
    if (!stillOnTakingConnection()) return;
    // Only this connection's own lock: after a reset another workstation may
    // hold it, and its save must not be undone by this one's end.
    for (int attempt = 0; attempt < 3; ++attempt) {
        try {
            m_db.execAffected(freeStatement(), {holderOf(m_db)});
            return;
        } catch (const BusyError&) {
            // Busy for a moment: try again.
        } catch (...) {
            return;  // the connection is gone; the reset screen frees the lock then
        }
    }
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
    m_db.run(freeStatement(), {holderOf(m_db)});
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

void resetSaveLock(Database& db, const QString& userId, const QString& reason) {
    requireRight(db, RightLockReset, userId);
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
