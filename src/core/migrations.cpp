#include "core/migrations.h"

#include "core/database.h"
#include "core/unit_of_work.h"
#include "platform/errors.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>

namespace bx {

QList<Migration> builtInMigrations() {
    QList<Migration> out;
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})_(.+)\\.sql$"));
    QDir dir(QStringLiteral(":/migrations"));
    for (const QString& file : dir.entryList(QDir::Files, QDir::Name)) {
        auto m = pattern.match(file);
        if (!m.hasMatch()) continue;
        QFile f(dir.filePath(file));
        if (!f.open(QIODevice::ReadOnly)) continue;
        out.append({m.captured(1).toInt(), m.captured(2), QString::fromUtf8(f.readAll())});
    }
    std::sort(out.begin(), out.end(),
              [](const Migration& a, const Migration& b) { return a.number < b.number; });
    return out;
}

namespace {

bool hasVersionTable(Database& db) {
    if (db.engine() == Engine::Sqlite)
        return db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND "
                                        "name='schema_version'"))
                   .toInt() > 0;
    return db.scalar(QStringLiteral("SELECT count(*) FROM information_schema.tables WHERE "
                                    "table_schema = current_schema() AND table_name='schema_version'"))
               .toInt() > 0;
}

}  // namespace

int schemaVersion(Database& db) {
    if (!hasVersionTable(db)) return 0;
    return db.scalar(QStringLiteral("SELECT max(version) FROM schema_version")).toInt();
}

void migrate(Database& db, int upTo) {
    if (db.engine() == Engine::Postgres)
        db.exec(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext SCHEMA public"));
    if (!hasVersionTable(db))
        db.exec(QStringLiteral("CREATE TABLE schema_version (version INTEGER NOT NULL)"));
    const int current = schemaVersion(db);
    for (const Migration& m : builtInMigrations()) {
        if (m.number <= current) continue;
        if (upTo > 0 && m.number > upTo) break;
        UnitOfWork work(db);
        try {
            db.execScript(m.script);
        } catch (const StorageError& e) {
            throw StorageError(QStringLiteral("Pembaruan struktur database %1_%2 gagal.")
                                   .arg(m.number, 4, 10, QLatin1Char('0'))
                                   .arg(m.name),
                               e.sqlError());
        }
        db.exec(QStringLiteral("DELETE FROM schema_version"));
        db.exec(QStringLiteral("INSERT INTO schema_version (version) VALUES (?)"), {m.number});
        work.commit();
    }
}

}  // namespace bx
