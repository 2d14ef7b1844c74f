// The sample company's assembling: the SQL text of the sample writes exactly
// what the assembling save writes for the same document; the per-group
// listing shows it under its group.
#include "production/assembling.h"
#include "reportdefs/production_reports.h"
#include "support/test_db.h"

#include "core/login_state.h"
#include "platform/clock.h"

using namespace bx;
using namespace bx::test;

// Both databases start from the scripts that come before 15_assembling.sql. Only one of them then
// runs that script, and the other saves the same document through saveAssembling, so any
// difference in rows comes from the script text against the save.
TEST(SampleAssembling, TheSampleTextIsWhatTheSaveWrites) {
    MessageRecorder messages;
    const QString script = QStringLiteral("15_assembling.sql");
    TestDb bySample;
    runSampleScriptsBefore(bySample.db(), script);
    runSampleScript(bySample.db(), script);

    TestDb bySave;
    runSampleScriptsBefore(bySave.db(), script);
    {
        // Login state is reset and set to "PB" before saving. The expected number PP1226PB0001
        // carries that user id and the 12/26 of the fixed date.
        resetLoginState();
        loginState().userId = QStringLiteral("PB");
        // The clock stays fixed for this block only, so every time the save stamps matches the
        // time the sample text holds.
        clock::FixedClock day(QDateTime(QDate(2026, 12, 14), QTime(10, 5)));
        Assembling doc;
        doc.tanggal = QDate(2026, 12, 14);
        doc.ket = QStringLiteral("Beras oplosan Rojolele");
        doc.group = QStringLiteral("Paket Sembako");
        doc.kode = QStringLiteral("BRS-002");
        doc.nama = QStringLiteral("Beras Rojolele");
        doc.jumlah = 25;
        doc.satuan = QStringLiteral("KG");
        doc.lines = {{QStringLiteral("BRS-003"), QStringLiteral("Beras Setra Ramos"), 1, QStringLiteral("KARUNG"),
                      305000, 305000, QStringLiteral("8995914856905")}};
        const SavedAssembling saved = saveAssembling(bySave.db(), doc);
        EXPECT_EQ(saved.nomor, QStringLiteral("PP1226PB0001"));
        // Reset again so the "PB" login does not outlive this block.
        resetLoginState();
    }

    // Each query orders by a key, so rows from both databases pair up by index. The djurnal query
    // keeps only journal numbers starting with GL1226PB.
    const QString queries[] = {
        "SELECT nomor, tanggal, no_ref, ket, kode, nama, jumlah, satuan, hpp, \"group\" FROM hproduksi ORDER BY nomor",
        "SELECT nomor, kode, nama, jumlah, satuan, harga, total, barcode FROM dproduksi ORDER BY id",
        "SELECT nomor, tanggal, no_ref, keterangan, jumlah, kode, status FROM hjurnal ORDER BY nomor",
        "SELECT nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid FROM djurnal WHERE nomor LIKE 'GL1226PB%' "
        "ORDER BY id",
        "SELECT perkiraan, debet1, kredit1, saldo1 FROM coa ORDER BY perkiraan",
        "SELECT inv_code, tanggal, waktu, no_ref, nama, namaP, satuan, masuk, keluar, harga, sisa, total "
        "FROM keluar_masuk2 ORDER BY id",
        "SELECT kode, jumlah_akhir, jumlah_etalase, masuk, keluar, hpp FROM barang ORDER BY kode",
        "SELECT user_id, PP, GL FROM hitung ORDER BY user_id",
        "SELECT kode, manual, beda FROM barang WHERE beda <> 0 ORDER BY kode",
    };
    for (const QString& sql : queries) {
        // The trace names the failing query; ASSERT on the sizes stops before the loop could index
        // past the shorter list.
        SCOPED_TRACE(sql.toStdString());
        const auto expected = queryRows(bySave.db(), sql);
        const auto actual = queryRows(bySample.db(), sql);
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(actual[i].join(QLatin1Char('|')).toStdString(), expected[i].join(QLatin1Char('|')).toStdString());
    }

    // The December listing of the "Paket Sembako" group on the sample database must show the saved
    // number in its first row.
    EXPECT_EQ(reportdefs::assemblingGroupListing(bySample.db(), QDate(2026, 12, 1), QDate(2026, 12, 31),
                                                 QStringLiteral("Paket Sembako"))
                  .rows.value(0, QStringLiteral("nomor")),
              QStringLiteral("PP1226PB0001"));
}
