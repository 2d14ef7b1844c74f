#include "support/test_db.h"

#include "core/migrations.h"
#include "core/scramble.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QFile>
#include <QUuid>
#include <stdexcept>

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

}  // namespace

TestDb::TestDb(int upTo) {
    if (!pgUri().isEmpty()) {
        m_schema = QStringLiteral("t_") + QUuid::createUuid().toString(QUuid::Id128).left(20);
        m_db = Database::open(pgUri());
        usePrivateSchema(*m_db, m_schema);
    } else {
        m_folderPath = m_dir.path();
        m_db = Database::open(m_dir.filePath(QStringLiteral("test.db")), true);
    }
    migrate(*m_db, upTo);
    // As the program does once a file is known to be its own.
    m_db->chooseJournalMode();
}

TestDb::~TestDb() {
    if (!m_schema.isEmpty() && m_db) {
        m_db.reset();
        auto admin = Database::open(pgUri());
        admin->exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(m_schema));
    }
}

std::unique_ptr<Database> TestDb::openSecond() {
    if (!m_schema.isEmpty()) {
        auto db = Database::open(pgUri());
        db->exec(QStringLiteral("SET search_path TO %1, public").arg(m_schema));
        return db;
    }
    return Database::open(m_db->location());
}

void TestDb::addUser(const QString& userId, const QString& name, const QString& password,
                     const QString& flag, const QString& group) {
    m_db->exec(QStringLiteral("INSERT INTO user1 (user_id, \"User\", Password, Flag, kelompok) "
                              "VALUES (?, ?, ?, ?, ?)"),
               {userId, name, MixChars(password), flag, group});
    m_db->exec(QStringLiteral("INSERT INTO hitung (user_id) VALUES (?)"), {userId});
}

int rowCount(Database& db, const QString& table) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
}

void runSampleScript(Database& db, const QString& name) {
    QFile f(QStringLiteral(BX_SOURCE_DIR "/data/sample/") + name);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("missing sample script " + name.toStdString());
    db.execScript(QString::fromUtf8(f.readAll()));
}

void runSampleScriptsBefore(Database& db, const QString& name) {
    const QDir dir(QStringLiteral(BX_SOURCE_DIR "/data/sample"));
    for (const QString& script : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        if (script >= name) break;
        runSampleScript(db, script);
    }
}

void runEverySampleScript(Database& db) {
    const QDir dir(QStringLiteral(BX_SOURCE_DIR "/data/sample"));
    for (const QString& script : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        runSampleScript(db, script);
}

std::vector<QStringList> queryRows(Database& db, const QString& sql) {
    std::vector<QStringList> out;
    db.eachRow(sql, {}, [&out](const QSqlQuery& q) {
        QStringList row;
        for (int i = 0; i < q.record().count(); ++i) {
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

}  // namespace bx::test
