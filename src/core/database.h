#pragma once
// The connection to one company's database: an SQLite file, or a PostgreSQL
// database for several workstations. Services take a Database& and use
// portable SQL with bound values; what differs between the engines stays here.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <memory>

namespace bx {

enum class Engine { Sqlite, Postgres };

class Database {
public:
    // `location` is a file path or a "postgresql://user@host:port/dbname" URI.
    // A missing SQLite file is refused unless `create` is set. Throws StorageError.
    static std::unique_ptr<Database> open(const QString& location, bool create = false);
    static bool isPostgresUri(const QString& location);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Engine engine() const { return m_engine; }
    const QString& location() const { return m_location; }
    QSqlDatabase handle() const;

    // Runs one statement with its values bound in order ("?" placeholders).
    // Throws StorageError carrying the database's own error text.
    QSqlQuery exec(const QString& sql, const QVariantList& params = {});
    // First column of the first row; an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // Number of rows the statement changed.
    int execAffected(const QString& sql, const QVariantList& params = {});
    // Runs a script of statements separated by ";" (comments and quoted text respected).
    void execScript(const QString& script);

    // Turns the engine-neutral tokens of a migration into this engine's SQL:
    // {{CI}} a text column compared without regard to case, {{ID}} an auto-numbered key.
    QString dialect(const QString& sql) const;

    // Transactions nest: only the outermost begin/commit reach the database.
    // Use UnitOfWork rather than these.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return m_depth > 0; }

private:
    Database(Engine engine, QString location, QString connectionName);
    QString m_connectionName;
    QString m_location;
    Engine m_engine;
    int m_depth = 0;
    bool m_rollbackOnly = false;
};

// Splits a script into statements at ";" outside quotes, dropping "--" comments.
QStringList splitSqlScript(const QString& script);

// The connection every screen of this run works on (resolved once at start-up).
Database& sharedDatabase();
bool hasSharedDatabase();
void setSharedDatabase(std::unique_ptr<Database> db);

}  // namespace bx
