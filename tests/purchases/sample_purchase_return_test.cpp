// The sample company's purchase return: the SQL text of the sample writes
// exactly what the return save writes for the same return, and the books
// still agree afterwards.
#include "purchases/purchase_return.h"
#include "support/agreements.h"
#include "support/test_db.h"

#include "core/login_state.h"
#include "platform/clock.h"
#include "platform/format.h"

using namespace bx;
using namespace bx::test;

namespace {

// Runs the sample scripts that come before the return script, so both databases hold the purchase
// being returned.
void runUpToPurchases(Database& db) { runSampleScriptsBefore(db, QStringLiteral("08_purchreturn.sql")); }

}  // namespace

// Saves one return through savePurchaseReturn on a copy of the base and runs the sample's return
// script on another. Both must hold identical rows, and the sample's books must still agree.
TEST(SamplePurchaseReturn, TheSampleTextIsWhatTheSaveWritesAndTheBooksAgree) {
    MessageRecorder messages;
    TestDb bySample;
    runUpToPurchases(bySample.db());
    runSampleScript(bySample.db(), QStringLiteral("08_purchreturn.sql"));

    TestDb bySave;
    runUpToPurchases(bySave.db());
    {
        // The return runs as SR on a pinned day, as the sample's return does.
        resetLoginState();
        loginState().userId = QStringLiteral("SR");
        clock::FixedClock day(QDate(2026, 12, 13));
        Database& db = bySave.db();
        PurchaseReturnDocument doc;
        doc.tanggal = QDate(2026, 12, 13);
        doc.kodePemasok = QStringLiteral("S001");
        doc.namaPemasok = QStringLiteral("PT Indo Sukses Makmur");
        doc.keterangan = QStringLiteral("Pengembalian barang");
        doc.wholePurchase = true;
        doc.noPembelian = QStringLiteral("PT1226SR0002");
        // The purchase line the return points at. scalar takes the first row if the purchase had
        // more than one line.
        const qint64 id =
            db.scalar(QStringLiteral("SELECT id FROM dpembelian WHERE nomor = 'PT1226SR0002'")).toLongLong();
        // One DUS at 198,000, linked to that purchase line by its id.
        doc.lines = {{QStringLiteral("MYK-001"), QStringLiteral("Minyak Goreng Bimoli 2 L"), QStringLiteral("1"),
                      QStringLiteral("DUS"), formatStandard(198000), formatStandard(198000), id}};
        doc.subtotal = formatStandard(198000);
        doc.biayaKirim = formatStandard(0);
        // The purchase's VAT share of the box: 108,900 x 198,000 / 990,000
        // = 21,780 (198,000 x 11 %); total 219,780, 19,780 refunded.
        doc.ppn = formatStandard(21780);
        // 198,000 of goods plus 21,780 of VAT is 219,780.
        doc.totals = formatStandard(219780);
        // 219,780 less 19,780 refunded leaves a sisa of 200,000, set against the payable named in
        // hutang.
        doc.jumlahBayar = formatStandard(19780);
        doc.sisa = formatStandard(200000);
        doc.hutang = QStringLiteral("PN1226SR0002");
        doc.caraBayar = QStringLiteral("Kas");
        doc.refund = ReturnRefund::Kas;
        const SavedPurchaseReturn saved = savePurchaseReturn(db, doc);
        // SR's first return number is expected, so the counter in hitung starts from the same
        // value in both databases.
        EXPECT_EQ(saved.nomor, QStringLiteral("PR1226SR0001"));
        resetLoginState();
    }

    // queryRows returns each row as a list of column texts, joined with '|' below so a failure
    // prints the whole row.
    const QString queries[] = {
        "SELECT nomor, tanggal, no_ref, keterangan, jumlah, kode, status FROM hjurnal ORDER BY nomor",
        "SELECT nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid FROM djurnal WHERE nomor LIKE 'GL1226SR%' "
        "ORDER BY id",
        "SELECT perkiraan, debet1, kredit1, saldo1 FROM coa ORDER BY perkiraan",
        "SELECT nomor, tanggal, no_trans, keterangan, kode_pemasok, pemasok, cara_bayar, total, biaya_kirim, ppn, "
        "totals FROM hrbeli ORDER BY nomor",
        "SELECT nomor, kode, nama, jumlah, satuan, harga, total FROM drbeli ORDER BY ID",
        "SELECT nomor, kode, jumlah, satuan, harga, total, jml_kembali, sisa, satuan2, satuan3 FROM dpembelian "
        "ORDER BY id",
        "SELECT nomor, tanggal, no_ref, keterangan, debet, kredit, tipe, perkiraan, deskripsi FROM hkasbank "
        "ORDER BY nomor",
        "SELECT nomor, tanggal, perkiraan, deskripsi, debet, kredit FROM dkasbank ORDER BY nomor, id",
        "SELECT nomor, tanggal, kode_pemasok, pemasok, jumlah, cara_bayar, kode_bank, no_bg, keterangan FROM bhutang "
        "ORDER BY nomor",
        // A payment's lines share its number: ordered by what they hold as well.
        "SELECT nomor, no_ref, keterangan, jumlah, sebelumnya, sisa, tanggal_pt, tanggal_py FROM dbhutang "
        "ORDER BY nomor, no_ref, keterangan, jumlah",
        "SELECT nomor, kredit, debet, sisa, Status FROM hutang ORDER BY nomor",
        "SELECT inv_code, tanggal, no_ref, nama, namaP, satuan, masuk, keluar, harga, sisa, total FROM keluar_masuk2 "
        "ORDER BY id",
        "SELECT kode, jumlah_akhir, jumlah_etalase, keluar, jumlah_beli, total_beli, hpp FROM barang ORDER BY kode",
        "SELECT user_id, PR, GL, KM, PY, PN FROM hitung ORDER BY user_id",
    };
    // A size mismatch ends the test before any rows are compared.
    for (const QString& sql : queries) {
        SCOPED_TRACE(sql.toStdString());
        const auto expected = queryRows(bySave.db(), sql);
        const auto actual = queryRows(bySample.db(), sql);
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(actual[i].join(QLatin1Char('|')).toStdString(), expected[i].join(QLatin1Char('|')).toStdString());
    }

    // The return's journal balances at its grand total, and the oil's stock
    // is its last card row: 240 + 30 - 6.
    Database& db = bySample.db();
    // Both sides of the return's journal sum to the 219,780 total.
    EXPECT_EQ(queryRows(db, "SELECT sum(debet), sum(kredit) FROM djurnal WHERE nomor = 'GL1226SR0006'")[0],
              (QStringList{"219780.000000", "219780.000000"}));
    // The stock columns in barang must equal the running sisa of the item's newest card row.
    EXPECT_EQ(queryRows(db, "SELECT jumlah_akhir + jumlah_etalase FROM barang WHERE kode = 'MYK-001'")[0],
              queryRows(db, "SELECT sisa FROM keluar_masuk2 WHERE inv_code = 'MYK-001' ORDER BY id DESC LIMIT 1")[0]);
    // The return's card row holds the 264 left after it.
    EXPECT_EQ(queryRows(db, "SELECT sisa FROM keluar_masuk2 WHERE no_ref = 'PR1226SR0001'")[0],
              (QStringList{"264.000000"}));
}

// The shop's own case on the sample: one bottle of oil (34,000) of
// PT1126KT0312 (goods 14,101,700, VAT 1,551,187 = 11 %) sent back with the
// purchase's whole VAT is asked about, naming its share 1,551,187 x 34,000 /
// 14,101,700 = 3,740 (34,000 x 11 %), and nothing is written; at 3,740 it
// saves unasked and the purchase keeps 1,547,447 of VAT for its other goods.
TEST(SamplePurchaseReturn, OneBottleWithThePurchasesWholeVatIsAskedAbout) {
    // Loads every sample script, so the November purchase and its oil line exist.
    MessageRecorder messages;
    TestDb sample;
    runEverySampleScript(sample.db());
    Database& db = sample.db();
    resetLoginState();
    loginState().userId = QStringLiteral("SR");
    clock::FixedClock day(QDate(2026, 12, 16));
    // A missing line reads as 0 from an invalid QVariant, which the ASSERT_GT below catches.
    const qint64 line =
        db.scalar(QStringLiteral("SELECT id FROM dpembelian WHERE nomor = 'PT1126KT0312' AND kode = 'MYK-001'"))
            .toLongLong();
    ASSERT_GT(line, 0);
    // Builds a return of one PCS of oil at 34,000 with the given VAT. The total is 34,000 plus the
    // VAT, all of it refunded in cash, so sisa is 0.
    const auto bottle = [&](double vat) {
        PurchaseReturnDocument doc;
        doc.tanggal = QDate(2026, 12, 16);
        doc.kodePemasok = QStringLiteral("S003");
        doc.namaPemasok = QStringLiteral("PT Sumber Pangan Nusantara");
        doc.keterangan = QStringLiteral("Botol bocor");
        doc.noPembelian = QStringLiteral("PT1126KT0312");
        doc.lines = {{QStringLiteral("MYK-001"), QStringLiteral("Minyak Goreng Bimoli 2 L"), QStringLiteral("1"),
                      QStringLiteral("PCS"), formatStandard(34000), formatStandard(34000), line}};
        doc.subtotal = formatStandard(34000);
        doc.biayaKirim = formatStandard(0);
        doc.ppn = formatStandard(vat);
        doc.totals = formatStandard(34000 + vat);
        doc.jumlahBayar = doc.totals;
        doc.sisa = formatStandard(0);
        doc.caraBayar = QStringLiteral("Kas");
        doc.refund = ReturnRefund::Kas;
        return doc;
    };
    // A snapshot of every table, used to prove the refused save wrote nothing.
    const std::vector<QString> before = databaseContents(db);
    // The save must stop with AgreementNeeded; returning normally is a failure.
    try {
        savePurchaseReturn(db, bottle(1551187));
        ADD_FAILURE() << "saved unasked";
    } catch (const AgreementNeeded& e) {
        // The question must name both the typed VAT and the proportional share, formatted with
        // thousands separators and two decimals.
        EXPECT_TRUE(e.question().contains(QStringLiteral("1,551,187.00")) &&
                    e.question().contains(QStringLiteral("3,740.00")))
            << e.question().toStdString();
    }
    // A refused save leaves the database exactly as it was.
    EXPECT_EQ(databaseContents(db), before);
    // agreeingTo runs the save while agreeing, and its result is expected empty when the 3,740
    // share needs no question.
    EXPECT_TRUE(agreeingTo([&] { savePurchaseReturn(db, bottle(3740)); }).isEmpty());
    const std::optional<PurchaseReturnBasis> basis = readPurchaseReturnBasis(db, QStringLiteral("PT1126KT0312"));
    ASSERT_TRUE(basis);
    // The purchase's 1,551,187 of VAT less the 3,740 returned leaves 1,547,447.
    EXPECT_DOUBLE_EQ(basis->ppn - basis->vatReturned, 1547447);
    resetLoginState();
}
