// A database from before the supplier's tax numbers and the tax invoice on a
// purchase keeps its suppliers, purchases and returns as they were; the new
// columns come empty (NULL: not known yet) and take what is written later.
#include "core/migrations.h"
#include "support/test_db.h"

using namespace bx;
using bx::test::queryLines;
using bx::test::TestDb;

TEST(InputVatMigration, AnOlderDatabaseKeepsItsSuppliersPurchasesAndReturns) {
    TestDb t(48);
    Database& db = t.db();
    db.exec(QStringLiteral("INSERT INTO pemasok (kode, nama, perkiraan) VALUES ('S01', 'PT Sumber Makmur', '2110')"));
    db.exec(
        QStringLiteral("INSERT INTO hpembelian (nomor, tanggal, kode_pemasok, pemasok, total, ppn, totals) "
                       "VALUES ('PT1126A10001', '2026-11-03', 'S01', 'PT Sumber Makmur', 100000, 11000, 111000)"));
    db.exec(
        QStringLiteral("INSERT INTO hrbeli (nomor, tanggal, kode_pemasok, pemasok, total, ppn, totals) "
                       "VALUES ('PR1126A10001', '2026-11-04', 'S01', 'PT Sumber Makmur', 10000, 1100, 11100)"));
    migrate(db);
    EXPECT_GE(schemaVersion(db), 49);
    EXPECT_EQ(queryLines(db, QStringLiteral("SELECT kode || '|' || nama || '|' || COALESCE(npwp, 'NULL') || '|' || "
                                            "COALESCE(nitku, 'NULL') FROM pemasok")),
              std::vector<QString>{"S01|PT Sumber Makmur|NULL|NULL"});
    const char* documents =
        "SELECT nomor || '|' || tanggal || '|' || CAST(totals AS INTEGER) || '|' || COALESCE(no_faktur_pajak, 'NULL') "
        "|| '|' || COALESCE(tgl_faktur_pajak, 'NULL') FROM %1";
    EXPECT_EQ(queryLines(db, QString::fromLatin1(documents).arg(QStringLiteral("hpembelian"))),
              std::vector<QString>{"PT1126A10001|2026-11-03|111000|NULL|NULL"});
    EXPECT_EQ(queryLines(db, QString::fromLatin1(documents).arg(QStringLiteral("hrbeli"))),
              std::vector<QString>{"PR1126A10001|2026-11-04|11100|NULL|NULL"});
    db.exec(QStringLiteral("UPDATE pemasok SET npwp = '0017458923614000', nitku = '0017458923614000000000'"));
    db.exec(
        QStringLiteral("UPDATE hpembelian SET no_faktur_pajak = '04002600000000001', tgl_faktur_pajak = '2026-11-03'"));
    EXPECT_EQ(queryLines(db, QStringLiteral("SELECT npwp || '|' || nitku FROM pemasok")),
              std::vector<QString>{"0017458923614000|0017458923614000000000"});
    EXPECT_EQ(queryLines(db, QStringLiteral("SELECT no_faktur_pajak || '|' || tgl_faktur_pajak FROM hpembelian")),
              std::vector<QString>{"04002600000000001|2026-11-03"});
}
