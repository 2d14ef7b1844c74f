// The sample company's purchase orders: the SQL text of the sample writes
// exactly what the order save writes for the same three orders (then expired,
// received and open as the sample says), and the books of the sample still
// agree afterwards.
#include "ledger/ledger_fixture.h"
#include "purchases/purchase_order.h"

#include "core/login_state.h"
#include "ledger/accounts.h"
#include "platform/clock.h"
#include "platform/format.h"


using namespace bx;
using namespace bx::test;

namespace {

// Runs every sample script that comes before the order script, so both databases reach the state
// the order script starts from; the two comparisons below only mean something if the bases are
// equal.
void runBase(Database& db) {
    runSampleScriptsBefore(db, QStringLiteral("08_purchorder.sql"));
}

// Builds one order line as the order screen's text: the quantity as a plain number and the price
// and line total through formatStandard. The total is computed here, so 4 KARUNG at 325,000 gives
// 1,300,000.
PurchaseOrderLine samplePurchaseOrdersLine(const char* kode, const char* nama, double jumlah, const char* satuan,
                                           double harga) {
    return {QLatin1String(kode),   QLatin1String(nama),   QString::number(jumlah),
            QLatin1String(satuan), formatStandard(harga), formatStandard(jumlah * harga)};
}

// Assembles an order document from plain values and fixes the user to SR, the user logged in
// before each save below. The subtotal is rebuilt from the lines' formatted totals, so the header
// agrees with its lines to the text.
PurchaseOrderDocument order(const QDate& day, const char* kode, const char* nama, const char* ref, const char* ket,
                            std::vector<PurchaseOrderLine> lines, double biaya, double uangMuka, PurchasePayment way,
                            int masa, const QDate& kirim) {
    PurchaseOrderDocument doc;
    doc.tanggal = day;
    doc.kodePemasok = QLatin1String(kode);
    doc.namaPemasok = QLatin1String(nama);
    doc.referensi = QLatin1String(ref);
    doc.keterangan = QLatin1String(ket);
    doc.masa = QString::number(masa);
    doc.tglKirim = kirim;
    doc.lines = std::move(lines);
    double subtotal = 0;
    // Relies on each line total parsing back; it does because every total was produced by
    // formatStandard.
    for (const PurchaseOrderLine& l : doc.lines) subtotal += *parseStandard(l.total);
    doc.subtotal = formatStandard(subtotal);
    doc.biayaKirim = formatStandard(biaya);
    doc.uangMuka = formatStandard(uangMuka);
    doc.payment = way;
    doc.userId = QStringLiteral("SR");
    return doc;
}

}  // namespace

// Builds the same three orders twice, once by the sample's SQL text and once by savePurchaseOrder
// on an identical base, then compares both databases table by table and checks the sample's own
// books.
TEST(SamplePurchaseOrders, TheSampleTextIsWhatTheSaveWritesAndTheBooksAgree) {
    MessageRecorder messages;
    TestDb bySample;
    runBase(bySample.db());
    runSampleScript(bySample.db(), QStringLiteral("08_purchorder.sql"));
    // The third order's delivery date is read from what the sample script stored rather than fixed
    // here, so the order saved below gets the identical date and the horbeli rows can match.
    const QDate dueToday = fromIsoDate(
        bySample.db().scalar(QStringLiteral("SELECT tgl_kirim FROM horbeli WHERE no_po = 'PO1226SR0003'")).toString());
    // An invalid date means the row was missing or its text did not parse, and every later step
    // leans on it.
    ASSERT_TRUE(dueToday.isValid());

    TestDb bySave;
    runBase(bySave.db());
    {
        Database& db = bySave.db();
        // The saves run as user SR, whose counter row in hitung is among the compared rows.
        resetLoginState();
        loginState().userId = QStringLiteral("SR");
        const char* spn = "PT Sumber Pangan Nusantara";
        {
            // Pins the clock to the order's own day for just this block, so anything the save
            // reads from the clock agrees with the document's date.
            clock::FixedClock day(QDate(2026, 12, 1));
            // 4 KARUNG at 325,000 make 1,300,000, with a 300,000 down payment in cash, no freight
            // and a masa of 3.
            savePurchaseOrder(
                db, order(QDate(2026, 12, 1), "S003", spn, "SPN/PO/1201", "Beras untuk promo akhir tahun",
                          {samplePurchaseOrdersLine("BRS-001", "Beras Pandan Wangi", 4, "KARUNG", 325000)}, 0, 300000,
                          PurchasePayment::Kas, 3, QDate(2026, 12, 5)));
        }
        {
            clock::FixedClock day(QDate(2026, 12, 2));
            // 40 PCS at 16,800 make 672,000, with no down payment and no payment way.
            savePurchaseOrder(
                db, order(QDate(2026, 12, 2), "S003", spn, "-", "Gula pasir",
                          {samplePurchaseOrdersLine("GLA-001", "Gula Pasir Gulaku 1 kg", 40, "PCS", 16800)}, 0, 0,
                          PurchasePayment::None, 30, QDate(2026, 12, 9)));
        }
        {
            clock::FixedClock day(QDate(2026, 12, 11));
            // 10 DUS at 198,000 (1,980,000) and 5 DUS at 170,400 (852,000) give a subtotal of
            // 2,832,000, with 50,000 freight and a 1,000,000 down payment by bank.
            PurchaseOrderDocument open =
                order(QDate(2026, 12, 11), "S001", "PT Indo Sukses Makmur", "ISM/PO/1211", "Stok minyak dan sabun",
                      {samplePurchaseOrdersLine("MYK-001", "Minyak Goreng Bimoli 2 L", 10, "DUS", 198000),
                       samplePurchaseOrdersLine("SBN-002", "Sabun Cuci Piring Sunlight 755 ml", 5, "DUS", 170400)},
                      50000, 1000000, PurchasePayment::Bank, 400, dueToday);
            // The bank the down payment goes through, given in the four fields' declaration order.
            open.bank = {QStringLiteral("BCA"), QStringLiteral("Bank BCA"), QStringLiteral("01.1104"),
                         QStringLiteral("Bank BCA")};
            savePurchaseOrder(db, open);
        }
        // Clears SR's login so it does not leak into later tests.
        resetLoginState();
        // Expired when the main window opened after 4 December; the sugar came in full.
        db.exec(QStringLiteral("UPDATE horbeli SET Status = 'k' WHERE no_po = 'PO1226SR0001'"));
        // The second order's status and received quantities are written by SQL directly, not by a
        // save, to match what the sample script ends with.
        db.exec(QStringLiteral("UPDATE horbeli SET Status = 's' WHERE no_po = 'PO1226SR0002'"));
        db.exec(
            QStringLiteral("UPDATE dorbeli SET jumlah_terima = jumlah_order, sisa = 0 WHERE no_po = 'PO1226SR0002'"));
    }

    // Each query lists the rows the order path can touch. COALESCE turns NULL into an empty
    // string, so a NULL in one database and an empty string in the other compare equal.
    const QString queries[] = {
        "SELECT no_po, tanggal, kode_pemasok, nama_pemasok, no_ref, keterangan, total, biaya_kirim, totals, tgl_kirim, "
        "masa, kadaluwarsa, uang_muka, uang_muka2, sisa2, sisa, Status FROM horbeli ORDER BY no_po",
        "SELECT no_po, kode_barang, nama_barang, jumlah_order, satuan1, jumlah_terima, satuan2, sisa, satuan3, harga, "
        "total FROM dorbeli ORDER BY ID",
        "SELECT nomor, tanggal, no_ref, keterangan, jumlah, COALESCE(kode, ''), COALESCE(status, '') FROM hjurnal "
        "ORDER BY nomor",
        "SELECT nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid FROM djurnal ORDER BY nomor, id",
        "SELECT perkiraan, debet1, kredit1, saldo1 FROM coa ORDER BY perkiraan",
        "SELECT no_ref, kode_pemasok, debet, kredit, sisa FROM jhutang ORDER BY no_ref",
        "SELECT kode, Status FROM pemasok ORDER BY kode",
        "SELECT user_id, PO, GL, GM FROM hitung ORDER BY user_id",
    };
    // The expected rows come from the save and the actual rows from the sample. A size mismatch
    // ends the whole test, because ASSERT returns from the test body.
    for (const QString& sql : queries) {
        SCOPED_TRACE(sql.toStdString());
        const std::vector<QString> expected = queryLines(bySave.db(), sql);
        const std::vector<QString> actual = queryLines(bySample.db(), sql);
        ASSERT_EQ(actual.size(), expected.size());
        // Rows are compared as std::string so a failure prints both row texts.
        for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(actual[i].toStdString(), expected[i].toStdString());
    }

    // The orders' own books: each header is its lines plus freight, each
    // down payment its journal, and the journals balance.
    Database& db = bySample.db();
    // For each sample order: the header total against the sum of its lines; totals minus freight
    // against total; sisa2 against totals minus uang_muka2; and the debits of journals whose
    // no_ref is the order against uang_muka2. For the third order that is 2,832,000 of lines, and
    // 2,882,000 less 1,000,000 gives 1,882,000.
    db.eachRow(QStringLiteral("SELECT h.no_po, h.total, h.totals - h.biaya_kirim, h.sisa2, h.totals - h.uang_muka2, "
                              "(SELECT sum(d.total) FROM dorbeli d WHERE d.no_po = h.no_po), "
                              "(SELECT COALESCE(sum(j.debet), 0) FROM djurnal j JOIN hjurnal hj ON hj.nomor = j.nomor "
                              "WHERE hj.no_ref = h.no_po), h.uang_muka2 FROM horbeli h WHERE h.no_po LIKE 'PO1226SR%'"),
               {}, [](const QSqlQuery& q) {
                   SCOPED_TRACE(q.value(0).toString().toStdString());
                   EXPECT_DOUBLE_EQ(q.value(1).toDouble(), q.value(5).toDouble());
                   EXPECT_DOUBLE_EQ(q.value(2).toDouble(), q.value(1).toDouble());
                   EXPECT_DOUBLE_EQ(q.value(3).toDouble(), q.value(4).toDouble());
                   EXPECT_DOUBLE_EQ(q.value(6).toDouble(), q.value(7).toDouble());
               });
    db.eachRow(
        QStringLiteral("SELECT nomor, sum(debet) - sum(kredit) FROM djurnal GROUP BY nomor"), {},
        [](const QSqlQuery& q) { EXPECT_NEAR(q.value(1).toDouble(), 0, 1e-6) << q.value(0).toString().toStdString(); });
    // Counts orders with status b that are due on dueToday and whose kadaluwarsa is later. One is
    // expected only while dueToday is before the cutoff date in the expression, and none after it.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM horbeli WHERE Status = 'b' AND tgl_kirim = ? AND "
                                       "kadaluwarsa > ?"),
                        {isoDate(dueToday), isoDate(dueToday)})
                  .toInt(),
              dueToday < QDate(2028, 1, 15) ? 1 : 0);
}
