/*
 * Tests for per-user, per-run scratch rows in the shared tables temp_report and penjualan, each
 * ScratchTable seeing only the rows of its user and run token. replace swaps a table's rows for a
 * new set all at once, column names are checked case-insensitively, and values are bound as data.
 * Writing rows registers the run in scratch_runs with a sign of life that keepRunAlive and
 * renewRun move forward. startRunScratch drops the rows of runs whose sign of life is too old, or
 * that were never registered, and clearRunScratch ends one run. Each scoped FixedClock sets the
 * time seen by the calls inside its scope.
 */
#include "report_fixture.h"
#include "support/test_db.h"

using namespace bx;
using namespace bx::reports;

using Scratch = test::DbTest;

// Two connections and two users share temp_report, and each replace touches only its own user's
// rows.
TEST_F(Scratch, TwoUsersRowsNeverMix) {
    auto second = m_db.openSecond();
    ScratchTable mine = ScratchTable::tempReport(db(), QStringLiteral("AD"));
    ScratchTable theirs = ScratchTable::tempReport(*second, QStringLiteral("B1"));
    // A row is a list of column/value pairs, and replace takes a list of rows.
    mine.replace({{{QStringLiteral("t1"), QStringLiteral("punya AD")}, {QStringLiteral("n1"), 1.5}}});
    // The second row's "T7" is read back as "t7" at the check below, so column names match without
    // regard to case.
    theirs.replace({{{QStringLiteral("t1"), QStringLiteral("punya B1 (1)")}},
                    {{QStringLiteral("T7"), QStringLiteral("punya B1 (2)")}}});
    // AD prints again: only AD's rows are replaced.
    mine.replace({{{QStringLiteral("t1"), QStringLiteral("punya AD lagi")}, {QStringLiteral("c5"), 0.25}}});

    // The checks expect rows back in the order they were written.
    report::RowSet a = mine.select();
    ASSERT_EQ(a.size(), 1);
    EXPECT_EQ(a.value(0, QStringLiteral("t1")).toString(), QStringLiteral("punya AD lagi"));
    EXPECT_DOUBLE_EQ(a.value(0, QStringLiteral("c5")).toDouble(), 0.25);
    report::RowSet b = theirs.select();
    ASSERT_EQ(b.size(), 2);
    EXPECT_EQ(b.value(0, QStringLiteral("t1")).toString(), QStringLiteral("punya B1 (1)"));
    EXPECT_EQ(b.value(1, QStringLiteral("t7")).toString(), QStringLiteral("punya B1 (2)"));
    // Three rows: AD's one from its second replace plus B1's two. AD's first row is gone.
    EXPECT_EQ(test::rowCount(db(), QStringLiteral("temp_report")), 3);

    // clear empties only B1's rows and leaves AD's single row.
    theirs.clear();
    EXPECT_EQ(theirs.count(), 0);
    EXPECT_EQ(mine.count(), 1);
}

// The penjualan scratch table: the second replace removes both earlier rows, and the mixed-case
// names "Nilai" and "BARCODE" still match.
TEST_F(Scratch, TwoReportsOneAfterTheOtherEachShowOnlyTheirOwnRows) {
    ScratchTable table = ScratchTable::penjualan(db(), QStringLiteral("AD"));
    table.replace({{{QStringLiteral("kode"), QStringLiteral("BRG-1")}, {QStringLiteral("jual"), 5}},
                   {{QStringLiteral("kode"), QStringLiteral("BRG-2")}, {QStringLiteral("jual"), 7}}});
    table.replace({{{QStringLiteral("kode"), QStringLiteral("BRG-9")}, {QStringLiteral("Nilai"), 1250000.75},
                    {QStringLiteral("barcode"), 3}}});
    // The argument is a column list, checked against the table's columns like those of replace
    // (the bad one at the end of the next test throws).
    report::RowSet rows = table.select({QStringLiteral("kode")});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.value(0, QStringLiteral("kode")).toString(), QStringLiteral("BRG-9"));
    EXPECT_DOUBLE_EQ(rows.value(0, QStringLiteral("nilai")).toDouble(), 1250000.75);
    EXPECT_DOUBLE_EQ(rows.value(0, QStringLiteral("BARCODE")).toDouble(), 3);
}

// A bad column name in any row rejects the whole replace, so the previous good set stays whole.
TEST_F(Scratch, UnknownColumnIsRefusedAndTheEarlierRowsStay) {
    ScratchTable table = ScratchTable::tempReport(db(), QStringLiteral("AD"));
    table.replace({{{QStringLiteral("t1"), QStringLiteral("tetap")}}});
    // A failing refill leaves the rows of the last good run, not half a run.
    EXPECT_THROW(table.replace({{{QStringLiteral("t1"), QStringLiteral("baru")}},
                                {{QStringLiteral("user_id; DROP TABLE coa"), 1}}}),
                 report::ReportError);
    report::RowSet rows = table.select();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.value(0, QStringLiteral("t1")).toString(), QStringLiteral("tetap"));
    EXPECT_THROW(table.select({QStringLiteral("t1 DESC; --")}), report::ReportError);
}

// The apostrophe comes back unchanged, which shows the value is bound as data and not spliced into
// the SQL.
TEST_F(Scratch, TextWithApostropheIsDataNotSql) {
    ScratchTable table = ScratchTable::tempReport(db(), QStringLiteral("AD"));
    table.add({{QStringLiteral("t2"), QStringLiteral("Toko Pak Ma'ruf")}});
    EXPECT_EQ(table.select().value(0, QStringLiteral("t2")).toString(), QStringLiteral("Toko Pak Ma'ruf"));
}

// One login on two workstations uses two run tokens, which keep two separate sets of rows. here's
// second replace leaves there's two rows alone.
TEST_F(Scratch, OneLoginOnTwoWorkstationsKeepsTwoSetsOfRows) {
    auto second = m_db.openSecond();
    ScratchTable here = ScratchTable::tempReport(db(), QStringLiteral("AD"), QStringLiteral("run-1"));
    ScratchTable there = ScratchTable::tempReport(*second, QStringLiteral("AD"), QStringLiteral("run-2"));
    here.replace({{{QStringLiteral("t1"), QStringLiteral("kasir depan")}}});
    there.replace({{{QStringLiteral("t1"), QStringLiteral("gudang")}}, {{QStringLiteral("t1"), QStringLiteral("gudang 2")}}});
    here.replace({{{QStringLiteral("t1"), QStringLiteral("kasir depan lagi")}}});
    EXPECT_EQ(here.count(), 1);
    EXPECT_EQ(there.count(), 2);
    EXPECT_EQ(there.select().value(0, QStringLiteral("t1")).toString(), QStringLiteral("gudang"));
}

// clearRunScratch without a token removes the default run's rows from both tables. The row of "run
// lain" is the one left in temp_report.
TEST_F(Scratch, TheEndOfARunRemovesOnlyItsOwnRows) {
    ScratchTable::tempReport(db(), QStringLiteral("AD")).add({{QStringLiteral("t1"), QStringLiteral("run ini")}});
    ScratchTable::penjualan(db(), QStringLiteral("AD")).add({{QStringLiteral("kode"), QStringLiteral("B-01")}});
    ScratchTable other = ScratchTable::tempReport(db(), QStringLiteral("AD"), QStringLiteral("run lain"));
    other.add({{QStringLiteral("t1"), QStringLiteral("run lain")}});
    clearRunScratch(db());
    EXPECT_EQ(test::rowCount(db(), QStringLiteral("penjualan")), 0);
    EXPECT_EQ(test::rowCount(db(), QStringLiteral("temp_report")), 1);
    EXPECT_EQ(other.count(), 1);
}

namespace {

// A run's rows: one in each scratch table.
void writeRows(Database& db, const QString& user, const QString& session, const QString& text) {
    // One row in each table, so a run written here counts 2 in rowsOf. Writing through
    // ScratchTable also registers the run (see registeredRuns below).
    ScratchTable::tempReport(db, user, session).add({{QStringLiteral("t1"), text}});
    ScratchTable::penjualan(db, user, session).add({{QStringLiteral("kode"), text}});
}

// Counts a run token's rows across both scratch tables.
int rowsOf(Database& db, const QString& session) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM temp_report WHERE sesi = ?"), {session}).toInt() +
           db.scalar(QStringLiteral("SELECT count(*) FROM penjualan WHERE sesi = ?"), {session}).toInt();
}

// Sets the run's sign of life to `moment`.
void aliveAt(Database& db, const QString& session, const QDateTime& moment) {
    clock::FixedClock at(moment);
    keepRunAlive(db, session);
}

// A run's rows written at `moment`: its last sign of life.
void writeRowsAt(Database& db, const QString& user, const QString& session, const QString& text,
                 const QDateTime& moment) {
    // Writes the rows under a clock fixed at `moment`, so that moment also becomes the run's sign
    // of life.
    clock::FixedClock at(moment);
    writeRows(db, user, session, text);
}

// Rows of a run that never registered (it ended before runs were kept).
void writeUnregisteredRows(Database& db, const QString& user, const QString& session, const QString& text) {
    // Plain inserts that bypass ScratchTable, so no scratch_runs entry is made for this token.
    db.exec(QStringLiteral("INSERT INTO temp_report (t1, user_id, sesi) VALUES (?, ?, ?)"), {text, user, session});
    db.exec(QStringLiteral("INSERT INTO penjualan (kode, user_id, sesi) VALUES (?, ?, ?)"), {text, user, session});
}

// Registered run tokens, sorted, for exact comparison.
QStringList registeredRuns(Database& db) {
    QStringList runs;
    QSqlQuery q = db.exec(QStringLiteral("SELECT sesi FROM scratch_runs ORDER BY sesi"));
    while (q.next()) runs << q.value(0).toString();
    return runs;
}

}  // namespace

// Ages at the start: gudang 10 minutes, toko 23 hours, kasir-lama 25 hours, and tak-terdaftar
// never registered. Only the last two should lose their rows.
TEST_F(Scratch, AStartRemovesTheRowsOfRunsThatEndedWithoutClosingAndNoLiveRunsRows) {
    const QDateTime start(QDate(2026, 12, 13), QTime(8, 0));
    // The same login on the warehouse computer, working now, on its own connection.
    auto warehouse = m_db.openSecond();
    writeRowsAt(*warehouse, QStringLiteral("AD"), QStringLiteral("gudang"), QStringLiteral("gudang"),
                start.addSecs(-10 * 60));
    // A run that crashed: last sign of life 25 hours ago.
    writeRowsAt(db(), QStringLiteral("AD"), QStringLiteral("kasir-lama"), QStringLiteral("lama"), start.addDays(-3));
    // kasir-lama was written three days ago and last renewed 25 hours before the start, which
    // still counts as ended.
    aliveAt(db(), QStringLiteral("kasir-lama"), start.addSecs(-25 * 3600));
    // A run started three days ago that still renews its sign of life (23 hours
    // ago last, a computer asleep overnight) is alive.
    writeRowsAt(db(), QStringLiteral("B1"), QStringLiteral("toko"), QStringLiteral("toko"), start.addDays(-3));
    {
        // Renewing toko 23 hours before the start keeps it alive, though its rows are three days
        // old.
        clock::FixedClock renewed(start.addSecs(-23 * 3600));
        renewRun(db(), QStringLiteral("toko"));
    }
    writeUnregisteredRows(db(), QStringLiteral("AD"), QStringLiteral("tak-terdaftar"), QStringLiteral("yatim"));
    // A row without a run token belongs to no run: it is not scratch of a run.
    db().exec(QStringLiteral("INSERT INTO temp_report (t1, user_id) VALUES ('tanpa sesi', 'AD')"));

    clock::FixedClock now(start);
    // 4 = kasir-lama's 2 rows + tak-terdaftar's 2. The row with a NULL sesi is not counted.
    EXPECT_EQ(startRunScratch(db()), 4);
    EXPECT_EQ(rowsOf(db(), QStringLiteral("kasir-lama")), 0);
    EXPECT_EQ(rowsOf(db(), QStringLiteral("tak-terdaftar")), 0);
    EXPECT_EQ(rowsOf(db(), QStringLiteral("gudang")), 2);
    EXPECT_EQ(rowsOf(db(), QStringLiteral("toko")), 2);
    EXPECT_EQ(ScratchTable::tempReport(*warehouse, QStringLiteral("AD"), QStringLiteral("gudang"))
                  .select()
                  .value(0, QStringLiteral("t1"))
                  .toString(),
              QStringLiteral("gudang"));
    // The row without a run token survives the start.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM temp_report WHERE sesi IS NULL")).toInt(), 1);
    // The run starting is not registered until it writes scratch rows.
    EXPECT_EQ(registeredRuns(db()), QStringList({QStringLiteral("gudang"), QStringLiteral("toko")}));

    // The warehouse starts again while this run works: this run's rows stay.
    writeRows(db(), QStringLiteral("AD"), QStringLiteral("baru"), QStringLiteral("baru"));
    // Writing rows is what registers "baru".
    EXPECT_EQ(registeredRuns(db()),
              QStringList({QStringLiteral("baru"), QStringLiteral("gudang"), QStringLiteral("toko")}));
    // Started from the warehouse, startRunScratch removes nothing, because "baru" has just shown
    // life.
    EXPECT_EQ(startRunScratch(*warehouse), 0);
    EXPECT_EQ(rowsOf(db(), QStringLiteral("baru")), 2);

    // A clean end takes the run's rows and its entry with it.
    clearRunScratch(db(), QStringLiteral("baru"));
    // Ending "baru" cleans up only that run; gudang keeps both rows.
    EXPECT_EQ(rowsOf(db(), QStringLiteral("baru")), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM scratch_runs WHERE sesi = 'baru'")).toInt(), 0);
    EXPECT_EQ(rowsOf(db(), QStringLiteral("gudang")), 2);
}

// Two days asleep: the first start removes tidur's 2 rows and its registration.
TEST_F(Scratch, ARunWhoseEntryWasRemovedRegistersAgainWithItsNextRows) {
    const QDateTime start(QDate(2026, 12, 13), QTime(8, 0));
    // asleep for two days
    writeRowsAt(db(), QStringLiteral("AD"), QStringLiteral("tidur"), QStringLiteral("tidur"), start.addDays(-2));
    {
        clock::FixedClock now(start);
        EXPECT_EQ(startRunScratch(db()), 2);
    }
    // Awake again: its next rows put it back, and a later start spares them.
    writeRowsAt(db(), QStringLiteral("AD"), QStringLiteral("tidur"), QStringLiteral("tidur lagi"), start.addSecs(600));
    clock::FixedClock later(start.addSecs(1200));
    // The rows written at +10 minutes registered tidur again, so the start at +20 minutes spares
    // them.
    EXPECT_EQ(startRunScratch(db()), 0);
    EXPECT_EQ(rowsOf(db(), QStringLiteral("tidur")), 2);
}

TEST_F(Scratch, ARunRegistersWithItsFirstRowsAndOnlyARegisteredRunIsRenewed) {
    // The expected hidup texts below are these UTC times in ISO form, with no zone suffix.
    const QDateTime start(QDate(2026, 12, 13), QTime(8, 0), Qt::UTC);
    const QString run = QStringLiteral("kasir");
    const auto aliveSince = [&] {
        return db().scalar(QStringLiteral("SELECT hidup FROM scratch_runs WHERE sesi = ?"), {run}).toString();
    };
    ScratchTable table = ScratchTable::tempReport(db(), QStringLiteral("AD"), run);
    // Started, renewed by the timer and ended without printing: never registered.
    {
        clock::FixedClock now(start);
        EXPECT_EQ(startRunScratch(db()), 0);
        // Renewing a run with no entry creates none.
        renewRun(db(), run);
    }
    EXPECT_TRUE(registeredRuns(db()).isEmpty());
    // A refill that fails registers nothing either: it goes back with its rows.
    EXPECT_THROW(table.replace({{{QStringLiteral("tidak_ada"), 1}}}), report::ReportError);
    EXPECT_TRUE(registeredRuns(db()).isEmpty());
    clearRunScratch(db(), run);
    EXPECT_TRUE(registeredRuns(db()).isEmpty());

    {
        clock::FixedClock now(start.addSecs(60));
        // The first good write registers the run with hidup at start + 60 s, which is 08:01:00.
        table.replace({{{QStringLiteral("t1"), QStringLiteral("laporan")}}});
    }
    EXPECT_EQ(aliveSince(), QStringLiteral("2026-12-13T08:01:00"));
    {
        clock::FixedClock now(start.addSecs(600));
        // Renewing moves hidup to start + 600 s, which is 08:10:00.
        renewRun(db(), run);
    }
    EXPECT_EQ(aliveSince(), QStringLiteral("2026-12-13T08:10:00"));
    // Ending the run removes both its entry and its rows.
    clearRunScratch(db(), run);
    EXPECT_TRUE(registeredRuns(db()).isEmpty());
    EXPECT_EQ(rowsOf(db(), run), 0);
}

TEST_F(Scratch, AStartAndAnEndThatPrintedNothingWriteNothing) {
    if (db().engine() != Engine::Sqlite) GTEST_SKIP() << "counts SQLite's commits";
    // Another workstation's connection sees every commit as a new data version.
    auto other = m_db.openSecond();
    // On the second connection this value changes whenever another connection commits, so an
    // unchanged value means nothing was written.
    const auto version = [&] { return other->scalar(QStringLiteral("PRAGMA data_version")).toLongLong(); };
    const qint64 before = version();
    EXPECT_EQ(startRunScratch(db()), 0);
    renewRun(db(), QStringLiteral("diam"));
    clearRunScratch(db(), QStringLiteral("diam"));
    EXPECT_EQ(version(), before);
    // A real write must change the version; otherwise the equality check above would prove
    // nothing.
    ScratchTable::tempReport(db(), QStringLiteral("AD"), QStringLiteral("diam")).replace({{{QStringLiteral("t1"), 1}}});
    EXPECT_NE(version(), before);  // the yardstick sees a write
}
