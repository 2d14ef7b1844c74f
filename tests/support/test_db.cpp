#include "support/test_db.h"

#include "core/login_state.h"
#include "core/migrations.h"
#include "core/scramble.h"
#include "platform/errors.h"
#include "sample_history.h"

#include <sqlite3.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <QUuid>
#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

namespace bx::test {
namespace {

// The engine comes from the test's registration (BX_TEST_ENGINE), the database
// from the run (BX_TEST_PG); a PostgreSQL test without a database fails loudly.
QString pgUri() {
    if (qEnvironmentVariable("BX_TEST_ENGINE") != QLatin1String("postgres")) return {};
    QString uri = qEnvironmentVariable("BX_TEST_PG");
    if (uri.isEmpty()) throw std::runtime_error("BX_TEST_PG must name the PostgreSQL test database");
    return uri;
}

void usePrivateSchema(Database& db, const QString& schema) {
    db.exec(QStringLiteral("CREATE SCHEMA %1").arg(schema));
    db.exec(QStringLiteral("SET search_path TO %1, public").arg(schema));
}

QString uniqueName(const QString& prefix) { return prefix + QUuid::createUuid().toString(QUuid::Id128).left(20); }

// The same server location naming another database.
QString withDatabase(const QString& uri, const QString& name) {
    QUrl url(uri);
    url.setPath(QLatin1Char('/') + name);
    return url.toString();
}

void runSampleScriptsIn(Database& db);

// Migrating takes longer than most tests, so a test binary migrates one
// database per engine, once, and every test that wants the whole schema starts
// from a copy of it: an SQLite file copied into the test's folder, or a
// PostgreSQL database made with the migrated one as its template.
//
// Making a PostgreSQL database, and the first statements of a connection to
// a new one (the server reads every table's definition afresh), cost the
// server far more than most tests do. So a copy a test is done with goes back
// to a pool with the test's own connection, emptied to what the migrations
// left: every table's rows deleted, the rows the migrations wrote put back
// from the schema bx_seed (filled once, in the template), every sequence set
// back, the session's settings, temporary tables and advisory locks reset.
// A copy whose definitions the test changed (a trigger or function added, a
// table altered), left in a transaction, or that cannot be emptied at once is
// dropped instead, so the next test never sees them.
class Templates {
public:
    static Templates& instance() {
        static Templates t;
        return t;
    }

    // A copy of the migrated SQLite file at `target`.
    void copySqlite(const QString& target) {
        if (m_sqliteFile.isEmpty()) {
            m_sqliteDir = std::make_unique<QTemporaryDir>();
            const QString file = m_sqliteDir->filePath(QStringLiteral("template.db"));
            migrate(*Database::open(file, true), 0);
            m_sqliteFile = file;
        }
        if (!QFile::copy(m_sqliteFile, target)) throw std::runtime_error("cannot copy the template database");
    }

    // The whole sample company is loaded by many tests, and its scripts
    // take longer than most tests do. So on SQLite a copy nothing has
    // touched since it was made (`copyMade`) takes it at once: every page of
    // a file of the binary's own that ran the scripts once, by SQLite's
    // backup interface. (On PostgreSQL, copying the rows costs about what
    // the scripts do.)
    void copyMade(Database& db) {
        if (db.engine() == Engine::Sqlite) m_untouched[&db] = writeMarks(db);
    }
    void copyGone(Database& db) { m_untouched.erase(&db); }

    // False when `db` is not such a copy (the caller runs the scripts).
    bool fillWithSample(Database& db) {
        const auto it = m_untouched.find(&db);
        if (it == m_untouched.end()) return false;
        const Marks made = it->second;
        m_untouched.erase(it);
        if (db.statementsRun() != made.statements || writeMarks(db).commits != made.commits) return false;
        copySqliteSample(db);
        return true;
    }

    // A PostgreSQL database as the migrations leave it (its location), from
    // the pool or copied from the template, or an empty string when the server
    // lets this user make no databases.
    QString takePostgres(std::unique_ptr<Database>& connection) {
        if (!m_free.empty()) {
            const QString name = m_free.back().first;
            connection = std::move(m_free.back().second);
            m_free.pop_back();
            return withDatabase(pgUri(), name);
        }
        if (!m_pgUsable) return {};
        try {
            if (m_pgTemplate.isEmpty()) makeTemplate();
            const QString name = uniqueName(QStringLiteral("t_"));
            // (Not STRATEGY FILE_COPY: its checkpoints make it slower while
            // other tests write.)
            admin().exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name, m_pgTemplate));
            const QString location = withDatabase(pgUri(), name);
            if (m_resetSql.isEmpty()) {
                connection = Database::open(location);
                describeCopy(*connection);
            }
            return location;
        } catch (const StorageError&) {
            m_pgUsable = false;
            dropTemplate();
            return {};
        }
    }

    // A test is done with the database `name` and its connection: emptied
    // back into the pool, or dropped.
    void givePostgresBack(const QString& name, std::unique_ptr<Database> connection) {
        try {
            // (A connection the test swapped for another database is not kept.)
            if (connection && connection->location() == withDatabase(pgUri(), name) && !connection->inTransaction() &&
                connection->scalar(kSignatureSql).toString() == m_signature) {
                connection->exec(QStringLiteral("RESET ALL"));
                connection->exec(QStringLiteral("SET lock_timeout = '2s'"));
                connection->exec(m_resetSql);
                connection->exec(QStringLiteral("RESET ALL"));
                connection->exec(QStringLiteral("DISCARD TEMP"));
                connection->scalar(QStringLiteral("SELECT pg_advisory_unlock_all()"));
                m_free.emplace_back(name, std::move(connection));
                return;
            }
        } catch (const StorageError&) {
        }
        connection.reset();
        dropPostgres(name);
    }

    void dropTemplate() {
        for (auto& [name, connection] : std::exchange(m_free, {})) {
            connection.reset();
            dropPostgres(name);
        }
        // (A template the run shares is left to the run's throw-away server.)
        if (!m_pgTemplate.isEmpty() && !m_pgTemplateShared) dropPostgres(std::exchange(m_pgTemplate, QString()));
        m_pgTemplate.clear();
        m_pgTemplateShared = false;
        m_resetSql.clear();
        m_signature.clear();
        m_untouched.clear();
        m_admin.reset();
        m_sqliteDir.reset();
        m_sqliteFile.clear();
        m_sqliteSample.clear();
    }

private:
    // What tells that nobody wrote to a copy since it was made: the
    // statements its own connection ran, and the commits any connection
    // made to the file (data_version). Reading the latter runs a statement:
    // the count is taken after it.
    struct Marks {
        quint64 statements = 0;
        qint64 commits = 0;
    };
    static Marks writeMarks(Database& db) {
        Marks marks;
        marks.commits = db.scalar(QStringLiteral("PRAGMA data_version")).toLongLong();
        marks.statements = db.statementsRun();
        return marks;
    }

    static sqlite3* sqliteHandle(Database& db) {
        const QVariant native = db.handle().driver()->handle();
        if (qstrcmp(native.typeName(), "sqlite3*") != 0) throw std::runtime_error("not an SQLite connection");
        return *static_cast<sqlite3* const*>(native.constData());
    }

    void copySqliteSample(Database& db) {
        if (m_sqliteSample.isEmpty()) {
            const QString file = m_sqliteDir->filePath(QStringLiteral("sample.db"));
            copySqlite(file);
            runSampleScriptsIn(*Database::open(file));
            m_sqliteSample = file;
        }
        auto source = Database::open(m_sqliteSample);
        sqlite3_backup* backup = sqlite3_backup_init(sqliteHandle(db), "main", sqliteHandle(*source), "main");
        if (!backup) throw std::runtime_error(sqlite3_errmsg(sqliteHandle(db)));
        const int stepped = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        if (stepped != SQLITE_DONE) throw std::runtime_error("the sample could not be copied into the test's database");
    }

    // What a test may change beyond the rows: relations and their columns,
    // constraints, triggers, functions, schemas (the temporary ones aside).
    static inline const QString kSignatureSql = QStringLiteral(
        "SELECT md5(string_agg(x, ',' ORDER BY x)) FROM ("
        " SELECT c.relname || ':' || c.relkind::text || ':' || a.attname || ':' || a.atttypid::text || ':' ||"
        "        a.attnotnull::text || ':' || a.atthasdef::text AS x"
        " FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped"
        " WHERE c.relnamespace = 'public'::regnamespace"
        " UNION ALL SELECT 'c:' || conname FROM pg_constraint WHERE connamespace = 'public'::regnamespace"
        " UNION ALL SELECT 't:' || tgname FROM pg_trigger WHERE NOT tgisinternal"
        " UNION ALL SELECT 'p:' || proname FROM pg_proc WHERE pronamespace = 'public'::regnamespace"
        " UNION ALL SELECT 'n:' || nspname FROM pg_namespace WHERE nspname NOT LIKE 'pg_temp%'"
        "   AND nspname NOT LIKE 'pg_toast_temp%') s");

    // Migrates the template and keeps what the migrations wrote in bx_seed.
    // A test run that names itself in BX_TEST_RUN (scripts/test.sh) migrates
    // one template for all its test binaries: the first binary to need it
    // makes it under a lock of the server's, the others wait for it and copy
    // it (every binary of one run is the same build, with the same
    // migrations). Without a run's name each binary migrates its own.
    void makeTemplate() {
        const QString run = qEnvironmentVariable("BX_TEST_RUN");
        static const QRegularExpression kRunName(QStringLiteral("^[A-Za-z0-9_]{1,40}$"));
        if (!run.contains(kRunName)) {
            m_pgTemplate = migratedTemplate(uniqueName(QStringLiteral("tpl_")));
            return;
        }
        const QString name = QStringLiteral("tpl_run_") + run.toLower();
        Database& server = admin();
        server.scalar(QStringLiteral("SELECT pg_advisory_lock(hashtext(?))"), {name});
        try {
            if (server.scalar(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = ?"), {name}).toInt() ==
                0) {
                // Made under another name and renamed once whole, so that no
                // binary ever copies a template halfway migrated.
                const QString making = migratedTemplate(uniqueName(QStringLiteral("tpl_")));
                server.exec(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(making, name));
            }
        } catch (const StorageError&) {
            server.scalar(QStringLiteral("SELECT pg_advisory_unlock(hashtext(?))"), {name});
            throw;
        }
        server.scalar(QStringLiteral("SELECT pg_advisory_unlock(hashtext(?))"), {name});
        m_pgTemplate = name;
        m_pgTemplateShared = true;
    }

    // A database `name` migrated, with what the migrations wrote kept in the
    // schema bx_seed; no connection to it is left open (a database being
    // copied may have none).
    QString migratedTemplate(const QString& name) {
        admin().exec(QStringLiteral("CREATE DATABASE %1").arg(name));
        auto db = Database::open(withDatabase(pgUri(), name));
        migrate(*db, 0);
        db->exec(QStringLiteral("CREATE SCHEMA bx_seed"));
        for (const QString& table : publicTables(*db)) {
            const QString quoted = quotedName(table);
            if (db->scalar(QStringLiteral("SELECT count(*) FROM public.%1").arg(quoted)).toInt() == 0) continue;
            db->exec(QStringLiteral("CREATE TABLE bx_seed.%1 AS SELECT * FROM public.%1").arg(quoted));
        }
        return name;
    }

    static QStringList publicTables(Database& db) {
        QStringList tables;
        db.eachRow(QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = 'public' ORDER BY tablename"), {},
                   [&tables](const QSqlQuery& q) { tables << q.value(0).toString(); });
        return tables;
    }

    // From a fresh copy of the template: the statement that empties a copy
    // back to what the migrations left, and what its definitions are.
    void describeCopy(Database& db) {
        const QStringList tables = publicTables(db);
        QStringList seeded;
        db.eachRow(QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = 'bx_seed'"), {},
                   [&seeded](const QSqlQuery& q) { seeded << q.value(0).toString(); });
        QString body;
        for (const QString& table : tables) body += QStringLiteral("DELETE FROM public.%1; ").arg(quotedName(table));
        for (const QString& table : tables)
            if (seeded.contains(table))
                body += QStringLiteral("INSERT INTO public.%1 SELECT * FROM bx_seed.%1; ").arg(quotedName(table));
        db.eachRow(QStringLiteral("SELECT schemaname || '.' || sequencename, COALESCE(last_value, start_value), "
                                  "last_value IS NOT NULL FROM pg_sequences WHERE schemaname = 'public'"),
                   {}, [&body](const QSqlQuery& q) {
                       body += QStringLiteral("PERFORM setval('%1', %2, %3); ")
                                   .arg(q.value(0).toString(), q.value(1).toString(),
                                        q.value(2).toBool() ? QStringLiteral("true") : QStringLiteral("false"));
                   });
        m_resetSql = QStringLiteral("DO $bx$ BEGIN %1END $bx$").arg(body);
        m_signature = db.scalar(kSignatureSql).toString();
    }

    void dropPostgres(const QString& name) {
        admin().exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    }

    // Databases are made and dropped from the server's maintenance database,
    // which no test uses.
    Database& admin() {
        if (!m_admin) m_admin = Database::open(withDatabase(pgUri(), QStringLiteral("postgres")));
        return *m_admin;
    }

    std::unique_ptr<QTemporaryDir> m_sqliteDir;
    QString m_sqliteFile;
    QString m_sqliteSample;
    std::map<const Database*, Marks> m_untouched;
    std::unique_ptr<Database> m_admin;
    QString m_pgTemplate;
    bool m_pgTemplateShared = false;  // the run's, left in place
    QString m_resetSql;
    QString m_signature;
    std::vector<std::pair<QString, std::unique_ptr<Database>>> m_free;  // with the connection its test used
    bool m_pgUsable = true;
};

}  // namespace

void dropTemplateDatabases() { Templates::instance().dropTemplate(); }

QString serverDatabaseLocation(const QString& name) {
    if (pgUri().isEmpty()) throw std::runtime_error("a server database needs a PostgreSQL run");
    return withDatabase(pgUri(), name);
}

ServerDatabase::ServerDatabase() : m_name(uniqueName(QStringLiteral("e_"))) {
    Database::open(serverDatabaseLocation(QStringLiteral("postgres")))
        ->exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0").arg(m_name));
    m_location = serverDatabaseLocation(m_name);
    m_db = Database::open(m_location);
}

ServerDatabase::~ServerDatabase() {
    m_db.reset();
    try {
        Database::open(serverDatabaseLocation(QStringLiteral("postgres")))
            ->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
    } catch (const StorageError&) {
    }
}

std::vector<QString> serverStructure(Database& db) {
    return queryLines(
        db, QStringLiteral("SELECT x FROM ("
                           " SELECT 'schema ' || nspname AS x FROM pg_namespace"
                           "  WHERE nspname NOT LIKE 'pg\\_temp\\_%' AND nspname NOT LIKE 'pg\\_toast\\_temp\\_%'"
                           " UNION ALL SELECT 'table ' || schemaname || '.' || tablename FROM pg_tables"
                           " UNION ALL SELECT 'extension ' || extname FROM pg_extension) s ORDER BY x"));
}

TestDb::TestDb(int upTo) {
    if (!pgUri().isEmpty()) {
        const QString copy = upTo == 0 ? Templates::instance().takePostgres(m_db) : QString();
        if (!copy.isEmpty()) {
            m_pgDatabase = QUrl(copy).path().mid(1);
            if (!m_db) m_db = Database::open(copy);
            return;
        }
        // Part of the migrations only (or no right to make databases): a
        // schema of its own in the given database, migrated here.
        m_schema = uniqueName(QStringLiteral("t_"));
        m_db = Database::open(pgUri());
        usePrivateSchema(*m_db, m_schema);
    } else {
        m_folderPath = m_dir.path();
        const QString file = m_dir.filePath(QStringLiteral("test.db"));
        if (upTo == 0) Templates::instance().copySqlite(file);
        m_db = Database::open(file, true);
    }
    migrate(*m_db, upTo);
    // As the program does once a file is known to be its own.
    m_db->chooseJournalMode();
    if (upTo == 0 && m_schema.isEmpty()) Templates::instance().copyMade(*m_db);
}

TestDb::TestDb(ForNewCompany) : TestDb(0) {
    if (m_db->engine() != Engine::Postgres) return;
    // What the pool keeps to empty the copy again is another program's
    // schema to the program; the copy goes afterwards instead (its
    // structure no longer the template's).
    if (m_pgDatabase.isEmpty())
        throw std::runtime_error("a new company needs a database of its own on the test server");
    m_db->exec(QStringLiteral("DROP SCHEMA bx_seed CASCADE"));
}

TestDb::~TestDb() {
    if (m_db) Templates::instance().copyGone(*m_db);
    if (!m_pgDatabase.isEmpty()) {
        Templates::instance().givePostgresBack(m_pgDatabase, std::move(m_db));
    } else if (!m_schema.isEmpty() && m_db) {
        m_db.reset();
        auto admin = Database::open(pgUri());
        admin->exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(m_schema));
    }
}

std::unique_ptr<Database> TestDb::openSecond() {
    if (!m_pgDatabase.isEmpty()) return Database::open(m_db->location());
    if (!m_schema.isEmpty()) {
        auto db = Database::open(pgUri());
        db->exec(QStringLiteral("SET search_path TO %1, public").arg(m_schema));
        return db;
    }
    return Database::open(m_db->location());
}

void TestDb::addUser(const QString& userId, const QString& name, const QString& password, const QString& flag,
                     const QString& group) {
    m_db->exec(QStringLiteral("INSERT INTO user1 (user_id, \"User\", Password, Flag, kelompok) "
                              "VALUES (?, ?, ?, ?, ?)"),
               {userId, name, MixChars(password), flag, group});
    m_db->exec(QStringLiteral("INSERT INTO hitung (user_id) VALUES (?)"), {userId});
}

int rowCount(Database& db, const QString& table) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
}

namespace {

// The sample's scripts in the order the sample database is built: the files
// of data/sample and, among them by name, the history the build writes
// through the program's saves (data/CMakeLists.txt).
const QString kHistory = QStringLiteral("05_history.sql");

QStringList sampleScripts() {
    const QDir dir(QStringLiteral(BX_SOURCE_DIR "/data/sample"));
    QStringList scripts = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    scripts << kHistory;
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

}  // namespace

void runSampleScript(Database& db, const QString& name) {
    QFile f(name == kHistory ? QStringLiteral(BX_SAMPLE_HISTORY)
                             : QStringLiteral(BX_SOURCE_DIR "/data/sample/") + name);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("missing sample script " + name.toStdString());
    db.execScript(QString::fromUtf8(f.readAll()));
}

void runSampleScriptsBefore(Database& db, const QString& name) {
    for (const QString& script : sampleScripts()) {
        if (script >= name) break;
        runSampleScript(db, script);
    }
}

void runEverySampleScript(Database& db) {
    if (!Templates::instance().fillWithSample(db)) runSampleScriptsIn(db);
}

namespace {
void runSampleScriptsIn(Database& db) {
    for (const QString& script : sampleScripts()) runSampleScript(db, script);
    // A book on the server has its statistics kept by the server's own
    // upkeep; a database of the pool, emptied and filled again, still holds
    // those of what it held before (an empty book, most often), and the
    // plans chosen by them read the sample's journals row by row: a case
    // then takes ten times its time. The sample's statistics are gathered
    // at once, as the upkeep would.
    if (db.engine() == Engine::Postgres) db.exec(QStringLiteral("ANALYZE"));
}
}  // namespace

void runSampleSignedInAsAdmin(Database& db) {
    runEverySampleScript(db);
    resetLoginState();
    loginState().userId = QStringLiteral("AD");
    loginState().userName = QStringLiteral("Admin");
}

void scrambleSamplePasswords(Database& db) {
    std::vector<std::pair<QString, QString>> rows;
    db.eachRow(QStringLiteral("SELECT user_id, Password FROM user1"), {},
               [&rows](const QSqlQuery& q) { rows.emplace_back(q.value(0).toString(), q.value(1).toString()); });
    for (const auto& [id, plain] : rows)
        db.exec(QStringLiteral("UPDATE user1 SET Password = ? WHERE user_id = ?"), {MixChars(plain), id});
}

std::vector<QStringList> queryRows(Database& db, const QString& sql) {
    std::vector<QStringList> out;
    int columns = -1;
    db.eachRow(sql, {}, [&out, &columns](const QSqlQuery& q) {
        if (columns < 0) columns = q.record().count();
        QStringList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i) {
            const QVariant v = q.value(i);
            const bool number =
                v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong;
            row << (number ? QString::number(v.toDouble(), 'f', 6) : v.toString());
        }
        out.push_back(row);
    });
    return out;
}

std::vector<QString> queryLines(Database& db, const QString& sql) {
    std::vector<QString> out;
    for (const QStringList& row : queryRows(db, sql)) out.push_back(row.join(QLatin1Char('|')));
    return out;
}

namespace {

QStringList tablesOf(Database& db) {
    QStringList tables;
    const QString list =
        db.engine() == Engine::Sqlite
            ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")
            : QStringLiteral(
                  "SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() "
                  "AND table_type = 'BASE TABLE' ORDER BY table_name");
    db.eachRow(list, {}, [&tables](const QSqlQuery& q) { tables << q.value(0).toString(); });
    return tables;
}

QString snapshotOf(int i) { return QStringLiteral("bx_snapshot_%1").arg(i); }

}  // namespace

std::vector<QString> databaseContents(Database& db) {
    std::vector<QString> out;
    for (const QString& table : tablesOf(db))
        for (const QString& line : queryLines(db, QStringLiteral("SELECT * FROM \"%1\"").arg(table)))
            out.push_back(table + QLatin1Char('|') + line);
    std::sort(out.begin(), out.end());
    return out;
}

ContentsSnapshot::ContentsSnapshot(Database& db) : m_db(db), m_tables(tablesOf(db)) {
    for (int i = 0; i < m_tables.size(); ++i) {
        m_db.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(snapshotOf(i)));
        m_db.exec(QStringLiteral("CREATE TEMPORARY TABLE %1 AS SELECT * FROM \"%2\"").arg(snapshotOf(i), m_tables[i]));
    }
}

ContentsSnapshot::~ContentsSnapshot() {
    try {
        for (int i = 0; i < m_tables.size(); ++i)
            m_db.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(snapshotOf(i)));
    } catch (const std::exception& e) {
        ADD_FAILURE() << "the snapshot's copies were not dropped: " << e.what();
    }
}

void ContentsSnapshot::retake() {
    for (int i = 0; i < m_tables.size(); ++i) {
        m_db.exec(QStringLiteral("DELETE FROM %1").arg(snapshotOf(i)));
        m_db.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM \"%2\"").arg(snapshotOf(i), m_tables[i]));
    }
}

std::vector<QString> ContentsSnapshot::addedRows() {
    std::vector<QString> out;
    for (int i = 0; i < m_tables.size(); ++i)
        for (const QString& line : queryLines(
                 m_db, QStringLiteral("SELECT * FROM \"%1\" EXCEPT SELECT * FROM %2").arg(m_tables[i], snapshotOf(i))))
            out.push_back(m_tables[i] + QLatin1Char('|') + line);
    std::sort(out.begin(), out.end());
    return out;
}

void ContentsSnapshot::eachAddedRow(const std::function<void(const QString& table, const QSqlQuery& row)>& take) {
    for (int i = 0; i < m_tables.size(); ++i)
        m_db.eachRow(QStringLiteral("SELECT * FROM \"%1\" EXCEPT SELECT * FROM %2").arg(m_tables[i], snapshotOf(i)), {},
                     [&](const QSqlQuery& q) { take(m_tables[i], q); });
}

WriteWatch::WriteWatch(Database& db) : m_db(db) {
    if (db.engine() != Engine::Postgres) return;
    db.exec(QStringLiteral("CREATE SEQUENCE bx_write_watch"));
    db.exec(
        QStringLiteral("CREATE FUNCTION bx_write_watched() RETURNS trigger LANGUAGE plpgsql AS "
                       "$bx$ BEGIN PERFORM nextval('bx_write_watch'); RETURN NULL; END $bx$"));
    for (const QString& table : tablesOf(db))
        db.exec(QStringLiteral("CREATE TRIGGER bx_write_watch AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON \"%1\" "
                               "FOR EACH STATEMENT EXECUTE FUNCTION bx_write_watched()")
                    .arg(table));
}

qint64 WriteWatch::writes() {
    if (m_db.engine() != Engine::Postgres) return m_db.scalar(QStringLiteral("SELECT total_changes()")).toLongLong();
    // (The sequence's last value, unread by nextval: reading it writes nothing.)
    return m_db.scalar(QStringLiteral("SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM bx_write_watch"))
        .toLongLong();
}

std::vector<QString> ContentsSnapshot::removedRows() {
    std::vector<QString> out;
    for (int i = 0; i < m_tables.size(); ++i)
        for (const QString& line : queryLines(
                 m_db, QStringLiteral("SELECT * FROM %1 EXCEPT SELECT * FROM \"%2\"").arg(snapshotOf(i), m_tables[i])))
            out.push_back(m_tables[i] + QLatin1Char('|') + line);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace bx::test
