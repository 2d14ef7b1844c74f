// No amount is kept in single precision on either engine: every column of
// every table the migrations make is checked, so that no later migration
// brings one back (PostgreSQL takes REAL as a 4-byte float: whole rupiah
// above about 16,000,000 are lost; SQLite keeps it as a double, so there the
// declared type is what would turn into float4 on a server). And the
// migration that mended the final tax's payments keeps their rows, taking
// what was paid from the payment's journal.
#include "core/database.h"
#include "core/migrations.h"
#include "support/test_db.h"

using namespace bx;
using bx::test::queryLines;
using bx::test::TestDb;

namespace {

// "table.column type" of every column whose type holds single precision.
QStringList singlePrecisionColumns(Database& db) {
    QStringList found;
    if (db.engine() == Engine::Postgres) {
        db.eachRow(QStringLiteral("SELECT table_name, column_name, data_type FROM information_schema.columns "
                                  "WHERE table_schema = current_schema() AND data_type IN ('real', 'float4') "
                                  "ORDER BY table_name, column_name"),
                   {}, [&](const QSqlQuery& q) {
                       found << QStringLiteral("%1.%2 %3")
                                    .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
                   });
        return found;
    }
    QStringList tables;
    db.eachRow(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                              "ORDER BY name"),
               {}, [&](const QSqlQuery& q) { tables << q.value(0).toString(); });
    for (const QString& table : tables)
        db.eachRow(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {table}, [&](const QSqlQuery& q) {
            const QString type = q.value(1).toString().toUpper();
            // Affinity REAL: "REAL", "FLOAT", "FLOAT4"; DOUBLE PRECISION is what amounts use.
            if ((type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA"))) &&
                !type.contains(QLatin1String("DOUBLE")))
                found << QStringLiteral("%1.%2 %3").arg(table, q.value(0).toString(), type);
        });
    return found;
}

int columnCount(Database& db) {
    if (db.engine() == Engine::Postgres)
        return db
            .scalar(
                QStringLiteral("SELECT count(*) FROM information_schema.columns WHERE table_schema = current_schema()"))
            .toInt();
    return db
        .scalar(QStringLiteral("SELECT count(*) FROM sqlite_master m, pragma_table_info(m.name) c "
                               "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite_%'"))
        .toInt();
}

}  // namespace

TEST(NoSinglePrecision, NoColumnOfAnyTableIsASingleFloat) {
    TestDb t;
    Database& db = t.db();
    // The sweep reads the columns at all (a query that finds none would pass).
    EXPECT_GT(columnCount(db), 500);
    EXPECT_EQ(singlePrecisionColumns(db).join(QLatin1Char('\n')).toStdString(), "");
    // The check itself finds one.
    db.exec(QStringLiteral("CREATE TABLE zz_float_check (nilai REAL)"));
    EXPECT_EQ(singlePrecisionColumns(db).size(), 1);
    db.exec(QStringLiteral("DROP TABLE zz_float_check"));
}

// A payment booked before the mend: its journal paid 468,304; the row's
// REAL columns (on a server) kept 93,660,896 for a turnover of
// 93,660,895.67. The new table keeps the row as payment 1 with what the
// journal paid, its date from the journal, double precision from then on,
// and takes a second payment of the month.
TEST(NoSinglePrecision, TheFinalTaxPaymentsKeepTheirRowsInDoublePrecision) {
    TestDb t(51);
    Database& db = t.db();
    db.exec(
        QStringLiteral("INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode) VALUES "
                       "('GL1226AD0210', '2026-12-16', '411128-420', 'PPh Final UMKM November 2026', 468304, "
                       "'pph')"));
    db.exec(
        QStringLiteral("INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit) VALUES "
                       "('GL1226AD0210', '2026-12-16', '06.1109', '-', 468304, 0), "
                       "('GL1226AD0210', '2026-12-16', '01.1101', '-', 0, 468304)"));
    db.exec(
        QStringLiteral("INSERT INTO pph_final_bayar (tahun, bulan, nomor_jurnal, omzet, pajak) VALUES "
                       "(2026, 11, 'GL1226AD0210', 93660895.67, 468304)"));
    migrate(db);
    EXPECT_GE(schemaVersion(db), 52);
    EXPECT_EQ(queryLines(db, QStringLiteral("SELECT nomor_jurnal, tanggal, pajak, dibayar, kode_billing, ntpn "
                                            "FROM pph_final_bayar WHERE tahun = 2026 AND bulan = 11 AND ke = 1")),
              std::vector<QString>{"GL1226AD0210|2026-12-16|468304.000000|468304.000000||"});
    // A second payment of the month has its own row now.
    db.exec(
        QStringLiteral("INSERT INTO pph_final_bayar (tahun, bulan, ke, nomor_jurnal, omzet, pajak, dibayar) "
                       "VALUES (2026, 11, 2, 'GL0127AD0001', 93660895.67, 468304, 1)"));
    db.exec(QStringLiteral("UPDATE pph_final_bayar SET omzet = 93660895.67"));
    EXPECT_EQ(queryLines(db, QStringLiteral("SELECT nomor_jurnal, omzet FROM pph_final_bayar ORDER BY ke")),
              (std::vector<QString>{"GL1226AD0210|93660895.670000", "GL0127AD0001|93660895.670000"}));
    EXPECT_EQ(singlePrecisionColumns(db).join(QLatin1Char('\n')).toStdString(), "");
}
