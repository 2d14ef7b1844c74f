#include "core/migrations.h"
#include "core/unit_of_work.h"
#include "platform/errors.h"
#include "support/test_db.h"

using namespace bx;
using bx::test::DbTest;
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
    const QStringList parts = splitSqlScript(QStringLiteral(
        "-- heading; not a statement\nINSERT INTO t VALUES ('a;b', 'it''s');\n\nSELECT 1 -- tail\n;  "));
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
