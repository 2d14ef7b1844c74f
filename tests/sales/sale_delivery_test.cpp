/*
 * Checks the delivery of sales orders through saveSale and its helpers, without the frame.
 * deliverOnLine and remainderInSmallUnits are checked alone on a soap sold in pieces and boxes of
 * 12. The other tests build orders with addOrder and addDownPayment, turn them into deliveries
 * with row and delivery, save them with saveSale, and read back the order lines, order headers,
 * advance ledger rows, receivables and journals. Refusals are compared against a text snapshot of
 * the books taken by booksOf. A seeded random series ends by checking the invariants that tie
 * invoices, advances and order remainders together.
 */
#include "core/save_lock.h"
#include "sale_delivery_fixture.h"
#include "support/checked.h"

#include <functional>
#include <random>

using namespace bx;
using namespace bx::test;

namespace {

// PCS and DUS are unit names. SO1 and SO2 are the numbers of the first and second order documents
// saved in a test; SO2 is also what addDownPayment returns for a further version of SO1.
const QString PCS = QStringLiteral("PCS");
const QString DUS = QStringLiteral("DUS");
const QString SO1 = QStringLiteral("SO0324A10001");
const QString SO2 = QStringLiteral("SO0324A10002");

// The fixture adds no members of its own; every helper comes from DeliveryTest.
class SaleDelivery : public DeliveryTest {};

// --- The unit table ------------------------------------------------------------

TEST(DeliveryUnits, EachCaseOfTheUnitTable) {
    // Soap: PCS, boxes (DUS) of 12. Expected values worked by hand.
    const ItemUnits soap{PCS, DUS, 12};
    // One delivery on one order line: the line before it, the quantity and unit delivered, and the
    // five fields expected after it.
    struct Case {
        const char* name;
        OrderLine before;  // jumlah_order, satuan1, jumlah_kirim, satuan2, sisa, satuan3, harga
        double q;
        QString unit;
        double jumlahKirim;
        QString satuan2;
        double sisa;
        QString satuan3;
        double harga;
    };
    // Builds an OrderLine from its seven fields, in the order the Case comment lists.
    auto ol = [](double order, const QString& s1, double kirim, const QString& s2, double sisa, const QString& s3,
                 double harga) {
        OrderLine l;
        l.jumlahOrder = order;
        l.satuan1 = s1;
        l.jumlahKirim = kirim;
        l.satuan2 = s2;
        l.sisa = sisa;
        l.satuan3 = s3;
        l.harga = harga;
        return l;
    };
    // Traced for "pieces after boxes": 1 of 3 boxes has been sent. 5 pieces make 12 + 5 = 17
    // pieces sent and 24 − 5 = 19 left, at 12,000.00 / 12 = 1,000.00 a piece. Once either the sent
    // or the left side is in pieces, the line stays in pieces; only boxes delivered on boxes keep
    // DUS.
    const Case cases[] = {
        {"pieces on an order in pieces", ol(30, PCS, 5, PCS, 25, PCS, 1000), 4, PCS, 9, PCS, 21, PCS, 1000},
        {"pieces after pieces on an order in boxes", ol(3, DUS, 6, PCS, 30, PCS, 1000), 10, PCS, 16, PCS, 20, PCS,
         1000},
        {"pieces after boxes: restated in pieces", ol(3, DUS, 1, DUS, 2, DUS, 12000), 5, PCS, 17, PCS, 19, PCS, 1000},
        {"first pieces of an order in boxes", ol(3, DUS, 0, DUS, 3, DUS, 12000), 20, PCS, 20, PCS, 16, PCS, 1000},
        {"boxes after boxes", ol(3, DUS, 1, DUS, 2, DUS, 12000), 1, DUS, 2, DUS, 1, DUS, 12000},
        {"boxes after pieces", ol(3, DUS, 6, PCS, 30, PCS, 1000), 1, DUS, 18, PCS, 18, PCS, 1000},
        {"first boxes", ol(3, DUS, 0, DUS, 3, DUS, 12000), 2, DUS, 2, DUS, 1, DUS, 12000},
        {"boxes on an order in pieces", ol(30, PCS, 0, PCS, 30, PCS, 1000), 2, DUS, 24, PCS, 6, PCS, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderLine line = c.before;
        // true means the delivery fitted the line and the line was updated.
        ASSERT_TRUE(deliverOnLine(line, soap, c.q, c.unit));
        EXPECT_DOUBLE_EQ(line.jumlahKirim, c.jumlahKirim);
        EXPECT_EQ(line.satuan2, c.satuan2);
        EXPECT_DOUBLE_EQ(line.sisa, c.sisa);
        EXPECT_EQ(line.satuan3, c.satuan3);
        EXPECT_DOUBLE_EQ(line.harga, c.harga);
        // The ordered quantity and its unit never change, whatever unit the delivery comes in.
        EXPECT_DOUBLE_EQ(line.jumlahOrder, c.before.jumlahOrder);
        EXPECT_EQ(line.satuan1, c.before.satuan1);
    }
    // A unit the item does not have, on either side, changes nothing.
    OrderLine line = ol(3, DUS, 0, DUS, 3, DUS, 12000);
    // KG is neither of soap's units, so the call fails and the line is left as it was: on the
    // delivery side here, and on the order side for odd.
    EXPECT_FALSE(deliverOnLine(line, soap, 1, QStringLiteral("KG")));
    OrderLine odd = ol(3, QStringLiteral("KG"), 0, QStringLiteral("KG"), 3, QStringLiteral("KG"), 12000);
    EXPECT_FALSE(deliverOnLine(odd, soap, 1, PCS));
    EXPECT_DOUBLE_EQ(odd.sisa, 3);
    EXPECT_DOUBLE_EQ(line.jumlahKirim, 0);
    // The remainder in small units follows `satuan3`.
    EXPECT_DOUBLE_EQ(remainderInSmallUnits(ol(3, DUS, 0, DUS, 3, DUS, 12000), soap), 36);
    EXPECT_DOUBLE_EQ(remainderInSmallUnits(ol(3, DUS, 20, PCS, 16, PCS, 1000), soap), 16);
}

// --- The worked examples ----------------------------------------------------------

TEST_F(SaleDelivery, WorkedExamplesOfTheDebitSideTheAdvanceAndTheReceivable) {
    // An order of 10 pieces at 100.00 (T = 1,000.00), delivered whole.
    struct Case {
        const char* name;
        double downPayment, paid;
        double umjDebit, cashDebit;  // sales journal
        bool advanceRow;
        double advanceDebet, advanceSisa;
        double receivable;     // also the invoice's `piutang` and the frame's rest
        double orderDownLeft;  // horjual.uang_muka
        double applied;        // hpenjualan.uang_muka2
        double umjAfter;       // credit less debit of "umj" after the delivery
    };
    // Traced for the first case: the sales journal debits "umj" 1,000.00. The 700.00 receivable
    // gets its own journal, a customer debit and a "umj" credit, so "umj" ends at 300 − 1,000 +
    // 700 = 0. The ledger row shows debet 1,000, kredit 300 and sisa 700. With 1,500 down, the
    // sisa is −500, no receivable is made, and 500 stays on "umj" and on the order.
    const Case cases[] = {
        {"down payment 300, nothing paid", 300, 0, 1000, 0, true, 1000, 700, 700, 0, 300, 0},
        {"down payment 300, 200 paid in cash", 300, 200, 800, 200, true, 800, 500, 500, 0, 300, 0},
        {"down payment 1,500 above the invoice", 1500, 0, 1000, 0, true, 1000, -500, 0, 500, 1000, 500},
        {"no down payment, paid in full", 0, 1000, 0, 1000, false, 0, 0, 0, 0, 0, 0},
        {"no down payment, nothing paid", 0, 0, 1000, 0, true, 1000, 1000, 1000, 0, 0, 0},
        {"no down payment, 400 paid", 0, 400, 600, 400, true, 600, 600, 600, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString so = addOrder({{QStringLiteral("B01"), 10, PCS, 100}}, c.downPayment);
        // The down payment just saved is taken off, so umjBefore is the balance before this order.
        const double umjBefore = umjBalance() - c.downPayment;
        const double receivablesBefore = openReceivables();
        // The delivery's uangMuka is the chain's unused advance, which for a new order is its
        // whole down payment.
        SaleDocument d = delivery(so, {row(so, 0, 10, PCS, 100)});
        EXPECT_DOUBLE_EQ(d.uangMuka, c.downPayment);
        pay(d, c.paid);
        const SavedSale saved = saveSale(db(), d);

        const auto sales = linesOf(saved.journalNomor);
        if (c.umjDebit > 0)
            EXPECT_DOUBLE_EQ(sales.at(kUangMuka).first, c.umjDebit);
        else
            EXPECT_EQ(sales.count(kUangMuka), 0u);
        if (c.cashDebit > 0)
            EXPECT_DOUBLE_EQ(sales.at(kKas).first, c.cashDebit);
        else
            EXPECT_EQ(sales.count(kKas), 0u);
        EXPECT_DOUBLE_EQ(sales.at(kPenjualan).second, 1000);
        EXPECT_EQ(sales.count(kPiutang), 0u);  // the sales journal never debits the customer here

        const QVariantList adv = advanceRow(so);
        // Only the case with no down payment and full payment in cash leaves no ledger row; every
        // other case, even without a down payment, has one.
        ASSERT_EQ(adv.isEmpty(), !c.advanceRow);
        if (c.advanceRow) {
            EXPECT_DOUBLE_EQ(adv[0].toDouble(), c.advanceDebet);
            // The row's credit is always the order's down payment.
            EXPECT_DOUBLE_EQ(adv[1].toDouble(), c.downPayment);
            EXPECT_DOUBLE_EQ(adv[2].toDouble(), c.advanceSisa);
        }

        EXPECT_DOUBLE_EQ(saved.sisa, c.receivable);
        // The receivable is measured as a change, so receivables left by earlier cases do not
        // count.
        EXPECT_DOUBLE_EQ(openReceivables() - receivablesBefore, c.receivable);
        if (c.receivable > 0) {
            ASSERT_FALSE(saved.piutangNomor.isEmpty());
            const QVariantList p =
                rowOf(db(), QStringLiteral("SELECT debet, sisa, no_ref, Status FROM piutang WHERE nomor = ?"),
                      {saved.piutangNomor});
            EXPECT_DOUBLE_EQ(p[0].toDouble(), c.receivable);
            EXPECT_DOUBLE_EQ(p[1].toDouble(), c.receivable);
            EXPECT_EQ(p[2].toString(), saved.nomor);
            EXPECT_EQ(p[3].toString(), QStringLiteral("b"));
            const QVariantList t =
                rowOf(db(), QStringLiteral("SELECT debet, no_ref, keterangan FROM dtrpiutang WHERE nomor = ?"),
                      {saved.piutangNomor});
            EXPECT_DOUBLE_EQ(t[0].toDouble(), c.receivable);
            EXPECT_EQ(t[1].toString(), so);
            EXPECT_EQ(t[2].toString(), saved.nomor);
            // Its own journal: customer debit, "umj" credit, reference the order.
            const QString journal = db().scalar(QStringLiteral("SELECT nomor FROM hjurnal WHERE no_ref = ? AND "
                                                               "nomor <> ? AND jumlah = ?"),
                                                {so, saved.journalNomor, c.receivable})
                                        .toString();
            ASSERT_FALSE(journal.isEmpty());
            const auto lines = linesOf(journal);
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_DOUBLE_EQ(lines.at(kPiutang).first, c.receivable);
            EXPECT_DOUBLE_EQ(lines.at(kUangMuka).second, c.receivable);
        } else {
            EXPECT_TRUE(saved.piutangNomor.isEmpty());
        }

        const QVariantList h = headerOf(saved.nomor);
        // By the headerOf columns read here: 5 is the type ("do" for a delivery), 2 is paid now, 3
        // is the receivable and 9 is the advance applied.
        EXPECT_EQ(h[5].toString(), QStringLiteral("do"));
        EXPECT_DOUBLE_EQ(h[2].toDouble(), c.paid);
        EXPECT_DOUBLE_EQ(h[3].toDouble(), c.receivable);
        EXPECT_DOUBLE_EQ(h[9].toDouble(), c.applied);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT no_so FROM hpenjualan WHERE nomor = ?"), {saved.nomor}).toString(),
                  so);
        // T = paid + advance applied + receivable.
        EXPECT_DOUBLE_EQ(c.paid + c.applied + c.receivable, 1000);

        const QVariantList o = orderHeader(so);
        EXPECT_DOUBLE_EQ(o[0].toDouble(), c.orderDownLeft);
        // The order's remainder is 0 and its status is "s", because the whole order went out.
        EXPECT_DOUBLE_EQ(o[1].toDouble(), 0);
        EXPECT_EQ(o[2].toString(), QStringLiteral("s"));
        EXPECT_DOUBLE_EQ(o[3].toDouble(), c.downPayment);  // what was received never changes

        // "umj" is back where it stood before the order unless the advance
        // is left over.
        EXPECT_NEAR(umjBalance() - umjBefore, c.umjAfter, 1e-9);
    }
    expectRunningTotalsMatchLines(db(), kLaba);
    // After every save, the save lock must have been released.
    EXPECT_TRUE(saveLockFree(db()));
}

TEST_F(SaleDelivery, PaidByBankOrBgTheMoneyLineTakesThePlaceOfCash) {
    // Down payment 300 on 1,000.00; 200.00 paid now by bank, then (a second
    // order) by a BG of 150.00 with 50.00 of it on the BG's rest account.
    struct Case {
        const char* name;
        // The payment way, and the debit expected on each account of the sales journal.
        SalePayment way;
        std::map<QString, double> debits;  // of the sales journal
    };
    const Case cases[] = {
        {"bank", SalePayment::Bank, {{kBca, 200}, {kUangMuka, 800}}},
        {"BG", SalePayment::Bg, {{kBg, 150}, {kBca, 50}, {kUangMuka, 800}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString so = addOrder({{QStringLiteral("B01"), 10, PCS, 100}}, 300);
        SaleDocument d = delivery(so, {row(so, 0, 10, PCS, 100)});
        pay(d, 200);
        d.payment = c.way;
        // Both the bank and the BG details are filled in for each case, so the expected debits
        // show which of them d.payment made the save use.
        d.bank.kode = QStringLiteral("BCA");
        d.bg.confirmed = true;
        d.bg.noBg = QStringLiteral("CA-1001");
        d.bg.bank = QStringLiteral("BNI Semarang");
        d.bg.tglCair = QDate(2024, 4, 30);
        d.bg.nilaiBg = 150;
        d.bg.jumlahBayar = 200;
        d.bg.restPerkiraan = kBca;
        d.bg.restDeskripsi = QStringLiteral("Bank BCA");
        const SavedSale saved = saveSale(db(), d);
        // 1,000.00 less the 300.00 advance and the 200.00 paid leaves 500.00 owed either way.
        EXPECT_DOUBLE_EQ(saved.sisa, 500);
        const auto sales = linesOf(saved.journalNomor);
        for (const auto& [account, debit] : c.debits)
            EXPECT_DOUBLE_EQ(sales.at(account).first, debit) << account.toStdString();
        // Neither way debits cash, and a BG number is kept only in the BG case.
        EXPECT_EQ(sales.count(kKas), 0u);
        EXPECT_EQ(saved.bgNomor.isEmpty(), c.way != SalePayment::Bg);
    }
    expectRunningTotalsMatchLines(db(), kLaba);
}

TEST_F(SaleDelivery, BoxesOrderedAndDeliveredInPiecesTwice) {
    // 3 boxes of 12 at 12,000.00 a box; 20 pieces at 1,000.00, then 16.
    ASSERT_EQ(addOrder({{QStringLiteral("B01"), 3, DUS, 12000}}, 0), SO1);
    const qint64 id = lineId(SO1, 0);
    // 20 pieces at the box price / 12 turn the line into pieces, with 36 − 20 = 16 left.
    saveSale(db(), delivery(SO1, {row(SO1, 0, 20, PCS, 1000)}));
    QVariantList l = orderLine(id);
    EXPECT_DOUBLE_EQ(l[0].toDouble(), 20);
    EXPECT_EQ(l[1].toString(), PCS);
    EXPECT_DOUBLE_EQ(l[2].toDouble(), 16);
    EXPECT_EQ(l[3].toString(), PCS);
    EXPECT_DOUBLE_EQ(l[4].toDouble(), 1000);
    QVariantList o = orderHeader(SO1);
    // The header's remainder follows the line at 16, and the order stays open ("b").
    EXPECT_DOUBLE_EQ(o[1].toDouble(), 16);
    EXPECT_EQ(o[2].toString(), QStringLiteral("b"));
    // The pick offers what is left in its unit now.
    const std::optional<OrderForDelivery> again = orderForDelivery(db(), SO1);
    ASSERT_TRUE(again);
    EXPECT_DOUBLE_EQ(again->lines.at(0).sisa, 16);
    EXPECT_EQ(again->lines.at(0).satuan3, PCS);

    // 17 pieces would be one too many.
    EXPECT_THROW(saveSale(db(), delivery(SO1, {row(SO1, 0, 17, PCS, 1000)})), ValidationError);
    saveSale(db(), delivery(SO1, {row(SO1, 0, 16, PCS, 1000)}));
    l = orderLine(id);
    EXPECT_DOUBLE_EQ(l[0].toDouble(), 36);
    EXPECT_DOUBLE_EQ(l[2].toDouble(), 0);
    o = orderHeader(SO1);
    EXPECT_DOUBLE_EQ(o[1].toDouble(), 0);
    EXPECT_EQ(o[2].toString(), QStringLiteral("s"));
    // 36 pieces left the warehouse of 1,000.
    EXPECT_DOUBLE_EQ(itemValue(QStringLiteral("B01"), QStringLiteral("jumlah_akhir")), 964);
}

TEST_F(SaleDelivery, OrderOfTwoVersionsUsesItsAdvanceOnceOverTwoDeliveries) {
    // 10 pieces at 100.00; version 1 took 200.00, the further down payment
    // (version 2) 300.00. Deliveries of 4 and of 6 pieces, nothing paid.
    ASSERT_EQ(addOrder({{QStringLiteral("B01"), 10, PCS, 100}}, 200), SO1);
    ASSERT_EQ(addDownPayment(SO1, 300), SO2);
    EXPECT_DOUBLE_EQ(unusedAdvance(db(), SO2), 500);
    // umjBefore is the balance before both down payments.
    const double umjBefore = umjBalance() - 500;

    // 4 × 100 = 400 fits in the 500 advance: nothing is owed, 400 is applied, and 100 stays on the
    // order.
    const SavedSale first = saveSale(db(), delivery(SO2, {row(SO2, 0, 4, PCS, 100)}));
    EXPECT_DOUBLE_EQ(first.sisa, 0);
    EXPECT_TRUE(first.piutangNomor.isEmpty());
    EXPECT_DOUBLE_EQ(headerOf(first.nomor)[9].toDouble(), 400);
    EXPECT_DOUBLE_EQ(orderHeader(SO2)[0].toDouble(), 100);
    EXPECT_DOUBLE_EQ(unusedAdvance(db(), SO2), 100);

    SaleDocument d = delivery(SO2, {row(SO2, 0, 6, PCS, 100)});
    // The second delivery is offered only the 100.00 left.
    EXPECT_DOUBLE_EQ(d.uangMuka, 100);
    const SavedSale second = saveSale(db(), d);
    // Owed: 1,000 less the 500 of down payments; never the newest version's
    // ledger row alone (that would be 1,000 - 300 = 700).
    EXPECT_DOUBLE_EQ(second.sisa, 500);
    EXPECT_DOUBLE_EQ(openReceivables(), 500);
    EXPECT_DOUBLE_EQ(headerOf(second.nomor)[9].toDouble(), 100);
    EXPECT_DOUBLE_EQ(orderHeader(SO2)[0].toDouble(), 0);
    EXPECT_EQ(orderHeader(SO2)[2].toString(), QStringLiteral("s"));
    // The first version is left with status "p", not "s"; only the newest version closes.
    EXPECT_EQ(orderHeader(SO1)[2].toString(), QStringLiteral("p"));
    // The newest version's ledger row holds both deliveries.
    const QVariantList adv = advanceRow(SO2);
    ASSERT_EQ(adv.size(), 3);
    EXPECT_DOUBLE_EQ(adv[0].toDouble(), 1000);
    EXPECT_DOUBLE_EQ(adv[2].toDouble(), 700);
    // All 500.00 paid down was applied over the two deliveries, so "umj" is back where it stood.
    EXPECT_NEAR(umjBalance(), umjBefore, 1e-9);
    expectRunningTotalsMatchLines(db(), kLaba);
}

TEST_F(SaleDelivery, EachRowUpdatesItsOwnLineAndTheOrderClosesOnlyWhenEveryLineIsDelivered) {
    // One item on two lines (5 at 100.00, 3 at 90.00) and a second item.
    ASSERT_EQ(addOrder({{QStringLiteral("B01"), 5, PCS, 100},
                        {QStringLiteral("B01"), 3, PCS, 90},
                        {QStringLiteral("B02"), 2, QStringLiteral("KTN"), 50000}},
                       0),
              SO1);
    // The second line first, then the first: each its own.
    saveSale(db(), delivery(SO1, {row(SO1, 1, 3, PCS, 90), row(SO1, 0, 2, PCS, 100)}));
    EXPECT_DOUBLE_EQ(orderLine(lineId(SO1, 0))[2].toDouble(), 3);
    EXPECT_DOUBLE_EQ(orderLine(lineId(SO1, 1))[2].toDouble(), 0);
    EXPECT_DOUBLE_EQ(orderLine(lineId(SO1, 1))[0].toDouble(), 3);
    // The remainder counts the lines this delivery left out: 3 pieces and
    // 2 cartons of 24.
    EXPECT_DOUBLE_EQ(orderHeader(SO1)[1].toDouble(), 3 + 48);
    EXPECT_EQ(orderHeader(SO1)[2].toString(), QStringLiteral("b"));

    // Every row of the first line delivered: still open for the cartons.
    saveSale(db(), delivery(SO1, {row(SO1, 0, 3, PCS, 100), row(SO1, 1, 0, PCS, 90)}));
    EXPECT_DOUBLE_EQ(orderHeader(SO1)[1].toDouble(), 48);
    EXPECT_EQ(orderHeader(SO1)[2].toString(), QStringLiteral("b"));
    // Only the delivery of the cartons closes the order.
    saveSale(db(), delivery(SO1, {row(SO1, 2, 2, QStringLiteral("KTN"), 50000)}));
    EXPECT_DOUBLE_EQ(orderHeader(SO1)[1].toDouble(), 0);
    EXPECT_EQ(orderHeader(SO1)[2].toString(), QStringLiteral("s"));
}

// The pick offers only what is left: a line delivered in full is not
// carried into the next sale (it entered it at 0); the lines left keep
// their own order lines, and the delivery of them closes the order.
TEST_F(SaleDelivery, ThePickLeavesOutALineDeliveredInFull) {
    ASSERT_EQ(addOrder({{QStringLiteral("B01"), 5, PCS, 100},
                        {QStringLiteral("B02"), 2, QStringLiteral("KTN"), 50000},
                        {QStringLiteral("B01"), 3, PCS, 90}},
                       0),
              SO1);
    saveSale(db(), delivery(SO1, {row(SO1, 0, 5, PCS, 100), row(SO1, 2, 1, PCS, 90)}));
    const std::optional<OrderForDelivery> order = orderForDelivery(db(), SO1);
    ASSERT_TRUE(order);
    ASSERT_EQ(order->lines.size(), 2u);
    EXPECT_EQ(order->lines[0].id, lineId(SO1, 1));
    EXPECT_DOUBLE_EQ(order->lines[0].sisa, 2);
    EXPECT_EQ(order->lines[1].id, lineId(SO1, 2));
    EXPECT_DOUBLE_EQ(order->lines[1].sisa, 2);
    // Something is left, so checkSomethingToDeliver passes; on the emptied order below it throws.
    EXPECT_NO_THROW(checkSomethingToDeliver(*order));

    // Delivered as offered: the order closes, and nothing is left to pick.
    std::vector<SaleLine> rows;
    // Each offered line is delivered in its remaining quantity, unit and price, tied to its own
    // line.
    for (const OrderLine& l : order->lines) {
        SaleLine r = line(l.kode, l.sisa, l.satuan3, l.harga);
        r.orderLineId = l.id;
        rows.push_back(r);
    }
    saveSale(db(), delivery(SO1, rows));
    EXPECT_EQ(orderHeader(SO1)[2].toString(), QStringLiteral("s"));
    EXPECT_DOUBLE_EQ(orderHeader(SO1)[1].toDouble(), 0);
    const std::optional<OrderForDelivery> done = orderForDelivery(db(), SO1);
    ASSERT_TRUE(done);
    EXPECT_TRUE(done->lines.empty());
    EXPECT_THROW(checkSomethingToDeliver(*done), ValidationError);
}

TEST_F(SaleDelivery, RowWithoutItsLineTakesTheOrdersFirstLineOfTheItem) {
    ASSERT_EQ(
        addOrder({{QStringLiteral("B02"), 1, QStringLiteral("KTN"), 50000}, {QStringLiteral("B01"), 4, PCS, 100}}, 0),
        SO1);
    // A row with no orderLineId goes to the first B01 line, which is the order's second line; the
    // B02 line keeps its 1 carton.
    saveSale(db(), delivery(SO1, {line(QStringLiteral("B01"), 4, PCS, 100)}));
    EXPECT_DOUBLE_EQ(orderLine(lineId(SO1, 1))[2].toDouble(), 0);
    EXPECT_DOUBLE_EQ(orderLine(lineId(SO1, 0))[2].toDouble(), 1);
}

// --- Refusals ------------------------------------------------------------------------

// Everything a delivery writes, as text, to compare before and after.
QString booksOf(Database& db) {
    // The text holds the order headers, order lines and advance rows in full; row counts of the
    // sale, receivable, journal and stock movement tables; and the account totals, item stocks and
    // hitung rows. Each row is written as its values joined by '|'.
    QString out;
    const char* queries[] = {
        "SELECT no_so, uang_muka, sisa, Status FROM horjual ORDER BY no_so",
        "SELECT ID, jumlah_kirim, satuan2, sisa, satuan3, harga FROM dorjual ORDER BY ID",
        "SELECT no_ref, debet, kredit, sisa FROM jpiutang ORDER BY no_ref",
        "SELECT count(*) FROM hpenjualan",
        "SELECT count(*) FROM dpenjualan",
        "SELECT count(*) FROM piutang",
        "SELECT count(*) FROM dtrpiutang",
        "SELECT count(*) FROM hjurnal",
        "SELECT count(*) FROM djurnal",
        "SELECT count(*) FROM keluar_masuk2",
        "SELECT perkiraan, debet1, kredit1, saldo1 FROM coa ORDER BY perkiraan",
        "SELECT kode, jumlah_akhir, keluar FROM barang ORDER BY kode",
        "SELECT user_id, ST, GL, RN FROM hitung ORDER BY user_id",
    };
    for (const char* sql : queries) {
        QSqlQuery q = db.exec(QString::fromLatin1(sql));
        const int columns = q.record().count();
        while (q.next()) {
            for (int i = 0; i < columns; ++i) out += q.value(i).toString() + QLatin1Char('|');
            out += QLatin1Char('\n');
        }
    }
    // The lock state is part of the text, so a refusal that kept the save lock shows up as a
    // difference.
    return out + (saveLockFree(db) ? QStringLiteral("free") : QStringLiteral("held"));
}

TEST_F(SaleDelivery, RefusalsLeaveEverythingAsBefore) {
    ASSERT_EQ(addOrder({{QStringLiteral("B01"), 10, PCS, 100}}, 300), SO1);
    ASSERT_EQ(addOrder({{QStringLiteral("B02"), 2, QStringLiteral("KTN"), 50000}}, 0), SO2);
    // How to build the document, and the start of the message it must be refused with.
    struct Case {
        const char* name;
        std::function<SaleDocument()> document;
        QString message;  // the start of the refusal
    };
    // The amounts in these cases: 11 pieces against 10 left; one box is 12 pieces; rows of 6 and 5
    // on one line add up to 11; 700.01 paid against 1,000 − 300 = 700 owed; and the advance set to
    // 0 against 300.00 unused.
    const Case cases[] = {
        {"more than the remainder", [&] { return delivery(SO1, {row(SO1, 0, 11, PCS, 100)}); },
         delivery_message::OverRemainder},
        {"one box of 12 on 10 pieces", [&] { return delivery(SO1, {row(SO1, 0, 1, DUS, 1200)}); },
         delivery_message::OverRemainder},
        {"two rows of one line above its remainder",
         [&] {
             return delivery(SO1, {row(SO1, 0, 6, PCS, 100), row(SO1, 0, 5, PCS, 100)});
         },
         delivery_message::OverRemainder},
        {"a payment above what is owed",
         [&] {
             SaleDocument d = delivery(SO1, {row(SO1, 0, 10, PCS, 100)});
             pay(d, 700.01);
             return d;
         },
         QStringLiteral("Sisa tidak boleh negatif !")},
        {"an item the order does not hold",
         [&] { return delivery(SO1, {line(QStringLiteral("B02"), 1, QStringLiteral("BKS"), 5000)}); },
         QStringLiteral("Barang B02 pada baris 1 tidak ada dalam order")},
        {"a line of another order",
         [&] {
             SaleDocument d = delivery(SO1, {row(SO1, 0, 1, PCS, 100)});
             d.lines[0] = row(SO2, 0, 1, QStringLiteral("KTN"), 50000);
             d.total = d.totals = 50000;
             return d;
         },
         QStringLiteral("Barang B02 pada baris 1 tidak ada dalam order")},
        {"an order number that is no order",
         [&] {
             SaleDocument d = delivery(SO1, {row(SO1, 0, 1, PCS, 100)});
             d.noSo = QStringLiteral("SO9999");
             return d;
         },
         QStringLiteral("Order SO9999 tidak ada lagi")},
        {"an advance changed since the pick",
         [&] {
             SaleDocument d = delivery(SO1, {row(SO1, 0, 1, PCS, 100)});
             d.uangMuka = 0;
             return d;
         },
         QStringLiteral("Uang muka order")},
        {"another customer",
         [&] {
             SaleDocument d = delivery(SO1, {row(SO1, 0, 1, PCS, 100)});
             d.kodePelanggan = QStringLiteral("C002");
             return d;
         },
         QStringLiteral("Pelanggan C002 bukan pelanggan order")},
    };
    // C002 is added as a real customer, so its refusal is about the order's customer and not an
    // unknown code. The lambdas run later, inside the loop.
    db().exec(QStringLiteral("INSERT INTO pelanggan (kode, nama, perkiraan, status2) VALUES ('C002', 'CV Sentosa', ?, "
                             "'a')"),
              {kPiutang});
    // One snapshot serves all cases, so each refusal must leave the books as they were before the
    // first case.
    const QString before = booksOf(db());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SaleDocument d = c.document();
        try {
            saveSale(db(), d);
            ADD_FAILURE() << "saved";
        } catch (const ValidationError& e) {
            // Only the start of the message is compared, so the details after it may vary.
            EXPECT_TRUE(e.text().startsWith(c.message)) << e.text().toStdString();
        }
        EXPECT_EQ(booksOf(db()), before);
    }
}

TEST_F(SaleDelivery, OrderDeliveredMeanwhileOnAnotherWorkstationIsRefused) {
    ASSERT_EQ(addOrder({{QStringLiteral("B01"), 10, PCS, 100}}, 300), SO1);
    // This document is built, with its advance and remainders, before the other connection
    // delivers the same 10 pieces and closes the order.
    const SaleDocument mine = delivery(SO1, {row(SO1, 0, 10, PCS, 100)});
    std::unique_ptr<Database> other = m_db.openSecond();
    saveSale(*other, delivery(SO1, {row(SO1, 0, 10, PCS, 100)}));
    const QString before = booksOf(db());
    try {
        saveSale(db(), mine);
        ADD_FAILURE() << "delivered twice";
    } catch (const ValidationError& e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Order %1 tidak ada lagi").arg(SO1))) << e.text().toStdString();
    }
    EXPECT_EQ(booksOf(db()), before);
    // Only the other workstation's delivery stands: 1,000.00 less the 300.00 advance.
    EXPECT_DOUBLE_EQ(openReceivables(), 700);
}

TEST_F(SaleDelivery, LargeAmountsStayExact) {
    // One piece at 16,777,217.00 (one above what single precision holds),
    // down payment 3.00, 1.00 paid in cash: the receivable is 16,777,213.00.
    ASSERT_EQ(addOrder({{QStringLiteral("B01"), 1, PCS, 16777217}}, 3), SO1);
    SaleDocument d = delivery(SO1, {row(SO1, 0, 1, PCS, 16777217)});
    pay(d, 1);
    const SavedSale saved = saveSale(db(), d);
    // Exact equality, not a tolerance: 16,777,217 − 3 − 1.
    EXPECT_EQ(saved.sisa, 16777213.0);
    const auto sales = linesOf(saved.journalNomor);
    // The "umj" debit is everything but the cash: 16,777,217 − 1.
    EXPECT_EQ(sales.at(kUangMuka).first, 16777216.0);
    EXPECT_EQ(sales.at(kKas).first, 1.0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT debet FROM piutang WHERE nomor = ?"), {saved.piutangNomor}).toDouble(),
              16777213.0);
    EXPECT_EQ(elementAt(advanceRow(SO1), 2).toDouble(), 16777213.0);
    // "umj" was credited 3 by the down payment and 16,777,213 by the receivable journal, against
    // 16,777,216 debited, so it ends at exactly zero.
    EXPECT_EQ(umjBalance(), 0.0);
    expectRunningTotalsMatchLines(db(), kLaba);
}

// --- The checks of the screen ---------------------------------------------------------

TEST_F(SaleDelivery, OrderRemainderCheckOfOneRow) {
    ASSERT_EQ(addOrder({{QStringLiteral("B01"), 3, DUS, 12000}, {QStringLiteral("B01"), 5, PCS, 1000}}, 0), SO1);
    const qint64 boxes = lineId(SO1, 0), pieces = lineId(SO1, 1);
    struct Case {
        qint64 line;
        double q;
        QString unit;
        bool exceeded;
        double sisa;
        QString satuan3;
    };
    // The box line holds 3 boxes, or 36 pieces: 36 pieces or 3 boxes fit, while 37 pieces or 4
    // boxes exceed it. The pieces line holds 5: 6 pieces, or one box of 12, exceed it. A line ID
    // of 0 falls to the first B01 line, the boxes.
    const Case cases[] = {
        {boxes, 36, PCS, false, 3, DUS}, {boxes, 37, PCS, true, 3, DUS},  {boxes, 3, DUS, false, 3, DUS},
        {boxes, 4, DUS, true, 3, DUS},   {pieces, 5, PCS, false, 5, PCS}, {pieces, 6, PCS, true, 5, PCS},
        {pieces, 1, DUS, true, 5, PCS},  {0, 36, PCS, false, 3, DUS},
    };
    for (const Case& c : cases) {
        const SaleOrderQuantityCheck r = checkSaleOrderQuantity(db(), SO1, c.line, QStringLiteral("B01"), c.q, c.unit);
        // The order's price in the unit asked: 12,000.00 a box is 1,000.00 a piece.
        ASSERT_TRUE(r.hargaAsked);
        EXPECT_DOUBLE_EQ(*r.hargaAsked, c.unit == DUS ? 12000 : 1000);
        EXPECT_TRUE(r.found);
        EXPECT_EQ(r.exceeded, c.exceeded) << c.q << " " << c.unit.toStdString();
        // The remainder is reported as stored, in the line's own unit, whatever unit was asked.
        EXPECT_DOUBLE_EQ(r.sisa, c.sisa);
        EXPECT_EQ(r.satuan3, c.satuan3);
    }
    // B02 is on no line of SO1, and SO2 was never saved in this test, so neither is found.
    EXPECT_FALSE(checkSaleOrderQuantity(db(), SO1, 0, QStringLiteral("B02"), 1, QStringLiteral("BKS")).found);
    EXPECT_FALSE(checkSaleOrderQuantity(db(), SO2, boxes, QStringLiteral("B01"), 1, PCS).found);
}

TEST(DeliveryMessages, StockShortNamesTheItem) {
    // A "%1" in the item's name comes out as typed; it is not filled in by the message's own
    // argument.
    EXPECT_EQ(delivery_message::stockShort(QStringLiteral("Sabun %1")),
              QStringLiteral("Jumlah stok Sabun %1 di gudang tidak mencukupi"));
}

TEST_F(SaleDelivery, StockNeedsAddUpTheLinesOfOneItem) {
    // B01: 1,000 pieces in the warehouse; B02: 500 sachets, cartons of 24.
    const std::vector<StockLine> lines = {
        {QStringLiteral("B01"), QStringLiteral("Sabun"), 900, PCS},
        {QStringLiteral("B02"), QStringLiteral("Kopi"), 20, QStringLiteral("KTN")},
        {QStringLiteral("B01"), QStringLiteral("Sabun lagi"), 9, DUS},
        {QStringLiteral("B01"), QStringLiteral("Sabun"), 5, QStringLiteral("KG")},
        {QStringLiteral("XX"), QStringLiteral("Tidak ada"), 5, PCS},
    };
    // The KG line (a unit B01 lacks) and the unknown XX are left out. B01's lines merge under the
    // name of its first line: 900 pieces plus 9 boxes of 12 make 1,008 against 1,000. B02's 20
    // cartons of 24 make 480 of 500.
    const std::vector<StockNeed> needs = stockNeeds(db(), lines);
    ASSERT_EQ(needs.size(), 2u);
    EXPECT_EQ(needs[0].kode, QStringLiteral("B01"));
    EXPECT_EQ(needs[0].nama, QStringLiteral("Sabun"));
    EXPECT_DOUBLE_EQ(needs[0].wanted, 900 + 108);
    EXPECT_DOUBLE_EQ(needs[0].available, 1000);
    EXPECT_TRUE(needs[0].shortage());  // each line alone would pass
    EXPECT_DOUBLE_EQ(needs[1].wanted, 480);
    EXPECT_FALSE(needs[1].shortage());
}

// --- A random series ------------------------------------------------------------------

// Orders with and without down payments, some with a further version, then
// deliveries in random parts and payments; then the books are replayed.
TEST_F(SaleDelivery, InvariantsHoldAfterARandomSeriesOfDeliveries) {
    // A fixed seed makes the series the same on every run.
    std::mt19937 random(20240316);
    // pick(n) draws a whole number from 0 to n − 1.
    auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    writeJumlahAkhir(db(), QStringLiteral("y"));
    const std::map<QString, double> opening = stockOf(db());
    std::vector<QString> open;
    double downPayments = 0;
    for (int i = 0; i < 8; ++i) {
        std::vector<OrderLineSpec> lines;
        for (int k = 0, n = 1 + pick(3); k < n; ++k)
            lines.push_back(pick(2) == 0 ? OrderLineSpec{QStringLiteral("B01"), double(1 + pick(5)), DUS, 24000.5}
                                         : OrderLineSpec{QStringLiteral("B02"), double(5 + pick(30)),
                                                         QStringLiteral("BKS"), 6000.25});
        // There is no down payment one time in three; otherwise it is a whole 1,000.00 to
        // 200,000.00.
        const double dp = pick(3) == 0 ? 0 : roundMoney(1000.0 * (1 + pick(200)));
        downPayments += dp;
        open.push_back(addOrder(lines, dp, pick(3) == 0 ? 1250 : 0));
    }
    int saved = 0, refused = 0;
    for (int i = 0; i < 30 && !open.empty(); ++i) {
        const size_t at = size_t(pick(int(open.size())));
        if (pick(6) == 0) {
            // A further down payment, also between two deliveries: the order
            // goes on as its new version.
            downPayments += 2500.75;
            // The chain's entry is replaced by the new version's number, and later deliveries go
            // to that version.
            open[at] = addDownPayment(open[at], 2500.75);
        }
        const QString so = open[at];
        const std::optional<OrderForDelivery> order = orderForDelivery(db(), so);
        ASSERT_TRUE(order);
        std::vector<SaleLine> rows;
        for (const OrderLine& l : order->lines) {
            // Lines with nothing left are skipped, and one line in three is left out at random.
            if (l.sisa <= 0 || pick(3) == 0) continue;
            // Part or all of the line; boxes sometimes in pieces; now and
            // then one too many.
            const bool inPieces = l.satuan3 == DUS && pick(2) == 0;
            // For example, with 2 boxes left and delivered in pieces, q is drawn from 1 to 24.
            double q = inPieces ? double(1 + pick(int(l.sisa * 12))) : double(1 + pick(int(l.sisa)));
            // Adding a whole remainder always exceeds it, so such a sale is refused.
            if (pick(10) == 0) q += inPieces ? 12 * l.sisa : l.sisa;
            // The pick shows prices to the sen (a line moved to pieces keeps
            // its price per piece unrounded).
            const double price = roundMoney(inPieces ? l.harga / 12 : l.harga);
            SaleLine r = line(l.kode, q, inPieces ? PCS : l.satuan3, price);
            r.orderLineId = l.id;
            rows.push_back(r);
        }
        // When no row was chosen, there is no sale this round.
        if (rows.empty()) continue;
        SaleDocument d = delivery(so, rows);
        // The freight the pick proposes (what earlier deliveries left), or none.
        d.biayaKirim = pick(4) == 0 ? valueOf(orderForDelivery(db(), so)).biayaKirim : 0;
        d.ppn = pick(2) == 0 ? roundMoney(d.total * 0.11) : 0;
        d.totals = d.total + d.biayaKirim + d.ppn;
        // The amount owed is floored at zero, as the frame's rest is, when the advance exceeds the
        // grand total.
        const double owed = std::max(0.0, roundMoney(d.totals - d.uangMuka));
        switch (pick(4)) {
            case 0: pay(d, owed); break;
            case 1: pay(d, roundMoney(owed / 3)); break;
            case 2: pay(d, owed + 50); break;  // above what is owed: refused
            default: pay(d, 0); break;
        }
        try {
            saveSale(db(), d);
            ++saved;
        } catch (const ValidationError&) {
            ++refused;
        }
        // A closed order leaves the list; std::erase removes every entry equal to so.
        if (orderHeader(so)[2].toString() == QLatin1String("s")) std::erase(open, so);
    }
    // The series must have both saved and refused enough sales for the checks below to mean
    // anything.
    ASSERT_GT(saved, 10);
    ASSERT_GT(refused, 0);

    expectSalesBooksAgree(db(), opening);
    // Every invoice: paid now + advance applied + receivable = grand total.
    db().eachRow(QStringLiteral("SELECT nomor, totals, uang_muka, uang_muka2, piutang FROM hpenjualan"), {},
                 [](const QSqlQuery& q) {
                     // In hpenjualan, uang_muka is the amount paid at the sale and uang_muka2 the
                     // advance applied.
                     EXPECT_NEAR(q.value(2).toDouble() + q.value(3).toDouble() + q.value(4).toDouble(),
                                 q.value(1).toDouble(), 1e-6)
                         << q.value(0).toString().toStdString();
                 });
    // The down-payment account holds exactly the advances not yet used.
    std::vector<QString> chains;
    // Orders whose kd_order is their own no_so are each taken as one chain.
    db().eachRow(QStringLiteral("SELECT no_so FROM horjual WHERE kd_order = no_so"), {},
                 [&chains](const QSqlQuery& q) { chains.push_back(q.value(0).toString()); });
    ASSERT_FALSE(chains.empty());
    double unused = 0;
    for (const QString& chain : chains) unused += unusedAdvance(db(), chain);
    const double applied =
        db().scalar(QStringLiteral("SELECT COALESCE(SUM(uang_muka2), 0) FROM hpenjualan")).toDouble();
    // "umj" must equal both the advances still unused and the down payments less the advances
    // applied.
    EXPECT_NEAR(umjBalance(), unused, 1e-6);
    EXPECT_NEAR(umjBalance(), downPayments - applied, 1e-6);
    // No chain bills more freight than its order's.
    for (const QString& chain : chains)
        EXPECT_LE(orderFreightBilled(db(), OrderSide::Sales, chain),
                  readOrderFreight(db(), OrderSide::Sales, chain).order + 1e-9)
            << chain.toStdString();
    // The open receivables are the invoices' unpaid parts.
    const double unpaid = db().scalar(QStringLiteral("SELECT COALESCE(SUM(piutang), 0) FROM hpenjualan")).toDouble();
    EXPECT_NEAR(openReceivables(), unpaid, 1e-6);
    // Each order line: ordered = delivered + still to deliver (in pieces),
    // never below zero.
    db().eachRow(QStringLiteral("SELECT ID, jumlah_order, satuan1, jumlah_kirim, satuan2, sisa, satuan3 FROM dorjual"),
                 {}, [](const QSqlQuery& q) {
                     const double k = 12;  // only B01 is ordered in boxes
                     // Each quantity is put in pieces: boxes count 12, and every other unit counts
                     // as it is.
                     const double order = q.value(1).toDouble() * (q.value(2).toString() == DUS ? k : 1);
                     const double sent = q.value(3).toDouble() * (q.value(4).toString() == DUS ? k : 1);
                     const double left = q.value(5).toDouble() * (q.value(6).toString() == DUS ? k : 1);
                     EXPECT_NEAR(order, sent + left, 1e-6) << q.value(0).toLongLong();
                     EXPECT_GE(left, -1e-9);
                 });
    EXPECT_TRUE(saveLockFree(db()));
}

}  // namespace
