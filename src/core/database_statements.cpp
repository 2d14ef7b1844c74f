// A statement and its results: run, read one value, the first row, each row
// or all rows, by the driver or straight on SQLite; the SQL text the two
// engines differ in, and a schema script cut into statements.
#include "core/database.h"

#include "core/database_direct.h"
#include "platform/report_data.h"

#include <QSqlError>
#include <QSqlRecord>

#include <algorithm>
#include <stdexcept>

namespace bx {
namespace {

// PostgreSQL refuses text holding a NUL character outright, SQLite would
// store it: neither engine ever sees one, so both answer the same.
QVariant cleanValue(const QVariant& value) {
    // Only a QString value is scanned; a value of any other kind, bytes included, is returned as
    // given.
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        // A NUL anywhere is dropped: "a\0b" is bound as "ab", while text without one is returned
        // as the variant passed in.
        if (text.contains(QChar(0))) return QString(text).remove(QChar(0));
    }
    return value;
}

}  // namespace

// Each call builds a new QSqlQuery that is kept nowhere, unlike prepared(). The statement is
// counted in m_statementsRun before it runs, and any failure raises through fail() with the
// driver's error.
QSqlQuery Database::exec(const QString& sql, const QVariantList& params) {
    beforeStatement();
    ++m_statementsRun;
    QSqlQuery q(handle());
    q.setForwardOnly(forwardOnly());
    // Without parameters the text runs as it is, with no prepare step; execScript sends every
    // statement of a schema script this way.
    if (params.isEmpty()) {
        if (!q.exec(sql)) fail(QStringLiteral("Perintah database gagal."), q.lastError());
        return q;
    }
    if (!q.prepare(sql)) fail(QStringLiteral("Perintah database gagal."), q.lastError());
    // Values are added by position, so the first value fills the first mark.
    for (const QVariant& v : params) q.addBindValue(cleanValue(v));
    if (!q.exec()) fail(QStringLiteral("Perintah database gagal."), q.lastError());
    return q;
}

// PostgreSQL's driver reads a forward-only result row by row from the server,
// and any other statement on the connection drops the rows not yet read: a
// row loop whose callback reads more would end early without a word. There
// the whole result is fetched at once; SQLite keeps several statements open.
bool Database::forwardOnly() const { return m_engine != Engine::Postgres; }

// One QSqlQuery is kept per SQL text in m_statements and returned already executed and active.
// Every caller here calls finish() on it; one left active makes the next call with the same text
// prepare a fresh query that is not cached.
std::shared_ptr<QSqlQuery> Database::prepared(const QString& sql, const QVariantList& params) {
    beforeStatement();
    const auto fresh = [&] {
        auto q = std::make_shared<QSqlQuery>(handle());
        q->setForwardOnly(forwardOnly());
        if (!q->prepare(sql)) fail(QStringLiteral("Perintah database gagal."), q->lastError());
        return q;
    };
    auto it = m_statements.find(sql);
    std::shared_ptr<QSqlQuery> q;
    if (it == m_statements.end())
        q = *m_statements.insert(sql, fresh());
    else if ((*it)->isActive())
        q = fresh();  // the cached one is being read by a caller's row loop: leave it be
    else
        q = *it;
    // Binding by index replaces the values a cached query held from its previous run.
    for (qsizetype i = 0; i < params.size(); ++i) q->bindValue(int(i), cleanValue(params[i]));
    ++m_statementsRun;
    if (!q->exec()) {
        const QSqlError error = q->lastError();
        // Finished before the error is raised, so the cached query is not left active for later
        // calls with this text.
        q->finish();
        fail(QStringLiteral("Perintah database gagal."), error);
    }
    return q;
}

// runsDirectly refuses the whole statement if any one parameter is of another kind: a single date
// sends it through prepared(). The temporary DirectRun resets its statement and hands it back to
// the cache as soon as this line ends.
void Database::run(const QString& sql, const QVariantList& params) {
    if (runsDirectly(params)) {
        DirectRun(*this, sql).start(params);
        return;
    }
    prepared(sql, params)->finish();
}

// On SQLite, run() keeps each transaction statement prepared in the direct cache.
void Database::control(const QString& sql) {
    // Transaction statements: prepared once on SQLite; PostgreSQL takes them as
    // plain text.
    if (m_engine == Engine::Sqlite)
        run(sql);
    else
        exec(sql);
}

// An invalid QVariant means no row, while a NULL first column on the direct path reads as a null
// QString. The columns() check covers a statement that returns no column at all.
QVariant Database::scalar(const QString& sql, const QVariantList& params) {
    if (runsDirectly(params)) {
        DirectRun run(*this, sql);
        return run.start(params) && run.columns() > 0 ? run.value(0) : QVariant();
    }
    const std::shared_ptr<QSqlQuery> q = prepared(sql, params);
    QVariant value = q->next() ? q->value(0) : QVariant();
    // A statement left open would keep this connection's view of the data old.
    q->finish();
    return value;
}

// An empty list means no row; a row of NULLs still has one entry per column.
QVariantList Database::firstRow(const QString& sql, const QVariantList& params) {
    if (runsDirectly(params)) {
        DirectRun run(*this, sql);
        QVariantList row;
        if (run.start(params)) {
            const int columns = run.columns();
            row.reserve(columns);
            for (int i = 0; i < columns; ++i) row << run.value(i);
        }
        return row;
    }
    const std::shared_ptr<QSqlQuery> q = prepared(sql, params);
    QVariantList row;
    if (q->next()) {
        const int columns = q->record().count();
        row.reserve(columns);
        for (int i = 0; i < columns; ++i) row << q->value(i);
    }
    q->finish();
    return row;
}

// The callback sees the query positioned on each row in turn and may run other statements
// meanwhile.
void Database::eachRow(const QString& sql, const QVariantList& params,
                       const std::function<void(const QSqlQuery&)>& row) {
    if (runsDirectly(params)) {
        eachRowDirectly(sql, params, row);
        return;
    }
    const std::shared_ptr<QSqlQuery> q = prepared(sql, params);
    // A throwing callback still finishes the cached query, so it stays reusable before the
    // exception goes on.
    try {
        while (q->next()) row(*q);
    } catch (...) {
        q->finish();
        throw;
    }
    q->finish();
}

// The result's columns are the statement's own, in order, followed by the names in `added`, which
// readInto and setValue never fill.
report::RowSet Database::allRows(const QString& sql, const QVariantList& params, const QStringList& added) {
    QStringList columns;
    if (runsDirectly(params)) {
        DirectRun run(*this, sql);
        const bool any = run.start(params);
        const int count = run.columns();
        for (int i = 0; i < count; ++i) columns << run.columnName(i);
        report::RowSet rows(columns + added);
        if (any) {
            // start() has already stepped onto the first row when `any` is true, so that row is
            // read before next() is called; a failure in next() only ends the loop and is raised
            // by throwIfFailed below.
            do {
                run.readInto(rows, rows.appendRow(), count);
            } while (run.next());
        }
        run.throwIfFailed();
        rows.readingDone();
        return rows;
    }
    // exec() is used here rather than prepared(), so no cached query is left with a large result.
    QSqlQuery q = exec(sql, params);
    const QSqlRecord record = q.record();
    const int count = int(record.count());
    for (int i = 0; i < count; ++i) columns << record.fieldName(i);
    report::RowSet rows(columns + added);
    // A text the row above holds too (a document's header on each of its
    // lines) shares that row's copy (RowSet::setValue).
    while (q.next()) {
        const int row = rows.appendRow();
        for (int i = 0; i < count; ++i) rows.setValue(row, i, q.value(i));
    }
    rows.readingDone();
    return rows;
}

// The direct path reports sqlite3_changes, the row count of the connection's most recent INSERT,
// UPDATE or DELETE.
int Database::execAffected(const QString& sql, const QVariantList& params) {
    if (runsDirectly(params)) {
        DirectRun run(*this, sql);
        run.start(params);
        return run.changes();
    }
    const std::shared_ptr<QSqlQuery> q = prepared(sql, params);
    const int changed = q->numRowsAffected();
    q->finish();
    return changed;
}

// Statements run in script order, each through dialect() first; a failing one raises and the ones
// after it never run.
void Database::execScript(const QString& script) {
    for (const QString& statement : splitSqlScript(script)) exec(dialect(statement));
}

// Width comes from the first row. With width 3 and no template, each row is "(?, ?, ?)", so two
// rows give "... VALUES (?, ?, ?), (?, ?, ?)" with six values. A caller's rowValues template must
// hold exactly one mark per value.
void Database::insertRows(const QString& table, const QString& columns, const std::vector<QVariantList>& rows,
                          const QString& rowValues) {
    if (rows.empty()) return;
    const qsizetype width = rows.front().size();
    QString one = rowValues;
    if (one.isEmpty()) {
        one = QStringLiteral("(?");
        for (qsizetype i = 1; i < width; ++i) one += QStringLiteral(", ?");
        one += QLatin1Char(')');
    } else if (one.count(QLatin1Char('?')) != width) {
        throw std::logic_error("a row's values need one mark per value");
    }
    // Every full batch yields the same SQL text, so its statement is prepared once and reused;
    // only a shorter last batch has its own text.
    for (size_t from = 0; from < rows.size(); from += kRowsPerInsert) {
        const size_t count = std::min(rows.size() - from, size_t(kRowsPerInsert));
        QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, columns);
        QVariantList values;
        values.reserve(qsizetype(count) * width);
        for (size_t r = 0; r < count; ++r) {
            const QVariantList& row = rows[from + r];
            // This is checked batch by batch, so rows of the batches already run stay inserted
            // when a later row has the wrong size.
            if (row.size() != width) throw std::logic_error("every inserted row needs one value per column");
            if (r > 0) sql += QStringLiteral(", ");
            sql += one;
            values += row;
        }
        run(sql, values);
    }
}

// Values are handed on in parts of at most 500, each with its "?,?,?" marks and matching params:
// 1200 values give calls of 500, 500 and 200, and an empty list gives no call.
void inListBatches(const QStringList& values,
                   const std::function<void(const QString& marks, const QVariantList& params)>& read) {
    constexpr qsizetype kPart = 500;
    for (qsizetype at = 0; at < values.size(); at += kPart) {
        const QStringList part = values.mid(at, kPart);
        QStringList marks;
        QVariantList params;
        for (const QString& v : part) {
            marks << QStringLiteral("?");
            params << v;
        }
        read(marks.join(QLatin1Char(',')), params);
    }
}

// Empty on SQLite, so a caller can append it to any SELECT.
QString Database::lockRowsClause() const {
    return m_engine == Engine::Postgres ? QStringLiteral(" FOR UPDATE") : QString();
}

// {{CI}} becomes a case-insensitive text type and {{ID}} an automatically numbered primary key in
// each engine's own words; SQL without either placeholder is returned unchanged.
QString Database::dialect(const QString& sql) const {
    QString out = sql;
    if (m_engine == Engine::Postgres) {
        out.replace(QLatin1String("{{CI}}"), QLatin1String("CITEXT"));
        out.replace(QLatin1String("{{ID}}"), QLatin1String("BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"));
    } else {
        out.replace(QLatin1String("{{CI}}"), QLatin1String("TEXT COLLATE NOCASE"));
        out.replace(QLatin1String("{{ID}}"), QLatin1String("INTEGER PRIMARY KEY AUTOINCREMENT"));
    }
    return out;
}

// Names are compared lower-cased on both engines, so "Barang" finds "barang"; on PostgreSQL only
// the current schema is searched.
bool tableExists(Database& db, const QString& table) {
    if (db.engine() == Engine::Sqlite)
        return db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND lower(name) = ?"),
                         {table.toLower()})
                   .toInt() > 0;
    return db.scalar(QStringLiteral("SELECT count(*) FROM information_schema.tables WHERE "
                                    "table_schema = current_schema() AND lower(table_name) = ?"),
                     {table.toLower()})
               .toInt() > 0;
}

// The name is lower-cased and each double quote doubled: My"T becomes "my""t".
QString quotedName(const QString& name) {
    QString inner = name.toLower();
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

// The script is cut at each semicolon outside a single-quoted literal, so 'a;b' stays whole, and
// "--" comments are dropped up to their line end.
QStringList splitSqlScript(const QString& script) {
    QStringList out;
    QString current;
    bool inQuote = false;
    for (qsizetype i = 0; i < script.size(); ++i) {
        QChar c = script[i];
        if (inQuote) {
            current += c;
            // For '' the quote closes here and the next quote opens it again, so the pair stays
            // inside the literal.
            if (c == QLatin1Char('\'')) inQuote = false;  // '' re-enters at once
            continue;
        }
        if (c == QLatin1Char('\'')) {
            inQuote = true;
            current += c;
        } else if (c == QLatin1Char('-') && i + 1 < script.size() && script[i + 1] == QLatin1Char('-')) {
            while (i < script.size() && script[i] != QLatin1Char('\n')) ++i;
            current += QLatin1Char('\n');
        } else if (c == QLatin1Char(';')) {
            // A piece that is empty after trimming, from ";;" or a comment alone, is dropped.
            if (!current.trimmed().isEmpty()) out << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    // A last statement without a closing semicolon is kept.
    if (!current.trimmed().isEmpty()) out << current.trimmed();
    return out;
}

}  // namespace bx
