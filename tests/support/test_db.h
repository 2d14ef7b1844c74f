#pragma once
// Every test gets its own database, built by the program's own migrations:
// an SQLite file in a temporary folder, or, when BX_TEST_PG names a PostgreSQL
// database, a database of its own on that server (made from a template the
// test binary migrates once, and emptied back to that state for a later test
// of the same binary).
#include "core/database.h"
#include "platform/messages.h"
#include "support/checked.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bx::test {

// The columns of the first row of `sql`. When there is no row the test fails
// (at the caller's line) and the row comes back as null values, one per column
// of the statement, so that reading its columns stays within it.
inline QVariantList rowOf(Database& db, const QString& sql, const QVariantList& params = {},
                          const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    QVariantList row = db.firstRow(sql, params);
    if (row.isEmpty()) {
        ADD_FAILURE_AT(file, line) << "no row: " << sql.toStdString();
        const int columns = db.exec(sql, params).record().count();
        for (int i = 0; i < columns; ++i) row << QVariant();
    }
    return row;
}

class TestDb {
public:
    // upTo: apply migrations up to this number only (0: all).
    explicit TestDb(int upTo = 0);
    // A database a company is still to be made in, where the program allows
    // one (`holdsNoCompanyYet`): the migrated tables, empty, and nothing
    // else. (On PostgreSQL the copy of the template has what the test
    // support keeps beside the tables taken out.)
    struct ForNewCompany {};
    explicit TestDb(ForNewCompany);
    ~TestDb();
    Database& db() { return *m_db; }
    Engine engine() const { return m_db->engine(); }
    const QString& folder() const { return m_folderPath; }
    // A second connection to the same database (another workstation).
    std::unique_ptr<Database> openSecond();

    // An accounting user with its counter row; password stored scrambled.
    void addUser(const QString& userId, const QString& name, const QString& password,
                 const QString& flag = QString(59, QLatin1Char('1')), const QString& group = "a");

private:
    QTemporaryDir m_dir;
    QString m_folderPath;
    QString m_schema;      // PostgreSQL, part of the migrations: a schema of the given database
    QString m_pgDatabase;  // PostgreSQL, every migration: a database copied from the template
    std::unique_ptr<Database> m_db;
};

// PostgreSQL runs only: a database of its own on the test server, made empty
// from the server's template and dropped at the end.
class ServerDatabase {
public:
    ServerDatabase();
    ~ServerDatabase();
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;
    // Its address, as Lokasi.txt would name it.
    const QString& location() const { return m_location; }
    // A connection of the test's own.
    Database& db() { return *m_db; }

private:
    QString m_name;
    QString m_location;
    std::unique_ptr<Database> m_db;
};

// An empty database of the test's engine, as a shop makes one: an empty
// file, or an empty database on the server.
class EmptyShopDatabase {
public:
    EmptyShopDatabase() {
        if (qEnvironmentVariable("BX_TEST_ENGINE") == QLatin1String("postgres")) {
            m_server = std::make_unique<ServerDatabase>();
        } else {
            const QString path = m_dir.filePath(QStringLiteral("toko.db"));
            QFile empty(path);
            EXPECT_TRUE(empty.open(QIODevice::WriteOnly));
            empty.close();
            m_db = Database::open(path);
        }
    }
    Database& db() { return m_server ? m_server->db() : *m_db; }
    // A second connection to the same database (another workstation).
    std::unique_ptr<Database> openSecond() {
        return Database::open(m_server ? m_server->location() : m_db->location());
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<ServerDatabase> m_server;
    std::unique_ptr<Database> m_db;
};

// The address of the database `name` on the test server (PostgreSQL runs only).
QString serverDatabaseLocation(const QString& name);

// What a server database holds in its structure: its schemas, tables and
// extensions, one line each, in order (the sessions' temporary schemas aside).
std::vector<QString> serverStructure(Database& db);

// Drops the migrated templates; the test mains call it after the last test.
void dropTemplateDatabases();

// Fixture for services tests: a fresh database and a message recorder.
class DbTest : public ::testing::Test {
protected:
    DbTest() = default;
    // A fixture that makes its company itself (`makeCompanyHere`) starts so.
    explicit DbTest(TestDb::ForNewCompany empty) : m_db(empty) {}
    Database& db() { return m_db.db(); }
    TestDb m_db;
    MessageRecorder messages;
};

// Number of rows of `table` (test helper, table names are the test's own).
int rowCount(Database& db, const QString& table);

// The sample company's script data/sample/`name`, and every sample script
// that comes before it in name order (the order the sample database is
// built in), so a test of one script starts where that script starts.
void runSampleScript(Database& db, const QString& name);
void runSampleScriptsBefore(Database& db, const QString& name);
// Every sample script, in name order: the whole sample company.
void runEverySampleScript(Database& db);
// The same with the sample's Admin (AD) signed in, as the login leaves it.
void runSampleSignedInAsAdmin(Database& db);
// The sample's user passwords scrambled as the sample builder stores them,
// so its users log in with their plain passwords (Admin / admin123).
void scrambleSamplePasswords(Database& db);

// The rows of a query as text, numbers to the millionth, for comparing what
// two databases hold: each row as its cells, or joined by "|".
std::vector<QStringList> queryRows(Database& db, const QString& sql);
std::vector<QString> queryLines(Database& db, const QString& sql);

// Every row of every table of the database, as "table|cells", sorted: equal
// before and after a refused save when the refusal wrote nothing at all.
std::vector<QString> databaseContents(Database& db);

// The database as it stands now, copied on the connection into a temporary
// table per table (by the engine itself, so a large book costs little), to
// tell later which rows a save added or changed. The copies go with it.
class ContentsSnapshot {
public:
    explicit ContentsSnapshot(Database& db);
    ~ContentsSnapshot();
    ContentsSnapshot(const ContentsSnapshot&) = delete;
    ContentsSnapshot& operator=(const ContentsSnapshot&) = delete;
    // The database as it stands now in place of the copies (without making
    // them anew: a sweep of many saves takes the snapshot once).
    void retake();
    // The rows held now that were not held when the snapshot was taken (a
    // row changed since counts as added), as "table|cells" the way
    // databaseContents writes them, sorted.
    std::vector<QString> addedRows();
    // The rows held when the snapshot was taken that are not held now (a
    // row changed since counts as removed), written alike.
    std::vector<QString> removedRows();
    // Each row `addedRows` names, read as the table holds it (its table and
    // the row's query).
    void eachAddedRow(const std::function<void(const QString& table, const QSqlQuery& row)>& take);

private:
    Database& m_db;
    QStringList m_tables;
};

// Whether anything was written to the database between two readings, told
// cheaply so that a sweep compares the database's rows only after an action
// that wrote: on SQLite the rows the connection changed (total_changes), on
// PostgreSQL the writing statements any connection ran on the tables of the
// test's database (a statement trigger on each, counting in a sequence; the
// test's copy of the template goes afterwards, its structure changed). The
// count never stands still across a write; it may move without one (a
// statement that changed no row, a write rolled back).
class WriteWatch {
public:
    explicit WriteWatch(Database& db);
    qint64 writes();

private:
    Database& m_db;
};

// A case's description as a test name: letters and digits kept, every other
// character an underscore.
inline std::string testCaseName(std::string text) {
    for (char& ch : text)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return text;
}

}  // namespace bx::test
