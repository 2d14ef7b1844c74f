// A save's transaction on the connection: begun, committed or rolled back,
// nested and with savepoints; SQLite's write-ahead log kept to its limit, its
// journal mode and how long a statement waits for another workstation.
#include "core/database.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSqlError>

#include <optional>
#include <stdexcept>
#include <utility>

namespace bx {
namespace {

Q_LOGGING_CATEGORY(lcTransaction, "bx.database")

}  // namespace

void Database::begin() {
    if (m_depth > 0) {
        // Work inside the transaction nests; a save started by an event the
        // running work let through would join it and be undone with it.
        if (eventDispatchDepth() > m_beganAtDispatch) {
            noteProgrammingFault(QStringLiteral("A save began inside the running transaction of other work "
                                                "(from an event dispatched %1 deep; the transaction began %2 deep).")
                                     .arg(eventDispatchDepth())
                                     .arg(m_beganAtDispatch));
            throw RuleError(saveInsideOtherWorkText(), QStringLiteral("Pesan"), MessageIcon::Warning);
        }
        ++m_depth;
        return;
    }
    m_rollbackOnly = false;
    m_savepoints.clear();
    m_endedBy = nullptr;
    // SQLite: take the write lock now, so two savers queue up at the start
    // instead of one failing when it first writes.
    control(m_engine == Engine::Sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
    m_depth = 1;
    m_beganAtDispatch = eventDispatchDepth();
    m_holding.emplace();
}

void Database::commit() {
    if (m_depth == 0) return;
    if (--m_depth > 0) return;
    m_savepoints.clear();
    struct Ended {
        std::optional<WorkHoldsProgram>& holding;
        ~Ended() { holding.reset(); }
    } ended{m_holding};
    // The server ended the transaction with the connection.
    if (m_lost) throw ConnectionLostError();
    // A failure ended it (a full disk): the work was not kept.
    if (m_endedBy) std::rethrow_exception(std::exchange(m_endedBy, nullptr));
    if (m_rollbackOnly) {
        ++m_statementsRun;
        QSqlQuery(handle()).exec(QStringLiteral("ROLLBACK"));
        throw StorageError(QStringLiteral("Penyimpanan dibatalkan."), {});
    }
    try {
        m_committing = true;
        control(QStringLiteral("COMMIT"));
        m_committing = false;
    } catch (const StorageError&) {
        m_committing = false;
        // A commit that failed (the file busy beyond the timeout) leaves the
        // transaction open on SQLite: end it, so nothing half-done stays pending.
        if (!m_lost) QSqlQuery(handle()).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
    boundWriteAheadLog();
}

void Database::boundWriteAheadLog() {
    if (!m_wal || m_engine != Engine::Sqlite) return;
    // SQLite checkpoints on its own as the log grows, but may not start it
    // anew while a reader (a long report) still reads pages of it: the log
    // then grows for as long as the reads go on. Once it stands above its
    // limit, a commit checkpoints it whole and cuts it to nothing, unless a
    // reader or a writer is using it just then (no waiting: the save is done;
    // the next commit, a second later, tries again).
    if (QFileInfo(m_location + QStringLiteral("-wal")).size() <= m_walLimit) return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (m_lastCheckpointMs >= 0 && now - m_lastCheckpointMs >= 0 && now - m_lastCheckpointMs < 1000) return;
    m_lastCheckpointMs = now;
    try {
        setBusyTimeout(0);
        exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    } catch (const StorageError& e) {
        qCInfo(lcTransaction).noquote() << "checkpoint:" << e.sqlError();
    }
    try {
        setBusyTimeout(kBusyTimeoutMs);
    } catch (const StorageError&) {
    }
}

void Database::rollback() {
    if (m_depth == 0) return;
    if (--m_depth > 0) {
        m_rollbackOnly = true;
        return;
    }
    m_savepoints.clear();
    m_holding.reset();
    if (m_lost) return;  // the server ended the transaction with the connection
    // A failure ended it already (a full disk): nothing is left to roll back.
    if (std::exchange(m_endedBy, nullptr)) return;
    ++m_statementsRun;
    QSqlQuery q(handle());
    q.exec(QStringLiteral("ROLLBACK"));
}

void Database::savepoint() {
    if (m_depth == 0) throw std::logic_error("a savepoint needs a running transaction");
    control(QStringLiteral("SAVEPOINT bx_%1").arg(m_savepoints.size()));
    m_savepoints.push_back({m_depth, m_rollbackOnly});
}

void Database::releaseSavepoint() {
    if (m_savepoints.empty()) throw std::logic_error("no savepoint to release");
    m_savepoints.pop_back();
    control(QStringLiteral("RELEASE SAVEPOINT bx_%1").arg(m_savepoints.size()));
}

void Database::rollbackToSavepoint() {
    // The failure that ended the whole transaction is not the part's: it
    // stops the work, as it stops any save.
    throwIfTransactionEnded();
    if (m_savepoints.empty()) throw std::logic_error("no savepoint to roll back to");
    const Savepoint sp = m_savepoints.back();
    m_savepoints.pop_back();
    const QString name = QStringLiteral("bx_%1").arg(m_savepoints.size());
    control(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
    control(QStringLiteral("RELEASE SAVEPOINT ") + name);
    // Whatever the document's own units marked is undone with it.
    m_depth = sp.depth;
    m_rollbackOnly = sp.rollbackOnly;
}

void Database::chooseJournalMode() {
    if (m_engine != Engine::Sqlite) return;
    if (m_depth > 0) throw std::logic_error("the journal mode cannot change inside a transaction");
    const QString wanted = onNetworkShare() ? QStringLiteral("DELETE") : QStringLiteral("WAL");
    QString mode;
    try {
        // The statement answers with the mode the file has afterwards.
        QSqlQuery q = exec(QStringLiteral("PRAGMA journal_mode = ") + wanted);
        if (q.next()) mode = q.value(0).toString();
    } catch (const StorageError&) {
        // Another workstation has the file open in the old mode: keep it.
        mode = scalar(QStringLiteral("PRAGMA journal_mode")).toString();
    }
    m_wal = mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
}

void Database::setBusyTimeout(int ms) {
    if (m_engine == Engine::Sqlite) run(QStringLiteral("PRAGMA busy_timeout = %1").arg(ms));
}

int Database::execAffectedUnsynced(const QString& sql, const QVariantList& params, int busyWaitMs) {
    if (m_engine != Engine::Sqlite) return execAffected(sql, params);
    if (m_depth > 0) throw std::logic_error("an unsynced statement must run in a transaction of its own");
    if (m_wal) run(QStringLiteral("PRAGMA synchronous = NORMAL"));
    setBusyTimeout(busyWaitMs);
    struct Restore {
        Database* db;
        ~Restore() {
            try {
                db->setBusyTimeout(kBusyTimeoutMs);
                if (db->m_wal) db->run(QStringLiteral("PRAGMA synchronous = FULL"));
            } catch (...) {
            }
        }
    } restore{this};
    return execAffected(sql, params);
}

}  // namespace bx
