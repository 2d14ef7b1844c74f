#pragma once
// The report scratch tables `temp_report` and `penjualan`. A writer works only
// on its own rows: those of its user (`user_id`) and of its run of the program
// (`sesi`). Clearing, adding and reading never touch another's, so two
// workstations printing at once keep their own rows, even under one login.
// Column names are checked against the table's own columns; values are bound.
// Every subsystem that writes report rows reaches them here (core).
#include "platform/report_data.h"

#include <QStringList>
#include <QVariantMap>
#include <vector>

namespace bx {
class Database;
}

namespace bx::reports {

// The token of this run of the program (made once, at first use).
const QString& runSession();

// A run renews its sign of life this often (the program's timer)...
inline constexpr int kRunAliveMinutes = 10;
// ...and a run silent for this long ended without closing (a crash, a power
// cut). The margin is wide on purpose: workstations' clocks differ, and a
// sleeping computer renews nothing, yet its rows must stay.
inline constexpr int kRunDeadAfterHours = 24;

// A run registers in scratch_runs with its first scratch rows (in the same
// transaction), never before: a start and an end that printed nothing write
// nothing to the database.
//
// At start: removes the scratch rows of every run that is not alive (not
// registered, or silent for longer than kRunDeadAfterHours) and the entries
// of dead runs; with nothing to remove it only reads. Returns the number of
// scratch rows removed.
int startRunScratch(Database& db);
// Registers the run, or renews its sign of life (registering it again if its
// entry is gone): done by every write of scratch rows.
void keepRunAlive(Database& db, const QString& session = runSession());
// The program's timer: renews the sign of life of a run that has registered;
// a run that has written no scratch rows stays unregistered.
void renewRun(Database& db, const QString& session = runSession());
// Deletes the rows this run left in both tables and its entry (called when
// the program ends); a run that never registered has none.
void clearRunScratch(Database& db, const QString& session = runSession());

class ScratchTable {
public:
    // t1..t10 (T7..T10 accepted), n1..n5, c1..c5.
    static ScratchTable tempReport(Database& db, const QString& userId, const QString& session = runSession());
    // kode, nama, satuan, beli, jual, total, Nilai, totals, etalase, BARCODE,
    // sisa, keterangan1..keterangan3.
    static ScratchTable penjualan(Database& db, const QString& userId, const QString& session = runSession());

    // Deletes this writer's rows.
    void clear();
    // Adds one row of this writer (registering its run); an unknown column
    // is a ReportError.
    void add(const QVariantMap& values);
    // Clears this writer's rows and adds `rows`, all in one transaction.
    void replace(const std::vector<QVariantMap>& rows);
    // This writer's rows, every column but user_id and sesi, ordered by `orderBy`
    // (columns of the table, "id" = the order they were added; "<column> desc"
    // orders that column descending).
    report::RowSet select(const QStringList& orderBy = {QStringLiteral("id")}) const;
    int count() const;

private:
    ScratchTable(Database& db, QString table, QStringList columns, QString userId, QString session);
    QString column(const QString& name) const;
    void addRow(const QVariantMap& values);

    Database* m_db;
    QString m_table;
    QStringList m_columns;
    QString m_userId;
    QString m_session;
};

}  // namespace bx::reports
