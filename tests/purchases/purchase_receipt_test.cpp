/*
 * Checks how purchases "Dari Order" receive goods on purchase order lines and what they write. The
 * unit and quantity tests trace a tea line of pieces and boxes through `receiveOnOrderLine`,
 * `checkOrderQuantity` and `savePurchase`. The money tests follow the order's down payment through
 * the purchase journal, the "Dari Order" payable and the advance row. The refusal and failure
 * tests compare a snapshot of every table a receipt writes before and after the save, and check
 * that the save lock is free. The freight tests, the two-connection test and a seeded random
 * series end with `expectOrderInvariants`.
 */
#include "purchase_receipt_fixture.h"

#include "core/doc_number.h"
#include "core/save_lock.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "purchases/purchase_order.h"
#include "support/agreements.h"
#include "support/checked.h"

#include <random>

using namespace bx;
using namespace bx::test;

namespace {

// A journal line as stored in `djurnal`: account, debit and credit.
struct JLine {
    QString perkiraan;
    double debet;
    double kredit;
};

// Reads a journal's lines ordered by `id`, which is the order in which they were written.
// `expectJournal` compares position by position, so this order matters.
std::vector<JLine> linesOf(Database& db, const QString& nomor) {
    std::vector<JLine> out;
    db.eachRow(QStringLiteral("SELECT perkiraan, debet, kredit FROM djurnal WHERE nomor = ? ORDER BY id"), {nomor},
               [&](const QSqlQuery& q) {
                   out.push_back({q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble()});
               });
    return out;
}

// Compares a journal's lines with the expected list, in order. The account must match exactly and
// both amounts must match through `EXPECT_DOUBLE_EQ`.
void expectJournal(Database& db, const QString& nomor, const std::vector<JLine>& expected) {
    const std::vector<JLine> actual = linesOf(db, nomor);
    // `ASSERT_EQ` returns from the function on a count mismatch, so the loop below never indexes
    // past the end of `actual`.
    ASSERT_EQ(actual.size(), expected.size()) << nomor.toStdString();
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].perkiraan, expected[i].perkiraan) << "line " << i;
        EXPECT_DOUBLE_EQ(actual[i].debet, expected[i].debet) << "line " << i;
        EXPECT_DOUBLE_EQ(actual[i].kredit, expected[i].kredit) << "line " << i;
    }
}

// Everything a receipt may write, to compare before and after a refused or
// failed one.
struct PurchaseReceiptSnapshot {
    // Row counts of the tables a receipt inserts into, keyed by table name.
    std::map<QString, int> rows;
    // One text per `dorbeli` line, holding its id, received quantity, units, rest and price joined
    // by '|'. Any change to a line shows up as a different string.
    std::vector<QString> orderLines;
    std::vector<QString> orders;
    std::vector<QString> advances;
    // Document counters of branch A1 for purchases, journals and payables. A refused save must not
    // use up a number.
    int pt = 0, gl = 0, pn = 0;
    // `stock` is the sum of every item's stock on hand and on display. `coa` sums every account's
    // absolute balance plus its running debit and credit, so a posting to any account raises it.
    double stock = 0, coa = 0;
    // The defaulted `==` compares every member, so one comparison covers every table and value the
    // snapshot holds.
    bool operator==(const PurchaseReceiptSnapshot&) const = default;
};

// Reads the snapshot in a fixed order: rows ordered by `ID` or number. Two snapshots of an
// unchanged database are then equal.
PurchaseReceiptSnapshot purchaseReceiptSnapshot(Database& db) {
    PurchaseReceiptSnapshot s;
    for (const char* t : {"hpembelian", "dpembelian", "hjurnal", "djurnal", "hutang", "dtrhutang", "keluar_masuk2"})
        s.rows[QLatin1String(t)] = rowCount(db, QLatin1String(t));
    db.eachRow(QStringLiteral("SELECT ID, jumlah_terima, satuan2, sisa, satuan3, harga FROM dorbeli ORDER BY ID"), {},
               [&](const QSqlQuery& q) {
                   QStringList parts;
                   // Takes the six selected columns as text, in SELECT order.
                   for (int i = 0; i < 6; ++i) parts << q.value(i).toString();
                   s.orderLines.push_back(parts.join(QLatin1Char('|')));
               });
    db.eachRow(QStringLiteral("SELECT no_po, uang_muka, sisa, Status FROM horbeli ORDER BY no_po"), {},
               [&](const QSqlQuery& q) {
                   s.orders.push_back(QStringLiteral("%1|%2|%3|%4")
                                          .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                               q.value(3).toString()));
               });
    db.eachRow(
        QStringLiteral("SELECT no_ref, debet, kredit, sisa FROM jhutang ORDER BY no_ref"), {}, [&](const QSqlQuery& q) {
            s.advances.push_back(
                QStringLiteral("%1|%2|%3|%4")
                    .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()));
        });
    // Reads the counters without advancing them.
    s.pt = readCounter(db, Counter::PT, QStringLiteral("A1"));
    s.gl = readCounter(db, Counter::GL, QStringLiteral("A1"));
    s.pn = readCounter(db, Counter::PN, QStringLiteral("A1"));
    s.stock = db.scalar(QStringLiteral("SELECT sum(jumlah_akhir + jumlah_etalase) FROM barang")).toDouble();
    s.coa = db.scalar(QStringLiteral("SELECT sum(abs(saldo1) + debet1 + kredit1) FROM coa")).toDouble();
    return s;
}

// The payables of an order: those whose line names it.
struct Payable {
    QString nomor;
    QString noRef;
    QString keterangan;
    double kredit;
    double sisa;
};

// Collects the payables that `dtrhutang` links to order `noPo`. They are sorted by number, so
// tests can index them in the order they were written.
std::vector<Payable> payablesOf(Database& db, const QString& noPo) {
    std::vector<Payable> out;
    db.eachRow(QStringLiteral("SELECT h.nomor, h.no_ref, h.keterangan, h.kredit, h.sisa FROM hutang h WHERE h.nomor IN "
                              "(SELECT nomor FROM dtrhutang WHERE no_ref = ?) ORDER BY h.nomor"),
               {noPo}, [&](const QSqlQuery& q) {
                   out.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                  q.value(3).toDouble(), q.value(4).toDouble()});
               });
    return out;
}

}  // namespace

// Quantities received by a series of purchases from one order line, in
// either unit: the line's received quantity, rest, units and price after
// each, and the order's status. Tea comes in pieces (PCS) and boxes (DUS) of
// 12; a box on order costs 24,000.
TEST_F(PurchaseReceiptTest, ReceivedQuantitiesFollowTheUnitOfEachReceipt) {
    // One receipt on the line: the quantity and unit received, the stored line expected after it,
    // and the expected order status ("b" open, "s" fully received).
    struct Step {
        double jumlah;
        const char* satuan;
        StoredOrderLine after;
        const char* status;
    };
    struct Case {
        const char* name;
        OrderLineSpec line;
        std::vector<Step> steps;
    };
    // 2 DUS is 24 PCS, so 5 PCS leaves 19 PCS at 24000 / 12 = 2000. In "1 box, then 12 pieces" the
    // box received becomes 12 PCS, and adding 12 gives 24 PCS with a rest of 0. In the last case,
    // 5 PCS plus a box of 12 gives 17 received and 7 left.
    const std::vector<Case> cases = {
        {"10 pieces: 4 then 6",
         {"B02", "Teh Celup", 10, "PCS", 1000},
         {{4, "PCS", {4, "PCS", 6, "PCS", 1000}, "b"}, {6, "PCS", {10, "PCS", 0, "PCS", 1000}, "s"}}},
        {"2 boxes: 5 pieces turn the line to pieces",
         {"B02", "Teh Celup", 2, "DUS", 24000},
         {{5, "PCS", {5, "PCS", 19, "PCS", 2000}, "b"}}},
        {"2 boxes: 1 box, then 12 pieces",
         {"B02", "Teh Celup", 2, "DUS", 24000},
         {{1, "DUS", {1, "DUS", 1, "DUS", 24000}, "b"}, {12, "PCS", {24, "PCS", 0, "PCS", 2000}, "s"}}},
        {"24 pieces: 1 box", {"B02", "Teh Celup", 24, "PCS", 2000}, {{1, "DUS", {12, "PCS", 12, "PCS", 2000}, "b"}}},
        {"2 boxes: 5 pieces, then 1 box counted as 12 pieces",
         {"B02", "Teh Celup", 2, "DUS", 24000},
         {{5, "PCS", {5, "PCS", 19, "PCS", 2000}, "b"}, {1, "DUS", {17, "PCS", 7, "PCS", 2000}, "b"}}},
    };
    // Orders are numbered in turn: `addOrder` expects the save to hand out exactly the number
    // given.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter is padded to four digits, so case 1 gets "PO0324A10001".
        const QString noPo = QStringLiteral("PO0324A1%1").arg(++n, 4, 10, QLatin1Char('0'));
        const qint64 id = addOrder(db(), noPo, {c.line}).front();
        for (const Step& step : c.steps) {
            // Price per unit of the receipt: 24000 per box, 2000 per piece. Both match the order's
            // price per piece.
            const double harga = QLatin1String(step.satuan) == QLatin1String("DUS") ? 24000 : 2000;
            const SavedPurchase saved = savePurchase(
                db(), orderPurchase(noPo, {{id, "B02", step.jumlah, QLatin1String(step.satuan), harga}}, 0, 0));
            const StoredOrderLine l = storedOrderLine(db(), id);
            EXPECT_DOUBLE_EQ(l.jumlahTerima, step.after.jumlahTerima);
            EXPECT_EQ(l.satuan2, step.after.satuan2);
            EXPECT_DOUBLE_EQ(l.sisa, step.after.sisa);
            EXPECT_EQ(l.satuan3, step.after.satuan3);
            EXPECT_DOUBLE_EQ(l.harga, step.after.harga);
            // The status stored in the header and the one returned by the save must be the same.
            EXPECT_EQ(order(noPo)[2].toString(), QLatin1String(step.status));
            EXPECT_EQ(saved.orderStatus, QLatin1String(step.status));
            // The purchase itself is stored as typed, in its own unit.
            const QVariantList d =
                rowOf(db(), QStringLiteral("SELECT jumlah, satuan FROM dpembelian WHERE nomor = ?"), {saved.nomor});
            EXPECT_DOUBLE_EQ(d[0].toDouble(), step.jumlah);
            EXPECT_EQ(d[1].toString(), QLatin1String(step.satuan));
        }
    }
    // Checked once after every case has run, over all the orders written.
    expectOrderInvariants(db());
    expectRunningTotalsMatchLines(db(), kLaba);
}

// The line rule on its own, for states a series of receipts can reach: a
// line that has turned to pieces keeps its price when more pieces come, also
// when nothing had been received yet, and boxes received on it are counted
// in pieces.
TEST(OrderLineReceipt, ALineTurnsToSmallUnitsOnlyOnce) {
    // The tea item's units as passed: pieces, boxes, and 12 pieces per box.
    const OrderItemUnits tea{QStringLiteral("PCS"), QStringLiteral("DUS"), 12};
    // A line ordered as 2 DUS with 0 DUS received, a rest of 2 DUS and a price of 24000. The
    // fields run as ordered, received, rest, then price, each quantity followed by its unit.
    const OrderLineState boxes{2, QStringLiteral("DUS"), 0, QStringLiteral("DUS"), 2, QStringLiteral("DUS"), 24000};
    struct Case {
        const char* name;
        std::vector<std::pair<double, const char*>> receipts;
        OrderLineState expected;
    };
    // A receipt of 0 PCS already turns the line to pieces: the next 5 PCS give 5 received, 19
    // left, at 2000. Boxes received on a line still in boxes keep it in boxes at 24000. A KG
    // receipt leaves the state equal to `boxes`.
    const std::vector<Case> cases = {
        {"0 pieces, then 5 pieces", {{0, "PCS"}, {5, "PCS"}}, {2, "DUS", 5, "PCS", 19, "PCS", 2000}},
        {"0 pieces, then 1 box", {{0, "PCS"}, {1, "DUS"}}, {2, "DUS", 12, "PCS", 12, "PCS", 2000}},
        {"1 box, then 1 box", {{1, "DUS"}, {1, "DUS"}}, {2, "DUS", 2, "DUS", 0, "DUS", 24000}},
        {"a unit that is not the item's changes nothing", {{3, "KG"}}, boxes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderLineState s = boxes;
        // `receiveOnOrderLine` returns the new state. Each receipt is applied to the state left by
        // the one before.
        for (const auto& [q, unit] : c.receipts) s = receiveOnOrderLine(s, q, QLatin1String(unit), tea);
        EXPECT_DOUBLE_EQ(s.jumlahTerima, c.expected.jumlahTerima);
        EXPECT_EQ(s.satuan2, c.expected.satuan2);
        EXPECT_DOUBLE_EQ(s.sisa, c.expected.sisa);
        EXPECT_EQ(s.satuan3, c.expected.satuan3);
        EXPECT_DOUBLE_EQ(s.harga, c.expected.harga);
        // Received plus rest must always come to the 24 pieces ordered. Received boxes count as 12
        // each: for "1 box, then 1 box" this is 0 + 12 × 2 = 24.
        EXPECT_DOUBLE_EQ(
            orderLineRestSmall(s, tea) + (s.satuan2 == QLatin1String("PCS") ? s.jumlahTerima : 12 * s.jumlahTerima),
            24);
    }
}

// The quantity check of a row against its order line of 2 boxes of 12, in
// small units and without rounding: 24 pieces (exactly the rest) and 2 boxes
// pass, 25 pieces and 24.5 pieces do not; the save refuses the same rows.
TEST_F(PurchaseReceiptTest, QuantityCheckComparesSmallUnitsWithTheLinesRest) {
    // One line of 2 DUS, which is 24 PCS. Every case checks against this line, which the checks
    // themselves do not change.
    const qint64 id = addOrder(db(), QStringLiteral("PO0324A10001"), {{"B02", "Teh Celup", 2, "DUS", 24000}}).front();
    struct Case {
        double jumlah;
        const char* satuan;
        bool accepted;
        double taken;
    };
    // `taken` is the row's quantity in pieces: 1.5 DUS is 18 PCS and 3 DUS is 36 PCS. Anything
    // above the 24 left is refused, including 24.5 PCS, which is not rounded down.
    const Case cases[] = {
        {24, "PCS", true, 24},  {2, "DUS", true, 24},       {1.5, "DUS", true, 18},
        {25, "PCS", false, 25}, {24.5, "PCS", false, 24.5}, {3, "DUS", false, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.jumlah).arg(QLatin1String(c.satuan)).toStdString());
        const OrderQuantityCheck check = checkOrderQuantity(db(), QStringLiteral("PO0324A10001"), id,
                                                            QStringLiteral("B02"), c.jumlah, QLatin1String(c.satuan));
        EXPECT_EQ(check.accepted, c.accepted);
        // The line's rest is reported both in pieces (24) and in its own unit (2 DUS), whatever
        // the row holds.
        EXPECT_DOUBLE_EQ(check.restSmall, 24);
        EXPECT_DOUBLE_EQ(check.takenSmall, c.taken);
        EXPECT_DOUBLE_EQ(check.rest, 2);
        EXPECT_EQ(check.restUnit, "DUS");

        // The row's price depends on its unit, so the purchase totals stay consistent for the
        // save's own check.
        const double harga = QLatin1String(c.satuan) == QLatin1String("DUS") ? 24000 : 2000;
        const PurchaseDocument doc =
            orderPurchase(QStringLiteral("PO0324A10001"), {{id, "B02", c.jumlah, QLatin1String(c.satuan), harga}}, 0);
        // `checkPurchaseDocument` must accept and refuse exactly the rows that
        // `checkOrderQuantity` does.
        if (c.accepted) {
            EXPECT_NO_THROW(checkPurchaseDocument(db(), doc));
        } else {
            EXPECT_THROW(checkPurchaseDocument(db(), doc), ValidationError);
        }
    }
    // A line of another order, or another item on the line: no line to check against.
    addOrder(db(), QStringLiteral("PO0324A10002"), {{"B01", "Gula Pasir", 5, "KG", 10000}});
    // A line id that belongs to another order is a `RuleError`, not a `ValidationError`.
    EXPECT_THROW(
        checkOrderQuantity(db(), QStringLiteral("PO0324A10002"), id, QStringLiteral("B02"), 1, QStringLiteral("PCS")),
        RuleError);
    // The right order and line, but an item that is not on the line.
    EXPECT_THROW(
        checkOrderQuantity(db(), QStringLiteral("PO0324A10001"), id, QStringLiteral("B01"), 1, QStringLiteral("KG")),
        RuleError);
    // Line id 0 is the id of a row not taken from any order line.
    EXPECT_THROW(
        checkOrderQuantity(db(), QStringLiteral("PO0324A10001"), 0, QStringLiteral("B02"), 1, QStringLiteral("PCS")),
        RuleError);
}

// Each row is received on its own order line: one item on two lines keeps
// the two apart, and a line left out of the purchase keeps the order open
// with its rest counted.
TEST_F(PurchaseReceiptTest, RowsReceiveTheirOwnLinesAndTheOrderCountsEveryLine) {
    // Two lines carry the same item B02 at different prices, and a third line is sugar in sacks.
    const std::vector<qint64> ids = addOrder(db(), QStringLiteral("PO0324A10001"),
                                             {{"B02", "Teh Celup", 5, "PCS", 1000},
                                              {"B02", "Teh Celup isi 2", 3, "PCS", 1500},
                                              {"B01", "Gula Pasir", 2, "KARUNG", 500000}});
    // Stops the test before `ids[2]` is indexed if the order was saved with fewer lines.
    ASSERT_GE(ids.size(), 3u);
    // Both tea lines in full, the sugar removed from the grid.
    SavedPurchase saved =
        savePurchase(db(), orderPurchase(QStringLiteral("PO0324A10001"),
                                         {{ids[1], "B02", 3, "PCS", 1500}, {ids[0], "B02", 5, "PCS", 1000}}, 0));
    EXPECT_DOUBLE_EQ(storedOrderLine(db(), ids[0]).jumlahTerima, 5);
    EXPECT_DOUBLE_EQ(storedOrderLine(db(), ids[0]).sisa, 0);
    EXPECT_DOUBLE_EQ(storedOrderLine(db(), ids[1]).jumlahTerima, 3);
    EXPECT_DOUBLE_EQ(storedOrderLine(db(), ids[1]).sisa, 0);
    // The sugar line was not in the purchase and still has its 2 sacks left.
    EXPECT_DOUBLE_EQ(storedOrderLine(db(), ids[2]).sisa, 2);
    EXPECT_EQ(saved.orderStatus, "b");
    EXPECT_EQ(order(QStringLiteral("PO0324A10001"))[2].toString(), "b");
    EXPECT_DOUBLE_EQ(order(QStringLiteral("PO0324A10001"))[1].toDouble(), 100);  // 2 sacks of 50 KG

    // The rest of the sugar in kilograms closes the order.
    saved = savePurchase(db(), orderPurchase(QStringLiteral("PO0324A10001"), {{ids[2], "B01", 100, "KG", 10000}}, 0));
    EXPECT_EQ(saved.orderStatus, "s");
    EXPECT_EQ(order(QStringLiteral("PO0324A10001"))[2].toString(), "s");
    EXPECT_DOUBLE_EQ(order(QStringLiteral("PO0324A10001"))[1].toDouble(), 0);
    const StoredOrderLine sugar = storedOrderLine(db(), ids[2]);
    EXPECT_DOUBLE_EQ(sugar.jumlahTerima, 100);
    // The line has turned to KG, and its price is per KG.
    EXPECT_EQ(sugar.satuan3, "KG");
    EXPECT_DOUBLE_EQ(sugar.harga, 10000);
    expectOrderInvariants(db());
}

// The header of a purchase from an order: kind "do", the order number, the
// down payment it used, no typed reference; the payable's line names the
// order.
TEST_F(PurchaseReceiptTest, PurchaseHeaderNamesTheOrder) {
    // 10 PCS at 30000 with a freight of 500 and a down payment of 100000.
    const qint64 id =
        addOrder(db(), QStringLiteral("PO0324A10001"), {{"B02", "Teh Celup", 10, "PCS", 30000}}, 500, 100000).front();
    // Goods of 300000 plus 500 freight make 300500. The down payment of 100000 is applied and
    // nothing is paid now.
    const SavedPurchase saved = savePurchase(
        db(), orderPurchase(QStringLiteral("PO0324A10001"), {{id, "B02", 10, "PCS", 30000}}, 100000, 0, 500));
    const QVariantList h = rowOf(
        db(),
        QStringLiteral("SELECT tipe, no_po, no_ref, uang_muka, uang_muka2, hutang, totals, biaya_kirim FROM hpembelian "
                       "WHERE nomor = ?"),
        {saved.nomor});
    EXPECT_EQ(h[0].toString(), "do");
    EXPECT_EQ(h[1].toString(), "PO0324A10001");
    // The "-" set as the reference by `orderPurchase` is stored as NULL.
    EXPECT_TRUE(h[2].isNull());
    // `uang_muka` holds what was paid at the purchase (0 here), and `uang_muka2` holds the order's
    // down payment used. `hutang` is 300500 − 100000 = 200500.
    EXPECT_DOUBLE_EQ(h[3].toDouble(), 0);
    EXPECT_DOUBLE_EQ(h[4].toDouble(), 100000);
    EXPECT_DOUBLE_EQ(h[5].toDouble(), 200500);
    EXPECT_DOUBLE_EQ(h[6].toDouble(), 300500);
    EXPECT_DOUBLE_EQ(h[7].toDouble(), 500);
    // The uncovered 200500 becomes exactly one payable, linked to this purchase's number.
    const std::vector<Payable> payables = payablesOf(db(), QStringLiteral("PO0324A10001"));
    ASSERT_EQ(payables.size(), 1u);
    EXPECT_EQ(payables[0].noRef, saved.nomor);
    EXPECT_DOUBLE_EQ(payables[0].kredit, 200500);
}

// The down payment and the payables of a purchase of 300,000 from an order
// (10 pieces at 30,000), by down payment held and amount paid now.
TEST_F(PurchaseReceiptTest, DownPaymentAndPayablesOfAnOrderPurchase) {
    // `purchaseCredits` lists the purchase journal's credit-side lines after the goods' debit, as
    // (account, debit, credit). `advanceDebet`, `advanceKredit` and `advanceSisa` are the order's
    // `jhutang` row. `uangMuka` is the order header's down payment still held.
    struct Case {
        const char* name;
        double downPayment;
        double bayar;
        std::vector<JLine> purchaseCredits;  // after the goods' debit of 300,000
        std::vector<double> payables;        // the order's payables, in number order
        bool fromOrderPayable;               // the last one is the payable "Dari Order"
        double advanceDebet, advanceKredit, advanceSisa;
        double uangMuka;
        double umb;  // the down-payment account's balance
    };
    const QString umb = kUangMukaBeli;
    // With 100000 down, the purchase credits `umb` 300000. The order journal then moves the 200000
    // uncovered from `umb` to a payable, so `umb` ends at +100000 − 300000 + 200000 = 0. When
    // 350000 is paid with no down payment, cash is credited 350000 and `umb` is debited the 50000
    // overpaid, which the order then holds.
    const std::vector<Case> cases = {
        {"100,000 down, nothing paid", 100000, 0, {{umb, 0, 300000}}, {200000}, true, 300000, 300000, 0, 0, 0},
        {"500,000 down, nothing paid: 200,000 kept",
         500000,
         0,
         {{umb, 0, 300000}},
         {},
         false,
         500000,
         300000,
         -200000,
         200000,
         200000},
        {"no down payment, nothing paid: the whole purchase is a payable",
         0,
         0,
         {{kHutang, 0, 300000}},
         {300000},
         false,
         300000,
         300000,
         0,
         0,
         0},
        {"no down payment, 100,000 paid: the rest through the order",
         0,
         100000,
         {{kKas, 0, 100000}, {umb, 0, 200000}},
         {200000},
         true,
         200000,
         200000,
         0,
         0,
         0},
        {"100,000 down, 50,000 paid",
         100000,
         50000,
         {{umb, 0, 250000}, {kKas, 0, 50000}},
         {150000},
         true,
         250000,
         250000,
         0,
         0,
         0},
        {"no down payment, 350,000 paid: 50,000 held as down payment",
         0,
         350000,
         {{kKas, 0, 350000}, {umb, 50000, 0}},
         {},
         false,
         0,
         -50000,
         -50000,
         50000,
         50000},
    };
    // Each case gets its own order, numbered in turn.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The balance is taken before the order is saved, so the expected `umb` change includes
        // the order's own down-payment booking.
        const double umbBefore = umbBalance();
        const QString noPo = QStringLiteral("PO0324A1%1").arg(++n, 4, 10, QLatin1Char('0'));
        const qint64 id = addOrder(db(), noPo, {{"B02", "Teh Celup", 10, "PCS", 30000}}, 0, c.downPayment).front();
        const SavedPurchase saved =
            savePurchase(db(), orderPurchase(noPo, {{id, "B02", 10, "PCS", 30000}}, c.downPayment, c.bayar));

        // Every purchase journal starts with the stock debit of 300000. The case's credits follow
        // in their written order.
        std::vector<JLine> expected = {{kPersediaan, 300000, 0}};
        expected.insert(expected.end(), c.purchaseCredits.begin(), c.purchaseCredits.end());
        expectJournal(db(), saved.journal, expected);

        const std::vector<Payable> payables = payablesOf(db(), noPo);
        // Stops before indexing when the count of payables differs.
        ASSERT_EQ(payables.size(), c.payables.size());
        for (size_t i = 0; i < payables.size(); ++i) {
            EXPECT_DOUBLE_EQ(payables[i].kredit, c.payables[i]);
            EXPECT_DOUBLE_EQ(payables[i].sisa, c.payables[i]);
            // Each payable is unpaid (`sisa` equals `kredit`) and names this purchase as its
            // reference.
            EXPECT_EQ(payables[i].noRef, saved.nomor);
        }
        // When part of the purchase is not covered by the down payment, the save also writes a
        // "Dari Order" payable with a journal of its own and returns both numbers.
        if (c.fromOrderPayable) {
            EXPECT_EQ(saved.orderHutang, payables.back().nomor);
            EXPECT_EQ(payables.back().keterangan, "Dari Order");
            // "Hutang dari Order": the down payments debited, the supplier credited.
            const QVariantList h =
                rowOf(db(), QStringLiteral("SELECT no_ref, keterangan, jumlah FROM hjurnal WHERE nomor = ?"),
                      {saved.orderJournal});
            EXPECT_EQ(h[0].toString(), noPo);
            EXPECT_EQ(h[1].toString(), "Hutang dari Order");
            EXPECT_DOUBLE_EQ(h[2].toDouble(), c.payables.back());
            // That journal debits `umb` and credits the supplier account, both by the payable's
            // amount.
            expectJournal(db(), saved.orderJournal, {{umb, c.payables.back(), 0}, {kHutang, 0, c.payables.back()}});
        } else {
            // No order payable was written, so both returned numbers are empty.
            EXPECT_TRUE(saved.orderHutang.isEmpty());
            EXPECT_TRUE(saved.orderJournal.isEmpty());
        }
        const QVariantList a = advance(noPo);
        ASSERT_FALSE(a.isEmpty());
        EXPECT_DOUBLE_EQ(a[0].toDouble(), c.advanceDebet);
        EXPECT_DOUBLE_EQ(a[1].toDouble(), c.advanceKredit);
        EXPECT_DOUBLE_EQ(a[2].toDouble(), c.advanceSisa);
        EXPECT_DOUBLE_EQ(order(noPo)[0].toDouble(), c.uangMuka);
        // Compared with a tolerance, because the balances are sums of stored amounts.
        EXPECT_NEAR(umbBalance() - umbBefore, c.umb, 1e-6);
        expectOrderInvariants(db());
        expectRunningTotalsMatchLines(db(), kLaba);
    }
}

// A down payment of 500,000 on 300,000 keeps 200,000, which the next
// purchase from the order uses; the frame then shows 200,000.
TEST_F(PurchaseReceiptTest, UnusedDownPaymentServesTheNextPurchase) {
    // 20 PCS at 30000 makes 600000 on order, with 500000 paid ahead.
    const qint64 id =
        addOrder(db(), QStringLiteral("PO0324A10001"), {{"B02", "Teh Celup", 20, "PCS", 30000}}, 0, 500000).front();
    // The first 300000 is fully covered, which keeps 200000 of the down payment.
    savePurchase(db(), orderPurchase(QStringLiteral("PO0324A10001"), {{id, "B02", 10, "PCS", 30000}}, 500000));
    // The order pick now offers the 200000 that is still held.
    EXPECT_DOUBLE_EQ(readOrderForPurchase(db(), QStringLiteral("PO0324A10001")).uangMuka, 200000);

    const SavedPurchase second =
        savePurchase(db(), orderPurchase(QStringLiteral("PO0324A10001"), {{id, "B02", 10, "PCS", 30000}}, 200000));
    // The whole 300000 is credited to `umb`. The 100000 above the 200000 held then turns into the
    // order's payable.
    expectJournal(db(), second.journal, {{kPersediaan, 300000, 0}, {kUangMukaBeli, 0, 300000}});
    EXPECT_EQ(second.orderStatus, "s");
    const std::vector<Payable> payables = payablesOf(db(), QStringLiteral("PO0324A10001"));
    ASSERT_EQ(payables.size(), 1u);
    EXPECT_DOUBLE_EQ(payables[0].kredit, 100000);
    // `umb` has seen +500000 − 300000 − 300000 + 100000 = 0.
    EXPECT_DOUBLE_EQ(umbBalance(), 0);
    EXPECT_DOUBLE_EQ(order(QStringLiteral("PO0324A10001"))[0].toDouble(), 0);
    expectOrderInvariants(db());
    expectRunningTotalsMatchLines(db(), kLaba);
}

// Three purchases from one order with a down payment of 100,000: each part
// the down payment does not cover becomes a payable once, whatever was
// converted before.
TEST_F(PurchaseReceiptTest, EachUncoveredPartBecomesAPayableOnce) {
    // 30 PCS at 10000 makes 300000 on order, with 100000 paid ahead.
    const qint64 id =
        addOrder(db(), QStringLiteral("PO0324A10001"), {{"B02", "Teh Celup", 30, "PCS", 10000}}, 0, 100000).front();
    // 150,000 against 100,000 held: 50,000 uncovered.
    savePurchase(db(), orderPurchase(QStringLiteral("PO0324A10001"), {{id, "B02", 15, "PCS", 10000}}, 100000));
    // 100,000 with 30,000 paid and nothing held: 70,000 uncovered.
    savePurchase(db(), orderPurchase(QStringLiteral("PO0324A10001"), {{id, "B02", 10, "PCS", 10000}}, 0, 30000));
    // 50,000, nothing paid, nothing held: a payable of the whole purchase.
    const SavedPurchase last =
        savePurchase(db(), orderPurchase(QStringLiteral("PO0324A10001"), {{id, "B02", 5, "PCS", 10000}}, 0));
    EXPECT_EQ(last.orderStatus, "s");

    // One payable per purchase: 50000, 70000 and 50000. Only the first two are checked as "Dari
    // Order".
    const std::vector<Payable> payables = payablesOf(db(), QStringLiteral("PO0324A10001"));
    ASSERT_EQ(payables.size(), 3u);
    EXPECT_DOUBLE_EQ(payables[0].kredit, 50000);
    EXPECT_DOUBLE_EQ(payables[1].kredit, 70000);
    EXPECT_DOUBLE_EQ(payables[2].kredit, 50000);
    EXPECT_EQ(payables[0].keterangan, "Dari Order");
    EXPECT_EQ(payables[1].keterangan, "Dari Order");
    // 300,000 bought, 30,000 paid at the purchases, 100,000 paid ahead.
    EXPECT_DOUBLE_EQ(payables[0].kredit + payables[1].kredit + payables[2].kredit, 300000 - 30000 - 100000);
    // The supplier's account owes exactly the payables.
    EXPECT_DOUBLE_EQ(totalsOf(db(), kHutang).saldo1, 170000);
    EXPECT_DOUBLE_EQ(umbBalance(), 0);
    const QVariantList a = advance(QStringLiteral("PO0324A10001"));
    EXPECT_DOUBLE_EQ(a[2].toDouble(), 0);
    expectOrderInvariants(db());
    expectRunningTotalsMatchLines(db(), kLaba);
}

// Refusals of a purchase from an order write nothing and leave the lock free.
TEST_F(PurchaseReceiptTest, RefusalsWriteNothing) {
    // An open order with a down payment of 5000 and two lines, 10 PCS and 2 DUS. A second order
    // supplies a line that belongs to a different order.
    const std::vector<qint64> ids =
        addOrder(db(), QStringLiteral("PO0324A10001"),
                 {{"B02", "Teh Celup", 10, "PCS", 1000}, {"B02", "Teh Celup", 2, "DUS", 12000}}, 0, 5000);
    const qint64 other =
        addOrder(db(), QStringLiteral("PO0324A10002"), {{"B01", "Gula Pasir", 5, "KG", 10000}}).front();
    struct Case {
        const char* name;
        // Edits the document, the database, or both, before the save is tried.
        std::function<void(PurchaseDocument&, Database&)> change;
        QString text;
    };
    // Cases that change the rows also reset `subtotal`, `totals` and `sisa` to match. For example
    // 3 + 8 PCS at 1000 make 11000, less 5000 down leaves 6000, and 11 PCS is above the line's 10.
    // Only the refusal named in each case should then remain.
    const std::vector<Case> cases = {
        {"no order number", [](PurchaseDocument& p, Database&) { p.noOrder.clear(); },
         QStringLiteral("Pilih dulu nomor order pembelian !")},
        {"order deleted meanwhile",
         [](PurchaseDocument&, Database& d) {
             d.exec(QStringLiteral("DELETE FROM horbeli WHERE no_po = 'PO0324A10001'"));
         },
         QStringLiteral("Order pembelian PO0324A10001 tidak ditemukan !")},
        {"order received meanwhile",
         [](PurchaseDocument&, Database& d) { d.exec(QStringLiteral("UPDATE horbeli SET Status = 's'")); },
         QStringLiteral("Order pembelian PO0324A10001 sudah tidak terbuka (sudah diterima atau kadaluwarsa) !")},
        {"order expired meanwhile",
         [](PurchaseDocument&, Database& d) { d.exec(QStringLiteral("UPDATE horbeli SET Status = 'k'")); },
         QStringLiteral("Order pembelian PO0324A10001 sudah tidak terbuka (sudah diterima atau kadaluwarsa) !")},
        {"down payment used meanwhile",
         [](PurchaseDocument&, Database& d) { d.exec(QStringLiteral("UPDATE horbeli SET uang_muka = 2000")); },
         QStringLiteral(
             "Uang muka order PO0324A10001 sekarang 2,000.00, bukan 5,000.00. Pilih ulang order tersebut !")},
        {"another supplier",
         [](PurchaseDocument& p, Database& d) {
             d.exec(QStringLiteral("INSERT INTO pemasok (kode, nama, perkiraan) VALUES ('S02', 'CV Lain', ?)"),
                    {kHutang});
             p.kodePemasok = QStringLiteral("S02");
         },
         QStringLiteral("Pemasok pembelian (S02) tidak sama dengan pemasok order PO0324A10001 (S01) !")},
        {"a row typed in, not from the order", [](PurchaseDocument& p, Database&) { p.lines[0].orderLineId = 0; },
         QStringLiteral("Barang B02 pada baris 1 tidak ada pada order PO0324A10001 !")},
        {"a row of another order's line",
         [other](PurchaseDocument& p, Database&) {
             p.lines[0] = purchaseLine("B01", "Gula Pasir", 1, "KG", 10000);
             p.lines[0].orderLineId = other;
             p.subtotal = p.totals = QStringLiteral("10,000.00");
             p.sisa = QStringLiteral("5,000.00");
         },
         QStringLiteral("Barang B01 pada baris 1 tidak ada pada order PO0324A10001 !")},
        {"another item on the line",
         [](PurchaseDocument& p, Database&) {
             const qint64 line = p.lines[0].orderLineId;
             p.lines[0] = purchaseLine("B01", "Gula Pasir", 1, "KG", 10000);
             p.lines[0].orderLineId = line;
             p.subtotal = p.totals = QStringLiteral("10,000.00");
             p.sisa = QStringLiteral("5,000.00");
         },
         QStringLiteral("Barang B01 pada baris 1 tidak ada pada order PO0324A10001 !")},
        {"two rows on one line above its rest together",
         [ids](PurchaseDocument& p, Database&) {
             PurchaseLine again = purchaseLine("B02", "Teh Celup", 8, "PCS", 1000);
             again.orderLineId = ids[0];
             p.lines.push_back(again);
             p.subtotal = p.totals = QStringLiteral("11,000.00");
             p.sisa = QStringLiteral("6,000.00");
         },
         QStringLiteral(
             "Jumlah pengambilan melebihi sisa jumlah pesanan\nBarang B02 pada baris 2: sisa pesanan 10 PCS.")},
        {"a quantity below 0",
         [ids](PurchaseDocument& p, Database&) {
             p.lines[0] = purchaseLine("B02", "Teh Celup", -1, "PCS", 1000);
             p.lines[0].orderLineId = ids[0];
             PurchaseLine more = purchaseLine("B02", "Teh Celup", 2, "DUS", 12000);
             more.orderLineId = ids[1];
             p.lines.push_back(more);
             p.subtotal = p.totals = QStringLiteral("23,000.00");
             p.sisa = QStringLiteral("18,000.00");
         },
         QStringLiteral("Jumlah pada baris 1 harus lebih dari 0 !")},
        {"the down-payment account missing",
         [](PurchaseDocument&, Database& d) { d.exec(QStringLiteral("DELETE FROM penghubung WHERE kode = 'umb'")); },
         QStringLiteral("Perkiraan penghubung Uang Muka Pembelian (umb) belum diisi !")},
        {"a down payment on a direct purchase", [](PurchaseDocument& p, Database&) { p.kind = PurchaseKind::Direct; },
         QStringLiteral("Uang muka dan nomor order hanya untuk pembelian \"Dari Order\" !")},
        {"an order number on an adjustment",
         [](PurchaseDocument& p, Database&) {
             p.kind = PurchaseKind::Adjustment;
             p.noPembelian = QStringLiteral("PT0324A19999");
             p.uangMuka = QStringLiteral("0");
             p.sisa = QStringLiteral("3,000.00");
         },
         QStringLiteral("Uang muka dan nomor order hanya untuk pembelian \"Dari Order\" !")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs inside a transaction that is rolled back at the end. Its database
        // changes, such as a deleted order, therefore do not reach the next case.
        m_db.db().begin();
        PurchaseDocument doc = orderPurchase(QStringLiteral("PO0324A10001"), {{ids[0], "B02", 3, "PCS", 1000}}, 5000);
        c.change(doc, db());
        // Taken after the case's change, so the comparison covers only what the save itself wrote.
        const PurchaseReceiptSnapshot before = purchaseReceiptSnapshot(db());
        try {
            savePurchase(db(), doc);
            ADD_FAILURE() << "saved";
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.text(), c.text);
        } catch (const AppError& e) {
            ADD_FAILURE() << e.what();
        }
        EXPECT_TRUE(purchaseReceiptSnapshot(db()) == before);
        // A refused save must release the save lock.
        EXPECT_TRUE(saveLockFree(db()));
        m_db.db().rollback();
    }
}

// A receipt that fails after it has written the journal, the payable, the
// document and the lines (the order header refuses the update) leaves the
// order, its lines, the advance row, the payables and the stock as before.
TEST_F(PurchaseReceiptTest, FailingReceiptLeavesEverythingAsBefore) {
    // 2 DUS at 24000 with a down payment of 10000.
    const qint64 id =
        addOrder(db(), QStringLiteral("PO0324A10001"), {{"B02", "Teh Celup", 2, "DUS", 24000}}, 0, 10000).front();
    // Installs a trigger that aborts every update of `horbeli`. PostgreSQL needs a trigger
    // function, while SQLite raises the error inside the trigger body.
    if (db().engine() == Engine::Postgres) {
        db().exec(
            QStringLiteral("CREATE FUNCTION refuse_order() RETURNS trigger AS $$ BEGIN "
                           "RAISE EXCEPTION 'disk penuh'; END $$ LANGUAGE plpgsql;"));
        db().exec(
            QStringLiteral("CREATE TRIGGER refuse_order BEFORE UPDATE ON horbeli FOR EACH ROW "
                           "EXECUTE FUNCTION refuse_order()"));
    } else {
        db().exec(
            QStringLiteral("CREATE TRIGGER refuse_order BEFORE UPDATE ON horbeli "
                           "BEGIN SELECT RAISE(ABORT, 'disk penuh'); END"));
    }
    // 5 PCS at 2000 makes 10000, exactly the down payment held.
    const PurchaseDocument doc = orderPurchase(QStringLiteral("PO0324A10001"), {{id, "B02", 5, "PCS", 2000}}, 10000);
    const PurchaseReceiptSnapshot before = purchaseReceiptSnapshot(db());
    try {
        savePurchase(db(), doc);
        ADD_FAILURE() << "saved";
    } catch (const AppError& e) {
        // Only the start of the message is checked, because the database's own error text may
        // follow it.
        EXPECT_TRUE(e.text().startsWith(
            QStringLiteral("Ada masalah dalam proses , coba periksa transaksi Anda dan Anda restart program Anda!!")))
            << e.what();
    }
    EXPECT_TRUE(purchaseReceiptSnapshot(db()) == before);
    EXPECT_TRUE(saveLockFree(db()));

    // PostgreSQL's DROP TRIGGER needs the table name, and SQLite's does not accept it.
    db().exec(QStringLiteral("DROP TRIGGER refuse_order") +
              (db().engine() == Engine::Postgres ? QStringLiteral(" ON horbeli") : QString()));
    const SavedPurchase saved = savePurchase(db(), doc);
    // The failed save used up no purchase number: the first purchase still gets number 0001.
    EXPECT_EQ(saved.nomor, "PT0324A10001");
    // 24 PCS ordered less the 5 PCS received.
    EXPECT_DOUBLE_EQ(storedOrderLine(db(), id).sisa, 19);
    expectOrderInvariants(db());
    expectRunningTotalsMatchLines(db(), kLaba);
}

// The order as the purchase frame takes it: supplier, freight, the down
// payment still held and every line's rest in its rest unit; an order no
// longer open, or with nothing left to receive, is not taken.
TEST_F(PurchaseReceiptTest, PickReadsTheOpenOrder) {
    // 2 DUS and 10 KG, with a freight of 500 and a down payment of 1000.
    const std::vector<qint64> ids =
        addOrder(db(), QStringLiteral("PO0324A10001"),
                 {{"B02", "Teh Celup", 2, "DUS", 24000}, {"B01", "Gula Pasir", 10, "KG", 10000}}, 500, 1000);
    // 5 PCS at 2000 makes 10000, which uses up all 1000 of the down payment.
    savePurchase(db(), orderPurchase(QStringLiteral("PO0324A10001"), {{ids[0], "B02", 5, "PCS", 2000}}, 1000));
    const OrderPick pick = readOrderForPurchase(db(), QStringLiteral("PO0324A10001"));
    EXPECT_EQ(pick.kodePemasok, "S01");
    EXPECT_EQ(pick.namaPemasok, "PT Sumber Makmur");
    EXPECT_EQ(pick.keterangan, "Order stok");
    EXPECT_DOUBLE_EQ(pick.biayaKirim, 500);
    EXPECT_DOUBLE_EQ(pick.uangMuka, 0);  // 10,000 bought against 1,000 held
    ASSERT_EQ(pick.lines.size(), 2u);
    EXPECT_EQ(pick.lines[0].id, ids[0]);
    // The tea line has turned to pieces: 24 − 5 = 19 PCS left at 2000 each.
    EXPECT_DOUBLE_EQ(pick.lines[0].sisa, 19);
    EXPECT_EQ(pick.lines[0].satuan3, "PCS");
    EXPECT_DOUBLE_EQ(pick.lines[0].harga, 2000);
    EXPECT_EQ(pick.lines[1].id, ids[1]);
    EXPECT_DOUBLE_EQ(pick.lines[1].sisa, 10);

    // Still open with nothing left to receive (the lines' rests 0, or no
    // line at all): refused by the order's number, no empty pick.
    db().exec(QStringLiteral("UPDATE dorbeli SET sisa = 0"));
    // Returns the `ValidationError` text, or "(taken)" when the order is read without one. Any
    // other exception reaches the test.
    const auto refusal = [&] {
        try {
            readOrderForPurchase(db(), QStringLiteral("PO0324A10001"));
        } catch (const ValidationError& e) {
            return e.text();
        }
        return QStringLiteral("(taken)");
    };
    const QString nothingLeft =
        QStringLiteral("Order pembelian PO0324A10001 tidak punya barang yang masih harus diterima !");
    EXPECT_EQ(refusal(), nothingLeft);
    db().exec(QStringLiteral("DELETE FROM dorbeli"));
    EXPECT_EQ(refusal(), nothingLeft);

    // An expired order ("k") is refused, and so is a number with no order behind it.
    db().exec(QStringLiteral("UPDATE horbeli SET Status = 'k'"));
    EXPECT_THROW(readOrderForPurchase(db(), QStringLiteral("PO0324A10001")), ValidationError);
    EXPECT_THROW(readOrderForPurchase(db(), QStringLiteral("PO0399A19999")), ValidationError);
}

// The order's freight is carried once over its purchases: a purchase taking
// more freight than earlier ones left of the order's 500.00 is asked about
// ("Tidak" writes nothing), whatever the screen proposed; agreed, it is
// booked as typed, and the order list shows what the purchases carried.
TEST_F(PurchaseReceiptTest, FreightAboveWhatTheOrderHasLeftIsAskedAbout) {
    // An order of two lines with a freight of 500.
    const QString po = QStringLiteral("PO0324A10001");
    const std::vector<qint64> ids =
        addOrder(db(), po, {{"B02", "Teh Celup", 2, "DUS", 24000}, {"B01", "Gula Pasir", 10, "KG", 10000}}, 500);
    // The first purchase carries the whole freight: what is left, no question.
    EXPECT_TRUE(agreeingTo([&] {
                    savePurchase(db(), orderPurchase(po, {{ids[0], "B02", 2, "DUS", 24000}}, 0, 0, 500));
                }).isEmpty());
    // The order now records 500 as billed by its purchases.
    EXPECT_DOUBLE_EQ(valueOf(readPurchaseOrder(db(), po)).biayaKirimDitagih, 500);
    // The second purchase proposes 500 again, while 0 is left.
    const PurchaseDocument again = orderPurchase(po, {{ids[1], "B01", 10, "KG", 10000}}, 0, 0, 500);
    // The whole database content before the unagreed save, compared again after the question.
    const std::vector<QString> before = databaseContents(db());
    try {
        savePurchase(db(), again);
        ADD_FAILURE() << "no question";
    } catch (const AgreementNeeded& e) {
        EXPECT_TRUE(e.question().contains(
            QStringLiteral("Biaya kirim 500.00 melebihi sisa biaya kirim order %1 (0.00)").arg(po)))
            << e.question().toStdString();
        EXPECT_TRUE(e.question().contains(QStringLiteral("sudah ditagih pembelian sebelumnya 500.00")));
    }
    EXPECT_EQ(databaseContents(db()), before);
    // Agreed, exactly one question comes up and the purchase is saved with its 500.
    EXPECT_EQ(agreeingTo([&] { savePurchase(db(), again); }).size(), 1);
    // Both purchases' freight is counted: 500 + 500.
    EXPECT_DOUBLE_EQ(valueOf(readPurchaseOrder(db(), po)).biayaKirimDitagih, 1000);
    expectOrderInvariants(db());
}

// Two clerks take the same order at once: both are proposed its whole
// freight of 500.00. The other clerk's purchase lands between what this
// save checked before its lock and the lock (the seam runs it there, on a
// connection of its own); the check under the lock sees the 500.00 billed,
// asks, and "Tidak" writes nothing of this purchase.
TEST_F(PurchaseReceiptTest, TwoClerksTakingAnOrderAtOnceTheSecondIsAskedUnderTheLock) {
    // One order with a freight of 500, which both clerks will try to take.
    const QString po = QStringLiteral("PO0324A10001");
    const std::vector<qint64> ids =
        addOrder(db(), po, {{"B02", "Teh Celup", 2, "DUS", 24000}, {"B01", "Gula Pasir", 10, "KG", 10000}}, 500);
    // A second connection, so that the other clerk's save holds its own lock and commits on its
    // own.
    const std::unique_ptr<Database> other = m_db.openSecond();
    bool otherSaved = false;
    std::vector<QString> afterOther;
    // Clears the hook when the test leaves scope, including on a failing `ASSERT` that returns
    // early.
    struct Unhook {
        ~Unhook() { setBeforeSaveLockHook({}); }
    } unhook;
    // Runs only for this test's connection and only once. The other clerk's save on `*other` also
    // passes through the hook, and it must not start another save.
    setBeforeSaveLockHook([&](Database& d) {
        if (&d != &db() || otherSaved) return;
        otherSaved = true;
        // The other clerk takes the tea line with the order's full freight of 500.
        savePurchase(*other, orderPurchase(po, {{ids[0], "B02", 2, "DUS", 24000}}, 0, 0, 500));
        // The content right after the other save. This save must leave it exactly so.
        afterOther = databaseContents(db());
    });
    const PurchaseDocument mine = orderPurchase(po, {{ids[1], "B01", 10, "KG", 10000}}, 0, 0, 500);
    try {
        savePurchase(db(), mine);
        ADD_FAILURE() << "the order's freight billed twice unasked";
    } catch (const AgreementNeeded& e) {
        EXPECT_TRUE(e.question().contains(
            QStringLiteral("Biaya kirim 500.00 melebihi sisa biaya kirim order %1 (0.00)").arg(po)))
            << e.question().toStdString();
        EXPECT_TRUE(e.question().contains(QStringLiteral("sudah ditagih pembelian sebelumnya 500.00")));
    }
    // Cleared before the checks below, so later saves would not pass through it.
    setBeforeSaveLockHook({});
    ASSERT_TRUE(otherSaved);
    EXPECT_EQ(databaseContents(db()), afterOther);
    EXPECT_TRUE(saveLockFree(db()));
    // Only the other clerk's 500 is billed.
    EXPECT_DOUBLE_EQ(valueOf(readPurchaseOrder(db(), po)).biayaKirimDitagih, 500);
}

// A random series of purchases from random orders (lines in both units,
// received in either unit, any down payment and amount paid), mixed with
// direct purchases. After each: the ledger invariants and those of the
// orders (the down-payment account against the advance rows, each order's
// money and rest), stock against the stock card.
TEST_F(PurchaseReceiptTest, RandomSeriesKeepsTheOrdersAndTheBooksInAgreement) {
    // A fixed seed makes every run take the same series.
    std::mt19937 random(20240316);
    // Returns a value from 0 to n − 1, uniformly.
    const auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
    struct Item {
        const char* kode;
        const char* small;
        const char* big;
        double k;
        double price;  // per small unit
    };
    // Each item has a small unit, a big unit, the small units per big unit, and a price per small
    // unit. B02's price of 2500.5 brings fractions into the amounts.
    const Item items[] = {
        {"B01", "KG", "KARUNG", 50, 12000}, {"B02", "PCS", "DUS", 12, 2500.5}, {"B03", "RIM", "BOX", 5, 45000}};
    std::vector<QString> orders;
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        // A new order is opened when none exists yet, and otherwise one time in four.
        if (orders.empty() || pick(4) == 0) {
            // Numbers continue in turn from the orders made so far, as `addOrder` requires.
            const QString noPo = QStringLiteral("PO0324A1%1").arg(orders.size() + 1, 4, 10, QLatin1Char('0'));
            std::vector<OrderLineSpec> lines;
            const int count = 1 + pick(3);
            double total = 0;
            for (int k = 0; k < count; ++k) {
                const Item& it = items[pick(3)];
                const bool big = pick(2) == 1;
                const double jumlah = 1 + pick(6);
                // A line in big units is priced at the small price times the conversion: 12 ×
                // 2500.5 = 30006 per DUS.
                const double harga = big ? it.price * it.k : it.price;
                lines.push_back({QLatin1String(it.kode), QLatin1String(it.kode), jumlah,
                                 QLatin1String(big ? it.big : it.small), harga});
                total += jumlah * harga;
            }
            // The down payment is 0 one time in three. Otherwise it is 0 to 4 thirds of the total,
            // so it can also be above the order's value.
            const double down = pick(3) == 0 ? 0 : roundMoney(total * pick(5) / 3.0);
            addOrder(db(), noPo, lines, pick(2) ? 0 : 7500, down);
            orders.push_back(noPo);
        }
        // One step in five is a direct purchase of paper, with no order.
        if (pick(5) == 0) {
            savePurchase(db(), purchaseOf({purchaseLine("B03", "Kertas HVS", 1 + pick(3), "RIM", 45000)}, 0, 0, 0));
        } else {
            std::vector<QString> open;
            // Only orders still open ("b") can be picked.
            for (const QString& o : orders)
                if (order(o)[2].toString() == QLatin1String("b")) open.push_back(o);
            if (open.empty()) continue;
            const OrderPick taken = readOrderForPurchase(db(), open[pick(int(open.size()))]);
            std::vector<ReceiptRow> rows;
            for (const OrderPickLine& l : taken.lines) {
                // Lines with nothing left are skipped, and one line in four is left out on
                // purpose.
                if (l.sisa <= 0 || pick(4) == 0) continue;  // a line left out of this purchase
                const Item* it = nullptr;
                for (const Item& candidate : items)
                    if (l.kode == QLatin1String(candidate.kode)) it = &candidate;
                // Whether the line's rest is held in the item's big unit. When it is, the rest is
                // converted to small units for the partial case below.
                const bool restBig = l.satuan3 == QLatin1String(it->big);
                const double restSmall = restBig ? l.sisa * it->k : l.sisa;
                // All of it, part of it in small units, or whole big units.
                const int way = pick(3);
                if (way == 0) {
                    rows.push_back({l.id, l.kode, l.sisa, l.satuan3, l.harga});
                } else if (way == 1 || !restBig) {
                    // 1 to 4 fifths of the rest in small units, rounded down and at least 1. For
                    // example, 24 PCS left with pick 3 gives floor(24 × 4 / 5) = 19.
                    const double q = std::max(1.0, std::floor(restSmall * (1 + pick(4)) / 5.0));
                    rows.push_back({l.id, l.kode, q, QLatin1String(it->small), it->price});
                } else {
                    // Half the rest in whole big units, rounded down and at least one.
                    rows.push_back({l.id, l.kode, std::max(1.0, std::floor(l.sisa / 2)), QLatin1String(it->big),
                                    it->price * it->k});
                }
            }
            if (rows.empty()) continue;
            // The freight the frame proposes: the order's part for these rows,
            // never what earlier purchases carried already.
            std::vector<OrderReceiptLine> receipt;
            // The rows as the freight calculation takes them: line id, item, quantity and unit.
            for (const ReceiptRow& r : rows) receipt.push_back({0, r.lineId, r.kode, r.jumlah, r.satuan});
            const double freight = orderFreightFor(db(), taken.noPo, receipt);
            // Built once to learn the totals including freight, then rebuilt with the amount paid.
            PurchaseDocument doc = orderPurchase(taken.noPo, rows, taken.uangMuka, 0, freight);
            const double totals = *parseStandard(doc.totals);
            // Payment is 0 one time in three. Otherwise it is 0 to 5 quarters of the totals, so
            // paying above the purchase is also covered.
            const double bayar = pick(3) == 0 ? 0 : roundMoney(totals * pick(6) / 4.0);
            doc = orderPurchase(taken.noPo, rows, taken.uangMuka, bayar, freight);
            savePurchase(db(), doc);
        }
        expectOrderInvariants(db());
        // Checks stock against the stock card after every step.
        expectPurchaseBooksAgree(db(), {{"B01", 10}, {"B02", 0}, {"B03", 2}});
        // Stops at the first failing step, so the later steps do not repeat the same failure.
        if (HasFailure()) break;
    }
    // After the whole series, no save is left holding the lock.
    EXPECT_TRUE(saveLockFree(db()));
}
