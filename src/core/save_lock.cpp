#include "core/save_lock.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/libpq.h"
#include "core/login_state.h"
#include "core/rights.h"
#include "core/user_checks.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/waiting.h"

#include <sqlite3.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>

namespace bx {

QString saveLockWarningText() {
    return QStringLiteral(
        "User lain sedang melakukan penyimpanan.\r\n"
        "Tunggu beberapa saat lagi !!\r\n"
        "Jika tidak ada user lain yang sedang menyimpan,\r\n"
        "Anda perlu melakukan proses RESET dari MENU LAIN-LAIN.");
}

QString saveLockBusyText() {
    return QStringLiteral(
        "User lain sedang melakukan penyimpanan.\r\n"
        "Tunggu beberapa saat lagi, lalu simpan lagi.");
}

bool refusedForTheLock(const QString& text) { return text == saveLockBusyText() || text == saveLockWarningText(); }

namespace {

Q_LOGGING_CATEGORY(lcSaveLock, "bx.database")

std::atomic<int> g_waitMs{SaveLock::kWaitMs};

// Why a save is refused after its wait: another workstation saving now, or
// a lock whose holder is not known to be saving.
enum class Refusal { Busy, Reset };

[[noreturn]] void refuseLock(LockWarning warning, Refusal why) {
    const QString text = why == Refusal::Busy ? saveLockBusyText() : saveLockWarningText();
    switch (warning) {
        case LockWarning::Pesan: throw RuleError(text, QStringLiteral("Pesan"), MessageIcon::Warning);
        case LockWarning::NoTitle: throw RuleError(text, QString(), MessageIcon::Warning);
        case LockWarning::Plain: throw RuleError(text, QString(), MessageIcon::None);
    }
    throw RuleError(text);
}

bool readsFree(const QVariant& state) { return state.toString().compare(QLatin1String("y"), Qt::CaseInsensitive) == 0; }

// One short wait for another workstation's write before the lock row is read
// again.
constexpr int kBusyStepMs = 100;

// A take is known by its whole identity, the row's `holder`:
// "host:process:connection:session:token". The first three are the
// connection's Database::connectionId(); the session is, on PostgreSQL, the
// server connection behind it, "backend pid@start" (the start, so that a
// reused pid is not taken for the holder), empty on SQLite; the token is made
// for each take, so a newer take under the same names is another holder.
// Rows of earlier versions carry only the first three or four fields.
const QString kBackendToken = QStringLiteral(
    "CAST(pid AS text) || '@' || CAST(CAST(extract(epoch FROM backend_start) * 1000000 AS bigint) AS text)");

struct Holder {
    QString host, process, connection, session, token;
    QString connectionId() const { return host + QLatin1Char(':') + process + QLatin1Char(':') + connection; }
    bool written() const { return !connection.isEmpty(); }  // by this program
};

Holder parseHolder(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(':'));
    Holder h;
    if (parts.size() < 3) return h;
    h.host = parts[0];
    h.process = parts[1];
    h.connection = parts[2];
    if (parts.size() > 3) h.session = parts[3];
    if (parts.size() > 4) h.token = parts[4];
    return h;
}

// The holder this connection records for the take `token`, in SQL, with its
// values (holderValues). PostgreSQL's server session is read by the statement
// that takes or frees the lock itself, so no save costs a statement more to
// learn it (also not the first save on a connection).
QString holderExpression(Engine engine) {
    if (engine != Engine::Postgres) return QStringLiteral("?");
    return QStringLiteral("CAST(? AS text) || ':' || COALESCE((SELECT ") + kBackendToken +
           QStringLiteral(" FROM pg_stat_activity WHERE pid = pg_backend_pid()), '') || ':' || CAST(? AS text)");
}

QVariantList holderValues(Engine engine, const QString& connectionId, const QString& token) {
    if (engine != Engine::Postgres) return {connectionId + QStringLiteral("::") + token};
    return {connectionId, token};
}

// The database's clock in seconds since 1970 (the server's on PostgreSQL).
QString nowExpression(Engine engine) {
    return engine == Engine::Postgres ? QStringLiteral("extract(epoch FROM clock_timestamp())")
                                      : QStringLiteral("((julianday('now') - 2440587.5) * 86400.0)");
}

// Frees the take this connection made under `token`: one statement comparing
// the whole identity.
QString freeStatement(Engine engine) {
    return QStringLiteral(
               "UPDATE status SET Status = 'y', holder = NULL, taken_at = NULL WHERE transaksi = 'simpan' AND "
               "holder = ") +
           holderExpression(engine);
}

// Frees the take the row names as `holder` (its whole text, as read), and no
// other: one statement.
const QString kFreeReadHolder = QStringLiteral(
    "UPDATE status SET Status = 'y', holder = NULL, taken_at = NULL WHERE transaksi = 'simpan' AND holder = ?");

// No transaction runs on the connection.
bool connectionIdle(const QSqlDatabase& h) {
    const QVariant native = h.driver() ? h.driver()->handle() : QVariant();
    if (!native.isValid()) return false;
    if (qstrcmp(native.typeName(), "sqlite3*") == 0)
        return sqlite3_get_autocommit(*static_cast<sqlite3* const*>(native.constData())) != 0;
    if (PGconn* connection = libpq::connectionOf(h)) return libpq::transactionStatus(connection) == PQTRANS_IDLE;
    return false;
}

// The take: the row changes from "y" to "n" in one statement. SQLite waits a
// moment for another writer (the busy timeout); PostgreSQL would wait for a
// row another transaction is writing for as long as that transaction runs,
// so it skips such a row instead of waiting.
QString takeStatement(Engine engine) {
    const QString set = QStringLiteral("UPDATE status SET Status = 'n', holder = ") + holderExpression(engine) +
                        QStringLiteral(", taken_at = ") + nowExpression(engine);
    if (engine == Engine::Postgres)
        return set + QStringLiteral(
                         " WHERE transaksi = "
                         "(SELECT transaksi FROM status WHERE transaksi = 'simpan' AND Status = 'y' FOR UPDATE SKIP "
                         "LOCKED)");
    return set + QStringLiteral(" WHERE transaksi = 'simpan' AND Status = 'y'");
}

// A take's token: made at random for the take, then the run of the program
// that took it (platform/run_identity.h), so that a holder of this machine is
// told by its run and not by a process number another process may hold now.
constexpr QChar kTokenRunSeparator = u'.';

QString newTakeToken() {
    return QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, QLatin1Char('0')) +
           kTokenRunSeparator + runIdentityText(thisRun());
}

// The run a take's token names; nullopt for a token of an earlier version.
std::optional<RunIdentity> runOfToken(const QString& token) {
    const qsizetype dot = token.indexOf(kTokenRunSeparator);
    if (dot < 0) return std::nullopt;
    return parseRunIdentity(token.mid(dot + 1));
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

// The takes of this run, by token, from before their take statement until
// they are known freed. A take whose save ended but whose free the database
// refused (the disk full, the file read-only) is `Left`: no save runs under
// it, and any save of this run frees it at once. A holder naming this host
// and process whose token is not here is not this run's (another machine of
// the same name whose program got the same process id).
enum class TakeState { Taking, Held, Left };
struct Take {
    QString connectionId;
    TakeState state;
};
std::mutex g_takesMutex;
QHash<QString, Take>& takes() {
    static auto* all = new QHash<QString, Take>;  // outlives every connection
    return *all;
}

void noteTake(const QString& token, const QString& connectionId, TakeState state) {
    const std::lock_guard lock(g_takesMutex);
    takes().insert(token, {connectionId, state});
}

void forgetTake(const QString& token) {
    const std::lock_guard lock(g_takesMutex);
    takes().remove(token);
}

std::optional<TakeState> ownTake(const Holder& h) {
    if (h.token.isEmpty()) return std::nullopt;
    const std::lock_guard lock(g_takesMutex);
    const auto it = takes().constFind(h.token);
    if (it == takes().cend() || it->connectionId != h.connectionId()) return std::nullopt;
    return it->state;
}

bool ownLeftTake(const Holder& h) { return ownTake(h) == TakeState::Left; }

// What is known of the holder a lock row names.
enum class Liveness { Gone, Alive, Unknown };

// Gone: on PostgreSQL its server session has ended; otherwise a run of this
// program on this machine that has ended (told by the run its token names:
// a process given its number since is not it; a token of an earlier version
// by the process number alone). Alive: its server session is open, its run of
// this machine still runs, or it is a take of this very run. A holder on
// another machine sharing an SQLite file (also one of the same host name, told
// by the machine's id its token names), one this program did not write, or
// one naming this run without being its take, is Unknown.
Liveness holderLiveness(Database& db, const Holder& h) {
    if (!h.written()) return Liveness::Unknown;
    if (db.engine() == Engine::Postgres && !h.session.isEmpty())
        return serverConnectionOpen(db, h.session) ? Liveness::Alive : Liveness::Gone;
    const QString here = QSysInfo::machineHostName();
    if (here.isEmpty() || h.host != here) return Liveness::Unknown;
    bool ok = false;
    const qint64 pid = h.process.toLongLong(&ok);
    if (!ok || pid <= 0) return Liveness::Unknown;
    if (pid == QCoreApplication::applicationPid()) {
        if (h.token.isEmpty()) return Liveness::Unknown;  // an earlier version's: not this run's
        return ownTake(h) ? Liveness::Alive : Liveness::Unknown;
    }
    if (const std::optional<RunIdentity> run = runOfToken(h.token)) {
        switch (runState(*run)) {
            case RunState::Running: return Liveness::Alive;
            case RunState::Ended: return Liveness::Gone;
            case RunState::ThisRun:
            case RunState::Unknown: return Liveness::Unknown;
        }
    }
    return processRunning(pid) ? Liveness::Alive : Liveness::Gone;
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
    const int freed = db.execAffected(kFreeReadHolder, {holder});
    if (freed == 1)
        db.run(QStringLiteral("INSERT INTO reset_log (tanggal, oleh, alasan, modul) VALUES (?, ?, ?, 'ACC')"),
               {clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), resettingUser(db),
                QStringLiteral("Dilepas otomatis oleh %1: pemegang kunci simpan (%2) sudah tidak berjalan lagi.")
                    .arg(QSysInfo::machineHostName(), holder)});
    work.commit();
}

}  // namespace

int SaveLock::waitMs() { return g_waitMs.load(); }

void SaveLock::setWaitMs(int ms) { g_waitMs = ms; }

SaveLock::SaveLock(Database& db, LockWarning warning) : m_db(db) {
    // A save whose lock would be taken inside a running transaction would
    // join that transaction: a fault of the program, refused in the
    // program's own words.
    if (db.inTransaction()) {
        noteProgrammingFault(QStringLiteral("The save lock was asked for inside a running transaction."));
        throw RuleError(saveInsideOtherWorkText(), QStringLiteral("Pesan"), MessageIcon::Warning);
    }
    const Database::SaveStarting starting(db);
    // A connection the server closed while this workstation was idle (a
    // restart, a connection ended) is opened again before the save begins.
    db.reopenIfLost(true);
    const Engine engine = db.engine();
    const int waitBound = waitMs();
    QElapsedTimer waited;
    waited.start();
    WaitShown shown;
    int freedBeforeTake = 0;
    // The connection the lock is taken on and in whose name, and the take's
    // token, known to this run from before the take (so that no other save
    // of this run takes the fresh lock for one left behind) until it is
    // held or given up.
    struct Taking {
        QString token;
        void begin(const QString& connectionId) {
            end();
            token = newTakeToken();
            noteTake(token, connectionId, TakeState::Taking);
        }
        void end() {
            if (!token.isEmpty()) forgetTake(token);
            token.clear();
        }
        ~Taking() { end(); }
    } taking;
    QString takenOn = db.connectionId();
    taking.begin(takenOn);
    const auto hold = [&] {
        m_held = true;
        m_holding.emplace();
        m_takenOn = takenOn;
        m_token = taking.token;
        noteTake(m_token, m_takenOn, TakeState::Held);
        taking.token.clear();  // this run's take until it is freed
    };
    // Whether the take that changed the row ran on `takenOn`. One that went
    // to a connection opened meanwhile recorded the old name with the new
    // server session: it is freed again at once and the lock taken anew in
    // the new connection's name.
    const auto tookOnItsConnection = [&] {
        if (db.connectionId() == takenOn) return true;
        db.execAffectedUnsynced(freeStatement(engine), holderValues(engine, takenOn, taking.token), kBusyStepMs);
        takenOn = db.connectionId();
        taking.begin(takenOn);
        return false;
    };
    // What the wait saw of the takes that held the lock: the last holder,
    // whether it is alive, and whether its take began during the wait (then
    // it is a save of a moment ago whatever the clocks say).
    QString lastHolder;
    Liveness lastLiveness = Liveness::Unknown;
    bool lastRecent = false;
    bool heldByAnother = false;
    QElapsedTimer lastChecked;
    const auto refuse = [&](bool busyWithWrites) {
        const bool busy = busyWithWrites || (heldByAnother && lastLiveness == Liveness::Alive && lastRecent);
        refuseLock(warning, busy ? Refusal::Busy : Refusal::Reset);
    };
    // A short pause before the row is read again, shown as a wait.
    const auto pause = [&](bool busyWithWrites) {
        if (waited.elapsed() >= waitBound) refuse(busyWithWrites);
        shown.show();
        const qint64 step = std::min<qint64>(5 + QRandomGenerator::global()->bounded(10), waitBound - waited.elapsed());
        QThread::msleep(static_cast<unsigned long>(std::max<qint64>(step, 1)));
    };
    for (;;) {
        // A plain read first: it never waits for a running save.
        const QVariantList row = db.firstRow(QStringLiteral("SELECT Status, holder, ") + nowExpression(engine) +
                                             QStringLiteral(" - taken_at FROM status WHERE transaksi = 'simpan'"));
        if (!row.isEmpty() && !readsFree(row[0])) {
            const QString text = row[1].toString();
            const Holder holder = parseHolder(text);
            if (freedBeforeTake < 3 && ownLeftTake(holder)) {
                // This run's own take that an ended save could not free:
                // freed now, as that save would have, with no reset logged
                // (should the disk still refuse it, the save says why).
                try {
                    db.execAffectedUnsynced(kFreeReadHolder, {text}, kBusyStepMs);
                    forgetTake(holder.token);  // freed now, or by a reset before
                } catch (const BusyError&) {
                    takeConnectionFailure();
                    pause(true);
                }
                ++freedBeforeTake;
                continue;
            }
            // Another take: is its holder alive, and is its take recent?
            // Looked at again twice a second while the wait lasts.
            if (!lastChecked.isValid() || text != lastHolder || lastChecked.hasExpired(500)) {
                const bool began = !lastHolder.isEmpty() && text != lastHolder;
                lastLiveness = holderLiveness(db, holder);
                lastRecent =
                    began || (text == lastHolder && lastRecent) || (!row[2].isNull() && row[2].toDouble() < kLiveTakeS);
                if (began) lastLiveness = lastLiveness == Liveness::Gone ? Liveness::Gone : Liveness::Alive;
                lastHolder = text;
                lastChecked.start();
            }
            heldByAnother = true;
            if (lastLiveness == Liveness::Gone && freedBeforeTake < 3) {
                // A workstation that died mid-save: its lock is freed, logged
                // as a reset, and taken as usual.
                try {
                    freeDeadHoldersLock(db, text);
                } catch (const BusyError&) {
                    takeConnectionFailure();
                    pause(true);
                }
                ++freedBeforeTake;
                lastHolder.clear();
                continue;
            }
            pause(false);
            continue;
        }
        try {
            // Then one statement: of two workstations reading "y" at the same
            // moment only one changes the row. Losing this commit in a power
            // cut is harmless: the save it guards had not committed either.
            const int changed = db.execAffectedUnsynced(takeStatement(engine),
                                                        holderValues(engine, takenOn, taking.token), kBusyStepMs);
            if (changed == 1) {
                if (!tookOnItsConnection()) continue;
                hold();
                return;
            }
            if (!row.isEmpty()) {
                // Another workstation took it between the read and the take,
                // or (PostgreSQL) is writing the row just now: wait for it.
                pause(engine == Engine::Postgres);
                continue;
            }
            // A database without the lock row gets one, taken by this save;
            // the unique key lets only one workstation add it.
            try {
                db.execAffectedUnsynced(QStringLiteral("INSERT INTO status (transaksi, Status, holder, taken_at) "
                                                       "VALUES ('simpan', 'n', ") +
                                            holderExpression(engine) + QStringLiteral(", ") + nowExpression(engine) +
                                            QLatin1Char(')'),
                                        holderValues(engine, takenOn, taking.token), kBusyStepMs);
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
                pause(false);  // another workstation added it first and holds it
            }
        } catch (const BusyError&) {
            // Another workstation is writing: its take, its free or a record
            // of its own. Look at the lock row again, for a moment only.
            takeConnectionFailure();
            pause(true);
        }
    }
}

SaveLock::~SaveLock() { release(); }

void SaveLock::markReleased() {
    if (m_held) forgetTake(m_token);
    m_held = false;
    m_holding.reset();
}

namespace {

// Frees the take `token` of the connection Qt knows as `connectionName`
// (whose id is `connectionId`), when that connection is open and runs no
// transaction. Tried again every kFreeRetryMs while the database refuses it,
// until the connection closes or a save of this run has freed it.
void freeLaterOn(Engine engine, const QString& connectionName, const QString& connectionId, const QString& token) {
    QTimer::singleShot(SaveLock::kFreeRetryMs, [engine, connectionName, connectionId, token] {
        {
            const std::lock_guard lock(g_takesMutex);
            if (!takes().contains(token)) return;  // freed by a save meanwhile
        }
        QSqlDatabase h = QSqlDatabase::database(connectionName, false);
        if (!h.isOpen()) return;  // closed: the next save of this run frees it
        // A transaction running on the connection (a save, a report) is left
        // alone: the free would become part of it.
        if (!connectionIdle(h)) {
            freeLaterOn(engine, connectionName, connectionId, token);
            return;
        }
        QSqlQuery q(h);
        bool freed = q.prepare(freeStatement(engine));
        for (const QVariant& v : holderValues(engine, connectionId, token)) q.addBindValue(v);
        freed = freed && q.exec();
        if (freed)
            forgetTake(token);
        else
            freeLaterOn(engine, connectionName, connectionId, token);
    });
}

}  // namespace

void SaveLock::release() noexcept {
    if (!m_held) return;
    m_held = false;
    m_holding.reset();
    // The connection that took it is gone: its server session is the holder
    // the row names, so the next save frees it as a dead holder's.
    if (!stillOnTakingConnection()) {
        forgetTake(m_token);
        return;
    }
    // Only this take: after a reset another workstation may hold the lock,
    // and its save must not be undone by this one's end. What the free meets
    // is not what the save met: the save's cause stays noted.
    const QString noted = takeConnectionFailure();
    const struct KeepNoted {
        const QString& text;
        ~KeepNoted() { noteConnectionFailure(text); }
    } keepNoted{noted};
    for (int attempt = 0; attempt < 3; ++attempt) {
        try {
            m_db.execAffected(freeStatement(m_db.engine()), holderValues(m_db.engine(), m_takenOn, m_token));
            forgetTake(m_token);
            return;
        } catch (const BusyError&) {
            // Busy for a moment: try again.
            takeConnectionFailure();
        } catch (...) {
            break;
        }
    }
    // The database refused the free (the disk full, the file read-only, a
    // connection lost): the take is left, no save runs under it. This run's
    // next save frees it at once, and a retry every second does so without
    // one, so that no other workstation waits for a save that ended.
    qCWarning(lcSaveLock).noquote() << "save lock not freed after the save ended:" << m_takenOn << m_token;
    noteTake(m_token, m_takenOn, TakeState::Left);
    if (QAbstractEventDispatcher::instance()) freeLaterOn(m_db.engine(), m_db.connectionName(), m_takenOn, m_token);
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
    m_db.run(freeStatement(m_db.engine()), holderValues(m_db.engine(), m_takenOn, m_token));
}

namespace {

BeforeSaveLockHook& beforeSaveLockHook() {
    static BeforeSaveLockHook hook;
    return hook;
}

Database& beforeTake(Database& db) {
    if (const BeforeSaveLockHook hook = beforeSaveLockHook()) hook(db);
    return db;
}

}  // namespace

BeforeSaveLockHook setBeforeSaveLockHook(BeforeSaveLockHook hook) {
    return std::exchange(beforeSaveLockHook(), std::move(hook));
}

LockedSave::LockedSave(Database& db, LockWarning warning) : m_lock(beforeTake(db), warning) {
    try {
        m_work.emplace(db);
    } catch (const BusyError&) {
        // Held by the other workstation's write beyond the wait: it is
        // saving now (the lock itself is freed on the way out).
        takeConnectionFailure();
        refuseLock(warning, Refusal::Busy);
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
    copy.exec(
        QStringLiteral("UPDATE status SET Status = 'y', holder = NULL, taken_at = NULL WHERE transaksi = 'simpan'"));
}

void resetSaveLock(Database& db, const QString& userId, const QString& reason) {
    requireRight(db, Action::ResetSaveLock, userId);
    UnitOfWork work(db);
    const QString name = db.scalar(QStringLiteral("SELECT \"User\" FROM user1 WHERE user_id = ?"), {userId}).toString();
    db.exec(QStringLiteral("UPDATE status SET Status = 'y', holder = NULL, taken_at = NULL"));
    const QString why = reason.trimmed().isEmpty() ? QStringLiteral("-") : reason;
    db.exec(QStringLiteral("INSERT INTO reset_log (tanggal, oleh, alasan, modul) "
                           "VALUES (?, ?, ?, 'ACC')"),
            {clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), name, why});
    work.commit();
}

}  // namespace bx
