#pragma once
// Saves that check the save lock from inside themselves, for the tests of
// several workstations saving at once (threads, processes, a server restart).
#include "core/database.h"
#include "core/save_lock.h"
#include "platform/errors.h"

#include <QElapsedTimer>
#include <QString>
#include <algorithm>

namespace bx::test {

// The test mains shorten the save lock's wait; a test of the wait itself
// sets the program's own (or one of its choice) for its scope.
class LockWait {
public:
    explicit LockWait(int ms = SaveLock::kWaitMs) : m_saved(SaveLock::waitMs()) { SaveLock::setWaitMs(ms); }
    ~LockWait() { SaveLock::setWaitMs(m_saved); }
    LockWait(const LockWait&) = delete;
    LockWait& operator=(const LockWait&) = delete;

private:
    int m_saved;
};

// What a workstation's saves met: saves, refusals by their text, saves that
// found another take holding the lock, and the longest wait for the lock.
struct CheckedSaves {
    int saved = 0;
    int busy = 0;   // refused with the busy answer
    int reset = 0;  // refused with the warning naming the reset
    int violations = 0;
    qint64 longestWaitMs = 0;
    QString line() const {
        return QStringLiteral("SAVES %1 %2 %3 %4 %5")
            .arg(saved)
            .arg(busy)
            .arg(reset)
            .arg(violations)
            .arg(longestWaitMs);
    }
    void add(const CheckedSaves& o) {
        saved += o.saved;
        busy += o.busy;
        reset += o.reset;
        violations += o.violations;
        longestWaitMs = std::max(longestWaitMs, o.longestWaitMs);
    }
};

// The lock row names `lock`'s take (its connection and its token).
inline bool ownTakeHolds(Database& db, const SaveLock& lock) {
    const QVariantList row =
        db.firstRow(QStringLiteral("SELECT Status, holder FROM status WHERE transaksi = 'simpan'"));
    if (row.size() < 2 || row[0].toString() != QLatin1String("n")) return false;
    const QString holder = row[1].toString();
    return holder.startsWith(db.connectionId() + QLatin1Char(':')) && holder.endsWith(QLatin1Char(':') + lock.token());
}

// One save as the program runs it, asserting from inside itself that the
// lock row names its own take, right after the take and again just before
// its commit: a take of another, or a lock freed under this one, is a
// violation. A refusal for the lock is counted by its text.
inline void saveChecked(Database& db, const QString& mark, CheckedSaves& out) {
    QElapsedTimer waited;
    waited.start();
    try {
        LockedSave save(db);
        out.longestWaitMs = std::max(out.longestWaitMs, waited.elapsed());
        if (!ownTakeHolds(save.db(), save.lock())) ++out.violations;
        save.db().run(QStringLiteral("INSERT INTO reset_log (alasan, modul) VALUES (?, 'CHK')"), {mark});
        if (!ownTakeHolds(save.db(), save.lock())) ++out.violations;
        save.commit();
        ++out.saved;
    } catch (const RuleError& e) {
        out.longestWaitMs = std::max(out.longestWaitMs, waited.elapsed());
        if (e.text() == saveLockBusyText())
            ++out.busy;
        else if (e.text() == saveLockWarningText())
            ++out.reset;
        else
            throw;
    }
}

}  // namespace bx::test
