// The sample company's sales orders: the SQL text of the sample writes
// exactly what the order save writes for the same three orders, the lines of
// every sample order add up to its total, and the books still agree.
#include "ledger/ledger_fixture.h"
#include "sales/sales_order.h"

#include "core/login_state.h"
#include "platform/clock.h"


using namespace bx;
using namespace bx::test;

namespace {

// Runs every sample script that sorts before the sales-order script, so both databases start from
// the same rows and differ only in how the three orders get written.
void sampleSalesOrdersRunBase(Database& db) { runSampleScriptsBefore(db, QStringLiteral("08_salesorder.sql")); }

SalesOrderLine orderLine(const char* kode, const char* nama, double jumlah, const char* satuan, double harga) {
    // The line total is quantity times price, so the first order's line is 5 × 308100 = 1540500;
    // the sample SQL has to carry the same product for the row comparison below to pass.
    return {QLatin1String(kode), QLatin1String(nama), jumlah, QLatin1String(satuan), harga, jumlah * harga};
}

}  // namespace

// Builds one database from the sample script and one from three calls to the order save, then
// compares the two row by row and checks the sample's own sums.
TEST(SampleSalesOrders, TheSampleTextIsWhatTheSaveWritesAndTheBooksAgree) {
    MessageRecorder messages;
    TestDb bySample;
    sampleSalesOrdersRunBase(bySample.db());
    runSampleScript(bySample.db(), QStringLiteral("08_salesorder.sql"));

    TestDb bySave;
    sampleSalesOrdersRunBase(bySave.db());
    {
        // The save takes its user from the login state, so "SR" is set before any order; each
        // order's number ends in SR plus a running counter, and the hitung row compared below
        // holds that counter.
        resetLoginState();
        loginState().userId = QStringLiteral("SR");
        // Pins the current date so anything the save stamps with today matches what the sample
        // script wrote.
        clock::FixedClock day(QDate(2026, 12, 13));
        SalesOrderDocument c;
        c.tanggal = QDate(2026, 12, 1);
        c.kodePelanggan = QStringLiteral("P002");
        c.namaPelanggan = QStringLiteral("CV Berkah Abadi");
        c.noRef = QStringLiteral("-");
        c.keterangan = QStringLiteral("Kecap untuk toko cabang");
        c.tglKirim = QDate(2026, 12, 3);
        c.masa = 3;
        c.lines = {orderLine("KCP-001", "Kecap Manis Bango 520 ml", 5, "DUS", 308100)};
        c.userId = QStringLiteral("SR");
        // Numbers run 0001, 0002, 0003 in save order, so the three saves have to stay in this
        // sequence.
        EXPECT_EQ(saveSalesOrder(bySave.db(), c).nomor, QStringLiteral("SO1226SR0001"));
        SalesOrderDocument d;
        d.tanggal = QDate(2026, 12, 12);
        d.kodePelanggan = QStringLiteral("P001");
        d.namaPelanggan = QStringLiteral("Toko Sumber Rejeki");
        d.noRef = QStringLiteral("PO/SR/1212");
        d.keterangan = QStringLiteral("Pesanan akhir tahun");
        d.tglKirim = QDate(2026, 12, 13);
        d.masa = 14;
        d.lines = {orderLine("BRS-001", "Beras Pandan Wangi", 2, "KARUNG", 360200),
                   orderLine("MIE-001", "Indomie Goreng 85 g", 10, "DUS", 129400)};
        // Freight and a cash down payment on the second order: its lines give 2 × 360200 + 10 ×
        // 129400 = 2014400, and its grand total 2014400 + 50000 = 2064400.
        d.biayaKirim = 50000;
        d.uangMuka = 500000;
        d.payment = OrderPayment::Cash;
        d.userId = QStringLiteral("SR");
        EXPECT_EQ(saveSalesOrder(bySave.db(), d).nomor, QStringLiteral("SO1226SR0002"));
        SalesOrderDocument e;
        e.tanggal = QDate(2026, 12, 13);
        e.kodePelanggan = QStringLiteral("P003");
        e.namaPelanggan = QStringLiteral("UD Makmur Jaya");
        e.noRef = QStringLiteral("-");
        e.keterangan = QStringLiteral("Gula untuk hajatan");
        e.tglKirim = QDate(2026, 12, 18);
        e.masa = 7;
        e.lines = {orderLine("GLA-001", "Gula Pasir Gulaku 1 kg", 24, "PCS", 19000)};
        e.userId = QStringLiteral("SR");
        EXPECT_EQ(saveSalesOrder(bySave.db(), e).nomor, QStringLiteral("SO1226SR0003"));
        // Clears "SR" again so nothing after this block runs under the sales user.
        resetLoginState();
    }

    // Each query orders by a key so both sides list rows in the same order; COALESCE makes a NULL
    // on one side and an empty string on the other compare equal.
    const QString queries[] = {
        "SELECT nomor, tanggal, no_ref, keterangan, jumlah, COALESCE(kode, ''), COALESCE(status, '') FROM hjurnal "
        "ORDER BY nomor",
        "SELECT nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid FROM djurnal WHERE nomor LIKE 'GL1226SR%' "
        "ORDER BY id",
        "SELECT perkiraan, debet1, kredit1, saldo1 FROM coa ORDER BY perkiraan",
        "SELECT no_so, tanggal, nama_pelanggan, kode_pelanggan, no_ref, keterangan, total, tgl_kirim, Status, "
        "biaya_kirim, masa, kadaluwarsa, totals, uang_muka, uang_muka2, sisa2, kd_order, tgl_order FROM horjual "
        "WHERE no_so LIKE 'SO1226%' ORDER BY no_so",
        "SELECT no_so, kode_barang, nama_barang, jumlah_order, satuan1, jumlah_kirim, satuan2, sisa, satuan3, harga, "
        "total FROM dorjual WHERE no_so LIKE 'SO1226%' ORDER BY ID",
        "SELECT no_ref, kode_pelanggan, debet, kredit, sisa FROM jpiutang ORDER BY no_ref",
        "SELECT kode, COALESCE(Status, '') FROM pelanggan ORDER BY kode",
        "SELECT user_id, SO, GL FROM hitung ORDER BY user_id",
    };
    for (const QString& sql : queries) {
        // Puts the failing SQL into any failure message from this pass.
        SCOPED_TRACE(sql.toStdString());
        const std::vector<QString> expected = queryLines(bySave.db(), sql);
        const std::vector<QString> actual = queryLines(bySample.db(), sql);
        // Stops the test on a row-count mismatch, so the loop below never indexes past the end of
        // actual.
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(actual[i].toStdString(), expected[i].toStdString());
    }

    // Every sample order's lines add up to its total; its grand total is the
    // total plus freight; the down-payment journal balances.
    Database& db = bySample.db();
    // Every order header has at least one line; without this, the sum subquery below would give
    // NULL for an order with no lines.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM horjual h WHERE NOT EXISTS (SELECT 1 FROM dorjual d "
                                       "WHERE d.no_so = h.no_so)"))
                  .toInt(),
              0);
    // The subquery sums each order's lines beside its header, so both checks run once per sample
    // order.
    db.eachRow(QStringLiteral("SELECT h.no_so, h.total, h.biaya_kirim, h.totals, "
                              "(SELECT sum(d.total) FROM dorjual d WHERE d.no_so = h.no_so) FROM horjual h"),
               {}, [](const QSqlQuery& q) {
                   EXPECT_NEAR(q.value(1).toDouble(), q.value(4).toDouble(), 1e-6)
                       << q.value(0).toString().toStdString();
                   // Grand total equals total plus freight, e.g. 2014400 + 50000 = 2064400 for the
                   // second order.
                   EXPECT_NEAR(q.value(3).toDouble(), q.value(1).toDouble() + q.value(2).toDouble(), 1e-6);
               });
    // Debits and credits of journal GL1226SR0007 cancel to within rounding.
    EXPECT_NEAR(db.scalar(QStringLiteral("SELECT sum(debet) - sum(kredit) FROM djurnal WHERE nomor = 'GL1226SR0007'"))
                    .toDouble(),
                0, 1e-6);
}
