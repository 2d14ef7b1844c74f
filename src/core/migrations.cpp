#include "core/migrations.h"

#include "core/database.h"
#include "core/unit_of_work.h"
#include "platform/errors.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <utility>
#include <vector>

namespace bx {

QList<Migration> builtInMigrations() {
    // Built into the program: read from the resources once.
    static const QList<Migration> all = [] {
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
        std::sort(out.begin(), out.end(), [](const Migration& a, const Migration& b) { return a.number < b.number; });
        return out;
    }();
    return all;
}

namespace {

// The key of the lock a server database's structure work takes (any number
// no other lock of this program uses).
constexpr qint64 kStructureLockKey = 0x42584d4947;  // "BXMIG"

bool hasTable(Database& db, const QString& table) {
    if (db.engine() == Engine::Sqlite)
        return db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE "
                                        "type = 'table' AND name = ?"),
                         {table})
                   .toInt() > 0;
    return db.scalar(QStringLiteral("SELECT count(*) FROM information_schema.tables WHERE "
                                    "table_schema = current_schema() AND table_name = ?"),
                     {table})
               .toInt() > 0;
}

// The conditions on a server's objects: in a schema not the server's own
// (catalogue, information schema, TOAST and temporary schemas; `n` the
// namespace), and not brought along by an extension (%1 the catalogue, %2 the
// object's oid).
const char* const kOutsideServerSchemas =
    "n.nspname NOT IN ('pg_catalog', 'information_schema') AND n.nspname NOT LIKE 'pg\\_toast%' "
    "AND n.nspname NOT LIKE 'pg\\_temp\\_%'";
const char* const kNotOfExtension =
    "NOT EXISTS (SELECT 1 FROM pg_catalog.pg_depend d WHERE d.classid = '%1'::regclass "
    "AND d.objid = %2 AND d.deptype = 'e')";

// A schema of another program's: neither the server's own, nor "public"
// every database comes with, nor the one this connection works in, nor one
// an extension brought (`n` the namespace).
const char* const kOtherSchema =
    "n.nspname NOT IN ('pg_catalog', 'information_schema', 'public') AND n.nspname NOT LIKE 'pg\\_%' "
    "AND n.nspname IS DISTINCT FROM current_schema() AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_depend d "
    "WHERE d.classid = 'pg_catalog.pg_namespace'::regclass AND d.objid = n.oid AND d.deptype = 'e')";

// What a server database holds of its own, outside the server's schemas
// (catalogue, information schema, TOAST and temporary schemas): tables, views,
// sequences, composite types, functions, other types, extensions, schemas,
// large objects and event triggers, not counting what an extension brings
// along. The procedural language every database comes with and citext, the
// one extension this program installs itself, count for nothing: a database
// holding only them is still empty.
int ownServerObjects(Database& db) {
    const QString outside = QLatin1String(kOutsideServerSchemas);
    const QString notOfExtension = QLatin1String(kNotOfExtension);
    return db
        .scalar(QStringLiteral("SELECT "
                               "(SELECT count(*) FROM pg_catalog.pg_class c "
                               " JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                               " WHERE c.relkind IN ('r', 'p', 'v', 'm', 'f', 'S', 'c') AND %1 AND %2) + "
                               "(SELECT count(*) FROM pg_catalog.pg_proc p "
                               " JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace WHERE %1 AND %3) + "
                               "(SELECT count(*) FROM pg_catalog.pg_type t "
                               " JOIN pg_catalog.pg_namespace n ON n.oid = t.typnamespace "
                               " WHERE t.typrelid = 0 AND t.typelem = 0 AND %1 AND %4) + "
                               "(SELECT count(*) FROM pg_catalog.pg_extension "
                               " WHERE extname NOT IN ('plpgsql', 'citext')) + "
                               "(SELECT count(*) FROM pg_catalog.pg_namespace n WHERE %5) + "
                               "(SELECT count(*) FROM pg_catalog.pg_largeobject_metadata) + "
                               "(SELECT count(*) FROM pg_catalog.pg_event_trigger)")
                    .arg(outside, notOfExtension.arg(QStringLiteral("pg_catalog.pg_class"), QStringLiteral("c.oid")),
                         notOfExtension.arg(QStringLiteral("pg_catalog.pg_proc"), QStringLiteral("p.oid")),
                         notOfExtension.arg(QStringLiteral("pg_catalog.pg_type"), QStringLiteral("t.oid")),
                         QLatin1String(kOtherSchema)))
        .toInt();
}

// Whether the database holds nothing at all: no object of any kind in an
// SQLite file (a view or a trigger counts as much as a table), nothing of
// its own on a server (ownServerObjects).
bool holdsNothing(Database& db) {
    if (db.engine() == Engine::Postgres) return ownServerObjects(db) == 0;
    return db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master")).toInt() == 0;
}

// The server's maintenance databases, which hold no company's books.
bool isMaintenanceDatabase(Database& db) {
    if (db.engine() != Engine::Postgres) return false;
    static const QStringList names = {QStringLiteral("postgres"), QStringLiteral("template0"),
                                      QStringLiteral("template1")};
    return names.contains(db.scalar(QStringLiteral("SELECT current_database()")).toString());
}

bool hasVersionTable(Database& db) { return hasTable(db, QStringLiteral("schema_version")); }

// The tables that hold a company's books: its users, accounts, company
// record, items, parties, banks and the headers of its documents (every
// posted document has a journal; orders, stock counts and cashier sales have
// none). The migrations leave them empty; so does a start of the program.
const char* const kCompanyTables[] = {
    "user1", "coa",        "perusahaan", "hjurnal",   "barang",   "pelanggan", "pemasok", "salesman",
    "bank",  "hpenjualan", "hpembelian", "horjual",   "horbeli",  "hrjual",    "hrbeli",  "hkasbank",
    "bg",    "piutang",    "hutang",     "hproduksi", "hcosting", "job",       "hstock",  "TBL_TRANSAKSI",
};

bool companyTablesEmpty(Database& db) {
    // A table an older version has not made yet holds nothing.
    for (const char* table : kCompanyTables) {
        const QString name = QString::fromLatin1(table);
        if (hasTable(db, name.toLower()) || hasTable(db, name)) {
            if (db.scalar(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(name)).isValid()) return false;
        }
    }
    return true;
}

// The tables any version of this program makes (lower case): those its
// migrations create or rename into place, and the version table.
const QSet<QString>& programTables() {
    static const QSet<QString> names = [] {
        QSet<QString> out{QStringLiteral("schema_version")};
        static const QRegularExpression made(
            QStringLiteral("\\b(?:CREATE\\s+TABLE(?:\\s+IF\\s+NOT\\s+EXISTS)?|RENAME\\s+TO)\\s+\"?(\\w+)"),
            QRegularExpression::CaseInsensitiveOption);
        for (const Migration& m : builtInMigrations())
            for (auto it = made.globalMatch(m.script); it.hasNext();) out.insert(it.next().captured(1).toLower());
        return out;
    }();
    return names;
}

// The first three of `objects`, and "..." for more.
QString namedObjects(const QStringList& objects) {
    return objects.mid(0, 3).join(QStringLiteral(", ")) + (objects.size() > 3 ? QStringLiteral(", ...") : QString());
}

QString serverObjectWord(QChar kind) {
    switch (kind.toLatin1()) {
        case 'v':
        case 'm': return QStringLiteral("view");
        case 'S': return QStringLiteral("sequence");
        case 'c': return QStringLiteral("tipe");
        default: return QStringLiteral("tabel");
    }
}

}  // namespace

StructureWork::StructureWork(Database& db) {
    if (db.engine() == Engine::Sqlite) {
        // The write lock is taken as the transaction begins: wait for it longer
        // than a save would, then as long as a save again.
        const bool outermost = !db.inTransaction();
        const auto wait = [&db](int ms) { db.run(QStringLiteral("PRAGMA busy_timeout = %1").arg(ms)); };
        if (outermost) wait(kStructureWaitMs);
        try {
            m_work.emplace(db);
        } catch (...) {
            if (outermost) wait(Database::kBusyTimeoutMs);
            throw;
        }
        if (outermost) wait(Database::kBusyTimeoutMs);
        return;
    }
    m_work.emplace(db);
    // Held to the end of the transaction (a nested unit takes it again, at no cost).
    db.exec(QStringLiteral("SET LOCAL lock_timeout = %1").arg(kStructureWaitMs));
    db.exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kStructureLockKey));
    db.exec(QStringLiteral("SET LOCAL lock_timeout = %1").arg(connectionLimits().lockTimeoutMs));
}

int schemaVersion(Database& db) {
    if (!hasVersionTable(db)) return 0;
    return db.scalar(QStringLiteral("SELECT max(version) FROM schema_version")).toInt();
}

QString whyNotCompanyDatabase(Database& db) {
    const QString where = shownLocation(db.location());
    const bool company = hasVersionTable(db) && hasTable(db, QStringLiteral("user1"));
    // The server's own databases are never taken for a company's; books a
    // company already keeps in one still open.
    if (!company && isMaintenanceDatabase(db))
        return QStringLiteral(
                   "%1 adalah database milik server PostgreSQL, bukan database perusahaan. "
                   "Mintalah administrator server membuat database kosong.")
            .arg(where);
    // A database holding anything of another program's (a table, a view, a
    // trigger, a sequence, a function, a schema, a large object, an
    // extension) is refused, naming what it holds, and left as it is.
    if (holdsNothing(db)) {
        if (db.engine() == Engine::Postgres) return {};
        return QStringLiteral("File %1 kosong, bukan database perusahaan.").arg(where);
    }
    if (!company) {
        const QStringList others = otherProgramsObjects(db);
        if (others.isEmpty()) return QStringLiteral("%1 bukan database perusahaan Brantolex.").arg(where);
        return QStringLiteral("%1 bukan database perusahaan Brantolex. Isinya %2 milik program lain.")
            .arg(where, namedObjects(others));
    }
    const int version = schemaVersion(db);
    const QList<Migration> all = builtInMigrations();
    const int latest = all.isEmpty() ? 0 : all.last().number;
    if (version < 1) return QStringLiteral("%1 bukan database perusahaan Brantolex.").arg(where);
    if (version > latest) return QStringLiteral("Database %1 dibuat oleh versi program yang lebih baru.").arg(where);
    // Nobody's books are here yet, but another program keeps something beside
    // this program's empty tables: neither is touched.
    if (companyTablesEmpty(db)) {
        const QStringList others = otherProgramsObjects(db);
        if (!others.isEmpty())
            return QStringLiteral(
                       "%1 bukan database perusahaan Brantolex: di samping tabel kosong program ini "
                       "ada %2 milik program lain.")
                .arg(where, namedObjects(others));
    }
    return {};
}

bool holdsNoCompanyYet(Database& db) {
    if (isMaintenanceDatabase(db)) return false;
    if (holdsNothing(db)) return true;
    if (!hasVersionTable(db) || !hasTable(db, QStringLiteral("user1"))) return false;
    const int version = schemaVersion(db);
    const QList<Migration> all = builtInMigrations();
    if (version < 1 || all.isEmpty() || version > all.last().number) return false;
    return companyTablesEmpty(db) && otherProgramsObjects(db).isEmpty();
}

QStringList otherProgramsObjects(Database& db) {
    QStringList out;
    const QSet<QString>& ours = programTables();
    if (db.engine() == Engine::Sqlite) {
        db.eachRow(QStringLiteral("SELECT type, name FROM sqlite_master WHERE type IN ('table', 'view', 'trigger') "
                                  "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name"),
                   {}, [&](const QSqlQuery& q) {
                       const QString type = q.value(0).toString();
                       const QString name = q.value(1).toString();
                       if (type == QLatin1String("table") && ours.contains(name.toLower())) return;
                       out << (type == QLatin1String("table") ? QStringLiteral("tabel") : type) + QLatin1Char(' ') +
                                  name;
                   });
        return out;
    }
    // Relations outside the server's schemas, not brought by an extension; a
    // sequence with the table that owns it (an identity column's).
    const QString outside = QLatin1String(kOutsideServerSchemas);
    const QString notOfExtension = QLatin1String(kNotOfExtension);
    db.eachRow(QStringLiteral("SELECT n.nspname, c.relname, c.relkind::text, n.nspname = current_schema(), "
                              " (SELECT o.relname FROM pg_catalog.pg_depend d "
                              "  JOIN pg_catalog.pg_class o ON o.oid = d.refobjid "
                              "  WHERE d.classid = 'pg_catalog.pg_class'::regclass AND d.objid = c.oid "
                              "  AND d.refclassid = 'pg_catalog.pg_class'::regclass AND d.deptype IN ('a', 'i') "
                              "  AND o.relnamespace = c.relnamespace LIMIT 1) "
                              "FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                              "WHERE c.relkind IN ('r', 'p', 'v', 'm', 'f', 'S', 'c') AND %1 AND %2 "
                              "ORDER BY n.nspname, c.relname")
                   .arg(outside, notOfExtension.arg(QStringLiteral("pg_catalog.pg_class"), QStringLiteral("c.oid"))),
               {}, [&](const QSqlQuery& q) {
                   const QString name = q.value(1).toString();
                   const QString kindText = q.value(2).toString();
                   const QChar kind = kindText.isEmpty() ? QChar() : kindText.front();
                   const bool here = q.value(3).toBool();
                   if (here && kind == QLatin1Char('r') && ours.contains(name.toLower())) return;
                   if (here && kind == QLatin1Char('S') && ours.contains(q.value(4).toString().toLower())) return;
                   out << serverObjectWord(kind) + QLatin1Char(' ') +
                              (here ? name : q.value(0).toString() + QLatin1Char('.') + name);
               });
    db.eachRow(QStringLiteral("SELECT 'fungsi ' || p.proname FROM pg_catalog.pg_proc p "
                              "JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace WHERE %1 AND %2 "
                              "UNION ALL SELECT 'tipe ' || t.typname FROM pg_catalog.pg_type t "
                              "JOIN pg_catalog.pg_namespace n ON n.oid = t.typnamespace "
                              "WHERE t.typrelid = 0 AND t.typelem = 0 AND %1 AND %3 "
                              "UNION ALL SELECT 'extension ' || extname FROM pg_catalog.pg_extension "
                              "WHERE extname NOT IN ('plpgsql', 'citext') "
                              "UNION ALL SELECT 'skema ' || n.nspname FROM pg_catalog.pg_namespace n WHERE %4 "
                              "UNION ALL SELECT 'large object ' || oid::text FROM pg_catalog.pg_largeobject_metadata "
                              "UNION ALL SELECT 'event trigger ' || evtname FROM pg_catalog.pg_event_trigger "
                              "ORDER BY 1")
                   .arg(outside, notOfExtension.arg(QStringLiteral("pg_catalog.pg_proc"), QStringLiteral("p.oid")),
                        notOfExtension.arg(QStringLiteral("pg_catalog.pg_type"), QStringLiteral("t.oid")),
                        QLatin1String(kOtherSchema)),
               {}, [&](const QSqlQuery& q) { out << q.value(0).toString(); });
    return out;
}

namespace {

std::vector<std::pair<int, std::function<void(Database&)>>>& migrationSteps() {
    static std::vector<std::pair<int, std::function<void(Database&)>>> steps;
    return steps;
}

}  // namespace

void registerMigrationStep(int number, std::function<void(Database&)> step) {
    auto& steps = migrationSteps();
    for (auto& [n, s] : steps)
        if (n == number) {
            s = std::move(step);
            return;
        }
    steps.emplace_back(number, std::move(step));
    std::sort(steps.begin(), steps.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

void migrate(Database& db, int upTo) {
    QList<Migration> pending;
    for (const Migration& m : builtInMigrations())
        if (upTo <= 0 || m.number <= upTo) pending << m;
    // Most openings find nothing to do and write nothing.
    if (hasVersionTable(db) && !pending.isEmpty() && schemaVersion(db) >= pending.last().number) return;

    // Everything in one transaction: the version table, every script and the
    // version reached. Read again inside it, as another workstation may have
    // brought the database up to date meanwhile.
    StructureWork work(db);
    if (db.engine() == Engine::Postgres) db.exec(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext SCHEMA public"));
    if (!hasVersionTable(db)) db.exec(QStringLiteral("CREATE TABLE schema_version (version INTEGER NOT NULL)"));
    const int current = schemaVersion(db);
    int reached = current;
    for (const Migration& m : pending) {
        if (m.number <= current) continue;
        try {
            db.execScript(m.script);
        } catch (const StorageError& e) {
            throw StorageError(QStringLiteral("Pembaruan struktur database %1_%2 gagal.")
                                   .arg(QString::number(m.number).rightJustified(4, QLatin1Char('0')), m.name),
                               e.sqlError());
        }
        reached = m.number;
    }
    // The steps the program's rules write, once every script has run.
    if (current > 0)
        for (const auto& [number, step] : migrationSteps())
            if (number > current && number <= reached) step(db);
    // Written last: the scripts read the version the database was opened at
    // from it (0072 tells a book that ran the first text of 0057 so).
    if (reached != current) {
        db.exec(QStringLiteral("DELETE FROM schema_version"));
        db.exec(QStringLiteral("INSERT INTO schema_version (version) VALUES (?)"), {reached});
    }
    work.commit();
}

}  // namespace bx
