#include "core/save_lock.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "support/test_db.h"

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
