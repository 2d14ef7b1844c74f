#include "core/save_lock.h"
#include "core/login_state.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "support/test_db.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSysInfo>
#include <QThread>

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

TEST_F(SaveLockTest, SecondWorkstationIsRefusedWithTheWarningWhileTheLockIsTaken) {
    auto second = m_db.openSecond();
    LockedSave first(db());
    addNote(first.db(), QStringLiteral("pertama"));
    try {
        LockedSave refused(*second);
        FAIL() << "the second save should be refused";
    } catch (const RuleError& e) {
        EXPECT_EQ(e.text(), saveLockWarningText());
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

TEST_F(SaveLockTest, TakingTheLockInsideATransactionIsAProgrammingError) {
    UnitOfWork work(db());
    EXPECT_THROW(SaveLock lock(db()), std::logic_error);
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
        EXPECT_EQ(e.text(), saveLockWarningText());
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
    const QString holder = holderRecordedBy(*crashed);
    ASSERT_TRUE(holder.startsWith(crashed->connectionId())) << holder.toStdString();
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

TEST_F(SaveLockTest, ALockHeldByALiveConnectionKeepsTheWarning) {
    auto working = m_db.openSecond();
    SaveLock held(*working);  // a save running on another workstation
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            LockedSave refused(db());
            ADD_FAILURE() << "the live holder's lock was taken";
        } catch (const RuleError& e) {
            EXPECT_EQ(e.text(), saveLockWarningText());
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
    struct Case {
        const char* what;
        QString holder;
        bool freed;
    };
    const Case cases[] = {
        // On SQLite the processes of another machine sharing the file cannot
        // be seen: its lock waits for the reset as before.
        {"another machine", QStringLiteral("kasir-2:4242:bx-1"), false},
        {"ended run on this machine", QStringLiteral("%1:%2:bx-1").arg(here).arg(endedPid), true},
        {"closed connection of this run", QStringLiteral("%1:%2:bx-999999").arg(here, self), true},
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
        } catch (const RuleError&) {
        }
        EXPECT_EQ(taken, c.freed);
        if (c.freed) ++logRows;
        EXPECT_EQ(test::rowCount(db(), QStringLiteral("reset_log")), logRows);
        EXPECT_EQ(lockState(), c.freed ? QStringLiteral("y") : QStringLiteral("n"));
        db().exec(QStringLiteral("UPDATE status SET Status = 'y', holder = NULL"));
    }
}
