#include "core/save_lock.h"
#include "core/login_state.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/run_identity.h"
#include "platform/waiting.h"
#include "platform/work_gate.h"
#include "support/lock_checks.h"
#include "support/test_db.h"

#include <unistd.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSysInfo>
#include <QThread>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

using namespace bx;

namespace {

class SaveLockTest : public test::DbTest {
protected:
    QString lockState() {
        return db().scalar(QStringLiteral("SELECT Status FROM status WHERE transaksi = 'simpan'")).toString();
    }
    void addNote(Database& d, const QString& text) {
        d.exec(QStringLiteral("INSERT INTO tambahan (aplikasi, Status) VALUES (?, 'x')"), {text});
    }
};

}  // namespace

TEST_F(SaveLockTest, TheWarningHasFourLinesJoinedByCrLf) {
    EXPECT_EQ(saveLockWarningText(), QStringLiteral("User lain sedang melakukan penyimpanan.\r\nTunggu "
                                                    "beberapa saat lagi !!\r\n"
                                                    "Jika tidak ada user lain yang sedang menyimpan,\r\n"
                                                    "Anda perlu melakukan proses RESET dari MENU LAIN-LAIN."));
    EXPECT_EQ(saveLockBusyText(), QStringLiteral("User lain sedang melakukan penyimpanan.\r\n"
                                                 "Tunggu beberapa saat lagi, lalu simpan lagi."));
}

TEST_F(SaveLockTest, HeldDuringTheSaveAndFreedAfterCommit) {
    {
        LockedSave save(db());
        EXPECT_EQ(lockState(), QStringLiteral("n"));
        addNote(save.db(), QStringLiteral("satu"));
        save.commit();
        EXPECT_EQ(lockState(), QStringLiteral("y"));
    }
    EXPECT_EQ(lockState(), QStringLiteral("y"));
    EXPECT_EQ(test::rowCount(db(), QStringLiteral("tambahan")), 1);
}

TEST_F(SaveLockTest, FailureMidSaveRollsBackAndFreesTheLock) {
    try {
        LockedSave save(db());
        addNote(save.db(), QStringLiteral("setengah"));
        save.db().exec(QStringLiteral("INSERT INTO tabel_yang_tidak_ada VALUES (1)"));
        save.commit();
        FAIL() << "the statement should have failed";
    } catch (const StorageError&) {
    }
    EXPECT_EQ(lockState(), QStringLiteral("y"));
    EXPECT_EQ(test::rowCount(db(), QStringLiteral("tambahan")), 0);
    // The next save runs.
    LockedSave next(db());
    next.commit();
}

TEST_F(SaveLockTest, SecondWorkstationIsToldToSaveAgainWhileTheLockIsTakenBeyondTheWait) {
    auto second = m_db.openSecond();
    LockedSave first(db());
    addNote(first.db(), QStringLiteral("pertama"));
    try {
        LockedSave refused(*second);
        FAIL() << "the second save should be refused";
    } catch (const RuleError& e) {
        EXPECT_EQ(e.text(), saveLockBusyText());
        EXPECT_EQ(e.title(), QStringLiteral("Pesan"));
        EXPECT_EQ(e.icon(), MessageIcon::Warning);
    }
    // The refusal did not free the first save's lock.
    EXPECT_EQ(lockState(), QStringLiteral("n"));
    first.commit();
    LockedSave afterwards(*second);
    addNote(afterwards.db(), QStringLiteral("kedua"));
    afterwards.commit();
    EXPECT_EQ(test::rowCount(db(), QStringLiteral("tambahan")), 2);
}

TEST_F(SaveLockTest, WarningVariantsDifferOnlyInTitleAndIcon) {
    db().exec(QStringLiteral("UPDATE status SET Status = 'n'"));
    const std::tuple<LockWarning, QString, MessageIcon> cases[] = {
        {LockWarning::Pesan, QStringLiteral("Pesan"), MessageIcon::Warning},
        {LockWarning::NoTitle, QString(), MessageIcon::Warning},
        {LockWarning::Plain, QString(), MessageIcon::None},
    };
    for (const auto& [variant, title, icon] : cases) {
        try {
            SaveLock lock(db(), variant);
            ADD_FAILURE() << "lock taken";
        } catch (const RuleError& e) {
            EXPECT_EQ(e.text(), saveLockWarningText());
            EXPECT_EQ(e.title(), title);
            EXPECT_EQ(e.icon(), icon);
        }
    }
    EXPECT_EQ(lockState(), QStringLiteral("n"));
}

TEST_F(SaveLockTest, AnyValueButYCountsAsTaken) {
    for (const char* value : {"n", "x", ""}) {
        db().exec(QStringLiteral("UPDATE status SET Status = ?"), {QString::fromLatin1(value)});
        EXPECT_THROW(SaveLock lock(db()), RuleError) << value;
    }
    db().exec(QStringLiteral("UPDATE status SET Status = NULL"));
    EXPECT_THROW(SaveLock lock(db()), RuleError);
}

TEST_F(SaveLockTest, MissingLockRowIsAddedAndTaken) {
    db().exec(QStringLiteral("DELETE FROM status"));
    {
        SaveLock lock(db());
        EXPECT_EQ(lockState(), QStringLiteral("n"));
        auto second = m_db.openSecond();
        EXPECT_THROW(SaveLock other(*second), RuleError);
    }
    EXPECT_EQ(lockState(), QStringLiteral("y"));
}

// A save inside another's running transaction would be undone by that
// work's rollback: a fault of the program, noted for the tests, and refused
// with the program's own words, never a developer's text on the clerk's
// screen. Work nesting in its own dispatch still joins.
TEST_F(SaveLockTest, ASaveInsideAnothersTransactionIsAFaultRefusedInTheProgramsWords) {
    struct Case {
        const char* name;
        std::function<void(Database&)> save;
    };
    const std::vector<Case> cases{
        {"a locking save", [](Database& d) { LockedSave save(d); }},
        {"a save of its own transaction from an event let through",
         [](Database& d) {
             const EventDispatch letThrough;
             UnitOfWork save(d);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList faults;
        const ProgrammingFaultHook before = setProgrammingFaultHook([&faults](const QString& what) { faults << what; });
        {
            UnitOfWork work(db());
            EXPECT_TRUE(workHoldsProgram());
            addNote(db(), QStringLiteral("the work's"));
            try {
                c.save(db());
                ADD_FAILURE() << "joined";
            } catch (const RuleError& e) {
                EXPECT_EQ(e.text(), saveInsideOtherWorkText());
            }
            EXPECT_EQ(faults.size(), 1);
            work.commit();  // the work itself goes on and ends as it would
        }
        setProgrammingFaultHook(before);
        EXPECT_FALSE(workHoldsProgram());
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM tambahan")).toInt(), 1);
        EXPECT_EQ(lockState(), QStringLiteral("y"));
        db().run(QStringLiteral("DELETE FROM tambahan"));
    }
    // Nested in the same dispatch, a unit joins the work it is part of.
    UnitOfWork work(db());
    UnitOfWork part(db());
    addNote(db(), QStringLiteral("part"));
    part.commit();
    work.commit();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM tambahan")).toInt(), 1);
}

TEST_F(SaveLockTest, ResetFreesEveryRowAndLogsWhoAndWhy) {
    m_db.addUser(QStringLiteral("AD"), QStringLiteral("Admin"), QStringLiteral("x"));
    db().exec(QStringLiteral("INSERT INTO status (transaksi, Status) VALUES ('lain', 'n')"));
    db().exec(QStringLiteral("UPDATE status SET Status = 'n'"));
    clock::FixedClock at(QDateTime(QDate(2024, 3, 15), QTime(14, 5, 9)));
    resetSaveLock(db(), QStringLiteral("AD"), QStringLiteral("PC kasir mati listrik"));
    resetSaveLock(db(), QStringLiteral("AD"), QStringLiteral("   "));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM status WHERE Status <> 'y'")).toInt(), 0);
    QSqlQuery q = db().exec(QStringLiteral("SELECT tanggal, oleh, alasan, modul FROM reset_log ORDER BY id"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("2024-03-15 14:05:09"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Admin"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("PC kasir mati listrik"));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("ACC"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("-"));
    EXPECT_FALSE(q.next());
}

TEST_F(SaveLockTest, LockLeftByADeadWorkstationRefusesSavesUntilTheReset) {
    m_db.addUser(QStringLiteral("AD"), QStringLiteral("Admin"), QStringLiteral("x"));
    // What a workstation that died mid-save leaves behind.
    db().exec(QStringLiteral("UPDATE status SET Status = 'n' WHERE transaksi = 'simpan'"));
    EXPECT_THROW(LockedSave save(db()), RuleError);
    EXPECT_THROW(LockedSave save(db()), RuleError);
    resetSaveLock(db(), QStringLiteral("AD"), QString());
    EXPECT_EQ(test::rowCount(db(), QStringLiteral("reset_log")), 1);
    LockedSave save(db());
    save.commit();
    EXPECT_TRUE(saveLockFree(db()));
}

TEST_F(SaveLockTest, AWriteInFlightOnTheLockRowGivesTheWarningNotAStorageError) {
    // Another workstation is writing the lock row at the moment this one read
    // it as free (its take not yet committed): this save must not wait for it
    // and must not fail with the database's own "locked" error.
    auto other = m_db.openSecond();
    other->begin();
    other->exec(QStringLiteral("UPDATE status SET Status = 'n' WHERE transaksi = 'simpan'"));
    try {
        LockedSave save(db());
        addNote(save.db(), QStringLiteral("tidak boleh"));
        save.commit();
        ADD_FAILURE() << "the save should be refused";
    } catch (const RuleError& e) {
        EXPECT_EQ(e.text(), saveLockBusyText());
    } catch (const StorageError& e) {
        ADD_FAILURE() << "storage error instead of the warning: " << e.what();
    }
    other->rollback();
    EXPECT_EQ(test::rowCount(db(), QStringLiteral("tambahan")), 0);
    EXPECT_TRUE(saveLockFree(db()));
    LockedSave save(db());
    addNote(save.db(), QStringLiteral("sesudahnya"));
    save.commit();
    EXPECT_EQ(test::rowCount(db(), QStringLiteral("tambahan")), 1);
}

TEST_F(SaveLockTest, AfterAResetTheEarlierSavesEndLeavesTheNextHoldersLockTaken) {
    m_db.addUser(QStringLiteral("AD"), QStringLiteral("Admin"), QStringLiteral("x"));
    auto second = m_db.openSecond();
    auto third = m_db.openSecond();
    for (const bool committed : {false, true}) {
        SCOPED_TRACE(committed ? "the earlier save commits" : "the earlier save fails");
        auto first = std::make_unique<SaveLock>(db());  // a save that seems stuck
        resetSaveLock(*second, QStringLiteral("AD"), QStringLiteral("macet"));
        SaveLock thirds(*third);
        if (committed) {
            UnitOfWork work(db());
            addNote(db(), QStringLiteral("simpanan lama"));
            first->releaseInTransaction();
            work.commit();
            first->markReleased();
        }
        first.reset();  // the earlier save ends
        EXPECT_EQ(lockState(), QStringLiteral("n")) << "the third workstation's lock was freed by another";
        EXPECT_THROW(SaveLock refused(*second), RuleError);
        thirds.release();
        EXPECT_TRUE(saveLockFree(db()));
    }
    EXPECT_EQ(test::rowCount(db(), QStringLiteral("tambahan")), 1);
}

TEST_F(SaveLockTest, AFailedCommitKeepsNothingAndFreesTheLock) {
    {
        LockedSave save(db());
        addNote(save.db(), QStringLiteral("setengah"));
        // An inner unit that gave up spoils the save: its commit fails.
        { UnitOfWork inner(save.db()); }
        EXPECT_THROW(save.commit(), StorageError);
    }
    EXPECT_TRUE(saveLockFree(db()));
    EXPECT_EQ(test::rowCount(db(), QStringLiteral("tambahan")), 0);
}

namespace {

// What a workstation that died mid-save leaves: the lock taken in its name.
void leaveLockTakenBy(Database& db, const QString& holder) {
    db.exec(QStringLiteral("UPDATE status SET Status = 'n', holder = ? WHERE transaksi = 'simpan'"), {holder});
}

// The holder a take of `db` records.
QString holderRecordedBy(Database& db) {
    SaveLock lock(db);
    return db.scalar(QStringLiteral("SELECT holder FROM status WHERE transaksi = 'simpan'")).toString();
}

// Closes a connection; on PostgreSQL also waits until the server has ended
// its side, which it does a moment after the client leaves.
void closeConnection(Database& db, std::unique_ptr<Database> gone) {
    const int pid =
        gone->engine() == Engine::Postgres ? gone->scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt() : 0;
    gone.reset();
    if (pid == 0) return;
    for (int i = 0; i < 500; ++i) {
        if (db.scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = ?"), {pid}).toInt() == 0)
            return;
        QThread::msleep(20);
    }
    FAIL() << "the server kept the closed connection";
}

}  // namespace

TEST_F(SaveLockTest, ALockWhoseHolderIsGoneIsFreedByTheNextTakerWithItsLogRow) {
    m_db.addUser(QStringLiteral("AD"), QStringLiteral("Admin"), QStringLiteral("x"));
    loginState().userId = QStringLiteral("AD");
    clock::FixedClock at(QDateTime(QDate(2024, 3, 15), QTime(9, 30, 0)));
    auto crashed = m_db.openSecond();
    QString holder = holderRecordedBy(*crashed);
    ASSERT_TRUE(holder.startsWith(crashed->connectionId())) << holder.toStdString();
    if (m_db.engine() == Engine::Sqlite) {
        // On SQLite a workstation is known gone by its process: the take
        // as a run of this machine that has ended since would record it.
        QProcess ended;
        ended.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        ASSERT_TRUE(ended.waitForStarted());
        QStringList parts = holder.split(QLatin1Char(':'));
        parts[1] = QString::number(ended.processId());
        // Its token names that run: the take's own part, then the run.
        parts[4] = parts[4].section(QLatin1Char('.'), 0, 0) + QLatin1Char('.') +
                   runIdentityText({thisRun().machine, thisRun().boot, ended.processId(),
                                    processStartTicks(ended.processId()), QStringLiteral("run-yang-mati")});
        holder = parts.join(QLatin1Char(':'));
        ended.kill();
        ended.waitForFinished();
    }
    leaveLockTakenBy(db(), holder);  // its save never ended
    closeConnection(db(), std::move(crashed));

    {
        LockedSave save(db());
        addNote(save.db(), QStringLiteral("sesudah crash"));
        save.commit();
    }
    EXPECT_TRUE(saveLockFree(db()));
    EXPECT_EQ(test::rowCount(db(), QStringLiteral("tambahan")), 1);
    QSqlQuery q = db().exec(QStringLiteral("SELECT tanggal, oleh, alasan, modul FROM reset_log"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("2024-03-15 09:30:00"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Admin"));
    EXPECT_TRUE(q.value(2).toString().contains(holder)) << q.value(2).toString().toStdString();
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("ACC"));
    EXPECT_FALSE(q.next()) << "one log row for one freed lock";
    resetLoginState();
}

TEST_F(SaveLockTest, ALockHeldByALiveConnectionGetsTheBusyAnswer) {
    auto working = m_db.openSecond();
    SaveLock held(*working);  // a save running on another workstation
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            LockedSave refused(db());
            ADD_FAILURE() << "the live holder's lock was taken";
        } catch (const RuleError& e) {
            EXPECT_EQ(e.text(), saveLockBusyText());
        }
    }
    EXPECT_EQ(lockState(), QStringLiteral("n"));
    EXPECT_EQ(test::rowCount(db(), QStringLiteral("reset_log")), 0);
    held.release();
    LockedSave afterwards(db());
    afterwards.commit();
    EXPECT_EQ(test::rowCount(db(), QStringLiteral("reset_log")), 0);
}

TEST_F(SaveLockTest, WhoseHolderCountsAsGone) {
    const bool pg = m_db.engine() == Engine::Postgres;
    // A run of the program on this machine that has ended.
    QProcess ended;
    ended.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 endedPid = ended.processId();
    ended.kill();
    ended.waitForFinished();
    const QString here = QSysInfo::machineHostName();
    const QString self = QString::number(QCoreApplication::applicationPid());
    // A process of this machine running now (the test's parent) and a run
    // it is not: the same number, another start.
    const qint64 livePid = qint64(::getppid());
    auto runOf = [](qint64 pid, const char* started) {
        return runIdentityText(
            {thisRun().machine, thisRun().boot, pid, QString::fromLatin1(started), QStringLiteral("run-lain")});
    };
    struct Case {
        const char* what;
        QString holder;
        bool freed;
    };
    const Case cases[] = {
        // On SQLite the processes of another machine sharing the file cannot
        // be seen: its lock waits for the reset as before.
        {"another machine", QStringLiteral("kasir-2:4242:bx-1"), false},
        {"ended run on this machine", QStringLiteral("%1:%2:bx-1::0123456789abcdef").arg(here).arg(endedPid), true},
        {"ended run of an earlier version", QStringLiteral("%1:%2:bx-1").arg(here).arg(endedPid), true},
        // A take names its run: a process given the number since is not it,
        // nor is a run of an earlier boot; another machine of the same name
        // is told by its machine's id.
        {"ended run whose number another process holds now",
         QStringLiteral("%1:%2:bx-1::0123456789abcdef.%3").arg(here).arg(livePid).arg(runOf(livePid, "1")), true},
        {"run of an earlier boot",
         QStringLiteral("%1:%2:bx-1::0123456789abcdef.%3")
             .arg(here)
             .arg(livePid)
             .arg(runIdentityText({thisRun().machine, QStringLiteral("boot-sebelumnya"), livePid,
                                   processStartTicks(livePid), QStringLiteral("run-lain")})),
         true},
        {"another machine of the same name",
         QStringLiteral("%1:%2:bx-1::0123456789abcdef.%3")
             .arg(here)
             .arg(endedPid)
             .arg(runIdentityText({QStringLiteral("mesin-lain"), QStringLiteral("boot-lain"), endedPid,
                                   QStringLiteral("1"), QStringLiteral("run-lain")})),
         false},
        // Another machine of the same name whose program got the same
        // process id: its names may match a connection of this run, open and
        // idle or closed, but its take is not one of this run's.
        {"same host and process, an idle connection's name, another take",
         db().connectionId() + QStringLiteral("::0123456789abcdef"), false},
        {"same host and process, an idle connection's name, an earlier version", db().connectionId(), false},
        {"same host and process, a closed connection's name",
         QStringLiteral("%1:%2:bx-999999::0123456789abcdef").arg(here, self), false},
        {"not written by this program", QStringLiteral("kasir"), false},
        // PostgreSQL asks the server about a holder's server connection,
        // whatever machine it ran on; SQLite has none to ask about.
        {"gone server connection", QStringLiteral("kasir-2:4242:bx-1:999999@0"), pg},
    };
    int logRows = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        leaveLockTakenBy(db(), c.holder);
        bool taken = false;
        try {
            SaveLock lock(db());
            taken = true;
        } catch (const RuleError& e) {
            EXPECT_EQ(e.text(), saveLockWarningText()) << "a holder not known to be alive";
        }
        EXPECT_EQ(taken, c.freed);
        if (c.freed) ++logRows;
        EXPECT_EQ(test::rowCount(db(), QStringLiteral("reset_log")), logRows);
        EXPECT_EQ(lockState(), c.freed ? QStringLiteral("y") : QStringLiteral("n"));
        db().exec(QStringLiteral("UPDATE status SET Status = 'y', holder = NULL"));
    }
}

// A save that finds the lock taken waits for it, showing that it waits, and
// goes on as soon as the holder frees it: nobody is told anything.
TEST_F(SaveLockTest, ASaveWaitsForTheHoldersEndShowingTheWaitCursor) {
    const test::LockWait programsWait;
    std::vector<bool> shown;
    setWaitHook([&](bool waiting) { shown.push_back(waiting); });
    std::mutex m;
    std::condition_variable cv;
    bool taken = false;
    std::thread holder([&] {
        auto other = m_db.openSecond();
        LockedSave save(*other);
        addNote(save.db(), QStringLiteral("pertama"));
        {
            const std::lock_guard lock(m);
            taken = true;
        }
        cv.notify_all();
        QThread::msleep(400);  // a save of the other workstation, a slow one
        save.commit();
    });
    {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return taken; });
    }
    QElapsedTimer waited;
    waited.start();
    {
        LockedSave save(db());
        addNote(save.db(), QStringLiteral("kedua"));
        save.commit();
    }
    const qint64 ms = waited.elapsed();
    holder.join();
    setWaitHook({});
    EXPECT_GE(ms, 250);
    EXPECT_LT(ms, SaveLock::kWaitMs);
    EXPECT_EQ(shown, (std::vector<bool>{true, false})) << "the wait shown once, and ended";
    EXPECT_EQ(test::rowCount(db(), QStringLiteral("tambahan")), 2);
    EXPECT_TRUE(saveLockFree(db()));
    EXPECT_TRUE(messages.messages().empty());
}

// After the wait: a take of a moment ago whose holder is alive is a save
// running now (the busy answer); a take left long ago, or one whose holder
// is not known, gets the warning that names the reset. Either only after
// the whole wait, and the lock stays as it was.
TEST_F(SaveLockTest, AfterTheWaitALiveRecentTakeIsBusyAndAnyOtherGetsTheWarning) {
    constexpr int kWait = 300;
    const test::LockWait wait(kWait);
    QProcess running;
    running.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(running.waitForStarted());
    const QString here = QSysInfo::machineHostName();
    const QString otherRun = QStringLiteral("%1:%2:bx-1::0123456789abcdef").arg(here).arg(running.processId());
    auto other = m_db.openSecond();
    struct Case {
        const char* what;
        QString holder;  // empty: the take's own
        double ageS;     // how long ago it was taken
        bool busy;
    };
    const Case cases[] = {
        {"a save of another connection now", {}, 0, true},
        {"a take of another connection an hour ago", {}, 3600, false},
        {"another run of this machine saving now", otherRun, 0, true},
        {"another run of this machine, a take an hour ago", otherRun, 3600, false},
        // Its process cannot be seen from here.
        {"another machine sharing the file", QStringLiteral("kasir-2:4242:bx-1::0123456789abcdef"), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveLock held(*other);
        if (!c.holder.isEmpty())
            db().exec(QStringLiteral("UPDATE status SET holder = ? WHERE transaksi = 'simpan'"), {c.holder});
        if (c.ageS > 0)
            db().exec(QStringLiteral("UPDATE status SET taken_at = taken_at - ? WHERE transaksi = 'simpan'"), {c.ageS});
        const QVariantList before = bx::test::rowOf(db(), QStringLiteral("SELECT Status, holder FROM status"));
        QElapsedTimer waited;
        waited.start();
        try {
            SaveLock lock(db());
            ADD_FAILURE() << "taken";
        } catch (const RuleError& e) {
            EXPECT_EQ(e.text(), c.busy ? saveLockBusyText() : saveLockWarningText());
        }
        EXPECT_GE(waited.elapsed(), kWait - 20);
        EXPECT_EQ(bx::test::rowOf(db(), QStringLiteral("SELECT Status, holder FROM status")), before);
        if (!c.holder.isEmpty())  // so that the holder's end frees it
            db().exec(QStringLiteral("UPDATE status SET Status = 'y', holder = NULL"));
    }
    EXPECT_EQ(test::rowCount(db(), QStringLiteral("reset_log")), 0);
    running.kill();
    running.waitForFinished();
}

// A take is freed only by itself: after a reset the same connection takes
// the lock anew (the same host, process and connection), and the end of the
// earlier take leaves the newer one held.
TEST_F(SaveLockTest, TheEndOfATakeNeverFreesANewerTakeOfTheSameConnection) {
    m_db.addUser(QStringLiteral("AD"), QStringLiteral("Admin"), QStringLiteral("x"));
    auto earlier = std::make_unique<SaveLock>(db());
    resetSaveLock(db(), QStringLiteral("AD"), QStringLiteral("macet"));
    SaveLock newer(db());
    EXPECT_NE(newer.token(), earlier->token());
    earlier.reset();
    EXPECT_EQ(lockState(), QStringLiteral("n"));
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT holder FROM status")).toString().endsWith(newer.token()));
    newer.release();
    EXPECT_TRUE(saveLockFree(db()));
}
