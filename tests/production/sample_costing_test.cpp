// The sample company's costings: the SQL text of the sample writes exactly
// what the costing save writes for the same two costings, and the books of
// the sample still agree afterwards.
#include "core/login_state.h"
#include "ledger/ledger_fixture.h"
#include "platform/clock.h"
#include "production/costing.h"
#include "purchases/purchase_list.h"

using namespace bx;
using namespace bx::test;

namespace {

// Office supplies: 1 DUS Indomie Goreng, 5 Gula Merah Aren, 3 Tepung Terigu.
Costing officeSupplies() {
    // The three line totals add up to the header total: 114,000 + 70,000 + 34,650 = 218,650.
    Costing c;
    c.tanggal = QDate(2026, 12, 14);
    c.noRef = QStringLiteral("BPB-014");
    c.keterangan = QStringLiteral("Keperluan dapur kantor");
    // The account named in the costing's header, an office-supplies expense.
    c.kodePerkiraan = QStringLiteral("06.1105");
    c.perkiraan = QStringLiteral("Biaya Perlengkapan Kantor");
    c.lines = {{"MIE-001", "Indomie Goreng 85 g", 1, "DUS", 114000, 114000, "8997496007727"},
               {"GLA-002", "Gula Merah Aren 500 g", 5, "PCS", 14000, 70000, "8998813432738"},
               {"TPG-001", "Tepung Terigu Segitiga Biru 1 kg", 3, "PCS", 11550, 34650, "8991773863195"}};
    c.total = 218650;
    c.userId = QStringLiteral("DW");
    return c;
}

// The rest of purchase PT1226SR0001 to job JOB-003, as "Dari Pembelian" hands it.
Costing purchaseRestToJob(Database& db) {
    Costing c;
    c.tanggal = QDate(2026, 12, 14);
    c.job = QStringLiteral("JOB-003");
    c.userId = QStringLiteral("DW");
    // costingPick reads what remains of the purchase. If nothing remains, the costing is returned
    // with no lines and no total.
    const std::optional<CostingPick> pick = costingPick(db, QStringLiteral("PT1226SR0001"));
    if (!pick) return c;
    c.keterangan = pick->keterangan;
    for (const CostingPickLine& l : pick->lines)
        c.lines.push_back({l.kode, l.nama, l.jumlah, l.satuan, l.harga, l.total, {}});
    c.total = pick->total;
    return c;
}

}  // namespace

// Both databases are built by the same sample scripts up to the costing script. One then runs that
// script, the other makes the two saves, and their tables are compared row by row.
TEST(SampleCosting, TheSampleTextIsWhatTheSaveWritesAndTheBooksAgree) {
    MessageRecorder messages;
    TestDb bySample;
    runSampleScriptsBefore(bySample.db(), QStringLiteral("12_costing.sql"));
    runSampleScript(bySample.db(), QStringLiteral("12_costing.sql"));
    TestDb bySave;
    runSampleScriptsBefore(bySave.db(), QStringLiteral("12_costing.sql"));
    {
        resetLoginState();
        // The saves take their user from the login state. It is reset afterwards so the next test
        // does not inherit "DW".
        loginState().userId = QStringLiteral("DW");
        {
            // The clock is fixed inside each block so that each save writes the same time as the
            // sample text. The stock card query compares the waktu column.
            clock::FixedClock now(QDateTime(QDate(2026, 12, 14), QTime(9, 10, 0)));
            EXPECT_EQ(saveCosting(bySave.db(), officeSupplies()).nomor, QStringLiteral("CT1226DW0001"));
        }
        {
            clock::FixedClock now(QDateTime(QDate(2026, 12, 14), QTime(9, 25, 0)));
            // The pick reads bySave after the first save has been written.
            const SavedCosting saved = saveCosting(bySave.db(), purchaseRestToJob(bySave.db()));
            EXPECT_EQ(saved.jobNomor, QStringLiteral("JC1226DW0001"));
            EXPECT_DOUBLE_EQ(saved.total, 1301226.2);  // 2 x 320,238.10 + 40 x 16,518.75
        }
        resetLoginState();
    }
    // Each query orders its rows so both sides are compared in the same order. COALESCE turns NULL
    // into empty text, so a NULL and an empty value print alike.
    const QString queries[] = {
        "SELECT nomor, tanggal, KodePerkiraan, perkiraan, no_ref, keterangan, totals FROM hcosting ORDER BY nomor",
        "SELECT nomor, kode, nama, jumlah, satuan, harga, total, COALESCE(BARCODE, '') FROM dcosting ORDER BY ID",
        "SELECT nomor, tanggal, no_ref, keterangan, jumlah, COALESCE(kode, ''), COALESCE(status, '') FROM hjurnal "
        "ORDER BY nomor",
        "SELECT nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid FROM djurnal ORDER BY nomor, perkiraan",
        "SELECT perkiraan, debet1, kredit1, saldo1 FROM coa ORDER BY perkiraan",
        "SELECT inv_code, tanggal, waktu, no_ref, nama, namaP, satuan, masuk, keluar, harga, sisa FROM keluar_masuk2 "
        "ORDER BY inv_code, tanggal, waktu, id",
        "SELECT kode, jumlah_akhir, jumlah_etalase, keluar, hpp FROM barang ORDER BY kode",
        "SELECT tanggal, nomor, jenis, kode, grup, noreff, keterangan, total FROM jobcosting ORDER BY nomor",
        "SELECT kode, realbahan, realbiaya FROM job ORDER BY kode",
        "SELECT user_id, GL, CT, JC FROM hitung ORDER BY user_id",
    };
    for (const QString& sql : queries) {
        SCOPED_TRACE(sql.toStdString());
        const std::vector<QString> expected = queryLines(bySave.db(), sql);
        const std::vector<QString> actual = queryLines(bySample.db(), sql);
        // A difference in row count ends the test before the row-by-row loop indexes either list.
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(actual[i].toStdString(), expected[i].toStdString());
    }
    // The job's collected material is its "CT" entries.
    EXPECT_DOUBLE_EQ(
        bySample.db().scalar(QStringLiteral("SELECT realbahan FROM job WHERE kode = 'JOB-003'")).toDouble(),
        bySample.db()
            .scalar(QStringLiteral("SELECT sum(total) FROM jobcosting WHERE kode = 'JOB-003' AND "
                                   "jenis = 'CT'"))
            .toDouble());
}
