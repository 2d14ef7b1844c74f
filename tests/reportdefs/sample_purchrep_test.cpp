// The sample company's assembling, its purchase from an order received in
// part and its purchase adjustment: the SQL text of the sample writes exactly
// what the assembling and purchase saves write for the same documents; the
// production and purchase listings show them on the sample.
#include "production/assembling.h"
#include "purchases/purchase_receipt.h"
#include "purchases/purchase_save.h"
#include "reportdefs/production_reports.h"
#include "reportdefs/purchase_reports.h"
#include "support/test_db.h"

#include "core/login_state.h"
#include "platform/clock.h"
#include "platform/format.h"

using namespace bx;
using namespace bx::test;

namespace {

// Quantity and price become text, and the total is computed before formatting: 4 DUS at 198,000
// gives the total text of 792,000. The last two fields are left as empty strings.
PurchaseLine samplePurchrepLine(const char* kode, const char* nama, double jumlah, const char* satuan, double harga) {
    return {QLatin1String(kode),
            QLatin1String(nama),
            QString::number(jumlah),
            QLatin1String(satuan),
            formatStandard(harga),
            formatStandard(jumlah * harga),
            QString(),
            QString()};
}

// Every row `queries` read from the database the sample scripts built is the
// row they read from the one the saves wrote.
template <size_t N>
void expectSampleRowsAsSaved(Database& bySave, Database& bySample, const QString (&queries)[N]) {
    // Each query runs on both databases. Rows are joined with '|' so a mismatch prints as one
    // readable line. The size check is an ASSERT so that a shorter result ends this query's loop
    // before indexing past it.
    for (const QString& sql : queries) {
        SCOPED_TRACE(sql.toStdString());
        const auto expected = queryRows(bySave, sql);
        const auto actual = queryRows(bySample, sql);
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(actual[i].join(QLatin1Char('|')).toStdString(), expected[i].join(QLatin1Char('|')).toStdString());
    }
}

}  // namespace

// The same check as in sample_assembling_test.cpp: the assembling script's rows must equal those
// saveAssembling writes for the same document at the same fixed time and user.
TEST(SampleAssembling, TheSampleTextIsWhatTheSaveWrites) {
    MessageRecorder messages;
    const QString script = QStringLiteral("15_assembling.sql");
    TestDb bySample;
    runSampleScriptsBefore(bySample.db(), script);
    runSampleScript(bySample.db(), script);

    TestDb bySave;
    runSampleScriptsBefore(bySave.db(), script);
    {
        resetLoginState();
        loginState().userId = QStringLiteral("PB");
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
        resetLoginState();
    }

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
    // Compared with the shared helper instead of an inline loop.
    expectSampleRowsAsSaved(bySave.db(), bySample.db(), queries);

    EXPECT_EQ(reportdefs::assemblingGroupListing(bySample.db(), QDate(2026, 12, 1), QDate(2026, 12, 31),
                                                 QStringLiteral("Paket Sembako"))
                  .rows.value(0, QStringLiteral("nomor")),
              QStringLiteral("PP1226PB0001"));
}

// Two saves in one fixed minute under user "PB" are compared against 15_purchrep.sql: a purchase
// received from order PO1226SR0003, then an adjustment of purchase PT1226SR0003.
TEST(SamplePurchaseListings, TheSampleTextIsWhatTheSaveWrites) {
    MessageRecorder messages;
    const QString script = QStringLiteral("15_purchrep.sql");
    TestDb bySample;
    runSampleScriptsBefore(bySample.db(), script);
    runSampleScript(bySample.db(), script);

    TestDb bySave;
    runSampleScriptsBefore(bySave.db(), script);
    {
        Database& db = bySave.db();
        resetLoginState();
        loginState().userId = QStringLiteral("PB");
        clock::FixedClock day(QDateTime(QDate(2026, 12, 14), QTime(11, 20)));
        const QString po = QStringLiteral("PO1226SR0003");
        // The id of the order's MYK-001 line is looked up, not assumed. It ties the received line
        // to its order line through orderLineId and is passed to orderFreightFor.
        const qint64 oil =
            db.scalar(QStringLiteral("SELECT ID FROM dorbeli WHERE no_po = ? AND kode_barang = 'MYK-001'"), {po})
                .toLongLong();
        PurchaseDocument fromOrder;
        fromOrder.kind = PurchaseKind::FromOrder;
        fromOrder.tanggal = QDate(2026, 12, 14);
        fromOrder.jatuhTempo = QDate(2027, 1, 13);
        fromOrder.kodePemasok = QStringLiteral("S001");
        fromOrder.namaPemasok = QStringLiteral("PT Indo Sukses Makmur");
        fromOrder.keterangan = QStringLiteral("Stok minyak dan sabun");
        fromOrder.referensi = QStringLiteral("-");
        fromOrder.noOrder = po;
        PurchaseLine line = samplePurchrepLine("MYK-001", "Minyak Goreng Bimoli 2 L", 4, "DUS", 198000);
        line.orderLineId = oil;
        fromOrder.lines = {line};
        // The freight share returned here becomes biayaKirim, so totals is 792,000 + 13,983.05 =
        // 805,983.05.
        const double freight = orderFreightFor(db, po, {{1, oil, QStringLiteral("MYK-001"), 4, QStringLiteral("DUS")}});
        EXPECT_EQ(formatStandard(freight), QStringLiteral("13,983.05"));  // 50,000 x 792,000 / 2,832,000
        fromOrder.subtotal = formatStandard(792000);
        fromOrder.biayaKirim = formatStandard(freight);
        fromOrder.ppn = formatStandard(0);
        fromOrder.totals = formatStandard(792000 + freight);
        // The down payment of 1,000,000 exceeds the totals, so sisa is 805,983.05 - 1,000,000 =
        // -194,016.95.
        fromOrder.uangMuka = formatStandard(1000000);
        fromOrder.jumlahBayar = formatStandard(0);
        fromOrder.sisa = formatStandard(792000 + freight - 1000000);
        fromOrder.payment = PurchasePayment::Kas;
        fromOrder.userId = QStringLiteral("PB");
        // The receipt is saved first; the number checked next is the first PT number for user PB
        // in 12/26.
        const SavedPurchase received = savePurchase(db, fromOrder);
        EXPECT_EQ(received.nomor, QStringLiteral("PT1226PB0001"));

        PurchaseDocument adjustment;
        // The adjustment names the purchase it adjusts in noPembelian and has one line: 10 PCS at
        // 11,700 = 117,000. With no freight, VAT or payment, its sisa equals its total.
        adjustment.kind = PurchaseKind::Adjustment;
        adjustment.tanggal = QDate(2026, 12, 14);
        adjustment.jatuhTempo = QDate(2027, 1, 13);
        adjustment.kodePemasok = QStringLiteral("S003");
        adjustment.namaPemasok = QStringLiteral("PT Sumber Pangan Nusantara");
        adjustment.keterangan = QStringLiteral("Kurang kirim tepung");
        adjustment.referensi = QStringLiteral("-");
        adjustment.noPembelian = QStringLiteral("PT1226SR0003");
        adjustment.lines = {samplePurchrepLine("TPG-001", "Tepung Terigu Segitiga Biru 1 kg", 10, "PCS", 11700)};
        adjustment.subtotal = formatStandard(117000);
        adjustment.biayaKirim = formatStandard(0);
        adjustment.ppn = formatStandard(0);
        adjustment.totals = formatStandard(117000);
        adjustment.jumlahBayar = formatStandard(0);
        adjustment.sisa = formatStandard(117000);
        adjustment.payment = PurchasePayment::Kas;
        adjustment.userId = QStringLiteral("PB");
        const SavedPurchase adjusted = savePurchase(db, adjustment);
        // The adjustment's expected number ends in 0002, right after the receipt's PT...0001.
        EXPECT_EQ(adjusted.nomor, QStringLiteral("PA1226PB0002"));
        resetLoginState();
    }

    // These queries cover the journals, accounts, purchase headers and lines, the order and its
    // lines, payables, stock movements, items, suppliers and the per-user counters in hitung. Each
    // is ordered so rows pair by index.
    const QString queries[] = {
        "SELECT nomor, tanggal, no_ref, keterangan, jumlah, kode, status FROM hjurnal ORDER BY nomor",
        "SELECT nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid FROM djurnal WHERE nomor LIKE 'GL1226PB%' "
        "ORDER BY id",
        "SELECT perkiraan, debet1, kredit1, saldo1 FROM coa ORDER BY perkiraan",
        "SELECT nomor, tanggal, keterangan, kode_pemasok, pemasok, total, biaya_kirim, ppn, totals, uang_muka, "
        "uang_muka2, hutang, tipe, no_ref, no_po, cara_bayar, Status FROM hpembelian ORDER BY nomor",
        "SELECT nomor, kode, nama, jumlah, satuan, harga, total, jml_kembali, sisa, satuan2, satuan3 FROM dpembelian "
        "ORDER BY id",
        "SELECT no_po, uang_muka, sisa, Status FROM horbeli ORDER BY no_po",
        "SELECT no_po, kode_barang, jumlah_order, satuan1, jumlah_terima, satuan2, sisa, satuan3 FROM dorbeli "
        "ORDER BY ID",
        "SELECT no_ref, kode_pemasok, debet, kredit, sisa FROM jhutang ORDER BY no_ref",
        "SELECT nomor, tanggal, kode_pemasok, nama_pemasok, no_ref, keterangan, kredit, debet, sisa, jatuh_tempo, "
        "Status FROM hutang ORDER BY nomor",
        "SELECT nomor, kode_pemasok, nama_pemasok, tgl_tagih, no_ref, keterangan, kredit, tanggal FROM dtrhutang "
        "ORDER BY nomor",
        "SELECT inv_code, tanggal, waktu, no_ref, nama, namaP, satuan, masuk, keluar, harga, sisa, total "
        "FROM keluar_masuk2 ORDER BY id",
        "SELECT kode, jumlah_akhir, jumlah_etalase, masuk, jumlah_beli, total_beli, harga_beli, tgl_beli, hpp FROM "
        "barang ORDER BY kode",
        "SELECT kode, Status FROM pemasok ORDER BY kode",
        "SELECT user_id, PT, GL, PN FROM hitung ORDER BY user_id",
    };
    expectSampleRowsAsSaved(bySave.db(), bySample.db(), queries);

    // The listings of December on the sample: the purchase from the order,
    // the adjustment, and the order with 4 of its 10 boxes received.
    const QDate from(2026, 12, 1), to(2026, 12, 31);
    // From here the listings read the sample database, not the saved one, so they check the
    // script's rows.
    Database& db = bySample.db();
    EXPECT_EQ(reportdefs::purchaseListing(db, QStringLiteral("c2"), from, to).rows.value(0, QStringLiteral("nomor")),
              QStringLiteral("PT1226PB0001"));
    EXPECT_EQ(reportdefs::purchaseListing(db, QStringLiteral("c8"), from, to).rows.value(0, QStringLiteral("nomor")),
              QStringLiteral("PA1226PB0002"));
    // The c4 listing must have exactly two rows; only the first one is checked.
    const report::RowSet c4 = reportdefs::purchaseListing(db, QStringLiteral("c4"), from, to).rows;
    ASSERT_EQ(c4.size(), 2);
    // Received quantity and remaining quantity are joined with '/', so one string checks both: 4
    // received leaves 6.
    EXPECT_EQ(c4.value(0, QStringLiteral("jumlah_terima")).toString() + QLatin1Char('/') +
                  c4.value(0, QStringLiteral("sisa")).toString(),
              QStringLiteral("4/6"));
}
