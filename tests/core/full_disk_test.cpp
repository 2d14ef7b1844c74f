// A disk that fills up under the company file: the save that meets it writes
// nothing and says so in the program's words, and once space is freed the
// save lock is free again for this workstation and every other, with no
// RESET.
#include "core/database.h"
#include "core/migrations.h"
#include "core/save_lock.h"
#include "core/save_runner.h"
#include "core/unit_of_work.h"
#include "platform/errors.h"
#include "support/lock_checks.h"
#include "support/small_disk.h"
#include "support/test_db.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

using namespace bx;
using bx::test::SmallDisk;

namespace {

// A PostgreSQL server whose disk fills: while a row stands in disk_full, every
// write to the save lock and to the saved table fails as the server answers
// with the row's code (disk_full 53100 for a full disk, io_error 58030).
void prepareServerDisk(Database& db) {
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS disk_full (code text)"));
    db.exec(
        QStringLiteral("CREATE OR REPLACE FUNCTION disk_full_check() RETURNS trigger LANGUAGE plpgsql AS $$ "
                       "DECLARE c text; BEGIN SELECT code INTO c FROM disk_full LIMIT 1; "
                       "IF c IS NOT NULL THEN RAISE EXCEPTION 'could not write: %', c USING ERRCODE = c; END IF; "
                       "RETURN NEW; END $$"));
    for (const char* table : {"status", "tambahan"})
        db.exec(QStringLiteral("CREATE TRIGGER disk_full_check BEFORE INSERT OR UPDATE ON %1 FOR EACH ROW "
                               "EXECUTE FUNCTION disk_full_check()")
                    .arg(QLatin1String(table)));
}

const QString kFull = QStringLiteral(
    "Disk penuh: database tidak dapat ditulis. Dokumen tidak tersimpan.\n"
    "Kosongkan sebagian isi disk tempat database berada, lalu simpan lagi.");

class FullDisk : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (m_db.engine() == Engine::Postgres) {
            if (QLatin1String(GetParam()) != QLatin1String("wal")) GTEST_SKIP() << "one run on PostgreSQL";
            prepareServerDisk(db());
        } else {
            db().exec(QStringLiteral("PRAGMA journal_mode = ") + QLatin1String(GetParam()));
        }
        m_other = m_db.openSecond();
        ASSERT_EQ(m_other->writeAheadLog(),
                  QLatin1String(GetParam()) == QLatin1String("wal") && m_db.engine() == Engine::Sqlite);
    }
    Database& db() { return m_db.db(); }
    void fill() {
        if (m_db.engine() == Engine::Sqlite)
            SmallDisk::fill();
        else
            m_other->exec(QStringLiteral("INSERT INTO disk_full VALUES ('disk_full')"));
    }
    void freeSpace() {
        if (m_db.engine() == Engine::Sqlite)
            SmallDisk::free();
        else
            m_other->exec(QStringLiteral("DELETE FROM disk_full"));
    }
    // A document saved as the purchases are: their lead ("... restart program
    // Anda!!") before every cause of their own. The text the clerk reads:
    // the failure's, and the cause noted for the action, which the screens'
    // guard adds under a save's own text that dropped it.
    bool save(Database& on, const QString& note, bool fillsMidway = false) {
        takeConnectionFailure();
        m_shown.clear();
        try {
            runLockedSave(
                on,
                leadBeforeEveryCause(QStringLiteral(
                    "Ada masalah dalam proses , coba periksa transaksi Anda dan Anda restart program Anda!!")),
                [&](Database& w) {
                    if (fillsMidway) fill();
                    w.run(QStringLiteral("INSERT INTO tambahan (aplikasi, Status) VALUES (?, 'x')"),
                          {note + QString(6000, QLatin1Char('.'))});
                });
            return true;
        } catch (const AppError& e) {
            m_shown = e.text();
            const QString noted = takeConnectionFailure();
            if (!m_shown.contains(noted)) m_shown += QLatin1Char('\n') + noted;
            return false;
        }
    }
    QString m_shown;
    int notes() { return test::rowCount(db(), QStringLiteral("tambahan")); }
    int resets() { return test::rowCount(db(), QStringLiteral("reset_log")); }

    SmallDisk m_disk;  // before the databases: they open through it
    test::TestDb m_db;
    std::unique_ptr<Database> m_other;
};

}  // namespace

TEST_P(FullDisk, TheSaveWritesNothingSaysSoAndTheLockIsFreeOnceSpaceIsFreed) {
    ASSERT_TRUE(save(db(), QStringLiteral("sebelum")));
    ASSERT_EQ(notes(), 1);

    // Full before the save: the lock's take already meets it.
    fill();
    EXPECT_FALSE(save(db(), QStringLiteral("penuh")));
    EXPECT_EQ(m_shown.toStdString(), kFull.toStdString());
    freeSpace();
    EXPECT_EQ(notes(), 1);
    EXPECT_TRUE(saveLockFree(db()));

    // Full midway: the save's own writes fail, and so does the free of its
    // lock, which stays taken in this connection's name while the disk is full.
    const test::LockWait programsWait;
    for (const bool freedBySave : {true, false}) {
        SCOPED_TRACE(freedBySave ? "freed by the next save" : "freed without a save");
        EXPECT_FALSE(save(db(), QStringLiteral("setengah"), true));
        EXPECT_EQ(m_shown.toStdString(), kFull.toStdString());
        EXPECT_FALSE(saveLockFree(*m_other));
        // The same connection again, and another connection of this program,
        // while the disk is still full: each is told at once that the disk is
        // full, not that somebody saves.
        for (Database* on : {&db(), m_other.get()}) {
            QElapsedTimer told;
            told.start();
            EXPECT_FALSE(save(*on, QStringLiteral("masih penuh")));
            EXPECT_EQ(m_shown.toStdString(), kFull.toStdString());
            EXPECT_LT(told.elapsed(), SaveLock::kWaitMs / 2);
        }
        freeSpace();
        if (freedBySave) {
            // The next save of the connection that met the full disk frees
            // its own leftover take at once and saves; then the other's.
            QElapsedTimer saved;
            saved.start();
            EXPECT_TRUE(save(db(), QStringLiteral("pertama")));
            EXPECT_LT(saved.elapsed(), SaveLock::kWaitMs / 2);
            EXPECT_TRUE(save(*m_other, QStringLiteral("kedua")));
        } else {
            // Without a save the program frees it within seconds.
            QElapsedTimer waited;
            waited.start();
            while (!saveLockFree(*m_other) && waited.elapsed() < 20000) {
                QCoreApplication::processEvents();
                QThread::msleep(20);
            }
            EXPECT_TRUE(saveLockFree(*m_other));
            EXPECT_TRUE(save(*m_other, QStringLiteral("ketiga")));
        }
    }
    EXPECT_EQ(notes(), 4);
    EXPECT_EQ(resets(), 0) << "nothing was reset";
    EXPECT_TRUE(saveLockFree(db()));
}

// A database that may only be read and a disk that fails: each told in its
// own words, nothing written, the lock free again once the cause is gone.
TEST_P(FullDisk, AReadOnlyDatabaseAndAFailingDiskAreToldInTheirOwnWords) {
    const bool pg = m_db.engine() == Engine::Postgres;
    struct Case {
        const char* what;
        std::function<void()> cause, mend;
        QString text;
    };
    const Case cases[] = {
        {"read-only",
         [&] {
             db().exec(pg ? QStringLiteral("SET default_transaction_read_only = on")
                          : QStringLiteral("PRAGMA query_only = 1"));
         },
         [&] {
             db().exec(pg ? QStringLiteral("SET default_transaction_read_only = off")
                          : QStringLiteral("PRAGMA query_only = 0"));
         },
         QStringLiteral("Database hanya dapat dibaca, tidak dapat ditulis. Dokumen tidak tersimpan.\n"
                        "Pastikan database (file dan foldernya) boleh ditulis dari komputer ini, lalu simpan lagi.")},
        {"failing disk",
         [&] {
             if (pg)
                 m_other->exec(QStringLiteral("INSERT INTO disk_full VALUES ('io_error')"));
             else
                 SmallDisk::fail();
         },
         [&] { freeSpace(); },
         QStringLiteral(
             "Disk gagal membaca atau menulis database. Dokumen tidak tersimpan.\n"
             "Periksa disk tempat database berada (dan jaringannya bila di komputer lain), lalu coba lagi.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.cause();
        EXPECT_FALSE(save(db(), QStringLiteral("tidak boleh")));
        EXPECT_EQ(m_shown.toStdString(), c.text.toStdString());
        c.mend();
        EXPECT_EQ(notes(), 0);
        EXPECT_TRUE(saveLockFree(*m_other));
    }
    EXPECT_TRUE(save(*m_other, QStringLiteral("sesudahnya")));
    EXPECT_EQ(notes(), 1);
    EXPECT_EQ(resets(), 0);
}

// A full disk met inside a transaction ends all of it (SQLite rolls a
// rollback-journal transaction back itself; a disk failure ends it on the
// server too): undoing a part of the work back to its savepoint, every later
// statement and the commit each give the full disk's own message, never
// "no such savepoint", and no later write is committed on its own.
TEST_P(FullDisk, AFullDiskEndsTheWholeTransactionAndEveryLaterStepSaysSo) {
    if (m_db.engine() == Engine::Sqlite && QLatin1String(GetParam()) == QLatin1String("wal"))
        GTEST_SKIP() << "a write-ahead log meets a full disk at the commit";
    const auto note = [](Database& on, const char* what) {
        on.run(QStringLiteral("INSERT INTO tambahan (aplikasi, Status) VALUES (?, 'x')"),
               {QLatin1String(what) + QString(6000, QLatin1Char('.'))});
    };
    struct Step {
        const char* what;
        std::function<void(Database&, UnitOfWork&)> run;
    };
    const Step later[] = {
        {"the part undone to its savepoint", [](Database& on, UnitOfWork&) { on.rollbackToSavepoint(); }},
        {"a write after it", [&](Database& on, UnitOfWork&) { note(on, "sesudah"); }},
        {"a read after it",
         [](Database& on, UnitOfWork&) { on.scalar(QStringLiteral("SELECT count(*) FROM tambahan")); }},
        {"another savepoint", [](Database& on, UnitOfWork&) { on.savepoint(); }},
        {"the commit", [](Database&, UnitOfWork& work) { work.commit(); }},
    };
    {
        UnitOfWork work(db());
        db().savepoint();
        fill();
        QString first;
        try {
            note(db(), "penuh");
        } catch (const DiskError& e) {
            first = e.text();
        }
        EXPECT_EQ(first.toStdString(), kFull.toStdString());
        freeSpace();
        for (const Step& step : later) {
            SCOPED_TRACE(step.what);
            QString told;
            try {
                step.run(db(), work);
            } catch (const DiskError& e) {
                told = e.text();
            } catch (const std::exception& e) {
                told = QString::fromUtf8(e.what());
            }
            EXPECT_EQ(told.toStdString(), kFull.toStdString());
        }
    }
    EXPECT_EQ(notes(), 0) << "nothing of the transaction, nor after it, was kept";
    // The connection goes on: the next transaction writes and keeps.
    UnitOfWork next(db());
    note(db(), "berikutnya");
    next.commit();
    EXPECT_EQ(notes(), 1);
}

INSTANTIATE_TEST_SUITE_P(JournalModes, FullDisk, ::testing::Values("wal", "delete"));

// A temporary folder that is full beside a database disk with room: SQLite
// keeps its temporary work in memory on every connection of the program, so
// neither a statement whose undo pages outgrow any threshold (after other
// writes of its transaction) nor the upgrade that records every sale's export
// (migration 0070) touches that folder. A connection that kept its temporary
// work in files (SQLite's own default) meets the full folder in the same
// statement, which shows the folder is full indeed.
TEST(FullTemporaryFolder, NoStatementOfAnySizeNeedsIt) {
    SmallDisk disk;
    struct Case {
        const char* what;
        int upTo;  // the book's version (0: the program's)
        std::function<void(Database&)> fill, write, check;
    };
    // 100,000 rows of 100 characters: about 11 MB of pages one update
    // changes, far past SQLite's 64 KiB of statement journal in memory.
    const auto large = [](Database& db) {
        db.exec(
            QStringLiteral("CREATE TABLE besar (id INTEGER PRIMARY KEY, isi TEXT NOT NULL, tanda INTEGER NOT "
                           "NULL DEFAULT 0)"));
        std::vector<QVariantList> rows;
        for (int i = 1; i <= 100000; ++i) rows.push_back({i, QString(100, QLatin1Char('a' + i % 26))});
        UnitOfWork work(db);
        db.insertRows(QStringLiteral("besar"), QStringLiteral("id, isi"), rows);
        work.commit();
    };
    // 20,000 sales, every even one exported (10,000 marks).
    const auto sales = [](Database& db) {
        std::vector<QVariantList> rows, marks;
        for (int i = 1; i <= 20000; ++i) {
            const QString nomor = QStringLiteral("ST0126A%1").arg(i, 5, 10, QLatin1Char('0'));
            rows.push_back({nomor, QStringLiteral("2026-01-15"), QStringLiteral("Penjualan tunai ke pelanggan umum"),
                            QStringLiteral("P01"), QStringLiteral("Toko Sumber Rejeki"), 100000, 11000, 111000});
            if (i % 2 == 0) marks.push_back({QStringLiteral("EK0001"), nomor});
        }
        UnitOfWork work(db);
        db.insertRows(QStringLiteral("hpenjualan"),
                      QStringLiteral("nomor, tanggal, keterangan, kode_pelanggan, pelanggan, total, ppn, totals"),
                      rows);
        db.insertRows(QStringLiteral("ekspor_coretax_penjualan"), QStringLiteral("ekspor, nomor"), marks);
        work.commit();
    };
    const Case cases[] = {
        {"a large update after another write of its transaction", 0, large,
         [](Database& db) {
             UnitOfWork work(db);
             db.exec(QStringLiteral("INSERT INTO reset_log (modul) VALUES ('ACC')"));
             db.exec(QStringLiteral("UPDATE besar SET tanda = 1, isi = upper(isi)"));
             work.commit();
         },
         [](Database& db) {
             EXPECT_EQ(
                 db.scalar(QStringLiteral("SELECT count(*) FROM besar WHERE tanda = 1 AND isi = upper(isi)")).toInt(),
                 100000);
         }},
        {"migration 0070 over 20,000 sales", 69, sales, [](Database& db) { migrate(db); },
         [](Database& db) {
             EXPECT_GE(schemaVersion(db), 70);
             // 20,000 / 2 = 10,000 sales exported.
             EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM hpenjualan WHERE diekspor = 1")).toInt(), 10000);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestDb book(c.upTo);
        if (book.engine() != Engine::Sqlite) GTEST_SKIP() << "SQLite's temporary folder";
        ASSERT_NO_THROW(c.fill(book.db()));
        SmallDisk::fillTemporaryFolder();
        {
            // SQLite's default keeps the statement journal in a file past
            // 64 KiB: the full folder refuses it, and nothing is written.
            auto files = book.openSecond();
            files->exec(QStringLiteral("PRAGMA temp_store = FILE"));
            EXPECT_THROW(c.write(*files), StorageError);
        }
        EXPECT_NO_THROW(c.write(book.db()));
        c.check(book.db());
        SmallDisk::free();
    }
}

// A book in write-ahead mode on a disk with no room for its -shm (a few KiB
// left): it cannot be opened, and the clerk reads that the disk is full and
// the book unharmed, never that it is damaged (a clerk told so restores a
// backup over a good book). Once space is freed it opens as it was.
TEST(FullDiskAtOpen, ABookWithoutRoomForItsLogIsNotCalledDamaged) {
    SmallDisk disk;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("toko.db"));
    {
        auto made = Database::open(path, true);
        made->exec(QStringLiteral("PRAGMA journal_mode = WAL"));
        made->exec(QStringLiteral("CREATE TABLE catatan (isi TEXT)"));
        made->exec(QStringLiteral("INSERT INTO catatan VALUES ('buku baik')"));
    }  // the last connection closed: its -wal and -shm are gone
    ASSERT_FALSE(QFileInfo::exists(path + QStringLiteral("-shm")));
    SmallDisk::fill();
    QString shown;
    try {
        Database::open(path);
        ADD_FAILURE() << "opened on a full disk";
    } catch (const StorageError& e) {
        shown = e.text();
    }
    EXPECT_EQ(shown.toStdString(),
              QStringLiteral("Database %1 tidak dapat dibuka: disk tempat database berada penuh. Database tidak rusak "
                             "dan tidak diubah.\nKosongkan sebagian isi disk itu, lalu buka lagi.")
                  .arg(path)
                  .toStdString());
    EXPECT_FALSE(shown.contains(QLatin1String("rusak.")));
    SmallDisk::free();
    auto reopened = Database::open(path);
    EXPECT_EQ(reopened->scalar(QStringLiteral("SELECT isi FROM catatan")).toString(), QStringLiteral("buku baik"));
}
