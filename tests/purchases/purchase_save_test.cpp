/*
 * Exercises savePurchase end to end against the fixture database. A saved purchase is checked
 * table by table: header, lines, journal, payable, stock card, item figures and counters. Refused
 * or failing saves are checked to leave every table and counter as they were. The helpers at the
 * top read a journal's lines in id order and take a PurchaseSaveSnapshot, which tests compare
 * before and after a save that must write nothing. The last two tests run a long random series and
 * two concurrent workstations, and compare the stored stock and cost with a replay worked out in
 * the test.
 */
#include "platform/values.h"
#include "purchase_order_fixture.h"

#include "core/doc_number.h"
#include "ledger/journal.h"
#include "platform/errors.h"
#include "platform/format.h"

#include <QThread>
#include <atomic>
#include <map>
#include <random>
#include <thread>

using namespace bx;
using namespace bx::test;

namespace {

// One journal line as djurnal stores it: the account in perkiraan, the amounts in debet and
// kredit. Expected lists are written as {account, debit, credit} in that member order.
struct PurchaseSaveLine {
    QString perkiraan;
    double debet;
    double kredit;
};

// Collects the lines of one journal number ordered by id. That is the order the save inserted
// them, so expected lists can be compared position by position.
std::vector<PurchaseSaveLine> journalLines(Database& db, const QString& nomor) {
    std::vector<PurchaseSaveLine> out;
    db.eachRow(QStringLiteral("SELECT perkiraan, debet, kredit FROM djurnal WHERE nomor = ? ORDER BY id"), {nomor},
               [&](const QSqlQuery& q) {
                   out.push_back({q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble()});
               });
    return out;
}

// Compares a journal's lines with the expected list in order.
void purchaseSaveExpectLines(Database& db, const QString& nomor, const std::vector<PurchaseSaveLine>& expected) {
    const std::vector<PurchaseSaveLine> actual = journalLines(db, nomor);
    // ASSERT rather than EXPECT: a size mismatch ends the helper before the loop could index past
    // the end of the shorter vector.
    ASSERT_EQ(actual.size(), expected.size()) << nomor.toStdString();
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].perkiraan, expected[i].perkiraan) << "line " << i;
        // Amounts go through EXPECT_DOUBLE_EQ, which allows only a few units of last-place error.
        // Stored amounts must therefore match the hand figures, not merely come close.
        EXPECT_DOUBLE_EQ(actual[i].debet, expected[i].debet) << "line " << i;
        EXPECT_DOUBLE_EQ(actual[i].kredit, expected[i].kredit) << "line " << i;
    }
}

// Everything a save may write, to compare before and after a refused or
// failed save.
struct PurchaseSaveSnapshot {
    // Row count of each table a save can write, keyed by table name.
    std::map<QString, int> rows;
    // The four document counters, all read with the key A1. A refused save must advance none of
    // them.
    int pt = 0, gl = 0, pn = 0, gm = 0;
    // Sums over every item and over the chart of accounts. A change on any one item's stock or
    // cost, or on any account's figures, moves at least one of them.
    double stock = 0, hpp = 0, coaSaldo = 0;
    // A successful save changes this status (the first test expects "p" afterwards), so a refused
    // save must leave it as it was.
    QString supplierStatus;
    // The defaulted comparison checks every member, the map included, so one differing count or
    // sum fails the whole snapshot.
    bool operator==(const PurchaseSaveSnapshot&) const = default;
};

// Takes the figures as they stand now. Callers take it after their own setup changes and before
// the save, so only the save's writes can make it differ.
PurchaseSaveSnapshot purchaseSaveSnapshot(Database& db) {
    PurchaseSaveSnapshot s;
    for (const char* t :
         {"hpembelian", "dpembelian", "hjurnal", "djurnal", "hutang", "dtrhutang", "keluar_masuk2", "bg"})
        s.rows[QLatin1String(t)] = rowCount(db, QLatin1String(t));
    s.pt = readCounter(db, Counter::PT, QStringLiteral("A1"));
    s.gl = readCounter(db, Counter::GL, QStringLiteral("A1"));
    s.pn = readCounter(db, Counter::PN, QStringLiteral("A1"));
    s.gm = readCounter(db, Counter::GM, QStringLiteral("A1"));
    // Stock counts the warehouse column and the shop-window column together.
    s.stock = db.scalar(QStringLiteral("SELECT sum(jumlah_akhir + jumlah_etalase) FROM barang")).toDouble();
    s.hpp = db.scalar(QStringLiteral("SELECT sum(hpp) FROM barang")).toDouble();
    // saldo1 enters by its absolute value, so opposite changes on two accounts' saldo1 cannot
    // cancel in this sum.
    s.coaSaldo = db.scalar(QStringLiteral("SELECT sum(abs(saldo1) + debet1 + kredit1) FROM coa")).toDouble();
    s.supplierStatus = db.scalar(QStringLiteral("SELECT Status FROM pemasok WHERE kode = 'S01'")).toString();
    return s;
}

}  // namespace

// The purchase of the closing scenario: three lines on two inventory
// accounts, one of them in the big unit, with freight and VAT, partly paid
// in cash. Every table the save writes is checked against hand figures.
TEST_F(PurchaseSaveTest, PartlyPaidCashPurchaseWritesJournalPayableDocumentAndStock) {
    // Worked figures: 2 × 500,000 + 5 × 2,000 + 3 × 30,000 = 1,100,000 of lines. With 20,000
    // freight and 110,000 VAT that gives 1,230,000 totals. Of this 400,000 is paid, leaving
    // 830,000 owed.
    PurchaseDocument doc = purchaseOf(
        {purchaseLine("B01", "Gula Pasir", 2, "KARUNG", 500000), purchaseLine("B02", "Teh Celup", 5, "PCS", 2000),
         purchaseLine("B03", "Kertas HVS", 3, "RIM", 30000)},
        20000, 110000, 400000);
    // First save on a fresh fixture, so each numbered series starts at its first number.
    const SavedPurchase saved = savePurchase(db(), doc);

    EXPECT_EQ(saved.nomor, "PT0324A10001");
    // The number the document showed was still free, so the save kept it.
    EXPECT_FALSE(saved.renumbered);
    EXPECT_EQ(saved.journal, "GL0324A10001");
    EXPECT_EQ(saved.hutang, "PN0324A10001");
    EXPECT_DOUBLE_EQ(saved.totals, 1230000);
    EXPECT_DOUBLE_EQ(saved.sisa, 830000);

    // Journal: goods per account in first-appearance order, freight, VAT,
    // cash, supplier.
    const QVariantList h =
        db().firstRow(QStringLiteral("SELECT tanggal, kode, no_ref, keterangan, jumlah FROM hjurnal WHERE nomor = ?"),
                      {saved.journal});
    ASSERT_FALSE(h.isEmpty());
    EXPECT_EQ(h[0].toString(), "2024-03-14");
    EXPECT_EQ(h[1].toString(), "pb");
    EXPECT_EQ(h[2].toString(), "PT0324A10001");
    EXPECT_EQ(h[3].toString(), "Belanja stok");
    // The journal header carries the purchase totals and names the purchase in no_ref.
    EXPECT_DOUBLE_EQ(h[4].toDouble(), 1230000);
    // B01 and B02 share kPersediaan: 1,000,000 + 10,000 = 1,010,000. B03's 90,000 goes to
    // kPersediaanBahan. Debits total 1,230,000 and equal the credits 400,000 + 830,000.
    purchaseSaveExpectLines(db(), saved.journal,
                            {{kPersediaan, 1010000, 0},
                             {kPersediaanBahan, 90000, 0},
                             {kBiayaKirimBeli, 20000, 0},
                             {kPpnMasukan, 110000, 0},
                             {kKas, 0, 400000},
                             {kHutang, 0, 830000}});
    // Checks the stored running totals against the journal lines, with kLaba passed to the helper.
    expectRunningTotalsMatchLines(db(), kLaba);
    // Freight is an expense and lowers this year's profit; input VAT is an
    // asset and leaves it alone.
    EXPECT_DOUBLE_EQ(totalsOf(db(), kLaba).saldo1, -20000);

    // Payable and its line.
    const QVariantList p = db().firstRow(
        QStringLiteral("SELECT tanggal, kode_pemasok, nama_pemasok, no_ref, keterangan, kredit, debet, sisa, "
                       "jatuh_tempo, Status FROM hutang WHERE nomor = ?"),
        {saved.hutang});
    ASSERT_FALSE(p.isEmpty());
    EXPECT_EQ(p[0].toString(), "2024-03-14");
    EXPECT_EQ(p[1].toString(), "S01");
    EXPECT_EQ(p[2].toString(), "PT Sumber Makmur");
    EXPECT_EQ(p[3].toString(), "PT0324A10001");
    EXPECT_EQ(p[4].toString(), "Belanja stok");
    // The payable is credited with the unpaid 830,000, and its sisa starts at the same figure.
    EXPECT_DOUBLE_EQ(p[5].toDouble(), 830000);
    EXPECT_DOUBLE_EQ(p[6].toDouble(), 0);
    EXPECT_DOUBLE_EQ(p[7].toDouble(), 830000);
    // Due date 30 days after the purchase date of 2024-03-14.
    EXPECT_EQ(p[8].toString(), "2024-04-13");
    EXPECT_EQ(p[9].toString(), "b");
    const QVariantList d = db().firstRow(
        QStringLiteral("SELECT no_ref, keterangan, kredit, tanggal FROM dtrhutang WHERE nomor = ?"), {saved.hutang});
    ASSERT_FALSE(d.isEmpty());
    // The payable's line carries the supplier's reference INV-991 in no_ref and the purchase
    // number in keterangan.
    EXPECT_EQ(d[0].toString(), "INV-991");
    EXPECT_EQ(d[1].toString(), "PT0324A10001");
    EXPECT_DOUBLE_EQ(d[2].toDouble(), 830000);

    // Document.
    const QVariantList hp = db().firstRow(
        QStringLiteral("SELECT total, biaya_kirim, ppn, totals, uang_muka, uang_muka2, hutang, tipe, no_ref, no_po, "
                       "cara_bayar, Status, pemasok FROM hpembelian WHERE nomor = ?"),
        {saved.nomor});
    ASSERT_FALSE(hp.isEmpty());
    // total is the lines alone, 1,100,000, before freight and VAT. totals adds both to reach
    // 1,230,000.
    EXPECT_DOUBLE_EQ(hp[0].toDouble(), 1100000);
    EXPECT_DOUBLE_EQ(hp[1].toDouble(), 20000);
    EXPECT_DOUBLE_EQ(hp[2].toDouble(), 110000);
    EXPECT_DOUBLE_EQ(hp[3].toDouble(), 1230000);
    EXPECT_DOUBLE_EQ(hp[4].toDouble(), 400000);
    // No down payment: this is a direct purchase, not one from an order.
    EXPECT_DOUBLE_EQ(hp[5].toDouble(), 0);
    EXPECT_DOUBLE_EQ(hp[6].toDouble(), 830000);
    EXPECT_EQ(hp[7].toString(), "bl");
    EXPECT_EQ(hp[8].toString(), "INV-991");
    // No order number on a direct purchase, stored as NULL rather than an empty string.
    EXPECT_TRUE(hp[9].isNull());
    EXPECT_EQ(hp[10].toString(), "Kas");
    EXPECT_EQ(hp[11].toString(), "g");
    // ORDER BY id with firstRow returns the document's first line, the B01 sack line.
    const QVariantList l1 = db().firstRow(
        QStringLiteral("SELECT kode, jumlah, satuan, harga, total, jml_kembali, sisa, satuan2, satuan3 FROM dpembelian "
                       "WHERE nomor = ? ORDER BY id"),
        {saved.nomor});
    ASSERT_FALSE(l1.isEmpty());
    EXPECT_EQ(l1[0].toString(), "B01");
    EXPECT_DOUBLE_EQ(l1[1].toDouble(), 2);
    EXPECT_EQ(l1[2].toString(), "KARUNG");
    EXPECT_DOUBLE_EQ(l1[3].toDouble(), 500000);
    EXPECT_DOUBLE_EQ(l1[4].toDouble(), 1000000);
    EXPECT_DOUBLE_EQ(l1[5].toDouble(), 0);
    // sisa 2 is the quantity bought minus jml_kembali 0.
    EXPECT_DOUBLE_EQ(l1[6].toDouble(), 2);
    EXPECT_EQ(l1[7].toString(), "KARUNG");
    EXPECT_EQ(l1[8].toString(), "KARUNG");
    EXPECT_EQ(rowCount(db(), "dpembelian"), 3);

    // Stock card row of the sack line: 100 KG at 10,000 per KG.
    const QVariantList card = db().firstRow(
        QStringLiteral("SELECT tanggal, no_ref, namaP, satuan, masuk, keluar, harga, sisa FROM keluar_masuk2 "
                       "WHERE inv_code = 'B01'"));
    ASSERT_FALSE(card.isEmpty());
    EXPECT_EQ(card[0].toString(), "2024-03-14");
    EXPECT_EQ(card[1].toString(), "PT0324A10001");
    EXPECT_EQ(card[2].toString(), "PT Sumber Makmur");
    EXPECT_EQ(card[3].toString(), "KARUNG");
    EXPECT_DOUBLE_EQ(card[4].toDouble(), 100);
    EXPECT_DOUBLE_EQ(card[5].toDouble(), 0);
    EXPECT_DOUBLE_EQ(card[6].toDouble(), 10000);
    EXPECT_DOUBLE_EQ(card[7].toDouble(), 110);

    // Items: quantities, last price and moving-average cost.
    EXPECT_DOUBLE_EQ(itemValue("B01", "jumlah_akhir"), 110);
    EXPECT_DOUBLE_EQ(itemValue("B01", "masuk"), 100);
    EXPECT_DOUBLE_EQ(itemValue("B01", "jumlah_beli"), 100);
    EXPECT_DOUBLE_EQ(itemValue("B01", "total_beli"), 1000000);
    EXPECT_DOUBLE_EQ(itemValue("B01", "harga_beli"), 10000);
    EXPECT_NEAR(itemValue("B01", "hpp"), 1010000.0 / 110.0, 1e-9);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT tgl_beli FROM barang WHERE kode = 'B01'")).toString(), "2024-03-14");
    // B02 had no stock before, so its cost becomes the new price 2,000 outright.
    EXPECT_DOUBLE_EQ(itemValue("B02", "hpp"), 2000);
    // B03: 2 RIM before plus 3 gives 5. (2 × 30,000 + 90,000) / 5 = 30,000, so the cost is
    // unchanged.
    EXPECT_DOUBLE_EQ(itemValue("B03", "jumlah_akhir"), 5);
    EXPECT_DOUBLE_EQ(itemValue("B03", "hpp"), 30000);

    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Status FROM pemasok WHERE kode = 'S01'")).toString(), "p");
    // Each series the save used moved by exactly one.
    EXPECT_EQ(counter(Counter::PT), 1);
    EXPECT_EQ(counter(Counter::GL), 1);
    EXPECT_EQ(counter(Counter::PN), 1);
    EXPECT_TRUE(saveLockFree(db()));
}

// The moving-average cost of one line, over warehouse plus shop window, with
// the cost of the new goods taken whole when nothing (or less) was on hand.
TEST_F(PurchaseSaveTest, AverageCostFollowsTheStockBeforeEachLine) {
    // Per case: B02's stock and cost before the save (warehouse, window, hpp), one line (jumlah,
    // satuan, harga, total, dpp), and the expected figures after.
    struct Case {
        const char* name;
        double warehouse, window, hpp;
        double jumlah;
        const char* satuan;
        double harga, total, dpp;
        double expectHpp, expectWarehouse, expectHargaBeli;
    };
    // Worked cases. 10 at 1,000 plus 15,000 for 10 gives (10,000 + 15,000) / 20 = 1,250. The
    // window case gives (5 × 100 + 1,000) / 10 = 150, while only the warehouse rises to 5. 2 DUS
    // of 12 give 24 PCS at 48,000 / 24 = 2,000. From -4, buying 10 leaves 6 at 1,200 / 10 = 120.
    // With VAT, (10 × 9,000 + 100,000) / 20 = 9,500 while harga_beli keeps 11,000.
    const Case cases[] = {
        {"first purchase without stock", 0, 0, 0, 4, "PCS", 250, 1000, 1000, 250, 4, 250},
        {"10 on hand at 1,000 plus 10 for 15,000", 10, 0, 1000, 10, "PCS", 1500, 15000, 15000, 1250, 20, 1500},
        {"shop window counts", 0, 5, 100, 5, "PCS", 200, 1000, 1000, 150, 5, 200},
        {"big unit of 12", 0, 0, 0, 2, "DUS", 24000, 48000, 48000, 2000, 24, 2000},
        {"stock of -4 before: the new goods' cost", -4, 0, 100, 10, "PCS", 120, 1200, 1200, 120, 6, 120},
        {"stock of -10 before: the new goods' cost", -10, 0, 100, 10, "PCS", 120, 1200, 1200, 120, 0, 120},
        {"stock exactly 0 with an old cost", 0, 0, 500, 10, "PCS", 120, 1200, 1200, 120, 10, 120},
        {"VAT included: cost on the tax base", 10, 0, 9000, 10, "PCS", 11000, 110000, 100000, 9500, 20, 11000},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // B02 is reset before every case, so each case's cost starts from its own figures,
        // although the saves themselves pile up.
        db().exec(QStringLiteral("UPDATE barang SET jumlah_akhir = ?, jumlah_etalase = ?, hpp = ? WHERE kode = 'B02'"),
                  {c.warehouse, c.window, c.hpp});
        // Freight 0, VAT the gap between total and dpp, and the whole total paid. Each document
        // therefore balances, and only the goods line depends on the case.
        PurchaseDocument doc =
            purchaseOf({purchaseLine("B02", "Teh Celup", c.jumlah, QLatin1String(c.satuan), c.harga, c.total, c.dpp)},
                       0, c.total - c.dpp, c.total);
        const SavedPurchase saved = savePurchase(db(), doc);
        ++n;
        EXPECT_NEAR(itemValue("B02", "hpp"), c.expectHpp, 1e-9);
        EXPECT_DOUBLE_EQ(itemValue("B02", "jumlah_akhir"), c.expectWarehouse);
        EXPECT_DOUBLE_EQ(itemValue("B02", "jumlah_etalase"), c.window);
        EXPECT_DOUBLE_EQ(itemValue("B02", "harga_beli"), c.expectHargaBeli);
        // The goods are debited at the same base the cost takes.
        EXPECT_DOUBLE_EQ(journalLines(db(), saved.journal).front().debet, c.dpp);
    }
    // One purchase number was used per case.
    EXPECT_EQ(counter(Counter::PT), n);
    expectRunningTotalsMatchLines(db(), kLaba);
}

// Two rows of one item: the second row's card balance and average include
// the first, and the journal carries one goods line with their sum.
TEST_F(PurchaseSaveTest, SameItemTwiceMovesStockRowByRow) {
    // 10 PCS at 1,000 = 10,000 plus 1 DUS at 14,400, for 24,400 paid in full.
    PurchaseDocument doc = purchaseOf(
        {purchaseLine("B02", "Teh Celup", 10, "PCS", 1000), purchaseLine("B02", "Teh Celup", 1, "DUS", 14400)}, 0, 0,
        24400);
    const SavedPurchase saved = savePurchase(db(), doc);
    // Both rows hit one account, so the journal merges them into a single goods debit.
    purchaseSaveExpectLines(db(), saved.journal, {{kPersediaan, 24400, 0}, {kKas, 0, 24400}});

    std::vector<std::tuple<double, double, double>> rows;  // masuk, harga, sisa
    db().eachRow(QStringLiteral("SELECT masuk, harga, sisa FROM keluar_masuk2 WHERE inv_code = 'B02' ORDER BY id"), {},
                 [&](const QSqlQuery& q) {
                     rows.emplace_back(q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble());
                 });
    ASSERT_EQ(rows.size(), 2u);
    // The DUS row counts as 12 PCS at 14,400 / 12 = 1,200. Its card balance 22 includes the 10
    // from the row before.
    EXPECT_EQ(rows[0], std::make_tuple(10.0, 1000.0, 10.0));
    EXPECT_EQ(rows[1], std::make_tuple(12.0, 1200.0, 22.0));
    // 10 at 1,000 first, then (1,000 x 10 + 14,400) / 22.
    EXPECT_NEAR(itemValue("B02", "hpp"), 24400.0 / 22.0, 1e-9);
    // jumlah_beli adds both rows in small units (10 + 12). harga_beli is the later row's per-PCS
    // price.
    EXPECT_DOUBLE_EQ(itemValue("B02", "jumlah_beli"), 22);
    EXPECT_DOUBLE_EQ(itemValue("B02", "total_beli"), 24400);
    EXPECT_DOUBLE_EQ(itemValue("B02", "harga_beli"), 1200);
}

// The credit side by what is paid now and how: a rest becomes a payable
// and a supplier line; an overpayment keeps its negative payable and posts
// the supplier line on the debit side; a rest under half a sen is none.
TEST_F(PurchaseSaveTest, PaymentAndPayableByAmountPaid) {
    // credits lists the journal lines after the goods debit. An empty payable means no payable row
    // is expected. caraBayar is null where the column should be NULL.
    struct Case {
        const char* name;
        const char* paid;
        PurchasePayment way;
        std::vector<PurchaseSaveLine> credits;  // the lines after the goods line
        std::optional<double> payable;
        const char* caraBayar;
    };
    // Every case buys 100 × 1,000 = 100,000. Overpaying 150,000 leaves 100,000 - 150,000 =
    // -50,000, which is posted as a 50,000 debit to kHutang.
    const Case cases[] = {
        {"paid in full in cash", "100,000.00", PurchasePayment::Kas, {{kKas, 0, 100000}}, std::nullopt, "Kas"},
        {"nothing paid", "0", PurchasePayment::Kas, {{kHutang, 0, 100000}}, 100000, "Kas"},
        {"nothing paid, no option", "", PurchasePayment::None, {{kHutang, 0, 100000}}, 100000, nullptr},
        {"part through the bank",
         "60,000.00",
         PurchasePayment::Bank,
         {{kBca, 0, 60000}, {kHutang, 0, 40000}},
         40000,
         "Bank"},
        {"overpaid", "150,000.00", PurchasePayment::Kas, {{kKas, 0, 150000}, {kHutang, 50000, 0}}, -50000, "Kas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built with nothing paid; the paid text is then set per case as the user would type it,
        // commas included.
        PurchaseDocument doc = purchaseOf({purchaseLine("B02", "Teh Celup", 100, "PCS", 1000)}, 0, 0, 0, c.way);
        doc.jumlahBayar = QLatin1String(c.paid);
        // Without this the document would keep the rest that purchaseOf filled in. Cleared, the
        // save has to work the rest out from the paid text.
        doc.sisa.clear();  // the rest as the save works it out
        if (c.way == PurchasePayment::Bank)
            doc.bank = {QStringLiteral("BCA"), QStringLiteral("Bank Central Asia"), kBca, QStringLiteral("Bank BCA")};
        const SavedPurchase saved = savePurchase(db(), doc);
        std::vector<PurchaseSaveLine> expected = {{kPersediaan, 100000, 0}};
        expected.insert(expected.end(), c.credits.begin(), c.credits.end());
        purchaseSaveExpectLines(db(), saved.journal, expected);
        // A payable starts with kredit and sisa both at the unpaid amount, with Status "b", even
        // when that amount is negative.
        if (c.payable) {
            const QVariantList p = db().firstRow(
                QStringLiteral("SELECT kredit, sisa, Status FROM hutang WHERE nomor = ?"), {saved.hutang});
            ASSERT_FALSE(p.isEmpty());
            EXPECT_DOUBLE_EQ(p[0].toDouble(), *c.payable);
            EXPECT_DOUBLE_EQ(p[1].toDouble(), *c.payable);
            EXPECT_EQ(p[2].toString(), "b");
        } else {
            // A purchase paid in full returns no payable number.
            EXPECT_TRUE(saved.hutang.isEmpty());
        }
        const QVariant cara =
            db().scalar(QStringLiteral("SELECT cara_bayar FROM hpembelian WHERE nomor = ?"), {saved.nomor});
        // cara_bayar holds the way's name, and NULL when the document chose none.
        if (c.caraBayar)
            EXPECT_EQ(cara.toString(), QLatin1String(c.caraBayar));
        else
            EXPECT_TRUE(cara.isNull());
    }
    expectRunningTotalsMatchLines(db(), kLaba);
}

// An adjustment ("PA") counts on the purchase counter, names the adjusted
// purchase, and a negative line takes goods out at its value.
TEST_F(PurchaseSaveTest, AdjustmentSharesTheCounterAndTakesNegativeLines) {
    // One line of -2 KG at 1,000, worth -2,000.
    PurchaseDocument adj = purchaseOf({purchaseLine("B01", "Gula Pasir", -2, "KG", 1000)});
    adj.kind = PurchaseKind::Adjustment;
    // The adjustment keeps the number it was given. noPembelian names the purchase it adjusts,
    // which lands in no_ref.
    adj.nomor = QStringLiteral("PA0324A10001");
    adj.noPembelian = QStringLiteral("PT0224A10007");
    const SavedPurchase saved = savePurchase(db(), adj);
    EXPECT_EQ(saved.nomor, "PA0324A10001");
    const QVariantList hp =
        rowOf(db(), QStringLiteral("SELECT tipe, no_ref, hutang FROM hpembelian WHERE nomor = ?"), {saved.nomor});
    EXPECT_EQ(hp[0].toString(), "p");
    EXPECT_EQ(hp[1].toString(), "PT0224A10007");
    EXPECT_DOUBLE_EQ(hp[2].toDouble(), -2000);
    // The goods go out on the credit side, the negative payable on the debit side.
    purchaseSaveExpectLines(db(), saved.journal, {{kPersediaan, 0, 2000}, {kHutang, 2000, 0}});
    // The adjustment wrote the only dtrhutang row, and it points at the adjusted purchase.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT no_ref FROM dtrhutang")).toString(), "PT0224A10007");
    // 10 KG on hand minus 2. The card records the 2 as keluar, not as a negative masuk.
    EXPECT_DOUBLE_EQ(itemValue("B01", "jumlah_akhir"), 8);
    EXPECT_DOUBLE_EQ(
        db().scalar(QStringLiteral("SELECT keluar FROM keluar_masuk2 WHERE no_ref = ?"), {saved.nomor}).toDouble(), 2);
    // (1,000 x 10 - 2,000) / 8
    EXPECT_DOUBLE_EQ(itemValue("B01", "hpp"), 1000);

    // The adjustment used sequence 0001 of the purchase counter. This purchase's number was
    // therefore taken, so it gets 0002 and reports the renumbering.
    const SavedPurchase next =
        savePurchase(db(), purchaseOf({purchaseLine("B02", "Teh Celup", 1, "PCS", 500)}, 0, 0, 500));
    EXPECT_EQ(next.nomor, "PT0324A10002");
    EXPECT_TRUE(next.renumbered);
    expectRunningTotalsMatchLines(db(), kLaba);
}

// Each refusal before the lock: its message, and nothing written at all.
TEST_F(PurchaseSaveTest, RefusalsWriteNothing) {
    // change edits the document or the database before the save. title is the expected message
    // title, "Pesan" unless a case says otherwise.
    struct Case {
        const char* name;
        std::function<void(PurchaseDocument&, Database&)> change;
        QString text;
        QString title = QStringLiteral("Pesan");
    };
    // Each case makes one change to a valid, fully paid 100,000 cash purchase, so exactly one
    // check can fail.
    const std::vector<Case> cases = {
        {"no right to enter purchases",
         [](PurchaseDocument&, Database& d) {
             // Sets user A1's 59-character flag to all ones except position 53, and expects the
             // access-restriction refusal.
             QString flag(59, QLatin1Char('1'));
             flag[53] = QLatin1Char('0');
             d.exec(QStringLiteral("UPDATE user1 SET Flag = ? WHERE user_id = 'A1'"), {flag});
         },
         QStringLiteral("Pembatasan hak akses")},
        {"no supplier code", [](PurchaseDocument& p, Database&) { p.kodePemasok.clear(); },
         emptyBoxText(QStringLiteral("Pemasok"))},
        {"no supplier name", [](PurchaseDocument& p, Database&) { p.namaPemasok = QStringLiteral("  "); },
         emptyBoxText(QStringLiteral("Pemasok"))},
        {"no remark", [](PurchaseDocument& p, Database&) { p.keterangan.clear(); },
         emptyBoxText(QStringLiteral("Keterangan"))},
        {"no reference", [](PurchaseDocument& p, Database&) { p.referensi.clear(); },
         emptyBoxText(QStringLiteral("Referensi Beli Langsung"))},
        {"zero subtotal",
         [](PurchaseDocument& p, Database&) {
             // A zero price gives a zero line total. fillTotals then brings the document's totals
             // down to 0 to match.
             p.lines = {purchaseLine("B02", "Teh Celup", 1, "PCS", 0)};
             fillTotals(p, 0, 0, 0);
         },
         emptyBoxText(QStringLiteral("Harga Satuan"))},
        {"no lines", [](PurchaseDocument& p, Database&) { p.lines.clear(); }, emptyBoxText(QStringLiteral("Kode"))},
        {"adjustment without the adjusted purchase",
         [](PurchaseDocument& p, Database&) { p.kind = PurchaseKind::Adjustment; },
         emptyBoxText(QStringLiteral("Dari No. Transaksi"))},
        {"paid without a payment way", [](PurchaseDocument& p, Database&) { p.payment = PurchasePayment::None; },
         QStringLiteral("Pilih Cara Pembayaran"), QString()},
        {"bank without a bank", [](PurchaseDocument& p, Database&) { p.payment = PurchasePayment::Bank; },
         QStringLiteral("Bank belum dipilih !")},
        {"BG not confirmed", [](PurchaseDocument& p, Database&) { p.payment = PurchasePayment::BG; },
         QStringLiteral("Data BG belum diisi !")},
        {"freight not a number", [](PurchaseDocument& p, Database&) { p.biayaKirim = QStringLiteral("12a"); },
         QStringLiteral("Nilai Biaya Kirim bukan angka !")},
        {"paid not a number", [](PurchaseDocument& p, Database&) { p.jumlahBayar = QStringLiteral("-"); },
         QStringLiteral("Nilai Jumlah bukan angka !")},
        {"quantity not a number", [](PurchaseDocument& p, Database&) { p.lines[0].jumlah = QStringLiteral("x"); },
         QStringLiteral("Jumlah, harga atau total pada baris 1 bukan angka !")},
        {"unit of another item", [](PurchaseDocument& p, Database&) { p.lines[0].satuan = QStringLiteral("LUSIN"); },
         QStringLiteral("Satuan LUSIN pada baris 1 bukan satuan barang B02 (PCS / DUS) !")},
        {"item deleted after entry",
         [](PurchaseDocument&, Database& d) { d.exec(QStringLiteral("DELETE FROM barang WHERE kode = 'B02'")); },
         QStringLiteral("Kode barang B02 pada baris 1 tidak ditemukan !")},
        {"inventory account is a heading",
         [](PurchaseDocument&, Database& d) {
             d.exec(QStringLiteral("UPDATE barang SET perkiraan_barang = ? WHERE kode = 'B02'"), {kHeading});
         },
         QStringLiteral("Perkiraan persediaan barang B02 (01.1000) tidak ada atau bukan perkiraan detail !")},
        {"freight link missing after entry",
         [](PurchaseDocument& p, Database& d) {
             // 5,000 freight makes the freight account necessary, so removing the bkb link row
             // must stop the save.
             fillTotals(p, 5000, 0, 105000);
             d.exec(QStringLiteral("DELETE FROM penghubung WHERE kode = 'bkb'"));
         },
         QStringLiteral("Perkiraan penghubung Biaya Kirim Pembelian (bkb) belum diisi !")},
        {"unknown supplier", [](PurchaseDocument& p, Database&) { p.kodePemasok = QStringLiteral("S99"); },
         QStringLiteral("Pemasok dengan kode S99 tidak ditemukan !")},
        {"from an order without the order", [](PurchaseDocument& p, Database&) { p.kind = PurchaseKind::FromOrder; },
         QStringLiteral("Pilih dulu nomor order pembelian !")},
        {"down payment on a direct purchase",
         [](PurchaseDocument& p, Database&) { p.uangMuka = QStringLiteral("10,000.00"); },
         QStringLiteral("Uang muka dan nomor order hanya untuk pembelian \"Dari Order\" !")},
        {"totals that disagree with the lines",
         [](PurchaseDocument& p, Database&) { p.totals = QStringLiteral("100,001.00"); },
         QStringLiteral("Total pembelian tidak sama dengan jumlah baris, biaya kirim dan PPN. "
                        "Periksa kembali transaksi Anda !")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opens a transaction around the case so change()'s edits to the database are undone by
        // the rollback at the end, keeping cases independent.
        m_db.db().begin();  // each case's change to the database is undone after it
        PurchaseDocument doc = purchaseOf({purchaseLine("B02", "Teh Celup", 100, "PCS", 1000)}, 0, 0, 100000);
        c.change(doc, db());
        // Taken after change() so the setup edit itself is not counted as a write.
        const PurchaseSaveSnapshot before = purchaseSaveSnapshot(db());
        try {
            savePurchase(db(), doc);
            // Reaching this line means the save did not throw.
            ADD_FAILURE() << "saved";
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.text(), c.text);
            EXPECT_EQ(e.title(), c.title);
        } catch (const AppError& e) {
            ADD_FAILURE() << e.what();
        }
        EXPECT_TRUE(purchaseSaveSnapshot(db()) == before);
        // The lock must be free even though the save was refused.
        EXPECT_TRUE(saveLockFree(db()));
        m_db.db().rollback();
    }
}

// A failure in the middle of the lines (after the journal, the payable and
// the first line): everything is rolled back, counters included, the lock
// is free, and the next save goes through with the same number.
TEST_F(PurchaseSaveTest, FailureMidSaveRollsEverythingBack) {
    // The trigger that refuses the B03 line is created in each engine's own syntax.
    if (db().engine() == Engine::Postgres) {
        db().exec(QStringLiteral(
            "CREATE FUNCTION refuse_b03() RETURNS trigger AS $$ BEGIN "
            "IF NEW.kode = 'B03' THEN RAISE EXCEPTION 'disk penuh'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql;"));
        db().exec(
            QStringLiteral("CREATE TRIGGER refuse_b03 BEFORE INSERT ON dpembelian FOR EACH ROW "
                           "EXECUTE FUNCTION refuse_b03()"));
    } else {
        db().exec(
            QStringLiteral("CREATE TRIGGER refuse_b03 BEFORE INSERT ON dpembelian WHEN NEW.kode = 'B03' "
                           "BEGIN SELECT RAISE(ABORT, 'disk penuh'); END"));
    }
    // B01 comes first, so its line, the journal and the payable are written before the B03 insert
    // is refused.
    const PurchaseDocument doc = purchaseOf(
        {purchaseLine("B01", "Gula Pasir", 2, "KARUNG", 500000), purchaseLine("B03", "Kertas HVS", 3, "RIM", 30000)}, 0,
        0, 400000);
    const PurchaseSaveSnapshot before = purchaseSaveSnapshot(db());
    try {
        savePurchase(db(), doc);
        ADD_FAILURE() << "saved";
    } catch (const AppError& e) {
        // Only the start of the text is checked, since the database error may follow the lead.
        EXPECT_TRUE(e.text().startsWith(
            QStringLiteral("Ada masalah dalam proses , coba periksa transaksi Anda dan Anda restart program Anda!!")))
            << e.what();
    }
    // The whole snapshot matches, counters included, so nothing from the half-done save stays.
    EXPECT_TRUE(purchaseSaveSnapshot(db()) == before);
    EXPECT_TRUE(saveLockFree(db()));

    // PostgreSQL needs the table name to drop a trigger; SQLite does not.
    db().exec(QStringLiteral("DROP TRIGGER refuse_b03") +
              (db().engine() == Engine::Postgres ? QStringLiteral(" ON dpembelian") : QString()));
    // The same document now saves under the first numbers of each series, as if the failed save
    // had never run.
    const SavedPurchase saved = savePurchase(db(), doc);
    EXPECT_EQ(saved.nomor, "PT0324A10001");
    EXPECT_EQ(saved.journal, "GL0324A10001");
    EXPECT_EQ(saved.hutang, "PN0324A10001");
    expectRunningTotalsMatchLines(db(), kLaba);
}

// Two frames showed the same number: the second save gets the next one and
// says so. With the lock held elsewhere nothing is written.
TEST_F(PurchaseSaveTest, ShownNumberTakenMeanwhileIsRenumberedAndAHeldLockRefuses) {
    // Saving one document twice stands for two frames that showed the same number.
    const PurchaseDocument doc = purchaseOf({purchaseLine("B02", "Teh Celup", 1, "PCS", 500)}, 0, 0, 500);
    EXPECT_EQ(savePurchase(db(), doc).nomor, "PT0324A10001");
    const SavedPurchase second = savePurchase(db(), doc);
    EXPECT_EQ(second.nomor, "PT0324A10002");
    EXPECT_TRUE(second.renumbered);

    // A number stored by another way (an old file, another user's counter
    // reset) is skipped as well.
    db().exec(QStringLiteral("INSERT INTO hpembelian (nomor, tanggal) VALUES ('PT0324A10003', '2024-03-01')"));
    EXPECT_EQ(savePurchase(db(), doc).nomor, "PT0324A10004");

    // The lock is held through a second connection, as another workstation would hold it.
    auto other = m_db.openSecond();
    SaveLock held(*other);
    const PurchaseSaveSnapshot before = purchaseSaveSnapshot(db());
    try {
        savePurchase(db(), doc);
        ADD_FAILURE() << "saved under a held lock";
    } catch (const RuleError& e) {
        EXPECT_EQ(e.text(), saveLockBusyText());
    }
    EXPECT_TRUE(purchaseSaveSnapshot(db()) == before);
}

// An own BG issued without a due date that exists ("31/02" reads as no
// date) or without one at all, or worth nothing or less, is refused by the
// BG step's own message alone (no lead asking for a restart), whole or part
// of the amount; the database is as before.
TEST_F(PurchaseSaveTest, AnOwnBgWithoutARealDueDateOrAValueIsRefusedAndNothingIsWritten) {
    // Three due dates: one that does not exist, none at all, and a real one.
    for (const QDate& due : {QDate(2024, 2, 31), QDate(), QDate(2024, 4, 15)}) {
        // Dates without a real value are paired with positive amounts, the whole 500,000 and a
        // part of 300,000, so only the date is at fault. The real date is paired with zero and a
        // negative amount, so only the value is.
        for (const double nilai :
             due.isValid() ? std::vector<double>{0.0, -250000.0} : std::vector<double>{500000.0, 300000.0}) {
            SCOPED_TRACE((due.isNull() ? "none " : due.isValid() ? "15/04 " : "31/02 ") + std::to_string(nilai));
            PurchaseDocument doc =
                purchaseOf({purchaseLine("B02", "Teh Celup", 500, "PCS", 1000)}, 0, 0, 500000, PurchasePayment::BG);
            doc.bg.confirmed = true;
            doc.bg.noBg = QStringLiteral("CK-0001");
            doc.bg.bank = QStringLiteral("BCA");
            doc.bg.namaBank = QStringLiteral("Bank Central Asia");
            doc.bg.perkiraan = kBca;
            doc.bg.deskripsi = QStringLiteral("Bank BCA");
            doc.bg.tglCair = due;
            doc.bg.nilaiBg = nilai;
            doc.bg.jumlahBayar = 500000;
            // The rest account is filled in, so the BG step's refusal cannot come from a missing
            // rest account.
            doc.bg.restPerkiraan = kKas;
            doc.bg.restDeskripsi = QStringLiteral("Kas");
            // A full dump of the database, a stricter comparison than the snapshot.
            const std::vector<QString> before = databaseContents(db());
            try {
                savePurchase(db(), doc);
                ADD_FAILURE() << "saved";
            } catch (const AppError& e) {
                // Exact equality: the message must be the BG step's own, with nothing before it.
                EXPECT_EQ(e.text(), due.isValid() ? bgValueRefusal() : bgDueDateRefusal());
            }
            EXPECT_EQ(databaseContents(db()), before);
        }
    }
}

// Paying by BG: a new own BG, a BG below the amount with its rest account,
// a received BG passed on, and one passed on elsewhere meanwhile.
TEST_F(PurchaseSaveTest, BgPayments) {
    // Builds a confirmed own BG on kBca, due 2024-04-30, worth nilai and paying bayar.
    const auto ownBg = [](double nilai, double bayar) {
        BgDraft d;
        d.confirmed = true;
        d.noBg = QStringLiteral("CK-0001");
        d.bank = QStringLiteral("BCA");
        d.namaBank = QStringLiteral("Bank Central Asia");
        d.perkiraan = kBca;
        d.deskripsi = QStringLiteral("Bank BCA");
        d.tglCair = QDate(2024, 4, 30);
        d.nilaiBg = nilai;
        d.jumlahBayar = bayar;
        return d;
    };
    {
        SCOPED_TRACE("own BG of the whole amount, 123,456,789.25");
        // A large amount with a fractional part, paid wholly by one own BG.
        PurchaseDocument doc = purchaseOf({purchaseLine("B01", "Gula Pasir", 1, "KG", 123456789.25)}, 0, 0,
                                          123456789.25, PurchasePayment::BG);
        doc.bg = ownBg(123456789.25, 123456789.25);
        const SavedPurchase saved = savePurchase(db(), doc);
        EXPECT_EQ(saved.bg, "GK0324A10001");
        // An own BG is credited to kHg.
        purchaseSaveExpectLines(db(), saved.journal, {{kPersediaan, 123456789.25, 0}, {kHg, 0, 123456789.25}});
        const QVariantList bg = db().firstRow(
            QStringLiteral("SELECT Status, jumlah, no_ref, kode_pelanggan, pelanggan, kode_pemasok, pemasok, no_bg, "
                           "perkiraan, tgl_cair FROM bg WHERE nomor = ?"),
            {saved.bg});
        ASSERT_FALSE(bg.isEmpty());
        // The new register row has Status "kb" and names the purchase in no_ref. The supplier is
        // stored in both the customer and supplier columns.
        EXPECT_EQ(bg[0].toString(), "kb");
        EXPECT_DOUBLE_EQ(bg[1].toDouble(), 123456789.25);
        EXPECT_EQ(bg[2].toString(), saved.nomor);
        EXPECT_EQ(bg[3].toString(), "S01");
        EXPECT_EQ(bg[4].toString(), "PT Sumber Makmur");
        EXPECT_EQ(bg[5].toString(), "S01");
        EXPECT_EQ(bg[6].toString(), "PT Sumber Makmur");
        EXPECT_EQ(bg[7].toString(), "CK-0001");
        EXPECT_EQ(bg[9].toString(), "2024-04-30");
        // Issuing the BG advanced the GM counter once.
        EXPECT_EQ(counter(Counter::GM), 1);
        EXPECT_EQ(
            db().scalar(QStringLiteral("SELECT cara_bayar FROM hpembelian WHERE nomor = ?"), {saved.nomor}).toString(),
            "BG");
    }
    {
        SCOPED_TRACE("BG of 300,000 against 500,000 paid, the rest from cash, 200,000 owed");
        // 700,000 of goods with 500,000 paid: 300,000 by BG and 200,000 from kKas, leaving 200,000
        // owed.
        PurchaseDocument doc =
            purchaseOf({purchaseLine("B02", "Teh Celup", 700, "PCS", 1000)}, 0, 0, 500000, PurchasePayment::BG);
        doc.bg = ownBg(300000, 500000);
        doc.bg.restPerkiraan = kKas;
        doc.bg.restDeskripsi = QStringLiteral("Kas");
        const SavedPurchase saved = savePurchase(db(), doc);
        purchaseSaveExpectLines(db(), saved.journal,
                                {{kPersediaan, 700000, 0}, {kHg, 0, 300000}, {kKas, 0, 200000}, {kHutang, 0, 200000}});
        // The payable is numbered before the BG.
        EXPECT_EQ(saved.hutang, "PN0324A10001");
        // The second own BG of the test gets the next number in its series.
        EXPECT_EQ(saved.bg, "GK0324A10002");
    }
    {
        SCOPED_TRACE("received BG passed on");
        // A received BG with Status "mb" sits in the register, ready to be passed on.
        db().exec(
            QStringLiteral("INSERT INTO bg (nomor, no_bg, bank, jumlah, tgl_terima, tgl_cair, kode_pelanggan, "
                           "pelanggan, Status) VALUES ('GM0324A10009', 'BG-100', 'Bank BRI', 16777217, "
                           "'2024-03-01', '2024-03-30', 'C02', 'Toko Jaya', 'mb')"));
        // Passing a listed BG must not add a register row.
        const int rows = rowCount(db(), "bg");
        PurchaseDocument doc =
            purchaseOf({purchaseLine("B01", "Gula Pasir", 1, "KARUNG", 16777217)}, 0, 0, 16777217, PurchasePayment::BG);
        doc.bg.confirmed = true;
        // fromList makes the save use the register row named by listedNomor.
        doc.bg.fromList = true;
        doc.bg.listedNomor = QStringLiteral("GM0324A10009");
        doc.bg.noBg = QStringLiteral("BG-100");
        doc.bg.nilaiBg = 16777217;
        doc.bg.jumlahBayar = 16777217;
        const SavedPurchase saved = savePurchase(db(), doc);
        EXPECT_EQ(saved.bg, "GM0324A10009");
        // A passed-on BG is credited to kBg, not to kHg.
        purchaseSaveExpectLines(db(), saved.journal, {{kPersediaan, 16777217, 0}, {kBg, 0, 16777217}});
        // The register row moves from "mb" to "mp" and keeps its number.
        EXPECT_EQ(status("GM0324A10009"), "mp");
        EXPECT_EQ(rowCount(db(), "bg"), rows);

        SCOPED_TRACE("the same BG passed on again");
        // The row is no longer "mb", so passing the same BG again must be refused, leaving
        // everything as it was and the lock free.
        const PurchaseSaveSnapshot before = purchaseSaveSnapshot(db());
        try {
            savePurchase(db(), doc);
            ADD_FAILURE() << "passed on twice";
        } catch (const AppError& e) {
            EXPECT_TRUE(
                e.text().contains(QStringLiteral("BG No : BG-100 sudah tidak ada di daftar BG yang belum cair")))
                << e.what();
        }
        EXPECT_TRUE(purchaseSaveSnapshot(db()) == before);
        EXPECT_TRUE(saveLockFree(db()));
    }
    {
        SCOPED_TRACE("a listed BG of nothing, or above the purchase, passed on");
        // Two more listed BGs: one of 0 and one of 900,000, above the 500,000 purchase.
        db().exec(
            QStringLiteral("INSERT INTO bg (nomor, no_bg, bank, jumlah, tgl_terima, tgl_cair, kode_pelanggan, "
                           "pelanggan, Status) VALUES ('GM0324A10010', 'BG-0', 'Bank BRI', 0, '2024-03-01', "
                           "'2024-03-30', 'C02', 'Toko Jaya', 'mb'), ('GM0324A10011', 'BG-BIG', 'Bank BRI', 900000, "
                           "'2024-03-01', '2024-03-30', 'C02', 'Toko Jaya', 'mb')"));
        const std::pair<const char*, QString> listed[] = {
            {"GM0324A10010", bgValueRefusal()},
            {"GM0324A10011", QStringLiteral("Nilai BG melebihi jumlah pembayaran !")},
        };
        for (const auto& [nomor, message] : listed) {
            PurchaseDocument doc =
                purchaseOf({purchaseLine("B02", "Teh Celup", 500, "PCS", 1000)}, 0, 0, 500000, PurchasePayment::BG);
            doc.bg.confirmed = true;
            doc.bg.fromList = true;
            doc.bg.listedNomor = QLatin1String(nomor);
            doc.bg.noBg = QStringLiteral("BG-X");
            doc.bg.nilaiBg = 500000;  // as the dialog showed it; the register's row is what counts
            doc.bg.jumlahBayar = 500000;
            const std::vector<QString> before = databaseContents(db());
            try {
                savePurchase(db(), doc);
                ADD_FAILURE() << "saved";
            } catch (const AppError& e) {
                // Exact match: either refusal comes with nothing before it.
                EXPECT_EQ(e.text(), message);  // alone: no lead asking for a restart
            }
            EXPECT_EQ(databaseContents(db()), before);
            EXPECT_TRUE(saveLockFree(db()));
        }
    }
    expectRunningTotalsMatchLines(db(), kLaba);
}

// A random series of purchases (both units, both VAT modes, every payment
// way, large amounts). After each: the ledger invariants, each item's stock
// equals its stock before the series plus its card movements, each item's
// cost equals the average worked out here from the card rows and the line
// bases, and each payable equals its purchase's unpaid part. Purchase orders
// are saved, updated and deleted in between (with their own random numbers,
// so the purchases stay the same): their down-payment journals balance and
// keep the running totals equal to a replay, and their headers agree with
// their lines and advance rows.
TEST_F(PurchaseSaveTest, RandomSeriesKeepsTheBooksStockAndCostInvariants) {
    struct Model {
        double stock;
        double hpp;
        double konversi;
    };
    // Tea starts sold below zero, so its first purchase takes the new goods' own cost.
    db().exec(QStringLiteral("UPDATE barang SET jumlah_akhir = -5, hpp = 100 WHERE kode = 'B02'"));
    // Starting figures per item: stock in small units, hpp, and small units per big unit. B01 and
    // B03 hold the fixture's values, B02 those set above.
    std::map<QString, Model> model = {{"B01", {10, 1000, 50}}, {"B02", {-5, 100, 12}}, {"B03", {2, 30000, 5}}};
    // The stock each item had before the series, passed to the books check after every purchase.
    std::map<QString, double> stockBefore = {{"B01", 10}, {"B02", -5}, {"B03", 2}};
    const std::map<QString, std::pair<QString, QString>> units = {
        {"B01", {"KG", "KARUNG"}}, {"B02", {"PCS", "DUS"}}, {"B03", {"RIM", "BOX"}}};
    const std::vector<QString> codes = {"B01", "B02", "B03"};
    // Amounts with and without sen, some large, so rounding and magnitude are both exercised.
    const double amounts[] = {123456789.25, 16777217, 1000, 2500.5, 99.99, 7300000};

    // Fixed seeds make the series repeat. Orders draw from their own generator, so order steps
    // never shift the purchase draws.
    std::mt19937 random(20240315);
    const auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
    addPurchaseOrderSetup(db());
    std::mt19937 orderRandom(20240316);
    const auto orderPick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(orderRandom)); };
    std::vector<QString> orders;
    // Saves one random purchase order and sometimes edits or deletes an earlier one.
    const auto orderStep = [&](int i) {
        std::vector<PurchaseOrderLine> lines;
        const int count = 1 + orderPick(3);
        for (int k = 0; k < count; ++k) {
            const QString kode = codes[orderPick(3)];
            lines.push_back(orderLine(kode, kode, 1 + orderPick(40),
                                      orderPick(2) ? units.at(kode).second : units.at(kode).first,
                                      roundMoney(amounts[orderPick(6)] / (orderPick(2) ? 1 : 3))));
        }
        PurchaseOrderDocument doc = orderOf(lines, orderPick(2) ? 12500 : 0, 0);
        const double totals = *parseStandard(doc.totals);
        const int way = orderPick(4);
        // A down payment of one to four fifths of the order totals, or none when no way is chosen.
        const double down = way == 0 ? 0 : roundMoney(totals * (1 + orderPick(4)) / 5);
        doc.payment = way == 0   ? PurchasePayment::None
                      : way == 1 ? PurchasePayment::Kas
                      : way == 2 ? PurchasePayment::Bank
                                 : PurchasePayment::BG;
        fillOrderTotals(doc, *parseStandard(doc.biayaKirim), down);
        if (doc.payment == PurchasePayment::Bank)
            doc.bank = {QStringLiteral("BCA"), QStringLiteral("Bank Central Asia"), kBca, QStringLiteral("Bank BCA")};
        if (doc.payment == PurchasePayment::BG) {
            doc.bg.confirmed = true;
            doc.bg.noBg = QStringLiteral("OK-%1").arg(i);
            doc.bg.bank = QStringLiteral("BCA");
            doc.bg.tglCair = QDate(2024, 5, 2);
            doc.bg.jumlahBayar = down;
            // The BG covers the whole down payment or a third of it; the rest goes to kBca.
            doc.bg.nilaiBg = orderPick(2) ? down : roundMoney(down / 3);
            doc.bg.restPerkiraan = kBca;
        }
        orders.push_back(savePurchaseOrder(db(), doc).nomor);
        // Now and then an earlier order is corrected, or expires and is deleted.
        if (orders.size() > 1 && orderPick(3) == 0) {
            PurchaseOrderDocument edited =
                orderOf({orderLine("B02", "Teh Celup", 1 + orderPick(9), "DUS", 27500.25)}, 5000, 0);
            edited.nomor = orders[orderPick(int(orders.size()) - 1)];
            updatePurchaseOrder(db(), edited);
        } else if (orders.size() > 2 && orderPick(4) == 0) {
            const QString gone = orders[orderPick(int(orders.size()) - 1)];
            db().exec(QStringLiteral("UPDATE horbeli SET Status = 'k' WHERE no_po = ?"), {gone});
            deletePurchaseOrder(db(), gone);
            // Dropped from the list so later steps never edit or delete it again.
            orders.erase(std::find(orders.begin(), orders.end(), gone));
        }
    };
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        orderStep(i);
        // Half the purchases carry VAT inside the line totals.
        const bool inclusive = pick(2) == 1;
        std::vector<PurchaseLine> lines;
        double vat = 0;
        const int count = 1 + pick(4);
        for (int k = 0; k < count; ++k) {
            const QString kode = codes[pick(3)];
            const bool big = pick(2) == 1;
            const double jumlah = 1 + pick(20);
            // The price is an amount or a seventh of it, rounded to money, which gives uneven sen.
            const double harga = roundMoney(amounts[pick(6)] / (pick(2) ? 1 : 7));
            const double total = roundMoney(jumlah * harga);
            // Inclusive base: a total of 1,110 gives dpp 1,000 and adds 110 to the VAT.
            const double dpp = inclusive ? roundMoney(total * 100 / 111) : total;
            vat += total - dpp;
            lines.push_back(purchaseLine(kode, kode, jumlah, big ? units.at(kode).second : units.at(kode).first, harga,
                                         total, dpp));
        }
        // Freight of 15,000 in about a third of the purchases.
        PurchaseDocument doc = purchaseOf(lines, pick(3) == 0 ? 15000 : 0, roundMoney(vat), 0);
        const double totals = *parseStandard(doc.totals);
        const int way = pick(4);
        // Paid is 0, a quarter, a half, three quarters or the whole of totals.
        const double paid = way == 0 ? 0 : roundMoney(totals * (pick(5) / 4.0));
        doc.payment = way == 0   ? PurchasePayment::None
                      : way == 1 ? PurchasePayment::Kas
                      : way == 2 ? PurchasePayment::Bank
                                 : PurchasePayment::BG;
        // A way was drawn but nothing is paid, so the document falls back to cash.
        if (paid == 0 && way != 0) doc.payment = PurchasePayment::Kas;
        fillTotals(doc, *parseStandard(doc.biayaKirim), *parseStandard(doc.ppn), paid);
        if (doc.payment == PurchasePayment::Bank)
            doc.bank = {QStringLiteral("MDR"), QStringLiteral("Bank Mandiri"), kMandiri,
                        QStringLiteral("Bank Mandiri")};
        if (doc.payment == PurchasePayment::BG) {
            doc.bg.confirmed = true;
            doc.bg.noBg = QStringLiteral("CK-%1").arg(i);
            doc.bg.bank = QStringLiteral("MDR");
            doc.bg.tglCair = QDate(2024, 5, 1);
            doc.bg.jumlahBayar = paid;
            // The BG pays all or half; the half case leaves the rest to kKas.
            doc.bg.nilaiBg = pick(2) ? paid : roundMoney(paid / 2);
            doc.bg.restPerkiraan = kKas;
        }
        const SavedPurchase saved = savePurchase(db(), doc);

        // The cost model: every line of this purchase in order, from its
        // card row (small units) and its base.
        std::vector<std::pair<double, double>> cardRows;  // masuk - keluar, sisa
        // The card rows this purchase wrote, in id order, with the net movement in small units.
        db().eachRow(QStringLiteral("SELECT masuk - keluar, sisa FROM keluar_masuk2 WHERE no_ref = ? ORDER BY id"),
                     {saved.nomor},
                     [&](const QSqlQuery& q) { cardRows.emplace_back(q.value(0).toDouble(), q.value(1).toDouble()); });
        // One card row per line, which the model below relies on to pair rows and lines.
        ASSERT_EQ(cardRows.size(), lines.size());
        // Replays each line in order. The stock after the line must match the card's sisa. The
        // cost is reset to base / q when goods come in with nothing on hand. Otherwise the average
        // is kept only when stock stays positive and the average is not negative; in every other
        // case hpp stays as it was.
        for (size_t k = 0; k < lines.size(); ++k) {
            Model& m = model[lines[k].kode];
            const double q = cardRows[k].first;
            const double base = *parseStandard(lines[k].dpp);
            const double on = m.stock;
            m.stock += q;
            EXPECT_NEAR(cardRows[k].second, m.stock, 1e-6);
            // B02 starts at -5 with cost 100. Buying 10 PCS with base 1,200 finds -5 ≤ 0 on hand,
            // so the cost becomes 120 and the stock 5.
            if (q > 0 && on <= 0)
                m.hpp = base / q;
            else if (m.stock > 0 && (m.hpp * on + base) / m.stock >= 0)
                m.hpp = (m.hpp * on + base) / m.stock;
        }
        std::map<QString, double> expectedHpp;
        for (const QString& kode : codes) expectedHpp[kode] = model[kode].hpp;
        // After every purchase, checks the books against the starting stock and the costs this
        // model expects.
        expectPurchaseBooksAgree(db(), stockBefore, expectedHpp);
    }
}

// Two workstations buy the same item at once through the save lock. The
// item ends with the stock and cost of the same purchases replayed one after
// another in the order they were committed.
TEST_F(PurchaseSaveTest, TwoWorkstationsBuyingOneItemMatchASerialReplay) {
    // Each workstation must commit this many purchases.
    constexpr int kEach = 12;
    std::atomic<int> failures{0};
    // Each thread opens its own connection and seeds its own generator. Only a committed save
    // counts. A busy lock is retried after a 300 µs pause, while any other error ends that thread
    // and is counted as a failure.
    auto workstation = [&](int seed) {
        try {
            auto db = m_db.openSecond();
            std::mt19937 random(seed);
            for (int i = 0; i < kEach;) {
                // Quantity 1 to 9; the price runs from 1,000.25 to 5,999.25.
                const double jumlah = 1 + int(random() % 9);
                const double harga = 1000 + double(random() % 5000) + 0.25;
                PurchaseDocument doc = purchaseOf({purchaseLine("B02", "Teh Celup", jumlah, "PCS", harga)}, 0, 0,
                                                  roundMoney(jumlah * harga));
                doc.userId = QStringLiteral("A1");
                try {
                    savePurchase(*db, doc);
                    ++i;
                } catch (const RuleError& e) {
                    if (e.text() != saveLockBusyText()) throw;
                    QThread::usleep(300);
                }
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            ++failures;
        }
    };
    // Different seeds, so the two threads buy different amounts.
    std::thread a(workstation, 7), b(workstation, 8);
    a.join();
    b.join();
    ASSERT_EQ(failures.load(), 0);

    double stock = 0, hpp = 0;
    int replayed = 0;
    // Each purchase here has one line, so joining card rows to lines by purchase number gives one
    // row per purchase, in the order the saves wrote them.
    db().eachRow(QStringLiteral("SELECT k.masuk, d.total FROM keluar_masuk2 k JOIN dpembelian d ON d.nomor = k.no_ref "
                                "WHERE k.inv_code = 'B02' ORDER BY k.id"),
                 {}, [&](const QSqlQuery& q) {
                     const double masuk = q.value(0).toDouble();
                     const double total = q.value(1).toDouble();
                     // The same averaging as the random test's model. B02 starts at 0, so its
                     // first row takes total / masuk.
                     hpp = stock <= 0 ? total / masuk : (hpp * stock + total) / (stock + masuk);
                     stock += masuk;
                     ++replayed;
                 });
    EXPECT_EQ(replayed, 2 * kEach);
    EXPECT_DOUBLE_EQ(itemValue("B02", "jumlah_akhir"), stock);
    // Relative tolerance, since hpp is large after many purchases.
    EXPECT_NEAR(itemValue("B02", "hpp"), hpp, 1e-9 * hpp);
    // 24 distinct numbers: no two saves took the same purchase number.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(DISTINCT nomor) FROM hpembelian")).toInt(), 2 * kEach);
    expectRunningTotalsMatchLines(db(), kLaba);
    EXPECT_TRUE(saveLockFree(db()));
}
