/*
 * Tests the purchase-order save, update and delete routines against the fixture's database,
 * checking what each writes to the order header (horbeli), order lines (dorbeli), journal
 * (hjurnal, djurnal), advance row (jhutang), BG table, counters and account totals. The helpers in
 * the anonymous namespace read those rows back: expectLines compares a journal's lines in id
 * order, header and advanceRow fetch one row by order number, and snapshot folds everything a save
 * may touch into one comparable value. Each test builds a document with the fixture's orderOf and
 * orderLine, calls savePurchaseOrder, updatePurchaseOrder or deletePurchaseOrder, then asserts on
 * the stored rows or on the thrown error's text. Refusals and mid-save failures are checked by
 * comparing snapshots taken before and after the call, and by checking that the save lock is free
 * afterwards.
 */
#include "platform/values.h"
#include "purchase_order_fixture.h"

#include "core/doc_number.h"
#include "ledger/journal.h"
#include "platform/errors.h"
#include "platform/format.h"

#include <functional>
#include <map>

using namespace bx;
using namespace bx::test;

namespace {

// One journal line, either expected or read back: the account code with its debit and credit
// amounts.
struct Line {
    QString perkiraan;
    double debet;
    double kredit;
};

// Reads every djurnal row of journal `nomor` in id order and compares it with `expected` position
// by position, so the order of the lines matters as well as their content.
void expectLines(Database& db, const QString& nomor, const std::vector<Line>& expected) {
    std::vector<Line> actual;
    db.eachRow(QStringLiteral("SELECT perkiraan, debet, kredit FROM djurnal WHERE nomor = ? ORDER BY id"), {nomor},
               [&](const QSqlQuery& q) {
                   // Columns are read by index, in the order the SELECT names them.
                   actual.push_back({q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble()});
               });
    // ASSERT_EQ returns from this void helper when the counts differ, so the loop below never
    // indexes past the end of `actual`; the message names the journal.
    ASSERT_EQ(actual.size(), expected.size()) << nomor.toStdString();
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].perkiraan, expected[i].perkiraan) << "line " << i;
        // EXPECT_DOUBLE_EQ allows a few units of rounding, so sums built from doubles still
        // compare equal.
        EXPECT_DOUBLE_EQ(actual[i].debet, expected[i].debet) << "line " << i;
        EXPECT_DOUBLE_EQ(actual[i].kredit, expected[i].kredit) << "line " << i;
    }
}

// Everything an order save, update or deletion may write.
struct Snapshot {
    // Row count of each table, keyed by table name.
    std::map<QString, int> rows;
    // The PO, GL and GM counters read for key "A1".
    int po = 0, gl = 0, gm = 0;
    // One number folding every account's balance, debit total and credit total, compared between
    // snapshots.
    double coa = 0;
    // Status of supplier S01, which a save sets to "p".
    QString supplierStatus;
    QString orders;  // every header and line as text
    // The defaulted == compares every field, including `coa` as an exact double and `orders` as
    // full text.
    bool operator==(const Snapshot&) const = default;
};

// Gathers row counts of six tables, three counters, the account sum, the supplier's status and the
// text of every order header and line. Two snapshots compare equal only when none of these
// changed, which is how the tests show that a refusal or rollback wrote nothing.
Snapshot snapshot(Database& db) {
    Snapshot s;
    for (const char* t : {"horbeli", "dorbeli", "jhutang", "hjurnal", "djurnal", "bg"})
        s.rows[QLatin1String(t)] = rowCount(db, QLatin1String(t));
    s.po = readCounter(db, Counter::PO, QStringLiteral("A1"));
    s.gl = readCounter(db, Counter::GL, QStringLiteral("A1"));
    s.gm = readCounter(db, Counter::GM, QStringLiteral("A1"));
    // abs() keeps a negative balance from cancelling a positive one in the sum.
    s.coa = db.scalar(QStringLiteral("SELECT sum(abs(saldo1) + debet1 + kredit1) FROM coa")).toDouble();
    s.supplierStatus = db.scalar(QStringLiteral("SELECT Status FROM pemasok WHERE kode = 'S01'")).toString();
    // Headers are taken in no_po order, so the same data always gives the same text.
    db.eachRow(QStringLiteral("SELECT no_po, tanggal, kode_pemasok, total, totals, tgl_kirim, kadaluwarsa, uang_muka, "
                              "uang_muka2, sisa2, Status FROM horbeli ORDER BY no_po"),
               {}, [&](const QSqlQuery& q) {
                   // 11 matches the number of columns selected; each value is followed by '|', so
                   // an empty value still keeps its own slot.
                   for (int i = 0; i < 11; ++i) s.orders += q.value(i).toString() + QLatin1Char('|');
               });
    // Lines are taken in ID order, which is the order they were inserted.
    db.eachRow(QStringLiteral("SELECT no_po, kode_barang, jumlah_order, satuan1, jumlah_terima, sisa, harga, total "
                              "FROM dorbeli ORDER BY ID"),
               {}, [&](const QSqlQuery& q) {
                   // 8 matches the number of columns selected above.
                   for (int i = 0; i < 8; ++i) s.orders += q.value(i).toString() + QLatin1Char('|');
               });
    return s;
}

// Returns one header row with its columns in a fixed order that the tests index: 0 tanggal, 1
// kode_pemasok, 2 nama_pemasok, 3 no_ref, 4 keterangan, 5 total, 6 biaya_kirim, 7 totals, 8
// tgl_kirim, 9 masa, 10 kadaluwarsa, 11 uang_muka, 12 uang_muka2, 13 sisa2, 14 sisa, 15 Status.
QVariantList header(Database& db, const QString& noPo) {
    return rowOf(db,
                 QStringLiteral("SELECT tanggal, kode_pemasok, nama_pemasok, no_ref, keterangan, total, "
                                "biaya_kirim, totals, tgl_kirim, masa, kadaluwarsa, uang_muka, uang_muka2, "
                                "sisa2, sisa, Status FROM horbeli WHERE no_po = ?"),
                 {noPo});
}

// Returns the jhutang row whose no_ref is the order number, with columns 0 supplier, 1 debet, 2
// kredit and 3 sisa.
QVariantList advanceRow(Database& db, const QString& noPo) {
    return rowOf(db, QStringLiteral("SELECT kode_pemasok, debet, kredit, sisa FROM jhutang WHERE no_ref = ?"), {noPo});
}

// Lead text of the generic failure message; failures after the lock start with it, and rule
// refusals must not contain it.
const QString kFailure =
    QStringLiteral("Ada masalah dalam proses , coba periksa transaksi Anda dan Anda restart program Anda!!");

}  // namespace

// An order without a down payment: header, lines and counter, no journal and
// no advance row.
TEST_F(PurchaseOrderTest, OrderWithoutDownPaymentWritesHeaderAndLinesOnly) {
    // Two lines plus freight of 12,500, with no down payment given.
    const PurchaseOrderDocument doc = orderOf(
        {orderLine("B02", "Teh Celup", 24, "PCS", 1500), orderLine("B03", "Kertas HVS", 3, "RIM", 32000)}, 12500);
    const SavedPurchaseOrder saved = savePurchaseOrder(db(), doc);
    // First number taken from an empty PO counter, so the counter reads 1 afterwards.
    EXPECT_EQ(saved.nomor, "PO0324A10001");
    EXPECT_FALSE(saved.renumbered);
    // Without a down payment no journal is made: the returned journal number is empty and the GL
    // counter stays 0.
    EXPECT_TRUE(saved.journal.isEmpty());
    EXPECT_EQ(counter(Counter::PO), 1);
    EXPECT_EQ(counter(Counter::GL), 0);
    EXPECT_EQ(rowCount(db(), "hjurnal"), 0);
    EXPECT_EQ(rowCount(db(), "jhutang"), 0);
    // A save marks supplier S01 with Status "p".
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Status FROM pemasok WHERE kode = 'S01'")).toString(), "p");

    // 24 x 1,500 + 3 x 32,000 = 132,000; with freight 144,500.
    const QVariantList h = header(db(), saved.nomor);
    // ASSERT stops the test here, so the indexing below never runs on an empty row.
    ASSERT_FALSE(h.isEmpty());
    EXPECT_EQ(h[0].toString(), "2024-03-14");
    EXPECT_EQ(h[1].toString(), "S01");
    EXPECT_EQ(h[2].toString(), "PT Sumber Makmur");
    EXPECT_EQ(h[3].toString(), "-");
    EXPECT_EQ(h[4].toString(), "Stok lebaran");
    EXPECT_DOUBLE_EQ(h[5].toDouble(), 132000);
    EXPECT_DOUBLE_EQ(h[6].toDouble(), 12500);
    EXPECT_DOUBLE_EQ(h[7].toDouble(), 144500);
    // Expiry 2024-03-21 is the order date of 14 March plus the validity of 7 days in column 9.
    EXPECT_EQ(h[8].toString(), "2024-03-18");
    EXPECT_EQ(h[9].toInt(), 7);
    EXPECT_EQ(h[10].toString(), "2024-03-21");
    // With uang_muka and uang_muka2 both 0, sisa2 is the whole 144,500.
    EXPECT_DOUBLE_EQ(h[11].toDouble(), 0);
    EXPECT_DOUBLE_EQ(h[12].toDouble(), 0);
    EXPECT_DOUBLE_EQ(h[13].toDouble(), 144500);
    // A newly saved order has Status "b"; column 14 is not checked here.
    EXPECT_EQ(h[15].toString(), "b");

    const std::optional<StoredPurchaseOrder> stored = readPurchaseOrder(db(), saved.nomor);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->lines.size(), 2u);
    // Nothing is received yet, so sisa equals the 24 ordered and the line total is 24 x 1,500 =
    // 36,000.
    const StoredPurchaseOrderLine& tea = stored->lines[0];
    EXPECT_EQ(tea.kodeBarang, "B02");
    EXPECT_DOUBLE_EQ(tea.jumlahOrder, 24);
    EXPECT_DOUBLE_EQ(tea.jumlahTerima, 0);
    EXPECT_DOUBLE_EQ(tea.sisa, 24);
    EXPECT_DOUBLE_EQ(tea.harga, 1500);
    EXPECT_DOUBLE_EQ(tea.total, 36000);
    EXPECT_EQ(stored->lines[1].kodeBarang, "B03");
    // Line ids ascend in the document's line order.
    EXPECT_LT(tea.id, stored->lines[1].id);
    expectPurchaseBooksAgree(db(), {{"B02", 0}, {"B03", 2}});
}

// 100,000 down on an order of 750,000, paid in cash or from a bank: two
// journal lines of 100,000, the header's `jumlah` the down payment, the
// advance row 100,000 / 0 / -100,000 and 650,000 left on the order.
TEST_F(PurchaseOrderTest, DownPaymentOfOneHundredThousandOnSevenHundredFifty) {
    // Each case pays the same down payment in one way and names the account expected to be
    // credited.
    struct Case {
        const char* name;
        PurchasePayment payment;
        QString credited;
    };
    const Case cases[] = {{"cash", PurchasePayment::Kas, kKas}, {"bank", PurchasePayment::Bank, kMandiri}};
    // `n` counts the saves in this test, so the nth order and the nth journal get numbers ending
    // in n; both counters start empty.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++n;
        // 1 x 500,000 + 10 x 25,000 = 750,000 with no freight, and 100,000 down.
        PurchaseOrderDocument doc = orderOf(
            {orderLine("B01", "Gula Pasir", 1, "KARUNG", 500000), orderLine("B02", "Teh Celup", 10, "DUS", 25000)}, 0,
            100000, c.payment);
        // A bank payment needs a bank chosen (otherwise "Bank belum dipilih !", as in
        // RefusalsWriteNothing); its account kMandiri is the one credited.
        if (c.payment == PurchasePayment::Bank)
            doc.bank = {QStringLiteral("MDR"), QStringLiteral("Bank Mandiri"), kMandiri,
                        QStringLiteral("Bank Mandiri")};
        // Totals are taken before the save so the checks below measure only this save, since the
        // second pass runs on top of the first.
        const Totals umbBefore = totalsOf(db(), kUangMukaBeli);
        const Totals paidBefore = totalsOf(db(), c.credited);
        const SavedPurchaseOrder saved = savePurchaseOrder(db(), doc);
        EXPECT_EQ(saved.nomor, QStringLiteral("PO0324A1000%1").arg(n));
        EXPECT_EQ(saved.journal, QStringLiteral("GL0324A1000%1").arg(n));
        // The advance account is debited first, then the cash or bank account is credited.
        expectLines(db(), saved.journal, {{kUangMukaBeli, 100000, 0}, {c.credited, 0, 100000}});
        // The journal header's jumlah is the down payment, its no_ref is the order number, its
        // date and remark come from the order, and its kode is empty.
        const QVariantList j = db().firstRow(
            QStringLiteral("SELECT jumlah, no_ref, tanggal, keterangan, kode FROM hjurnal WHERE nomor = ?"),
            {saved.journal});
        ASSERT_FALSE(j.isEmpty());
        EXPECT_DOUBLE_EQ(j[0].toDouble(), 100000);
        EXPECT_EQ(j[1].toString(), saved.nomor);
        EXPECT_EQ(j[2].toString(), "2024-03-14");
        EXPECT_EQ(j[3].toString(), "Stok lebaran");
        EXPECT_TRUE(j[4].toString().isEmpty());

        const QVariantList a = advanceRow(db(), saved.nomor);
        ASSERT_FALSE(a.isEmpty());
        EXPECT_EQ(a[0].toString(), "S01");
        EXPECT_DOUBLE_EQ(a[1].toDouble(), 100000);
        EXPECT_DOUBLE_EQ(a[2].toDouble(), 0);
        // The advance row carries the 100,000 as a debit, with sisa of -100,000.
        EXPECT_DOUBLE_EQ(a[3].toDouble(), -100000);

        const QVariantList h = header(db(), saved.nomor);
        EXPECT_DOUBLE_EQ(h[7].toDouble(), 750000);
        EXPECT_DOUBLE_EQ(h[11].toDouble(), 100000);
        EXPECT_DOUBLE_EQ(h[12].toDouble(), 100000);
        // sisa2 = 750,000 - 100,000 = 650,000, while both uang_muka columns hold the 100,000 paid.
        EXPECT_DOUBLE_EQ(h[13].toDouble(), 650000);

        // Both are asset accounts: the advance rises, the cash or bank falls.
        const Totals umb = totalsOf(db(), kUangMukaBeli);
        const Totals paid = totalsOf(db(), c.credited);
        // The debit total and balance of the advance account rise by 100,000; the credited
        // account's credit total rises and its balance falls by the same amount.
        EXPECT_DOUBLE_EQ(umb.debet1 - umbBefore.debet1, 100000);
        EXPECT_DOUBLE_EQ(umb.saldo1 - umbBefore.saldo1, 100000);
        EXPECT_DOUBLE_EQ(paid.kredit1 - paidBefore.kredit1, 100000);
        EXPECT_DOUBLE_EQ(paid.saldo1 - paidBefore.saldo1, -100000);
    }
    expectPurchaseBooksAgree(db(), {{"B01", 10}, {"B02", 0}});
}

// The expiry is the order date plus the validity in days, across month and
// year ends and in leap and common years; a big-unit line keeps its unit in
// all three unit columns.
TEST_F(PurchaseOrderTest, ExpiryDateAndBigUnitLines) {
    // An order date, the validity as typed, and the expiry it should give.
    struct Case {
        QDate tanggal;
        const char* masa;
        QDate kadaluwarsa;
    };
    // 2023 is a common year, so 28 Feb + 7 is 7 Mar; 2024 has 29 Feb, so it is 6 Mar; 30 Dec + 3
    // crosses into 2025; 0 days keeps the date; " 30 " with spaces is accepted and gives 14 Mar +
    // 30 = 13 Apr.
    const Case cases[] = {{QDate(2023, 2, 28), "7", QDate(2023, 3, 7)},
                          {QDate(2024, 2, 28), "7", QDate(2024, 3, 6)},
                          {QDate(2024, 12, 30), "3", QDate(2025, 1, 2)},
                          {QDate(2024, 3, 14), "0", QDate(2024, 3, 14)},
                          {QDate(2024, 3, 14), " 30 ", QDate(2024, 4, 13)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.masa);
        PurchaseOrderDocument doc = orderOf({orderLine("B01", "Gula Pasir", 2, "KARUNG", 450000)});
        doc.tanggal = c.tanggal;
        // Delivery is set to the order date so the delivery-before-order refusal cannot fire for
        // any of these dates.
        doc.tglKirim = c.tanggal;
        doc.masa = QLatin1String(c.masa);
        const SavedPurchaseOrder saved = savePurchaseOrder(db(), doc);
        EXPECT_EQ(saved.kadaluwarsa, c.kadaluwarsa);
        // The header stores the expiry as ISO date text.
        EXPECT_EQ(header(db(), saved.nomor)[10].toString(), isoDate(c.kadaluwarsa));
        const QVariantList line = rowOf(
            db(), QStringLiteral("SELECT satuan1, satuan2, satuan3, jumlah_order, sisa FROM dorbeli WHERE no_po = ?"),
            {saved.nomor});
        // A big-unit line such as KARUNG keeps that unit in satuan1, satuan2 and satuan3.
        EXPECT_EQ(line[0].toString(), "KARUNG");
        EXPECT_EQ(line[1].toString(), "KARUNG");
        EXPECT_EQ(line[2].toString(), "KARUNG");
        EXPECT_DOUBLE_EQ(line[3].toDouble(), 2);
        // Nothing is received, so sisa equals the 2 ordered.
        EXPECT_DOUBLE_EQ(line[4].toDouble(), 2);
    }
}

// Down payments by BG: a new own BG below the amount with the rest on
// another account, a received BG passed on, and the same BG offered again
// after it was passed on (refused, nothing written).
TEST_F(PurchaseOrderTest, DownPaymentsByBg) {
    {
        // 5 x 500,000 = 2,500,000 ordered with 1,000,000 down: a new own BG of 600,000 and the
        // remaining 400,000 from the account in restPerkiraan.
        SCOPED_TRACE("1,000,000 with a new BG of 600,000 and 400,000 from the bank");
        PurchaseOrderDocument doc =
            orderOf({orderLine("B01", "Gula Pasir", 5, "KARUNG", 500000)}, 0, 1000000, PurchasePayment::BG);
        // Without `confirmed` the save is refused with "Data BG belum diisi !".
        doc.bg.confirmed = true;
        doc.bg.noBg = QStringLiteral("CK-7001");
        doc.bg.bank = QStringLiteral("BCA");
        doc.bg.namaBank = QStringLiteral("Bank Central Asia");
        doc.bg.perkiraan = kBca;
        doc.bg.deskripsi = QStringLiteral("Bank BCA");
        doc.bg.tglCair = QDate(2024, 4, 15);
        doc.bg.nilaiBg = 600000;
        // jumlahBayar must equal the down payment; a different amount is refused, as the "BG for
        // another amount" case shows.
        doc.bg.jumlahBayar = 1000000;
        doc.bg.restPerkiraan = kBca;
        doc.bg.restDeskripsi = QStringLiteral("Bank BCA");
        const SavedPurchaseOrder saved = savePurchaseOrder(db(), doc);
        // A new own BG takes its number from the GK series, here the first one.
        EXPECT_EQ(saved.bg, "GK0324A10001");
        // Debit the advance for the whole 1,000,000, credit kHg for the BG's 600,000, and credit
        // kBca for the rest, 1,000,000 - 600,000 = 400,000.
        expectLines(db(), saved.journal, {{kUangMukaBeli, 1000000, 0}, {kHg, 0, 600000}, {kBca, 0, 400000}});
        EXPECT_DOUBLE_EQ(
            db().scalar(QStringLiteral("SELECT jumlah FROM hjurnal WHERE nomor = ?"), {saved.journal}).toDouble(),
            1000000);
        const QVariantList bg =
            rowOf(db(),
                  QStringLiteral("SELECT Status, jumlah, no_ref, kode_pemasok, pemasok, tgl_terima, no_bg "
                                 "FROM bg WHERE nomor = ?"),
                  {saved.bg});
        ASSERT_FALSE(bg.isEmpty());
        // A new own BG is stored with Status "kb", its value, the order number as no_ref, the
        // supplier, and the order date as tgl_terima.
        EXPECT_EQ(bg[0].toString(), "kb");
        EXPECT_DOUBLE_EQ(bg[1].toDouble(), 600000);
        EXPECT_EQ(bg[2].toString(), saved.nomor);
        EXPECT_EQ(bg[3].toString(), "S01");
        EXPECT_EQ(bg[4].toString(), "PT Sumber Makmur");
        EXPECT_EQ(bg[5].toString(), "2024-03-14");
        EXPECT_EQ(bg[6].toString(), "CK-7001");
        // The advance row is debited with the full down payment, not only the BG's part.
        EXPECT_DOUBLE_EQ(advanceRow(db(), saved.nomor)[1].toDouble(), 1000000);
    }
    // A received BG is written straight into the table under a GM number, with Status "mb" and
    // customer C02, so that it can be passed on.
    db().exec(
        QStringLiteral("INSERT INTO bg (nomor, no_bg, bank, jumlah, tgl_terima, tgl_cair, kode_pelanggan, "
                       "pelanggan, Status) VALUES ('GM0324A10009', 'BG-100', 'Bank BRI', 16777217.5, "
                       "'2024-03-01', '2024-03-30', 'C02', 'Toko Jaya', 'mb')"));
    // 40 x 450,000 = 18,000,000 ordered, with a down payment equal to the BG's value.
    PurchaseOrderDocument passed =
        orderOf({orderLine("B01", "Gula Pasir", 40, "KARUNG", 450000)}, 0, 16777217.5, PurchasePayment::BG);
    passed.bg.confirmed = true;
    // `fromList` with `listedNomor` points the save at the existing bg row instead of creating a
    // new one.
    passed.bg.fromList = true;
    passed.bg.listedNomor = QStringLiteral("GM0324A10009");
    passed.bg.noBg = QStringLiteral("BG-100");
    passed.bg.nilaiBg = 16777217.5;
    passed.bg.jumlahBayar = 16777217.5;
    {
        SCOPED_TRACE("a received BG of 16,777,217.50 passed on");
        // Row count and GM counter are taken first to show that passing a BG on adds no bg row and
        // takes no GM number.
        const int rows = rowCount(db(), "bg");
        const int gm = counter(Counter::GM);
        const SavedPurchaseOrder saved = savePurchaseOrder(db(), passed);
        EXPECT_EQ(saved.bg, "GM0324A10009");
        // A passed-on BG is credited to kBg for its full value.
        expectLines(db(), saved.journal, {{kUangMukaBeli, 16777217.5, 0}, {kBg, 0, 16777217.5}});
        // Passing the BG on moves its Status from "mb" to "mp".
        EXPECT_EQ(status("GM0324A10009"), "mp");
        EXPECT_EQ(rowCount(db(), "bg"), rows);
        EXPECT_EQ(counter(Counter::GM), gm);
    }
    {
        SCOPED_TRACE("the same BG, already passed on, offered for another order");
        const Snapshot before = snapshot(db());
        try {
            // The same document is saved again with a BG already passed on; reaching ADD_FAILURE
            // means the save did not throw.
            savePurchaseOrder(db(), passed);
            ADD_FAILURE() << "passed on twice";
        } catch (const AppError& e) {
            // The refusal in its own words, under no lead asking for a restart.
            EXPECT_FALSE(e.text().contains(kFailure)) << e.what();
            EXPECT_TRUE(
                e.text().startsWith(QStringLiteral("BG No : BG-100 sudah tidak ada di daftar BG yang belum cair")))
                << e.what();
        }
        // The refused save leaves every table, counter and total as it was, and releases the lock.
        EXPECT_TRUE(snapshot(db()) == before);
        EXPECT_TRUE(saveLockFree(db()));
    }
    expectPurchaseBooksAgree(db(), {{"B01", 10}});
}

// Every refusal before the lock, with its text; nothing is written and the
// lock stays free.
TEST_F(PurchaseOrderTest, RefusalsWriteNothing) {
    // A case names a change to the document or to the database, the expected error text, and its
    // title, which defaults to "Pesan".
    struct Case {
        const char* name;
        std::function<void(PurchaseOrderDocument&, Database&)> change;
        QString text;
        QString title = QStringLiteral("Pesan");
    };
    // Builds a change that sets the validity to the given text.
    const auto masa = [](const char* text) {
        return [text](PurchaseOrderDocument& d, Database&) { d.masa = QLatin1String(text); };
    };
    // Each case changes one thing in the same valid document. Empty, non-numeric and fractional
    // validities all report the empty "Masa Berlaku" box, while "-3" and anything above 999 get
    // their own texts.
    const std::vector<Case> cases = {
        {"no right to enter orders",
         [](PurchaseOrderDocument&, Database& d) {
             // A 59-character flag of all '1' with index 54 set to '0' is written for user A1; the
             // save is then refused with "Pembatasan hak akses".
             QString flag(59, QLatin1Char('1'));
             flag[54] = QLatin1Char('0');
             d.exec(QStringLiteral("UPDATE user1 SET Flag = ? WHERE user_id = 'A1'"), {flag});
         },
         QStringLiteral("Pembatasan hak akses")},
        {"no supplier code", [](PurchaseOrderDocument& d, Database&) { d.kodePemasok.clear(); },
         emptyBoxText(QStringLiteral("Pemasok"))},
        {"no supplier name", [](PurchaseOrderDocument& d, Database&) { d.namaPemasok = QStringLiteral(" "); },
         emptyBoxText(QStringLiteral("Pemasok"))},
        {"no reference", [](PurchaseOrderDocument& d, Database&) { d.referensi.clear(); },
         emptyBoxText(QStringLiteral("No.Reff"))},
        {"no remark", [](PurchaseOrderDocument& d, Database&) { d.keterangan.clear(); },
         emptyBoxText(QStringLiteral("Keterangan"))},
        {"validity empty", masa(""), emptyBoxText(QStringLiteral("Masa Berlaku"))},
        {"validity not a number", masa("x"), emptyBoxText(QStringLiteral("Masa Berlaku"))},
        {"validity not whole", masa("1.5"), emptyBoxText(QStringLiteral("Masa Berlaku"))},
        {"validity below zero", masa("-3"), QStringLiteral("Masa berlaku tidak boleh negatif !")},
        {"validity of 1000 days", masa("1000"), QStringLiteral("Masa berlaku paling lama 999 hari !")},
        {"validity of 122026 days", masa("122026"), QStringLiteral("Masa berlaku paling lama 999 hari !")},
        // Ordered on 14 March, to be delivered on the 13th.
        {"delivery before the order", [](PurchaseOrderDocument& d, Database&) { d.tglKirim = d.tanggal.addDays(-1); },
         QStringLiteral("Tanggal kirim tidak boleh sebelum tanggal order !")},
        {"no lines", [](PurchaseOrderDocument& d, Database&) { d.lines.clear(); },
         emptyBoxText(QStringLiteral("Kode"))},
        {"no order date", [](PurchaseOrderDocument& d, Database&) { d.tanggal = QDate(); },
         QStringLiteral("Tanggal transaksi tidak valid !")},
        {"zero subtotal",
         [](PurchaseOrderDocument& d, Database&) {
             // A single line priced at 0 makes a zero subtotal, which is reported against the
             // "Harga Satuan" box.
             d.lines = {orderLine("B02", "Teh Celup", 1, "PCS", 0)};
             // The totals are refilled for the new line, so the zero price is the only thing the
             // save can object to.
             fillOrderTotals(d, 0, 50000);
         },
         emptyBoxText(QStringLiteral("Harga Satuan"))},
        {"down payment without a payment way",
         [](PurchaseOrderDocument& d, Database&) { d.payment = PurchasePayment::None; },
         QStringLiteral("Pilih Cara Pembayaran"), QString()},
        {"bank without a bank", [](PurchaseOrderDocument& d, Database&) { d.payment = PurchasePayment::Bank; },
         QStringLiteral("Bank belum dipilih !")},
        {"BG not confirmed", [](PurchaseOrderDocument& d, Database&) { d.payment = PurchasePayment::BG; },
         QStringLiteral("Data BG belum diisi !")},
        {"BG for another amount",
         [](PurchaseOrderDocument& d, Database&) {
             // The BG is confirmed but pays 40,000 against a 50,000 down payment; the message
             // shows both amounts with separators and two decimals.
             d.payment = PurchasePayment::BG;
             d.bg.confirmed = true;
             d.bg.nilaiBg = 40000;
             d.bg.jumlahBayar = 40000;
         },
         QStringLiteral("Jumlah Bayar pada data BG (40,000.00) tidak sama dengan uang muka (50,000.00).\n"
                        "Isi ulang data BG !")},
        {"down payment below zero", [](PurchaseOrderDocument& d, Database&) { fillOrderTotals(d, 0, -50000); },
         QStringLiteral("Uang muka tidak boleh kurang dari 0 !")},
        {"down payment not a number",
         [](PurchaseOrderDocument& d, Database&) { d.uangMuka = QStringLiteral("50.000,00x"); },
         QStringLiteral("Nilai Bayar di Muka bukan angka !")},
        {"freight not a number", [](PurchaseOrderDocument& d, Database&) { d.biayaKirim = QStringLiteral("%1"); },
         QStringLiteral("Nilai Biaya Kirim bukan angka !")},
        {"quantity not a number", [](PurchaseOrderDocument& d, Database&) { d.lines[0].jumlah = QStringLiteral("x"); },
         QStringLiteral("Jumlah, harga atau total pada baris 1 bukan angka !")},
        {"quantity empty", [](PurchaseOrderDocument& d, Database&) { d.lines[1].jumlah.clear(); },
         QStringLiteral("Jumlah, harga atau total pada baris 2 bukan angka !")},
        {"quantity zero", [](PurchaseOrderDocument& d, Database&) { d.lines[1].jumlah = QStringLiteral("0"); },
         QStringLiteral("Jumlah pada baris 2 harus lebih dari 0 !")},
        {"unknown item", [](PurchaseOrderDocument& d, Database&) { d.lines[1].kode = QStringLiteral("%1'X"); },
         QStringLiteral("Kode barang %1'X pada baris 2 tidak ditemukan !")},
        {"unit of another item", [](PurchaseOrderDocument& d, Database&) { d.lines[0].satuan = QStringLiteral("RIM"); },
         QStringLiteral("Satuan RIM pada baris 1 bukan satuan barang B02 (PCS / DUS) !")},
        {"totals that disagree with the lines",
         [](PurchaseOrderDocument& d, Database&) { d.totals = QStringLiteral("1.00"); },
         QStringLiteral(
             "Total order tidak sama dengan jumlah baris dan biaya kirim. Periksa kembali transaksi Anda !")},
        {"unknown supplier", [](PurchaseOrderDocument& d, Database&) { d.kodePemasok = QStringLiteral("S99"); },
         QStringLiteral("Pemasok dengan kode S99 tidak ditemukan !")},
        {"advance account not linked",
         [](PurchaseOrderDocument&, Database& d) {
             // With the "umb" link removed, the advance account cannot be found and the save is
             // refused.
             d.exec(QStringLiteral("DELETE FROM penghubung WHERE kode = 'umb'"));
         },
         QStringLiteral("Perkiraan penghubung Uang Muka Pembelian (umb) belum diisi !")},
        {"cash account not linked",
         [](PurchaseOrderDocument&, Database& d) {
             // The same for the cash account's "kas" link.
             d.exec(QStringLiteral("DELETE FROM penghubung WHERE kode = 'kas'"));
         },
         QStringLiteral("Perkiraan penghubung Kas (kas) belum diisi !")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_db.db().begin();  // each case's change to the database is undone after it
        // Base document: 12 x 1,500 + 2 x 150,000 = 318,000 with 50,000 down.
        PurchaseOrderDocument doc =
            orderOf({orderLine("B02", "Teh Celup", 12, "PCS", 1500), orderLine("B03", "Kertas HVS", 2, "BOX", 150000)},
                    0, 50000);
        // The change runs before the snapshot, so the snapshot already includes any database
        // change and only the save's own writes could differ.
        c.change(doc, db());
        const Snapshot before = snapshot(db());
        try {
            savePurchaseOrder(db(), doc);
            ADD_FAILURE() << "saved";
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.text(), c.text);
            EXPECT_EQ(e.title(), c.title);
        } catch (const AppError& e) {
            ADD_FAILURE() << e.what();
        }
        EXPECT_TRUE(snapshot(db()) == before);
        EXPECT_TRUE(saveLockFree(db()));
        // Rolling back undoes the case's database change, so the next case starts from the same
        // data.
        m_db.db().rollback();
    }
}

// A failure after the lock (the second line cannot be written): journal,
// advance row, BG, header, counters and the supplier's mark all roll back;
// the lock is free and the next save gets the same numbers.
TEST_F(PurchaseOrderTest, FailureMidSaveRollsEverythingBack) {
    // A trigger refuses to insert a dorbeli line for B03 with "disk penuh". Postgres needs a
    // plpgsql function plus a trigger; the other engine uses a WHEN clause with RAISE(ABORT).
    if (db().engine() == Engine::Postgres) {
        db().exec(
            QStringLiteral("CREATE FUNCTION refuse_b03() RETURNS trigger AS $$ BEGIN "
                           "IF NEW.kode_barang = 'B03' THEN RAISE EXCEPTION 'disk penuh'; END IF; RETURN NEW; END $$ "
                           "LANGUAGE plpgsql;"));
        db().exec(
            QStringLiteral("CREATE TRIGGER refuse_b03 BEFORE INSERT ON dorbeli FOR EACH ROW "
                           "EXECUTE FUNCTION refuse_b03()"));
    } else {
        db().exec(
            QStringLiteral("CREATE TRIGGER refuse_b03 BEFORE INSERT ON dorbeli WHEN NEW.kode_barang = 'B03' "
                           "BEGIN SELECT RAISE(ABORT, 'disk penuh'); END"));
    }
    // The B02 line is written before the B03 line, so the header, the first line, the journal, the
    // advance row and the BG are already written when the insert fails.
    PurchaseOrderDocument doc =
        orderOf({orderLine("B02", "Teh Celup", 12, "PCS", 1500), orderLine("B03", "Kertas HVS", 2, "BOX", 150000)}, 0,
                100000, PurchasePayment::BG);
    doc.bg.confirmed = true;
    doc.bg.noBg = QStringLiteral("CK-1");
    doc.bg.bank = QStringLiteral("BCA");
    doc.bg.perkiraan = kBca;
    doc.bg.tglCair = QDate(2024, 4, 1);
    doc.bg.nilaiBg = 100000;
    doc.bg.jumlahBayar = 100000;
    const Snapshot before = snapshot(db());
    try {
        savePurchaseOrder(db(), doc);
        ADD_FAILURE() << "saved";
    } catch (const AppError& e) {
        // A failure after the lock is reported with the generic kFailure lead.
        EXPECT_TRUE(e.text().startsWith(kFailure)) << e.what();
    }
    EXPECT_TRUE(snapshot(db()) == before);
    EXPECT_TRUE(saveLockFree(db()));

    // Postgres's DROP TRIGGER needs the table named with ON.
    db().exec(QStringLiteral("DROP TRIGGER refuse_b03") +
              (db().engine() == Engine::Postgres ? QStringLiteral(" ON dorbeli") : QString()));
    // With the trigger gone, the same document gets the first numbers of every series, which shows
    // the counters were rolled back too.
    const SavedPurchaseOrder saved = savePurchaseOrder(db(), doc);
    EXPECT_EQ(saved.nomor, "PO0324A10001");
    EXPECT_EQ(saved.journal, "GL0324A10001");
    EXPECT_EQ(saved.bg, "GK0324A10001");
    expectPurchaseBooksAgree(db(), {});
}

// Two frames showed the same number: the second order gets the next one and
// says so. With the lock held elsewhere nothing is written.
TEST_F(PurchaseOrderTest, ShownNumberTakenMeanwhileIsRenumberedAndAHeldLockRefuses) {
    const PurchaseOrderDocument doc = orderOf({orderLine("B02", "Teh Celup", 1, "PCS", 500)});
    EXPECT_EQ(savePurchaseOrder(db(), doc).nomor, "PO0324A10001");
    // The same document is saved a second time while its shown number is already taken, so the
    // next number is used and `renumbered` is set.
    const SavedPurchaseOrder second = savePurchaseOrder(db(), doc);
    EXPECT_EQ(second.nomor, "PO0324A10002");
    EXPECT_TRUE(second.renumbered);
    // An order 0003 is written straight into horbeli without touching the counter; the next save
    // skips past it to 0004.
    db().exec(
        QStringLiteral("INSERT INTO horbeli (no_po, tanggal, Status) VALUES ('PO0324A10003', '2024-03-01', 'b')"));
    EXPECT_EQ(savePurchaseOrder(db(), doc).nomor, "PO0324A10004");

    // A second connection holds the save lock until the end of the test, so the save is refused
    // with the busy text and writes nothing.
    auto other = m_db.openSecond();
    SaveLock held(*other);
    const Snapshot before = snapshot(db());
    try {
        savePurchaseOrder(db(), doc);
        ADD_FAILURE() << "saved under a held lock";
    } catch (const RuleError& e) {
        EXPECT_EQ(e.text(), saveLockBusyText());
    }
    EXPECT_TRUE(snapshot(db()) == before);
}

// The update rewrites header and lines with the dates and quantities on the
// screen; the down payment stays as paid, with its journal and advance row.
TEST_F(PurchaseOrderTest, UpdateRewritesHeaderAndLinesAndKeepsTheDownPayment) {
    // 1 x 500,000 + 10 x 25,000 = 750,000 with 100,000 down.
    PurchaseOrderDocument doc =
        orderOf({orderLine("B01", "Gula Pasir", 1, "KARUNG", 500000), orderLine("B02", "Teh Celup", 10, "DUS", 25000)},
                0, 100000);
    const SavedPurchaseOrder saved = savePurchaseOrder(db(), doc);
    // State after the save, against which the update's ledger writes are compared.
    const Snapshot afterSave = snapshot(db());

    // Three lines in a new order with freight of 7,500; B03 is new and B01 changes quantity and
    // price.
    PurchaseOrderDocument edited =
        orderOf({orderLine("B02", "Teh Celup", 4, "DUS", 25000), orderLine("B03", "Kertas HVS", 3, "BOX", 150000),
                 orderLine("B01", "Gula Pasir", 2, "KARUNG", 480000)},
                7500, 100000);
    // The number picks the order that is rewritten.
    edited.nomor = saved.nomor;
    edited.tanggal = QDate(2024, 3, 20);
    edited.tglKirim = QDate(2024, 3, 25);
    edited.masa = QStringLiteral("10");
    edited.referensi = QStringLiteral("SP-12");
    // Whatever the screen says about the down payment, the one paid stays.
    edited.uangMuka = QStringLiteral("999.00");
    // With no payment way and a different down payment on screen, the update is still accepted.
    edited.payment = PurchasePayment::None;
    const SavedPurchaseOrder updated = updatePurchaseOrder(db(), edited);
    EXPECT_EQ(updated.nomor, saved.nomor);

    // 4 x 25,000 + 3 x 150,000 + 2 x 480,000 = 1,510,000; with freight 1,517,500.
    const QVariantList h = header(db(), saved.nomor);
    EXPECT_EQ(h[0].toString(), "2024-03-20");
    EXPECT_EQ(h[3].toString(), "SP-12");
    EXPECT_DOUBLE_EQ(h[5].toDouble(), 1510000);
    EXPECT_DOUBLE_EQ(h[6].toDouble(), 7500);
    EXPECT_DOUBLE_EQ(h[7].toDouble(), 1517500);
    EXPECT_EQ(h[8].toString(), "2024-03-25");
    EXPECT_EQ(h[9].toInt(), 10);
    // Expiry is 20 March + 10 days = 30 March.
    EXPECT_EQ(h[10].toString(), "2024-03-30");
    EXPECT_DOUBLE_EQ(h[11].toDouble(), 100000);
    EXPECT_DOUBLE_EQ(h[12].toDouble(), 100000);
    // sisa2 = 1,517,500 - 100,000 = 1,417,500, using the down payment already paid.
    EXPECT_DOUBLE_EQ(h[13].toDouble(), 1417500);
    EXPECT_EQ(h[15].toString(), "b");
    const std::optional<StoredPurchaseOrder> stored = readPurchaseOrder(db(), saved.nomor);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->lines.size(), 3u);
    // Lines are stored in screen order, B02 first, with its unit in satuan3 and sisa equal to the
    // 4 ordered.
    EXPECT_EQ(stored->lines[0].kodeBarang, "B02");
    EXPECT_EQ(stored->lines[0].satuan3, "DUS");
    EXPECT_DOUBLE_EQ(stored->lines[0].sisa, 4);
    EXPECT_EQ(stored->lines[2].kodeBarang, "B01");
    // 2 x 480,000 = 960,000.
    EXPECT_DOUBLE_EQ(stored->lines[2].total, 960000);

    // The ledger, the advance row, the counters: as after the save.
    const Snapshot now = snapshot(db());
    // The update takes no PO or GL number, leaves the account totals alone and adds no journal
    // lines.
    EXPECT_EQ(now.gl, afterSave.gl);
    EXPECT_EQ(now.po, afterSave.po);
    EXPECT_EQ(now.coa, afterSave.coa);
    EXPECT_EQ(now.rows.at("djurnal"), afterSave.rows.at("djurnal"));
    // The advance row keeps its sisa of -100,000.
    EXPECT_DOUBLE_EQ(advanceRow(db(), saved.nomor)[3].toDouble(), -100000);
    EXPECT_TRUE(saveLockFree(db()));
    expectPurchaseBooksAgree(db(), {});
}

// The update is refused, with nothing written, for an order gone, received
// in part, marked received or expired, or given to another supplier after
// its down payment; and for the refusals of the save itself.
TEST_F(PurchaseOrderTest, UpdateRefusals) {
    // A second supplier for the supplier-change case.
    db().exec(QStringLiteral("INSERT INTO pemasok (kode, nama) VALUES ('S02', 'CV Lain')"));
    const auto notEditable = [](const QString& noPo) {
        return QStringLiteral(
                   "Order pembelian %1 tidak dapat diubah lagi: order sudah tidak terbuka atau sudah ada "
                   "barang yang diterima !")
            .arg(noPo);
    };
    // The text is built from the order number because every pass saves a new order with a new
    // number.
    struct Case {
        const char* name;
        std::function<void(PurchaseOrderDocument&, Database&)> change;
        std::function<QString(const QString&)> text;
    };
    // Each case makes the order uneditable in one way, or breaks a rule the save itself also
    // checks.
    const std::vector<Case> cases = {
        {"no number", [](PurchaseOrderDocument& o, Database&) { o.nomor.clear(); },
         [](const QString&) { return emptyBoxText(QStringLiteral("Nomor")); }},
        {"order deleted on another workstation",
         [](PurchaseOrderDocument& o, Database& d) {
             // Lines are deleted before the header, as though another workstation had deleted the
             // whole order.
             d.exec(QStringLiteral("DELETE FROM dorbeli WHERE no_po = ?"), {o.nomor});
             d.exec(QStringLiteral("DELETE FROM horbeli WHERE no_po = ?"), {o.nomor});
         },
         [](const QString& noPo) {
             return QStringLiteral("Order pembelian %1 tidak ditemukan, mungkin sudah dihapus dari komputer lain !")
                 .arg(noPo);
         }},
        {"one sack of the three received",
         [](PurchaseOrderDocument& o, Database& d) {
             // 1 of the 3 sacks received, leaving sisa 2.
             d.exec(QStringLiteral("UPDATE dorbeli SET jumlah_terima = 1, sisa = 2 WHERE no_po = ? AND "
                                   "kode_barang = 'B01'"),
                    {o.nomor});
         },
         notEditable},
        {"a purchase taken from it",
         [](PurchaseOrderDocument& o, Database& d) {
             // A purchase row whose no_po refers to the order.
             d.exec(QStringLiteral("INSERT INTO hpembelian (nomor, tanggal, no_po) VALUES (?, '2024-03-15', ?)"),
                    {QStringLiteral("PT-") + o.nomor, o.nomor});
         },
         notEditable},
        {"received in full",
         [](PurchaseOrderDocument& o, Database& d) {
             d.exec(QStringLiteral("UPDATE horbeli SET Status = 's' WHERE no_po = ?"), {o.nomor});
         },
         notEditable},
        {"expired",
         [](PurchaseOrderDocument& o, Database& d) {
             d.exec(QStringLiteral("UPDATE horbeli SET Status = 'k' WHERE no_po = ?"), {o.nomor});
         },
         notEditable},
        {"another supplier after the down payment",
         [](PurchaseOrderDocument& o, Database&) {
             // The order goes to S02 after the 100,000 down payment was paid to S01.
             o.kodePemasok = QStringLiteral("S02");
             o.namaPemasok = QStringLiteral("CV Lain");
         },
         [](const QString& noPo) {
             return QStringLiteral("Pemasok order %1 tidak dapat diganti: uang muka sudah dibayar kepada pemasok S01 !")
                 .arg(noPo);
         }},
        {"no lines", [](PurchaseOrderDocument& o, Database&) { o.lines.clear(); },
         [](const QString&) { return emptyBoxText(QStringLiteral("Kode")); }},
        {"delivery before the order", [](PurchaseOrderDocument& o, Database&) { o.tglKirim = QDate(2024, 3, 13); },
         [](const QString&) { return QStringLiteral("Tanggal kirim tidak boleh sebelum tanggal order !"); }},
        {"validity of 1000 days", [](PurchaseOrderDocument& o, Database&) { o.masa = QStringLiteral("1000"); },
         [](const QString&) { return QStringLiteral("Masa berlaku paling lama 999 hari !"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh order for each pass: 3 x 500,000 + 6 x 25,000 = 1,650,000 with 100,000 down.
        const SavedPurchaseOrder saved =
            savePurchaseOrder(db(), orderOf({orderLine("B01", "Gula Pasir", 3, "KARUNG", 500000),
                                             orderLine("B02", "Teh Celup", 6, "DUS", 25000)},
                                            0, 100000));
        PurchaseOrderDocument edited = orderOf({orderLine("B01", "Gula Pasir", 1, "KARUNG", 500000)}, 0, 100000);
        edited.nomor = saved.nomor;
        // The change runs before the snapshot, so only writes made by the update itself could
        // differ.
        c.change(edited, db());
        const Snapshot before = snapshot(db());
        try {
            updatePurchaseOrder(db(), edited);
            ADD_FAILURE() << "updated";
        } catch (const AppError& e) {
            // AppError catches every kind of refusal here; only the text is checked.
            EXPECT_EQ(e.text(), c.text(saved.nomor));
        }
        EXPECT_TRUE(snapshot(db()) == before);
        EXPECT_TRUE(saveLockFree(db()));
    }
    expectPurchaseBooksAgree(db(), {});
}

// Deleting: an expired order with a down payment goes with its lines, its
// journal and advance row stay (and the books still agree); an open order
// and an order already gone are refused.
TEST_F(PurchaseOrderTest, DeleteKeepsTheDownPaymentJournal) {
    // The first order has a 100,000 down payment and a journal; the second has neither and stays
    // open with Status "b".
    const SavedPurchaseOrder expired = savePurchaseOrder(
        db(),
        orderOf({orderLine("B01", "Gula Pasir", 1, "KARUNG", 500000), orderLine("B02", "Teh Celup", 2, "PCS", 1500)}, 0,
                100000));
    const SavedPurchaseOrder open = savePurchaseOrder(db(), orderOf({orderLine("B02", "Teh Celup", 2, "PCS", 1500)}));
    // Only an order that is no longer open can be deleted, so the first one is marked "k".
    db().exec(QStringLiteral("UPDATE horbeli SET Status = 'k' WHERE no_po = ?"), {expired.nomor});
    const Snapshot before = snapshot(db());

    deletePurchaseOrder(db(), expired.nomor);
    EXPECT_FALSE(readPurchaseOrder(db(), expired.nomor));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM dorbeli WHERE no_po = ?"), {expired.nomor}).toInt(), 0);
    // The down payment journal keeps both of its lines after the order is deleted.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM djurnal WHERE nomor = ?"), {expired.journal}).toInt(),
              2);
    // The advance row stays as well, still found by the deleted order's number.
    EXPECT_DOUBLE_EQ(advanceRow(db(), expired.nomor)[1].toDouble(), 100000);
    const Snapshot after = snapshot(db());
    // Account totals and journal headers are unchanged, and dorbeli has lost exactly the deleted
    // order's 2 lines.
    EXPECT_EQ(after.coa, before.coa);
    EXPECT_EQ(after.rows.at("hjurnal"), before.rows.at("hjurnal"));
    EXPECT_EQ(after.rows.at("dorbeli"), before.rows.at("dorbeli") - 2);
    expectPurchaseBooksAgree(db(), {});

    struct Case {
        QString noPo;
        QString text;
    };
    // The open order is refused as still open; the order just deleted is refused as not found.
    const Case refused[] = {
        {open.nomor, QStringLiteral("Order pembelian %1 masih terbuka dan tidak dapat dihapus !").arg(open.nomor)},
        {expired.nomor, QStringLiteral("Order pembelian %1 tidak ditemukan, mungkin sudah dihapus dari komputer lain !")
                            .arg(expired.nomor)}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.noPo.toStdString());
        const Snapshot still = snapshot(db());
        try {
            deletePurchaseOrder(db(), c.noPo);
            ADD_FAILURE() << "deleted";
        } catch (const RuleError& e) {
            EXPECT_EQ(e.text(), c.text);
        }
        // A refused deletion leaves the snapshot unchanged.
        EXPECT_TRUE(snapshot(db()) == still);
    }
}

// Saves, updates and deletions tell the order lists; refusals do not.
TEST_F(PurchaseOrderTest, ChangesAreAnnounced) {
    // Counts purchaseOrdersChanged signals; the lambda holds `told` by reference.
    int told = 0;
    const QMetaObject::Connection c =
        QObject::connect(&purchaseOrderNotifier(), &PurchaseOrderNotifier::purchaseOrdersChanged, [&told] { ++told; });
    PurchaseOrderDocument doc = orderOf({orderLine("B02", "Teh Celup", 2, "PCS", 1500)});
    const SavedPurchaseOrder saved = savePurchaseOrder(db(), doc);
    EXPECT_EQ(told, 1);
    doc.nomor = saved.nomor;
    // Updating the saved order emits a second signal.
    updatePurchaseOrder(db(), doc);
    EXPECT_EQ(told, 2);
    doc.lines.clear();
    // A refused update, here with no lines, emits nothing.
    EXPECT_THROW(updatePurchaseOrder(db(), doc), ValidationError);
    EXPECT_EQ(told, 2);
    // Marking every order "s" takes this order out of the open state, so it can be deleted.
    db().exec(QStringLiteral("UPDATE horbeli SET Status = 's'"));
    deletePurchaseOrder(db(), saved.nomor);
    EXPECT_EQ(told, 3);
    // Disconnecting before `told` goes out of scope keeps the lambda from writing to a dead
    // variable after the test.
    QObject::disconnect(c);
}
