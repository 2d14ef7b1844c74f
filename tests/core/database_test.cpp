#include "core/migrations.h"
#include "core/unit_of_work.h"
#include "platform/errors.h"
#include "platform/report_data.h"
#include "support/checked.h"
#include "support/child_run.h"
#include "support/test_db.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

using namespace bx;
using bx::test::DbTest;
using bx::test::queryLines;
using bx::test::rowCount;
using bx::test::TestDb;

TEST(Migrations, AnOlderDatabaseReceivesTheRestAndKeepsItsRows) {
    const auto all = builtInMigrations();
    ASSERT_FALSE(all.isEmpty());
    EXPECT_EQ(all.first().number, 1);
    TestDb t(all.first().number);
    EXPECT_EQ(schemaVersion(t.db()), all.first().number);
    t.addUser(QStringLiteral("AD"), QStringLiteral("Admin"), QStringLiteral("x"));
    migrate(t.db());
    EXPECT_EQ(schemaVersion(t.db()), all.last().number);
    EXPECT_EQ(rowCount(t.db(), QStringLiteral("user1")), 1);
    migrate(t.db());  // nothing left to apply: a second run changes nothing
    EXPECT_EQ(rowCount(t.db(), QStringLiteral("user1")), 1);
}

TEST(Migrations, NumbersAreUniqueAndIncreasing) {
    int last = 0;
    for (const Migration& m : builtInMigrations()) {
        EXPECT_GT(m.number, last) << m.name.toStdString();
        last = m.number;
    }
}

class UnitOfWorkTest : public DbTest {};

TEST_F(UnitOfWorkTest, FailureHalfwayLeavesTheDatabaseUnchanged) {
    m_db.addUser(QStringLiteral("AD"), QStringLiteral("Admin"), QStringLiteral("x"));
    try {
        UnitOfWork work(db());
        db().exec(QStringLiteral("UPDATE hitung SET GL = GL + 1 WHERE user_id = 'AD'"));
        db().exec(QStringLiteral("INSERT INTO reset_log (tanggal, oleh, alasan, modul) VALUES ('x','y','z','ACC')"));
        db().exec(QStringLiteral("INSERT INTO no_such_table VALUES (1)"));
        work.commit();
        FAIL() << "the broken statement must throw";
    } catch (const StorageError& e) {
        EXPECT_FALSE(e.sqlError().isEmpty());
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT GL FROM hitung WHERE user_id = 'AD'")).toInt(), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("reset_log")), 0);
    EXPECT_FALSE(db().inTransaction());
}

// One statement rewriting many rows after other writes of its transaction
// (a migration over every sale, a stock closing, a purge): its undo pages
// (about 12 MB here) outgrow what is held in memory and go to a temporary
// file, and the statement is written all the same.
TEST_F(UnitOfWorkTest, ALargeStatementAfterOthersInItsTransactionIsWritten) {
    db().exec(
        QStringLiteral("CREATE TABLE besar (id INTEGER PRIMARY KEY, isi TEXT NOT NULL, tanda INTEGER NOT NULL "
                       "DEFAULT 0)"));
    std::vector<QVariantList> rows;
    for (int i = 1; i <= 100000; ++i) rows.push_back({i, QString(100, QLatin1Char('a' + i % 26))});
    db().insertRows(QStringLiteral("besar"), QStringLiteral("id, isi"), rows);
    {
        UnitOfWork work(db());
        db().exec(QStringLiteral("INSERT INTO reset_log (modul) VALUES ('ACC')"));
        db().exec(QStringLiteral("UPDATE besar SET tanda = 1, isi = upper(isi)"));
        work.commit();
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM besar WHERE tanda = 1 AND isi = upper(isi)")).toInt(),
              100000);
    EXPECT_EQ(rowCount(db(), QStringLiteral("reset_log")), 1);
}

TEST_F(UnitOfWorkTest, InnerUnitWithoutCommitSpoilsTheOuterOne) {
    UnitOfWork outer(db());
    db().exec(QStringLiteral("INSERT INTO reset_log (modul) VALUES ('ACC')"));
    { UnitOfWork inner(db()); }
    EXPECT_THROW(outer.commit(), StorageError);
    EXPECT_EQ(rowCount(db(), QStringLiteral("reset_log")), 0);
}

TEST_F(UnitOfWorkTest, CommittedWorkIsSeenByAnotherWorkstation) {
    {
        UnitOfWork work(db());
        db().exec(QStringLiteral("INSERT INTO reset_log (modul) VALUES ('ACC')"));
        work.commit();
    }
    auto other = m_db.openSecond();
    EXPECT_EQ(rowCount(*other, QStringLiteral("reset_log")), 1);
}

class KeysTest : public DbTest {};

TEST_F(KeysTest, CodesAndNamesCompareWithoutRegardToCase) {
    m_db.addUser(QStringLiteral("AD"), QStringLiteral("Admin"), QStringLiteral("x"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT user_id FROM user1 WHERE \"User\" = ?"), {QStringLiteral("ADMIN")})
                  .toString(),
              QStringLiteral("AD"));
    EXPECT_THROW(m_db.addUser(QStringLiteral("ad"), QStringLiteral("Lain"), QStringLiteral("x")), StorageError);
    EXPECT_THROW(m_db.addUser(QStringLiteral("ZZ"), QStringLiteral("admin"), QStringLiteral("x")), StorageError);
}

TEST_F(KeysTest, ApostrophesAreDataNotSyntax) {
    m_db.addUser(QStringLiteral("OB"), QStringLiteral("O'Brien"), QStringLiteral("it's"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT user_id FROM user1 WHERE \"User\" = ?"), {QStringLiteral("O'Brien")})
                  .toString(),
              QStringLiteral("OB"));
}

TEST(SqlScript, SplitsAtSemicolonsOutsideQuotesAndDropsComments) {
    const QStringList parts = splitSqlScript(
        QStringLiteral("-- heading; not a statement\nINSERT INTO t VALUES ('a;b', 'it''s');\n\nSELECT 1 -- tail\n;  "));
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0], QStringLiteral("INSERT INTO t VALUES ('a;b', 'it''s')"));
    EXPECT_EQ(parts[1], QStringLiteral("SELECT 1"));
}

class StatementCacheTest : public DbTest {};

// A row loop whose callback runs other statements (many new ones, so the
// cache of prepared statements grows meanwhile, and the loop's own text)
// still reads every row exactly once.
TEST_F(StatementCacheTest, ARowLoopSurvivesTheStatementsItsCallbackRuns) {
    db().exec(QStringLiteral("CREATE TABLE cache_rows (n INTEGER)"));
    for (int n = 1; n <= 40; ++n) db().exec(QStringLiteral("INSERT INTO cache_rows (n) VALUES (?)"), {n});
    int seen = 0;
    long sum = 0;
    db().eachRow(QStringLiteral("SELECT n FROM cache_rows ORDER BY n"), {}, [&](const QSqlQuery& q) {
        const int n = q.value(0).toInt();
        ++seen;
        sum += n;
        for (int k = 0; k < 25; ++k)
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT %1 + ?").arg(n * 100 + k), {n}).toInt(), n * 101 + k);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT n FROM cache_rows ORDER BY n")).toInt(), 1);
    });
    EXPECT_EQ(seen, 40);
    EXPECT_EQ(sum, 40 * 41 / 2);
}

// On SQLite the saves' statements bypass Qt's driver; what they bind and
// read must be what the driver binds and reads, so a value written one way
// reads back the same, of the same kind, the other way.
TEST_F(StatementCacheTest, ValuesReadTheSameWhicheverWayTheyWereWritten) {
    if (db().engine() != Engine::Sqlite) GTEST_SKIP() << "the direct path is SQLite's";
    db().exec(QStringLiteral("CREATE TABLE kinds (id INTEGER, v)"));
    const struct {
        QVariant written;
        QVariant expected;  // as read back
    } cases[] = {
        {42, qlonglong(42)},
        {true, qlonglong(1)},
        {qlonglong(9007199254740993), qlonglong(9007199254740993)},  // beyond a double's exact range
        {1234.5, 1234.5},
        {QStringLiteral("Rp 1.000 \u00f1 \u65e5\u672c"), QStringLiteral("Rp 1.000 \u00f1 \u65e5\u672c")},
        {QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b")), QStringLiteral("ab")},  // NUL left out
        {QStringLiteral(""), QStringLiteral("")},
        {QDate(2024, 3, 15), QStringLiteral("2024-03-15")},
    };
    int id = 0;
    for (const auto& c : cases) {
        ++id;
        db().run(QStringLiteral("INSERT INTO kinds (id, v) VALUES (?, ?)"), {id, c.written});    // direct
        db().exec(QStringLiteral("INSERT INTO kinds (id, v) VALUES (?, ?)"), {-id, c.written});  // Qt's driver
        for (const int row : {id, -id}) {
            const QString at = QStringLiteral("case %1 row %2").arg(id).arg(row);
            const QVariant direct = db().scalar(QStringLiteral("SELECT v FROM kinds WHERE id = ?"), {row});
            QSqlQuery viaDriver = db().exec(QStringLiteral("SELECT v FROM kinds WHERE id = ?"), {row});
            ASSERT_TRUE(viaDriver.next()) << qPrintable(at);
            EXPECT_EQ(direct, c.expected) << qPrintable(at);
            EXPECT_EQ(direct.typeId(), c.expected.typeId()) << qPrintable(at);
            EXPECT_EQ(viaDriver.value(0), direct) << qPrintable(at);
            EXPECT_EQ(viaDriver.value(0).typeId(), direct.typeId()) << qPrintable(at);
            EXPECT_FALSE(direct.isNull()) << qPrintable(at);
        }
    }
    // A null text and an invalid value are NULL, read as a null text.
    db().run(QStringLiteral("INSERT INTO kinds (id, v) VALUES (?, ?)"), {100, QString()});
    db().run(QStringLiteral("INSERT INTO kinds (id, v) VALUES (?, ?)"), {101, QVariant()});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM kinds WHERE v IS NULL")).toInt(), 2);
    db().eachRow(QStringLiteral("SELECT v FROM kinds WHERE id >= ?"), {100}, [](const QSqlQuery& q) {
        EXPECT_TRUE(q.value(0).isNull());
        EXPECT_EQ(q.value(0).typeId(), QMetaType::QString);
        EXPECT_EQ(q.record().count(), 1);
    });
}

// A report's rows: every value as the driver reads it (its kind too), every
// text as stored, whether it repeats on the row before, further up, or not
// at all (past the thousands a column remembers), NULL apart from empty
// text; the columns the report adds follow the query's, null on every row.
// A text repeated on the row below is one copy. Many blocks of rows.
TEST_F(StatementCacheTest, AReportsRowsReadEveryValueAsTheDriverDoesWithTheColumnsAdded) {
    db().exec(QStringLiteral("CREATE TABLE lines (id INTEGER, nomor TEXT, nama TEXT, jumlah DOUBLE PRECISION)"));
    const auto nomor = [](int i) { return QStringLiteral("ST%1").arg(i / 2, 5, 10, QLatin1Char('0')); };
    const auto nama = [](int i) -> QVariant {
        if (i % 11 == 0) return QString();                   // NULL
        if (i % 13 == 0) return QStringLiteral("");          // empty
        return QStringLiteral("Kopi \u00f1 %1").arg(i % 5);  // five names over and over
    };
    constexpr int kRows = 10000;
    std::vector<QVariantList> written;
    for (int i = 0; i < kRows; ++i) written.push_back({i, nomor(i), nama(i), 2.5 * i});
    db().insertRows(QStringLiteral("lines"), QStringLiteral("id, nomor, nama, jumlah"), written);

    const QString sql = QStringLiteral("SELECT id, nomor, nama, jumlah FROM lines WHERE id >= ? ORDER BY id");
    const report::RowSet rows = db().allRows(sql, {0}, {QStringLiteral("tanda"), QStringLiteral("sisa")});
    EXPECT_EQ(rows.columns(), (QStringList{"id", "nomor", "nama", "jumlah", "tanda", "sisa"}));
    ASSERT_EQ(rows.size(), kRows);
    QSqlQuery driver = db().exec(sql, {0});
    for (int i = 0; i < kRows; ++i) {
        ASSERT_TRUE(driver.next()) << i;
        const report::RowValues row = rows.row(i);
        ASSERT_EQ(row.size(), 6) << i;
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(row[c].typeId(), driver.value(c).typeId()) << i << " " << c;
            EXPECT_EQ(row[c].isNull(), driver.value(c).isNull()) << i << " " << c;
        }
        EXPECT_EQ(row[0].toInt(), i);
        EXPECT_EQ(row[1].toString(), nomor(i)) << i;
        const QVariant expected = nama(i);
        EXPECT_EQ(row[1].isNull(), false) << i;
        EXPECT_EQ(row[2].isNull(), expected.toString().isNull()) << i;
        EXPECT_EQ(row[2].toString(), expected.toString()) << i;
        EXPECT_DOUBLE_EQ(row[3].toDouble(), 2.5 * i) << i;
        EXPECT_FALSE(row[4].isValid()) << i;
        EXPECT_FALSE(row[5].isValid()) << i;
        // A document's two lines hold one copy of its number.
        if (i % 2 == 1) {
            EXPECT_EQ(rows.textAt(i, 1)->constData(), rows.textAt(i - 1, 1)->constData()) << i;
        }
        // A name seen further up is that one copy too.
        if (i >= 5 && i % 11 && i % 13 && (i - 5) % 11 && (i - 5) % 13) {
            EXPECT_EQ(rows.textAt(i, 2)->constData(), rows.textAt(i - 5, 2)->constData()) << i;
        }
    }
    EXPECT_FALSE(driver.next());
    EXPECT_EQ(rows.value(7, QStringLiteral("NOMOR")).toString(), nomor(7));  // names without regard to case

    // No row: the columns still named.
    const report::RowSet none = db().allRows(sql, {kRows}, {QStringLiteral("tanda")});
    EXPECT_EQ(none.size(), 0);
    EXPECT_EQ(none.columns(), (QStringList{"id", "nomor", "nama", "jumlah", "tanda"}));
}

// A statement that fails (here a duplicate key) throws, counts once, and
// leaves the statement usable: the next run of the same text writes.
TEST_F(StatementCacheTest, AFailedStatementLeavesItselfUsable) {
    db().exec(QStringLiteral("CREATE TABLE once (k INTEGER PRIMARY KEY, t TEXT)"));
    const QString insert = QStringLiteral("INSERT INTO once (k, t) VALUES (?, ?)");
    db().run(insert, {1, QStringLiteral("satu")});
    const quint64 before = db().statementsRun();
    EXPECT_THROW(db().run(insert, {1, QStringLiteral("lagi")}), StorageError);
    EXPECT_EQ(db().statementsRun() - before, 1u);
    EXPECT_THROW(db().firstRow(QStringLiteral("SELECT no_such_column FROM once")), StorageError);
    db().run(insert, {2, QStringLiteral("dua")});
    EXPECT_EQ(db().execAffected(QStringLiteral("UPDATE once SET t = t || ? WHERE k <= ?"), {QStringLiteral("!"), 2}),
              2);
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT k, t FROM once ORDER BY k")),
              (std::vector<QString>{QStringLiteral("1.000000|satu!"), QStringLiteral("2.000000|dua!")}));
}

// A server address is shown and logged with its password masked, whichever
// way the password was written; a file path is shown as it is.
TEST(ShownLocation, APasswordInAnAddressIsMasked) {
    const std::pair<const char*, const char*> cases[] = {
        {"postgresql://toko:Rahasia-Toko-77@localhost:5432/buku", "postgresql://toko:****@localhost:5432/buku"},
        {"postgres://toko:p@ss:w0rd@db.lan/buku?sslmode=require", "postgres://toko:****@db.lan/buku?sslmode=require"},
        {"postgresql://toko@db.lan/buku?password=Rahasia&host=/run/pg",
         "postgresql://toko@db.lan/buku?password=****&host=/run/pg"},
        {"POSTGRESQL://toko:x@db.lan/buku?sslmode=disable&PASSWORD=y",
         "POSTGRESQL://toko:****@db.lan/buku?sslmode=disable&PASSWORD=****"},
        {"postgresql://toko@db.lan:5432/buku", "postgresql://toko@db.lan:5432/buku"},
        {"postgresql://db.lan/buku", "postgresql://db.lan/buku"},
        {"/data/toko:lama@2024/buku.db", "/data/toko:lama@2024/buku.db"},
        // Typed as they are, not encoded: every one of these ends the
        // password nowhere.
        {"postgresql://toko:Toko/2024x@db.lan/buku", "postgresql://toko:****@db.lan/buku"},
        {"postgresql://toko:a/b#c?d@e%f@db.lan:5432/buku", "postgresql://toko:****@db.lan:5432/buku"},
        {"postgresql://toko:Toko%2F2024%40x@db.lan/buku", "postgresql://toko:****@db.lan/buku"},
        {"postgresql://toko@db.lan/buku?password=a/b#c?d@e%f&sslmode=require",
         "postgresql://toko@db.lan/buku?password=****&sslmode=require"},
    };
    for (const auto& [location, shown] : cases)
        EXPECT_EQ(bx::shownLocation(QLatin1String(location)), QLatin1String(shown)) << location;
}

// No save question gives back a database file open now, nor its journals: a
// PDF written there would destroy the books. It says why and asks again; once
// the file is closed it may be chosen like any other.
TEST(OpenDatabaseFiles, TheSaveQuestionRefusesThemAndAsksAgain) {
    auto db = std::make_unique<TestDb>();
    if (db->db().engine() != Engine::Sqlite) GTEST_SKIP() << "a server database is no file";
    const QString file = db->db().location();
    const QString other = QFileInfo(file).absolutePath() + QStringLiteral("/laporan.pdf");
    MessageRecorder messages;
    for (const QString& path :
         {file, file + QStringLiteral("-wal"),
          QDir(QFileInfo(file).absolutePath()).filePath(QStringLiteral("./") + QFileInfo(file).fileName()), other})
        messages.answerSaveFileNext(path);
    EXPECT_EQ(askSaveFile(QStringLiteral("Simpan PDF"), {}, QStringLiteral("PDF (*.pdf)")), other);
    ASSERT_EQ(messages.messages().size(), 3u);
    EXPECT_EQ(
        bx::test::firstOf(messages.messages()).text,
        QStringLiteral("File %1 adalah file database yang sedang dibuka, tidak boleh ditimpa. Pilih nama file lain !")
            .arg(QDir::toNativeSeparators(file)));
    EXPECT_EQ(messages.saveFileRequests().size(), 4u);

    db.reset();
    messages.answerSaveFileNext(file);
    EXPECT_EQ(askSaveFile(QStringLiteral("Simpan PDF"), {}, QStringLiteral("PDF (*.pdf)")), file);
}

// "Membuat Data Baru" and "Ubah Lokasi Database" make the shared database the
// connection to another file: the save question protects that file from then
// on, and no longer the one closed.
TEST(OpenDatabaseFiles, AfterATakeOverTheSaveQuestionProtectsTheNewFile) {
    QTemporaryDir dir;
    const QString old = dir.filePath(QStringLiteral("lama.db"));
    const QString now = dir.filePath(QStringLiteral("baru.db"));
    auto shared = Database::open(old, true);
    shared->takeOver(Database::open(now, true));
    ASSERT_EQ(shared->location(), now);
    MessageRecorder messages;
    for (const QString& path : {now, now + QStringLiteral("-wal"), now + QStringLiteral("-shm"), old})
        messages.answerSaveFileNext(path);
    EXPECT_EQ(askSaveFile(QStringLiteral("Simpan PDF"), {}, QStringLiteral("PDF (*.pdf)")), old);
    EXPECT_EQ(messages.messages().size(), 3u);
}

namespace {
const char* const kEndVar = "BX_SHARED_DATABASE_END";
const char* const kFileVar = "BX_SHARED_DATABASE_FILE";
}  // namespace

// The program's side of the test below: it ends with the shared database
// still set, by leaving main or by exit().
TEST(SharedDatabaseAtEndChild, Program) {
    const QString how = qEnvironmentVariable(kEndVar);
    if (how.isEmpty()) GTEST_SKIP() << "run by SharedDatabaseAtEnd";
    setSharedDatabase(Database::open(qEnvironmentVariable(kFileVar), true));
    sharedDatabase().exec(QStringLiteral("CREATE TABLE t (a INTEGER)"));
    if (how == QLatin1String("exit")) std::exit(0);
}

// A program that ends without clearing the shared database ends cleanly:
// everything the database object uses when it closes outlives it.
TEST(SharedDatabaseAtEnd, AProgramEndingWithTheSharedDatabaseSetExitsCleanly) {
    if (!qEnvironmentVariableIsEmpty(kEndVar)) GTEST_SKIP() << "a child run";
    QTemporaryDir dir;
    for (const char* how : {"return", "exit"}) {
        SCOPED_TRACE(how);
        QProcess child;
        QProcessEnvironment env = test::childRunEnvironment();
        env.insert(QString::fromLatin1(kEndVar), QString::fromLatin1(how));
        env.insert(QString::fromLatin1(kFileVar), dir.filePath(QLatin1String(how) + QStringLiteral(".db")));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=SharedDatabaseAtEndChild.Program")});
        ASSERT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << child.readAllStandardError().toStdString();
        EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    }
}
