/*
 * Keeps report scratch rows per user and per run, and tracks which runs are alive in scratch_runs.
 * keepRunAlive registers or refreshes a run inside the unit of work that writes its rows, and
 * renewRun only refreshes. startRunScratch sweeps the rows of runs silent longer than
 * kRunDeadAfterHours, and clearRunScratch drops this run's rows. ScratchTable stamps and filters
 * every row by user_id and sesi, and it passes each caller-given column name through column()
 * before the name enters SQL text.
 */
#include "core/report_scratch.h"

#include "core/database.h"
#include "core/unit_of_work.h"
#include "platform/clock.h"
#include "platform/report_layout.h"

#include <QUuid>

namespace bx::reports {

// A function-local static is initialised once per process, so every call in this run returns the
// same UUID text, without braces.
const QString& runSession() {
    static const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return token;
}

namespace {

// Both sweeps cover exactly these tables. A table given to a new ScratchTable factory must be
// listed here too, or rows left by its dead runs stay.
const QString kScratchTables[] = {QStringLiteral("temp_report"), QStringLiteral("penjualan")};

// Run times are UTC, so workstations in other time zones compare alike.
QString stamp(const QDateTime& moment) { return moment.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")); }

}  // namespace

// The UPDATE runs first and the INSERT only when no row matched. A run whose entry was swept
// therefore registers again, with mulai reset to now.
void keepRunAlive(Database& db, const QString& session) {
    const QString now = stamp(clock::now());
    UnitOfWork work(db);
    if (db.execAffected(QStringLiteral("UPDATE scratch_runs SET hidup = ? WHERE sesi = ?"), {now, session}) == 0)
        db.exec(QStringLiteral("INSERT INTO scratch_runs (sesi, mulai, hidup) VALUES (?, ?, ?)"), {session, now, now});
    work.commit();
}

// Only an UPDATE: an unregistered session matches nothing and stays unregistered.
void renewRun(Database& db, const QString& session) {
    db.run(QStringLiteral("UPDATE scratch_runs SET hidup = ? WHERE sesi = ?"), {stamp(clock::now()), session});
}

int startRunScratch(Database& db) {
    // At 24 hours the cutoff lies 86400 seconds back. Stamps are fixed-width text, so comparing
    // hidup with the cutoff orders the same way the times do, and a run last renewed 25 hours ago
    // falls below it.
    const QString deadBefore = stamp(clock::now().addSecs(-3600LL * kRunDeadAfterHours));
    // Rows without a run token are not a run's scratch rows: they are left alone.
    const QString deadRows = QStringLiteral(
        "FROM %1 WHERE sesi IS NOT NULL AND sesi NOT IN (SELECT sesi FROM scratch_runs WHERE hidup >= ?)");
    // Usually there is nothing to remove: then the start takes no write lock
    // and writes nothing.
    bool anyDead =
        db.scalar(QStringLiteral("SELECT count(*) FROM scratch_runs WHERE hidup < ?"), {deadBefore}).toInt() != 0;
    // Each LIMIT 1 subquery counts 0 or 1, and || skips the remaining probes once anything dead is
    // found.
    for (const QString& table : kScratchTables)
        anyDead = anyDead ||
                  db.scalar(QStringLiteral("SELECT count(*) FROM (SELECT 1 %1 LIMIT 1) AS t").arg(deadRows.arg(table)),
                            {deadBefore})
                          .toInt() != 0;
    if (!anyDead) return 0;
    UnitOfWork work(db);
    int removed = 0;
    for (const QString& table : kScratchTables)
        removed += db.execAffected(QStringLiteral("DELETE %1").arg(deadRows.arg(table)), {deadBefore});
    db.exec(QStringLiteral("DELETE FROM scratch_runs WHERE hidup < ?"), {deadBefore});
    work.commit();
    return removed;
}

void clearRunScratch(Database& db, const QString& session) {
    // Returns without writing for a session that never registered. Rows of a session whose entry
    // is already gone are left to startRunScratch, which counts unregistered sessions as dead.
    if (!db.scalar(QStringLiteral("SELECT count(*) FROM scratch_runs WHERE sesi = ?"), {session}).toInt()) return;
    UnitOfWork work(db);
    for (const QString& table : kScratchTables)
        db.exec(QStringLiteral("DELETE FROM %1 WHERE sesi = ?").arg(table), {session});
    db.exec(QStringLiteral("DELETE FROM scratch_runs WHERE sesi = ?"), {session});
    work.commit();
}

ScratchTable::ScratchTable(Database& db, QString table, QStringList columns, QString userId, QString session)
    : m_db(&db),
      m_table(std::move(table)),
      m_columns(std::move(columns)),
      m_userId(std::move(userId)),
      m_session(std::move(session)) {}

ScratchTable ScratchTable::tempReport(Database& db, const QString& userId, const QString& session) {
    QStringList cols;
    for (int i = 1; i <= 10; ++i) cols << QStringLiteral("t%1").arg(i);
    for (int i = 1; i <= 5; ++i) cols << QStringLiteral("n%1").arg(i);
    for (int i = 1; i <= 5; ++i) cols << QStringLiteral("c%1").arg(i);
    return ScratchTable(db, QStringLiteral("temp_report"), cols, userId, session);
}

ScratchTable ScratchTable::penjualan(Database& db, const QString& userId, const QString& session) {
    return ScratchTable(db, QStringLiteral("penjualan"),
                        {QStringLiteral("kode"), QStringLiteral("nama"), QStringLiteral("satuan"),
                         QStringLiteral("beli"), QStringLiteral("jual"), QStringLiteral("total"),
                         QStringLiteral("Nilai"), QStringLiteral("totals"), QStringLiteral("etalase"),
                         QStringLiteral("BARCODE"), QStringLiteral("sisa"), QStringLiteral("keterangan1"),
                         QStringLiteral("keterangan2"), QStringLiteral("keterangan3")},
                        userId, session);
}

// The match ignores case and returns the listed spelling, so T7 becomes t7 on temp_report. Only
// listed names and id reach SQL text; any other name throws ReportError naming the column and the
// table.
QString ScratchTable::column(const QString& name) const {
    if (name.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0) return QStringLiteral("id");
    for (const QString& c : m_columns)
        if (c.compare(name, Qt::CaseInsensitive) == 0) return c;
    throw report::ReportError(QStringLiteral("Kolom %1 tidak ada pada tabel %2.").arg(name, m_table));
}

void ScratchTable::clear() {
    m_db->exec(QStringLiteral("DELETE FROM %1 WHERE user_id = ? AND sesi = ?").arg(m_table), {m_userId, m_session});
}

void ScratchTable::add(const QVariantMap& values) {
    UnitOfWork work(*m_db);
    // Runs inside this unit of work, so the registration and the first row are written together.
    keepRunAlive(*m_db, m_session);
    addRow(values);
    work.commit();
}

// user_id and sesi come first, then one column per map key in key order. An id key is dropped, and
// an unknown key throws before any INSERT is issued.
void ScratchTable::addRow(const QVariantMap& values) {
    QStringList names{QStringLiteral("user_id"), QStringLiteral("sesi")};
    QVariantList params{m_userId, m_session};
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        QString c = column(it.key());
        if (c == QLatin1String("id")) continue;
        names << c;
        params << it.value();
    }
    QStringList marks;
    for (qsizetype i = 0; i < names.size(); ++i) marks << QStringLiteral("?");
    m_db->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(m_table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
               params);
}

void ScratchTable::replace(const std::vector<QVariantMap>& rows) {
    UnitOfWork work(*m_db);
    keepRunAlive(*m_db, m_session);
    clear();
    for (const QVariantMap& row : rows) addRow(row);
    work.commit();
}

report::RowSet ScratchTable::select(const QStringList& orderBy) const {
    QStringList order;
    for (const QString& o : orderBy) {
        // "jual desc": that column, descending.
        const bool descending = o.endsWith(QLatin1String(" desc"), Qt::CaseInsensitive);
        // chopped(5) drops the five characters " desc", so "JUAL Desc" gives jual DESC. Any other
        // suffix, such as " asc", reaches column() whole and throws.
        order << column(descending ? o.chopped(5).trimmed() : o) + (descending ? QStringLiteral(" DESC") : QString());
    }
    if (order.isEmpty()) order << QStringLiteral("id");
    const QString sql = QStringLiteral("SELECT id, %1 FROM %2 WHERE user_id = ? AND sesi = ? ORDER BY %3")
                            .arg(m_columns.join(QStringLiteral(", ")), m_table, order.join(QStringLiteral(", ")));
    // A ReportError from column() above escapes unchanged. A StorageError becomes a ReportError
    // carrying the driver's message, or the error's own text when that message is empty.
    try {
        QSqlQuery rows = m_db->exec(sql, {m_userId, m_session});
        return report::RowSet::fromQuery(rows);
    } catch (const StorageError& e) {  // a report stops with the database's reason
        throw report::ReportError(e.sqlError().isEmpty() ? e.text() : e.sqlError());
    }
}

int ScratchTable::count() const {
    return m_db
        ->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE user_id = ? AND sesi = ?").arg(m_table),
                 {m_userId, m_session})
        .toInt();
}

}  // namespace bx::reports
