// The sample company's delivery: the SQL text of the sample writes exactly
// what the sale save writes for the same delivery of a sales order (its
// salesman the order's), and the books of the sample still agree afterwards.
#include "ledger/ledger_fixture.h"
#include "sales/sale_delivery.h"
#include "sales/sale_save.h"

#include "core/login_state.h"
#include "platform/clock.h"

using namespace bx;
using namespace bx::test;

namespace {

// Both databases are built by this same call, so they differ only in how the delivery is applied:
// one runs the delivery script, the other goes through saveSale; every table compared below must
// come out the same either way.
void runBase(Database& db) { runSampleScriptsBefore(db, QStringLiteral("09_delivery.sql")); }

// Half of UD Makmur Jaya's order of sugar (SO1226SR0003, no down payment)
// delivered on 13 December by Sari, nothing paid: 12 PCS at 19,000.00, VAT
// 11 % 25,080.00, 253,080.00 owed, due on 12 January.
SaleDocument sampleDelivery(Database& db) {
    // The customer, remark, advance and first line are read back from the base database, so the
    // delivery copies what the earlier scripts loaded instead of restating it.
    const std::optional<OrderForDelivery> order = orderForDelivery(db, QStringLiteral("SO1226SR0003"));
    SaleDocument d;
    // A missing order returns an empty document rather than dereferencing nothing; the test's
    // assertions then report the difference.
    if (!order) return d;
    d.type = SaleType::FromOrder;
    d.tanggal = QDate(2026, 12, 13);
    d.jatuhTempo = QDate(2027, 1, 12);
    d.kodePelanggan = order->kodePelanggan;
    d.namaPelanggan = order->namaPelanggan;
    d.keterangan = order->keterangan;
    d.noRef = QStringLiteral("-");
    d.noSo = order->noSo;
    SaleLine l;
    l.kode = order->lines.at(0).kode;
    l.nama = order->lines.at(0).nama;
    l.jumlah = 12;
    // The 12 are counted in the order line's satuan3.
    l.satuan = order->lines.at(0).satuan3;
    l.harga = l.hargaasli = order->lines.at(0).harga;
    // 12 x 19,000.00 = 228,000.00 of goods; with VAT 228,000 x 11 % = 25,080.00 the totals are
    // 253,080.00, which the save must return as sisa.
    l.total = 12 * l.harga;
    l.orderLineId = order->lines.at(0).id;
    d.lines = {l};
    d.total = l.total;
    d.ppn = 25080;
    d.totals = d.total + d.ppn;
    // The advance is copied from the order, but sisa is the whole totals: the order has no down
    // payment, so nothing comes off.
    d.uangMuka = order->advance;
    d.sisa = d.totals;
    d.payment = SalePayment::Cash;
    d.userId = QStringLiteral("SR");
    return d;
}

}  // namespace

TEST(SampleDelivery, TheSampleTextIsWhatTheSaveWritesAndTheBooksAgree) {
    MessageRecorder messages;
    TestDb bySample;
    runBase(bySample.db());
    runSampleScript(bySample.db(), QStringLiteral("09_delivery.sql"));
    TestDb bySave;
    runBase(bySave.db());
    {
        // Login state is reset before and after, so the user id set here cannot leak into other
        // tests.
        resetLoginState();
        loginState().userId = QStringLiteral("SR");
        // The clock is fixed so the dates and times the save writes are the same on every run and
        // can equal those in the script.
        clock::FixedClock now(QDateTime(QDate(2026, 12, 13), QTime(10, 15, 0)));
        const SavedSale saved = saveSale(bySave.db(), sampleDelivery(bySave.db()));
        // The number must equal the one the script writes, or every table keyed by it would
        // differ.
        EXPECT_EQ(saved.nomor, QStringLiteral("ST1226SR0001"));
        EXPECT_DOUBLE_EQ(saved.sisa, 253080);
        resetLoginState();
    }
    // One query per table the delivery touches, each ordered so rows line up. COALESCE makes a
    // null from one path and an empty string from the other compare alike.
    const QString queries[] = {
        "SELECT nomor, tanggal, no_ref, keterangan, jumlah, COALESCE(kode, ''), COALESCE(status, '') FROM hjurnal "
        "ORDER BY nomor",
        "SELECT nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid FROM djurnal ORDER BY nomor, perkiraan",
        "SELECT perkiraan, debet1, kredit1, saldo1 FROM coa ORDER BY perkiraan",
        "SELECT nomor, tanggal, keterangan, kode_pelanggan, pelanggan, sales, total, biaya_kirim, ppn, totals, "
        "uang_muka, uang_muka2, piutang, tipe, COALESCE(no_ref, ''), COALESCE(no_so, ''), cara_bayar, hpp "
        "FROM hpenjualan ORDER BY nomor",
        "SELECT nomor, kode, nama, jumlah, satuan, satuan2, satuan3, harga, hargaasli, COALESCE(Disc, ''), total, "
        "jml_kembali, sisa FROM dpenjualan ORDER BY nomor, kode",
        "SELECT inv_code, tanggal, waktu, no_ref, nama, namaP, satuan, masuk, keluar, sisa FROM keluar_masuk2 "
        "ORDER BY inv_code, tanggal, waktu, id",
        "SELECT kode, jumlah_akhir, jumlah_etalase, keluar, hpp FROM barang ORDER BY kode",
        "SELECT no_so, uang_muka, uang_muka2, sisa2, sisa, Status FROM horjual ORDER BY no_so",
        "SELECT no_so, kode_barang, jumlah_order, satuan1, jumlah_kirim, satuan2, sisa, satuan3, harga FROM dorjual "
        "ORDER BY no_so, kode_barang",
        "SELECT no_ref, kode_pelanggan, debet, kredit, sisa FROM jpiutang ORDER BY no_ref",
        "SELECT nomor, tanggal, kode_pelanggan, nama_pelanggan, no_ref, keterangan, debet, kredit, sisa, "
        "COALESCE(jatuh_tempo, ''), Status, COALESCE(sales, '') FROM piutang ORDER BY nomor",
        "SELECT nomor, kode_pelanggan, nama_pelanggan, no_ref, keterangan, debet, tanggal FROM dtrpiutang "
        "ORDER BY nomor, no_ref",
        "SELECT kode, COALESCE(Status, '') FROM pelanggan ORDER BY kode",
        "SELECT user_id, ST, GL, RN FROM hitung ORDER BY user_id",
    };
    // SCOPED_TRACE names the failing query. Sizes are asserted first because comparing rows by
    // index is meaningless once the counts differ.
    for (const QString& sql : queries) {
        SCOPED_TRACE(sql.toStdString());
        const std::vector<QString> expected = queryLines(bySave.db(), sql);
        const std::vector<QString> actual = queryLines(bySample.db(), sql);
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(actual[i].toStdString(), expected[i].toStdString());
    }
    // Every journal of the sample balances, the delivery's three included;
    // the receivable is the invoice's unpaid part.
    EXPECT_EQ(bySample.db()
                  .scalar(QStringLiteral("SELECT count(*) FROM (SELECT nomor FROM djurnal GROUP BY nomor "
                                         "HAVING abs(sum(debet) - sum(kredit)) >= 0.005) unbalanced"))
                  .toInt(),
              0);
    // Checked on the sample side only. Equality with the save is already covered by the queries
    // above.
    EXPECT_DOUBLE_EQ(
        bySample.db().scalar(QStringLiteral("SELECT sisa FROM piutang WHERE no_ref = 'ST1226SR0001'")).toDouble(),
        bySample.db().scalar(QStringLiteral("SELECT piutang FROM hpenjualan WHERE nomor = 'ST1226SR0001'")).toDouble());
    // After this partial delivery the order's status must read 'b'.
    EXPECT_EQ(
        bySample.db().scalar(QStringLiteral("SELECT Status FROM horjual WHERE no_so = 'SO1226SR0003'")).toString(),
        QStringLiteral("b"));
    // The sale counts for the order's salesman, its customer's Budi Santoso
    // (none was named on the screen), and so does its receivable.
    EXPECT_EQ(
        bySample.db().scalar(QStringLiteral("SELECT sales FROM hpenjualan WHERE nomor = 'ST1226SR0001'")).toString(),
        QStringLiteral("Budi Santoso"));
    // The receivable carries the same salesman as the invoice in hpenjualan.
    EXPECT_EQ(
        bySample.db().scalar(QStringLiteral("SELECT sales FROM piutang WHERE no_ref = 'ST1226SR0001'")).toString(),
        QStringLiteral("Budi Santoso"));
}
