// Backup copies: only a copy that passed its check reaches the chosen name,
// the save lock is held while it is taken and free afterwards, and a failed
// copy leaves nothing behind.
#include "core/backup.h"
#include "core/login_state.h"
#include "core/migrations.h"
#include "core/rights.h"
#include "core/save_lock.h"
#include "core/user_checks.h"
#include "platform/durable_files.h"
#include "support/filled_disk.h"
#include "support/test_db.h"
#include "wal_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

using namespace bx;
using namespace bx::test;

namespace {

class Backup : public DbTest {
protected:
    void SetUp() override {
        db().exec(QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, tingkat) VALUES ('01.1101', 'Kas', 'D')"));
        for (const char* nomor : {"GL-1", "GL-2"}) {
            db().exec(QStringLiteral("INSERT INTO hjurnal (nomor, tanggal) VALUES (?, '2024-01-05')"),
                      {QString::fromLatin1(nomor)});
            db().exec(QStringLiteral("INSERT INTO djurnal (nomor, tanggal, perkiraan, debet) VALUES (?, '2024-01-05', "
                                     "'01.1101', 10)"),
                      {QString::fromLatin1(nomor)});
        }
    }
    bool sqlite() const { return m_db.engine() == Engine::Sqlite; }
    QString target(const QString& name) const { return QDir(out.path()).filePath(name); }
    // Everything left in the output folder.
    QStringList leftOver() const { return QDir(out.path()).entryList(QDir::Files | QDir::Hidden); }
    QTemporaryDir out;
};

}  // namespace

TEST(BackupFileName, DbIsAddedUnlessTheNameEndsExactlyInIt) {
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"Brantolex", "Brantolex.db"},         {"Januari_2024.db", "Januari_2024.db"},    {"Jan24.DB", "Jan24.DB.db"},
        {"arsip.db.lama", "arsip.db.lama.db"}, {"17Jan05-31Jan05", "17Jan05-31Jan05.db"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(backupFileName(QString::fromLatin1(c.typed)), QString::fromLatin1(c.stored)) << c.typed;
}

TEST_F(Backup, ACopyTakenWhileAnotherWorkstationWritesPassesItsCheck) {
    if (!sqlite()) GTEST_SKIP() << "the file copy is SQLite's";
    auto second = m_db.openSecond();
    bool postingRefused = false;
    BackupOptions options;
    options.afterCopy = [&](const QString&) {
        // The other workstation cannot post while the copy is taken...
        try {
            LockedSave save(*second);
            save.commit();
        } catch (const RuleError&) {
            postingRefused = true;
        }
        // ...but writes that need no lock go on and do not spoil the check.
        second->exec(QStringLiteral("INSERT INTO tambahan (aplikasi, Status) VALUES ('catatan', 'x')"));
    };
    ASSERT_EQ(backupDatabase(db(), target(QStringLiteral("Maret_2024")), options), BackupOutcome::Done);
    EXPECT_TRUE(postingRefused);
    EXPECT_TRUE(saveLockFree(db()));
    EXPECT_EQ(leftOver(), QStringList{QStringLiteral("Maret_2024")});

    auto copy = Database::open(target(QStringLiteral("Maret_2024")));
    EXPECT_EQ(copy->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(schemaVersion(*copy), schemaVersion(db()));
    EXPECT_EQ(rowCount(*copy, QStringLiteral("hjurnal")), 2);
    EXPECT_EQ(rowCount(*copy, QStringLiteral("djurnal")), 2);
    EXPECT_EQ(rowCount(*copy, QStringLiteral("coa")), 1);
}

TEST_F(Backup, ACopyThatFailsItsCheckIsRemovedAndTheLockFreed) {
    if (!sqlite()) GTEST_SKIP() << "the file copy is SQLite's";
    BackupOptions options;
    options.afterCopy = [](const QString& partial) {
        auto copy = Database::open(partial);
        copy->exec(QStringLiteral("DELETE FROM djurnal WHERE nomor = 'GL-2'"));
    };
    try {
        backupDatabase(db(), target(QStringLiteral("rusak.db")), options);
        FAIL() << "a damaged copy was accepted";
    } catch (const RuleError& e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Database tidak berhasil dicopy !"))) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(QStringLiteral("djurnal"))) << e.text().toStdString();
    }
    EXPECT_TRUE(leftOver().isEmpty()) << leftOver().join(',').toStdString();
    EXPECT_TRUE(saveLockFree(db()));
    EXPECT_EQ(rowCount(db(), QStringLiteral("djurnal")), 2);
}

TEST_F(Backup, RefusedTargetsLeaveEverythingAsItWas) {
    if (!sqlite()) GTEST_SKIP() << "the file copy is SQLite's";
    // A folder that does not exist.
    EXPECT_THROW(backupDatabase(db(), QDir(out.path()).filePath(QStringLiteral("tidak/ada/x.db"))), RuleError);
    // The database in use itself.
    const qint64 liveSize = QFileInfo(db().location()).size();
    BackupOptions overwrite;
    overwrite.overwrite = true;
    EXPECT_THROW(backupDatabase(db(), db().location(), overwrite), ValidationError);
    EXPECT_EQ(QFileInfo(db().location()).size(), liveSize);
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 2);
    // An existing file is replaced only when the user said so.
    QFile old(target(QStringLiteral("lama.db")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("isi lama");
    old.close();
    EXPECT_THROW(backupDatabase(db(), target(QStringLiteral("lama.db"))), ValidationError);
    EXPECT_EQ(QFileInfo(target(QStringLiteral("lama.db"))).size(), 8);
    EXPECT_EQ(backupDatabase(db(), target(QStringLiteral("lama.db")), overwrite), BackupOutcome::Done);
    EXPECT_EQ(rowCount(*Database::open(target(QStringLiteral("lama.db"))), QStringLiteral("hjurnal")), 2);
    EXPECT_EQ(leftOver(), QStringList{QStringLiteral("lama.db")});
    EXPECT_TRUE(saveLockFree(db()));
}

// A copy onto a real full disk (a small tmpfs filled to its last byte):
// refused naming the file, the full disk and its folder, as every file the
// clerk asks for; nothing left on that disk, the save lock free.
TEST_F(Backup, ACopyOntoAFullDiskIsRefusedNamingTheDisk) {
    if (!sqlite()) GTEST_SKIP() << "the file copy is SQLite's";
    FilledDisk disk;
    if (!disk.ready()) GTEST_SKIP() << disk.why().toStdString();
    const QString path = disk.filePath(QStringLiteral("salinan.db"));
    try {
        backupDatabase(db(), path);
        ADD_FAILURE() << "a copy onto a full disk passed for taken";
    } catch (const RuleError& e) {
        EXPECT_EQ(e.text().toStdString(),
                  QStringLiteral("Database tidak berhasil dicopy !\r\nFile \"%1\" tidak dapat ditulis: disk penuh, "
                                 "tidak ada ruang tersisa di disk tujuan\nFolder tujuan: %2 (disk %2).")
                      .arg(path, disk.folder())
                      .toStdString());
    }
    EXPECT_EQ(disk.leftOver(), QStringList{});
    EXPECT_TRUE(saveLockFree(db()));
}

// The copy is on the disk under its temporary name before it takes the
// name of the one it replaces, and the folder's names after: a power cut
// leaves the old copy or the new one under the name, whole.
TEST_F(Backup, TheCopyIsSyncedBeforeItTakesItsNameAndTheFolderAfter) {
    if (!sqlite()) GTEST_SKIP() << "the file copy is SQLite's";
    QStringList heard;
    setDiskWatch([&](const QString& event) { heard << event; });
    EXPECT_EQ(backupDatabase(db(), target(QStringLiteral("salin.db"))), BackupOutcome::Done);
    setDiskWatch({});
    ASSERT_EQ(heard.size(), 2) << heard.join("\n").toStdString();
    EXPECT_TRUE(heard[0].startsWith("sync " + target(QStringLiteral("salin.db")) + ".")) << heard[0].toStdString();
    EXPECT_EQ(heard[1], "syncdir " + QFileInfo(out.path()).absoluteFilePath());
    EXPECT_EQ(leftOver(), QStringList{QStringLiteral("salin.db")});
}

// The backup copies the whole book to any path: a user without its right is
// refused by the service itself, whichever way it is called, and no file is
// written; the lock stays free.
TEST_F(Backup, AUserWithoutItsRightCopiesNothing) {
    loginState().flag = QString(kAccountingRights, QLatin1Char('0'));
    BackupOptions overwrite;
    overwrite.overwrite = true;
    try {
        backupDatabase(db(), target(QStringLiteral("salinan.db")), overwrite);
        ADD_FAILURE() << "copied";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.text(), missingRightText());
    }
    EXPECT_TRUE(leftOver().isEmpty());
    EXPECT_TRUE(saveLockFree(db()));
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 2);
    resetLoginState();
}

TEST_F(Backup, WrittenOverAnOldDatabaseWithItsWalTheCopyOpensWhole) {
    if (!sqlite()) GTEST_SKIP() << "the file copy is SQLite's";
    const QString path = target(QStringLiteral("lama.db"));
    makeDatabaseWithWal(path);
    ASSERT_TRUE(QFile::exists(path + QStringLiteral("-wal")));
    BackupOptions overwrite;
    overwrite.overwrite = true;
    ASSERT_EQ(backupDatabase(db(), path, overwrite), BackupOutcome::Done);
    auto copy = Database::open(path);
    EXPECT_EQ(copy->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(rowCount(*copy, QStringLiteral("hjurnal")), 2);
    EXPECT_EQ(rowCount(*copy, QStringLiteral("djurnal")), 2);
    EXPECT_FALSE(copy->scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'lama'")).isValid());
}

// The copy is taken under the backup's save lock, but no save runs in the
// copy: it holds the lock free, so opened anywhere (another computer, where
// this run's connection named in the lock could never be seen ending) its
// first save goes through at once, and its reset log gains no entry.
TEST_F(Backup, TheCopyHoldsTheSaveLockFreeAndItsFirstSaveNeedsNoReset) {
    if (!sqlite()) GTEST_SKIP() << "the file copy is SQLite's";
    db().exec(
        QStringLiteral("INSERT INTO reset_log (tanggal, oleh, alasan, modul) "
                       "VALUES ('2024-01-02 08:00:00', 'Admin', 'listrik padam', 'ACC')"));
    bool lockFreeInCopy = false;
    BackupOptions options;
    options.afterCopy = [&](const QString& partial) { lockFreeInCopy = saveLockFree(*Database::open(partial)); };
    ASSERT_EQ(backupDatabase(db(), target(QStringLiteral("Maret_2024")), options), BackupOutcome::Done);
    EXPECT_TRUE(lockFreeInCopy) << "freed in the copy before its check";

    auto copy = Database::open(target(QStringLiteral("Maret_2024")));
    const QVariantList lock =
        copy->firstRow(QStringLiteral("SELECT Status, holder FROM status WHERE transaksi = 'simpan'"));
    ASSERT_EQ(lock.size(), 2);
    EXPECT_EQ(lock[0].toString(), QStringLiteral("y"));
    EXPECT_TRUE(lock[1].toString().isEmpty()) << lock[1].toString().toStdString();
    {
        LockedSave save(*copy);  // no warning, no reset
        copy->exec(QStringLiteral("INSERT INTO tambahan (aplikasi, Status) VALUES ('di komputer lain', 'x')"));
        save.commit();
    }
    EXPECT_TRUE(saveLockFree(*copy));
    EXPECT_EQ(rowCount(*copy, QStringLiteral("tambahan")), 1);
    EXPECT_EQ(queryLines(*copy, QStringLiteral("SELECT tanggal, oleh, alasan FROM reset_log")),
              std::vector<QString>{QStringLiteral("2024-01-02 08:00:00|Admin|listrik padam")});
    EXPECT_TRUE(saveLockFree(db()));
}

TEST(PgDump, NeitherTheAddressNorAPasswordIsOnTheCommandLine) {
    QProcessEnvironment base;
    base.insert(QStringLiteral("PGPASSWORD"), QStringLiteral("dari-lingkungan"));
    base.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin"));
    const struct {
        const char* location;
        const char *host, *port, *user, *database;
    } cases[] = {
        {"postgresql://toko:rahasia@server:5433/brantolex", "server", "5433", "toko", "brantolex"},
        {"postgresql://toko@server/brantolex", "server", nullptr, "toko", "brantolex"},
        {"postgres://kasir@/toko?host=/run/postgresql", "/run/postgresql", nullptr, "kasir", "toko"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        const PgDumpCall mine = pgDumpCall(QString::fromLatin1(c.location), QStringLiteral("/tmp/x.tmp"), base);
        EXPECT_EQ(mine.arguments, QStringList({QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
                                               QStringLiteral("--file=/tmp/x.tmp")}));
        const QProcessEnvironment& env = mine.environment;
        EXPECT_EQ(env.value(QStringLiteral("PGHOST")), QString::fromLatin1(c.host));
        EXPECT_EQ(env.contains(QStringLiteral("PGPORT")), c.port != nullptr);
        if (c.port) {
            EXPECT_EQ(env.value(QStringLiteral("PGPORT")), QString::fromLatin1(c.port));
        }
        EXPECT_EQ(env.value(QStringLiteral("PGUSER")), QString::fromLatin1(c.user));
        EXPECT_EQ(env.value(QStringLiteral("PGDATABASE")), QString::fromLatin1(c.database));
        // The password is the one the program's own connection uses, never the address's.
        EXPECT_EQ(env.value(QStringLiteral("PGPASSWORD")), QStringLiteral("dari-lingkungan"));
        EXPECT_EQ(env.value(QStringLiteral("PATH")), QStringLiteral("/usr/bin"));
        EXPECT_FALSE(mine.arguments.join(' ').contains(QStringLiteral("rahasia")));
    }
}

TEST_F(Backup, OnPostgresqlTheDumpIsCheckedOrTheAdministratorKeepsBackups) {
    if (sqlite()) GTEST_SKIP() << "pg_dump is PostgreSQL's";
    BackupOptions missing;
    missing.pgDump = QStringLiteral("/tidak/ada/pg_dump");
    EXPECT_EQ(backupDatabase(db(), target(QStringLiteral("server.db")), missing), BackupOutcome::NotAvailable);
    BackupOptions failing;
    failing.pgDump = QStringLiteral("/bin/false");
    EXPECT_THROW(backupDatabase(db(), target(QStringLiteral("server.db")), failing), RuleError);
    EXPECT_TRUE(leftOver().isEmpty());
    // What the dump program is given: no address on its command line, the
    // database in its environment.
    QFile recorder(target(QStringLiteral("pg_dump_recorder.sh")));
    ASSERT_TRUE(recorder.open(QIODevice::WriteOnly));
    recorder.write(
        QStringLiteral("#!/bin/sh\necho \"$@\" > '%1'\necho \"$PGDATABASE\" >> '%1'\n"
                       "for a in \"$@\"; do case $a in --file=*) printf PGDMP > \"${a#--file=}\";; esac; done\n")
            .arg(target(QStringLiteral("argumen.txt")))
            .toUtf8());
    recorder.close();
    recorder.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    BackupOptions recorded;
    recorded.pgDump = recorder.fileName();
    ASSERT_EQ(backupDatabase(db(), target(QStringLiteral("rekam.db")), recorded), BackupOutcome::Done);
    QFile said(target(QStringLiteral("argumen.txt")));
    ASSERT_TRUE(said.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = said.readAll().split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_FALSE(lines[0].contains("postgres")) << lines[0].toStdString();
    EXPECT_FALSE(lines[0].contains("dbname")) << lines[0].toStdString();
    EXPECT_EQ(QString::fromUtf8(lines[1]), QUrl(db().location()).path().mid(1));
    for (const char* name : {"rekam.db", "argumen.txt", "pg_dump_recorder.sh"})
        QFile::remove(target(QString::fromLatin1(name)));
    const QString pgDump = QStandardPaths::findExecutable(QStringLiteral("pg_dump"));
    if (pgDump.isEmpty()) return;
    // The tests share one server database, each in a schema of its own that
    // it creates and drops while this one runs: the dump keeps to this test's
    // schema, or another test's dropping a table can fail it.
    const QString schema = db().scalar(QStringLiteral("SELECT current_schema()")).toString();
    QFile wrapper(target(QStringLiteral("pg_dump_schema.sh")));
    ASSERT_TRUE(wrapper.open(QIODevice::WriteOnly));
    wrapper.write(QStringLiteral("#!/bin/sh\nexec '%1' --schema='%2' \"$@\"\n").arg(pgDump, schema).toUtf8());
    wrapper.close();
    wrapper.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    BackupOptions oneSchema;
    oneSchema.pgDump = wrapper.fileName();
    ASSERT_EQ(backupDatabase(db(), target(QStringLiteral("server.db")), oneSchema), BackupOutcome::Done);
    QFile dump(target(QStringLiteral("server.db")));
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    EXPECT_EQ(dump.read(5), QByteArray("PGDMP"));

    // The dump onto a real full disk (a small tmpfs filled to its last
    // byte): refused naming the file, the full disk and its folder, as every
    // file the clerk asks for; nothing left on that disk.
    FilledDisk disk;
    if (!disk.ready()) GTEST_SKIP() << disk.why().toStdString();
    const QString onFull = disk.filePath(QStringLiteral("server.dump"));
    try {
        backupDatabase(db(), onFull, oneSchema);
        ADD_FAILURE() << "a dump onto a full disk passed for taken";
    } catch (const RuleError& e) {
        EXPECT_EQ(e.text().toStdString(),
                  QStringLiteral("Database tidak berhasil dicopy !\r\nFile \"%1\" tidak dapat ditulis: disk penuh, "
                                 "tidak ada ruang tersisa di disk tujuan\nFolder tujuan: %2 (disk %2).")
                      .arg(onFull, disk.folder())
                      .toStdString());
    }
    EXPECT_EQ(disk.leftOver(), QStringList{});
}
