#pragma once
// The save lock: the row "simpan" of `status` ("y" free, anything else taken).
// Saves that post journals or move stock serialise themselves through it so
// that a second workstation waits for the first instead of interleaving.
//
// The lock is taken with one atomic statement and committed at once, before
// the save's own transaction begins, so every workstation (and the companion
// programs that read the row) sees it. The row names the take itself
// (`holder`: host, process, connection, the server session on PostgreSQL and
// a token made for this take; `taken_at`: when), and only that take frees it:
// a successful save frees it inside its own transaction (the save's commit
// makes the data and the free lock visible together); a failed save frees it
// after the rollback. A save that finds the lock taken waits for it, with the
// wait cursor, up to SaveLock::kWaitMs before it says anything. Use LockedSave:
//
//   LockedSave save(db);        // lock taken (or RuleError with the warning)
//   ... writes ...              // one transaction
//   save.commit();              // writes and the freed lock committed together
//
// Without commit() the writes are rolled back and the lock is freed all the
// same.
#include "core/unit_of_work.h"
#include "platform/run_identity.h"
#include "platform/work_gate.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace bx {

class Database;

// How the save that finds the lock taken shows the warning: most saves with
// the title "Pesan", a few without a title, one as a plain box.
enum class LockWarning { Pesan, NoTitle, Plain };

// The four-line warning, its lines joined by CR LF: the lock stayed taken
// through the wait, and its holder is not known to be saving now (a
// workstation that may have died mid-save, a take left long ago).
QString saveLockWarningText();
// The answer when the lock stayed taken through the wait by a take of a
// moment ago whose holder is alive: another workstation is saving now.
QString saveLockBusyText();
// Whether a refusal is the save lock's own (either text above).
bool refusedForTheLock(const QString& text);

class SaveLock {
public:
    // Takes the lock or throws RuleError carrying the warning. A lock another
    // take holds is waited for (the wait shown through platform/waiting.h)
    // for at most waitMs(); a lock this run's own ended save left (its free
    // refused by a full disk) is freed at once, and one whose holder is known
    // to be gone is freed with a row in the reset log. Must be called outside
    // any transaction (the lock must be visible to other workstations).
    explicit SaveLock(Database& db, LockWarning warning = LockWarning::Pesan);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // Frees the lock now, if this connection still holds it (the destructor
    // then does nothing). A database busy for a moment is tried again; a lock
    // the database still refuses to free (a full disk) is freed by the next
    // save of this run, or by a retry every kFreeRetryMs on this thread's
    // event loop, as soon as the database takes the write.
    void release() noexcept;
    // Frees the lock as part of the transaction now running; it counts once
    // that transaction commits (call markReleased() then).
    void releaseInTransaction();
    void markReleased();
    // Throws ConnectionLostError when the connection that took the lock was
    // lost since (a later one does not hold it).
    void checkStillHeld() const;
    // This take's token (the last field of the row's `holder`).
    const QString& token() const { return m_token; }

    // How long a save waits for another take before it says anything.
    static constexpr int kWaitMs = 3000;
    // A take younger than this whose holder is alive counts as a save
    // running now (the busy answer); an older one gets the warning.
    static constexpr int kLiveTakeS = 300;
    // How often a lock the end of a save could not free is tried again.
    static constexpr int kFreeRetryMs = 1000;
    // The wait in force (kWaitMs); test seam: the setter.
    static int waitMs();
    static void setWaitMs(int ms);

private:
    bool stillOnTakingConnection() const;

    Database& m_db;
    bool m_held = false;
    std::optional<WorkHoldsProgram> m_holding;  // while held: the program is this save's
    QString m_takenOn;                          // connectionId() of the connection that took it
    QString m_token;                            // made for this take
};

// Test seam: runs as every LockedSave of this run is about to take the lock,
// given the save's connection (another workstation's whole save can be run
// there, on a connection of its own, between what the save did before its
// lock and the lock). Returns the hook it replaces; empty: none.
using BeforeSaveLockHook = std::function<void(Database& db)>;
BeforeSaveLockHook setBeforeSaveLockHook(BeforeSaveLockHook hook);

class LockedSave {
public:
    explicit LockedSave(Database& db, LockWarning warning = LockWarning::Pesan);
    LockedSave(const LockedSave&) = delete;
    LockedSave& operator=(const LockedSave&) = delete;

    // Commits the save's writes and frees the lock in the same commit.
    void commit();
    Database& db() { return m_work->db(); }
    const SaveLock& lock() const { return m_lock; }

private:
    SaveLock m_lock;  // constructed first, freed last
    std::optional<UnitOfWork> m_work;
};

// True when the lock row reads "y".
bool saveLockFree(Database& db);

// A copy of the database (a backup) taken while this workstation held the
// lock: the lock is freed in the copy, as no save runs there. Not a reset:
// nothing is written to the reset log.
void freeCopiedSaveLock(Database& copy);

// The reset of the lock: every row of `status` becomes "y" and a `reset_log`
// row records when, by whom (the login name of `userId`) and why ("-" when
// `reason` is blank), module "ACC". One transaction.
void resetSaveLock(Database& db, const QString& userId, const QString& reason);

}  // namespace bx
