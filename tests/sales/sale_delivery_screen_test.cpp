// The sale frame delivering a sales order: filled by the order pick, the
// order-remainder check of a line, "Cek Jmlh Stok" and "Simpan".
#include "core/login_state.h"
#include "core/save_lock.h"
#include "platform/ui/line_grid.h"
#include "sale_delivery_fixture.h"
#include "sales/ui/tpenjualan.h"
#include "support/checked.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

// PCS and DUS are the unit names the order lines use. SO1 is the number each test expects its
// first addOrder to return, so a test that saves one order can name it without reading it back.
const QString kSaleDeliveryPcs = QStringLiteral("PCS");
const QString DUS = QStringLiteral("DUS");
const QString SO1 = QStringLiteral("SO0324A10001");

// Each test gets one Tpenjualan frame over the fixture's database, made by open and deleted in
// TearDown. m_screen owns it, so a test that deletes the frame itself must set m_screen to null so
// the later delete does nothing.
class DeliveryScreen : public DeliveryTest {
protected:
    void SetUp() override {
        DeliveryTest::SetUp();
        loginState().userName = QStringLiteral("Andi");
        // A price list of 110.00 a piece and 1,300.00 a box differs from every order price used
        // here (100.00 and 1,200.00). A cell showing 100.00 therefore shows the frame took the
        // price from the order line, not from the item.
        db().exec(QStringLiteral("UPDATE barang SET harga_jual = 110, harga_jualBig = 1300 WHERE kode = 'B01'"));
        writeSetting(db(), QStringLiteral("p8"), QStringLiteral("10"));  // VAT 10 %
        writeSetting(db(), QStringLiteral("p4"), QStringLiteral("0"));
    }
    void TearDown() override {
        // The frame is deleted first and its deferred deletions are delivered at once, so nothing
        // it scheduled with deleteLater outlives it into the base teardown of the database.
        delete m_screen;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DeliveryTest::TearDown();
    }
    Tpenjualan* open() {
        m_screen = new Tpenjualan(db());
        // With delete-on-close off, closing the frame never frees it behind m_screen, which
        // TearDown deletes itself.
        m_screen->setAttribute(Qt::WA_DeleteOnClose, false);
        m_screen->show();
        return m_screen;
    }
    void pick(const QString& noSo) {
        // Loads the order with orderForDelivery and fills the frame from it. An ASSERT failure
        // here returns only from this helper, so the calling test goes on against an unfilled
        // frame.
        const std::optional<OrderForDelivery> order = orderForDelivery(db(), noSo);
        ASSERT_TRUE(order);
        m_screen->fillFromOrder(*order);
    }
    // Finds a child of the frame by object name, a QLineEdit unless another widget type is asked
    // for, and passes the result and the name to found.
    template <typename W = QLineEdit>
    W* child(const char* name) {
        W* w = m_screen->findChild<W*>(QLatin1String(name));
        return bx::test::found(w, QLatin1String(name));
    }
    QString text(const char* box) { return child(box)->text(); }
    // Grid lines count from 1, so cell(1, column) is the first row the pick filled.
    QString cell(int line, int column) { return m_screen->grid()->cell(line, column); }
    void click(const char* button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }
    // The texts of all messages shown since the last clear, in the order shown, so a case's whole
    // expected list can be compared at once.
    std::vector<QString> texts() {
        std::vector<QString> out;
        for (const Message& m : messages.messages()) out.push_back(m.text);
        return out;
    }

    Tpenjualan* m_screen = nullptr;
};

TEST_F(DeliveryScreen, ThePickFillsTheFrameWithTheRemaindersAndTheUnusedAdvance) {
    // 5 pieces at 100.00 and 2 boxes at 1,200.00, freight 50.00, down
    // payment 300.00; 1 box was delivered before (advance 300 not touched:
    // it was paid for in cash).
    ASSERT_EQ(
        addOrder({{QStringLiteral("B01"), 5, kSaleDeliveryPcs, 100}, {QStringLiteral("B01"), 2, DUS, 1200}}, 300, 50),
        SO1);
    // Only the box line has satuan1 'DUS', so it alone is marked 1 delivered and 1 left. The pick
    // then offers 1 box beside the 5 pieces, which gives the goods of 500.00 + 1,200.00 = 1,700.00
    // checked below.
    db().exec(QStringLiteral("UPDATE dorjual SET jumlah_kirim = 1, sisa = 1 WHERE satuan1 = 'DUS'"));
    open();
    pick(SO1);
    EXPECT_TRUE(child<QRadioButton>("Optorder")->isChecked());
    EXPECT_EQ(text("Text5"), SO1);
    EXPECT_EQ(text("txtkode"), QStringLiteral("C001"));
    EXPECT_EQ(text("txtnama"), QStringLiteral("Toko Makmur"));
    EXPECT_EQ(text("txtket"), QStringLiteral("Pesanan Maret"));
    EXPECT_EQ(m_screen->grid()->count(), 2);
    EXPECT_EQ(cell(1, Tpenjualan::ColKode), QStringLiteral("B01"));
    EXPECT_EQ(cell(1, Tpenjualan::ColJumlah), QStringLiteral("5"));
    EXPECT_EQ(cell(1, Tpenjualan::ColSatuan), kSaleDeliveryPcs);
    EXPECT_EQ(cell(1, Tpenjualan::ColHarga), QStringLiteral("100.00"));
    EXPECT_EQ(cell(1, Tpenjualan::ColTotal), QStringLiteral("500.00"));
    EXPECT_EQ(cell(1, Tpenjualan::ColAsli), QStringLiteral("100.00"));
    EXPECT_EQ(cell(2, Tpenjualan::ColJumlah), QStringLiteral("1"));
    EXPECT_EQ(cell(2, Tpenjualan::ColSatuan), DUS);
    EXPECT_EQ(cell(2, Tpenjualan::ColTotal), QStringLiteral("1,200.00"));
    // orderLineIdOf ties each grid row to its order line: row 1 to the first line saved and row 2
    // to the second, in ID order.
    EXPECT_EQ(m_screen->orderLineIdOf(1), lineId(SO1, 0));
    EXPECT_EQ(m_screen->orderLineIdOf(2), lineId(SO1, 1));
    // Goods 1,700.00 + freight 50.00 + VAT 10 % 170.00 = 1,920.00; less 300.00.
    EXPECT_EQ(text("txttotal"), QStringLiteral("1,700.00"));
    EXPECT_EQ(text("txtbiaya"), QStringLiteral("50.00"));
    EXPECT_EQ(text("TxtPPn"), QStringLiteral("170.00"));
    EXPECT_EQ(text("totals"), QStringLiteral("1,920.00"));
    EXPECT_EQ(text("txtuangmuka"), QStringLiteral("300.00"));
    EXPECT_EQ(text("tjumlah"), QStringLiteral("0.00"));
    EXPECT_EQ(text("txtsisa"), QStringLiteral("1,620.00"));
    // After a pick the item code and quantity boxes are hidden, so no new item can be typed, and
    // the keys wait on the stock check button.
    EXPECT_FALSE(child("tkode")->isVisible());
    EXPECT_FALSE(child("txtjumlah")->isVisible());
    EXPECT_TRUE(child<QPushButton>("cekjumlah")->isVisible());
    EXPECT_EQ(m_screen->focusWidget(), child<QPushButton>("cekjumlah"));

    // Saved as picked: the receivable is the rest the frame shows, and the
    // journals balance.
    click("cmdSimpanPenj");
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    // The receivable is 1,920.00 less the 300.00 advance. The order's status becomes "s" because
    // both lines are now delivered in full.
    EXPECT_DOUBLE_EQ(openReceivables(), 1620);
    EXPECT_EQ(orderHeader(SO1)[2].toString(), QStringLiteral("s"));
    // The 300.00 the down payment credited to "umj" is debited by this delivery, which uses all of
    // it, so the account returns to zero.
    EXPECT_NEAR(umjBalance(), 0, 1e-9);
    expectRunningTotalsMatchLines(db(), kLaba);
}

// A price typed on a line taken from the order is the clerk's: back on the
// quantity, "4" typed and Alt+S store 4 x 95.00: goods 380.00 + 1,200.00,
// VAT 158.00, the receivable following them.
TEST_F(DeliveryScreen, APriceTypedOnAnOrderLineStaysWhenTheQuantityIsTypedAfterIt) {
    ASSERT_EQ(
        addOrder({{QStringLiteral("B01"), 5, kSaleDeliveryPcs, 100}, {QStringLiteral("B01"), 2, DUS, 1200}}, 300, 50),
        SO1);
    db().exec(QStringLiteral("UPDATE dorjual SET jumlah_kirim = 1, sisa = 1 WHERE satuan1 = 'DUS'"));
    open();
    pick(SO1);
    QApplication::setActiveWindow(m_screen);
    // Each key goes to whatever widget holds focus at that moment. Pending events are processed so
    // the frame's own focus moves are finished before the next key.
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QApplication::processEvents();
    };
    LineGrid* grid = m_screen->grid();
    grid->setFocus(Qt::TabFocusReason);
    // Enter on the grid opens its current row, row 1 (the pieces), into the edit boxes.
    press(Qt::Key_Return);
    ASSERT_EQ(grid->row(), 1);
    // Tabbing stops after six presses, so a changed tab order fails the ASSERT below instead of
    // looping.
    for (int i = 0; i < 6 && QApplication::focusWidget() != child("jual"); ++i) press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), child("jual"));
    QTest::keyClicks(child("jual"), QStringLiteral("95"));
    for (int i = 0; i < 4 && QApplication::focusWidget() != child("txtjumlah"); ++i)
        press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), child("txtjumlah"));
    // The quantity box holds the picked 5. Selecting it makes the typed 4 replace that value
    // instead of adding to it.
    child("txtjumlah")->selectAll();
    QTest::keyClicks(child("txtjumlah"), QStringLiteral("4"));
    press(Qt::Key_S, Qt::AltModifier);
    // The access key presses "Simpan" and clicks it a moment later.
    QTRY_VERIFY(!child<QPushButton>("cmdSimpanPenj")->isDown());
    ASSERT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    const QVariantList line =
        db().firstRow(QStringLiteral("SELECT jumlah, harga, total FROM dpenjualan WHERE satuan = 'PCS'"));
    ASSERT_EQ(line.size(), 3);
    EXPECT_DOUBLE_EQ(line[0].toDouble(), 4);
    EXPECT_DOUBLE_EQ(line[1].toDouble(), 95);
    EXPECT_DOUBLE_EQ(line[2].toDouble(), 380);
    // Goods 4 x 95.00 + 1 x 1,200.00, VAT 10 %; what is owed follows them.
    const QVariantList h =
        db().firstRow(QStringLiteral("SELECT total, ppn, biaya_kirim, uang_muka2, totals FROM hpenjualan"));
    ASSERT_EQ(h.size(), 5);
    EXPECT_DOUBLE_EQ(h[0].toDouble(), 1580);
    EXPECT_DOUBLE_EQ(h[1].toDouble(), 158);
    // The receivable is the grand total less the advance applied, within half a sen.
    EXPECT_NEAR(openReceivables(), h[4].toDouble() - h[3].toDouble(), 0.005);
    expectRunningTotalsMatchLines(db(), kLaba);
}

TEST_F(DeliveryScreen, JualLangsungAfterAPickLeavesTheOrderBehind) {
    // 5 pieces at 100.00 and 2 boxes at 1,200.00, freight 50.00, 300.00 paid
    // down on the order.
    ASSERT_EQ(
        addOrder({{QStringLiteral("B01"), 5, kSaleDeliveryPcs, 100}, {QStringLiteral("B01"), 2, DUS, 1200}}, 300, 50),
        SO1);
    open();
    pick(SO1);
    ASSERT_EQ(text("txtuangmuka"), QStringLiteral("300.00"));
    // Choosing a direct sale after the pick detaches the frame from the order.
    QTest::mouseClick(child<QRadioButton>("Optjual"), Qt::LeftButton);
    ASSERT_TRUE(child<QRadioButton>("Optjual")->isChecked());
    // The order's number, down payment and line links are gone; the lines stay.
    EXPECT_EQ(text("Text5"), QString());
    EXPECT_EQ(text("txtuangmuka"), QStringLiteral("0.00"));
    EXPECT_EQ(m_screen->orderLineIdOf(1), 0);
    EXPECT_EQ(m_screen->orderLineIdOf(2), 0);
    EXPECT_EQ(m_screen->grid()->count(), 2);
    // Goods 500.00 + 2,400.00 = 2,900.00, freight 50.00, VAT 10 % 290.00:
    // 3,240.00, all of it owed.
    EXPECT_EQ(text("totals"), QStringLiteral("3,240.00"));
    EXPECT_EQ(text("txtsisa"), QStringLiteral("3,240.00"));

    // A direct sale, balanced; the order and its down payment are untouched.
    click("cmdSimpanPenj");
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    const QVariantList sale =
        db().firstRow(QStringLiteral("SELECT tipe, no_so, totals, uang_muka2, piutang FROM hpenjualan"));
    ASSERT_FALSE(sale.isEmpty());
    // The sale is stored as type "jl", with no order number and no advance applied, so all
    // 3,240.00 becomes a receivable.
    EXPECT_EQ(sale[0].toString(), QStringLiteral("jl"));
    EXPECT_TRUE(sale[1].toString().isEmpty());
    EXPECT_DOUBLE_EQ(sale[2].toDouble(), 3240);
    EXPECT_DOUBLE_EQ(sale[3].toDouble(), 0);
    EXPECT_DOUBLE_EQ(sale[4].toDouble(), 3240);
    EXPECT_DOUBLE_EQ(openReceivables(), 3240);
    // The order stays open ("b"), its first line shows nothing delivered, and the 300.00 down
    // payment is still credited to "umj".
    EXPECT_EQ(orderHeader(SO1)[2].toString(), QStringLiteral("b"));
    EXPECT_DOUBLE_EQ(orderLine(lineId(SO1, 0))[0].toDouble(), 0);
    EXPECT_NEAR(umjBalance(), 300, 1e-9);
    // For every journal header, the sum of its lines' debits less credits must be zero, within
    // half a sen.
    db().eachRow(QStringLiteral("SELECT nomor, (SELECT sum(debet) - sum(kredit) FROM djurnal d "
                                "WHERE d.nomor = h.nomor) FROM hjurnal h"),
                 {}, [](const QSqlQuery& q) {
                     EXPECT_NEAR(q.value(1).toDouble(), 0, 0.005) << q.value(0).toString().toStdString();
                 });
    expectRunningTotalsMatchLines(db(), kLaba);
}

TEST_F(DeliveryScreen, AnAdvanceAboveTheTotalShowsNoRest) {
    // The order is 10 pieces at 100.00, with 1,500.00 paid down and no freight.
    ASSERT_EQ(addOrder({{QStringLiteral("B01"), 10, kSaleDeliveryPcs, 100}}, 1500), SO1);
    // VAT is set to 0 % after the order is saved but before the frame opens, so the frame's grand
    // total is the goods alone, 1,000.00.
    writeSetting(db(), QStringLiteral("p8"), QStringLiteral("0"));
    open();
    pick(SO1);
    EXPECT_EQ(text("totals"), QStringLiteral("1,000.00"));
    EXPECT_EQ(text("txtuangmuka"), QStringLiteral("1,500.00"));
    // The advance is larger than the total, so the rest is floored at 0.00 instead of shown
    // negative.
    EXPECT_EQ(text("txtsisa"), QStringLiteral("0.00"));
    click("cmdSimpanPenj");
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    // 1,500.00 less the 1,000.00 this delivery used leaves 500.00 of down payment on the order.
    EXPECT_DOUBLE_EQ(orderHeader(SO1)[0].toDouble(), 500);
    EXPECT_DOUBLE_EQ(openReceivables(), 0);
}

TEST_F(DeliveryScreen, UnitEnterSetsALineAboveItsRemainderToTheRemainder) {
    ASSERT_EQ(addOrder({{QStringLiteral("B01"), 3, DUS, 1200}, {QStringLiteral("B01"), 4, kSaleDeliveryPcs, 100}}, 0),
              SO1);
    open();
    pick(SO1);
    // The second line: 5 pieces where 4 are left.
    m_screen->grid()->setRow(2);
    QLineEdit* qty = child("txtjumlah");
    qty->setText(QStringLiteral("5"));
    // Enter in the unit box Text1 runs the remainder check on the row's quantity and unit.
    QTest::keyClick(child("Text1"), Qt::Key_Return);
    EXPECT_EQ(messages.lastText(), delivery_message::OverRemainder);
    EXPECT_EQ(qty->text(), QStringLiteral("4"));
    EXPECT_EQ(cell(2, Tpenjualan::ColJumlah), QStringLiteral("4"));
    EXPECT_EQ(cell(2, Tpenjualan::ColSatuan), kSaleDeliveryPcs);
    // The order's price, not the price list's 110.00; the total with it.
    EXPECT_EQ(cell(2, Tpenjualan::ColHarga), QStringLiteral("100.00"));
    EXPECT_EQ(cell(2, Tpenjualan::ColTotal), QStringLiteral("400.00"));

    // The first line: 30 pieces of 36 pass at the box price / 12, and the
    // row keeps its own line.
    messages.clear();
    m_screen->grid()->setRow(1);
    child("txtjumlah")->setText(QStringLiteral("30"));
    child("Text1")->setText(kSaleDeliveryPcs);
    QTest::keyClick(child("Text1"), Qt::Key_Return);
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(m_screen->orderLineIdOf(1), lineId(SO1, 0));
    EXPECT_EQ(cell(1, Tpenjualan::ColHarga), QStringLiteral("100.00"));
    EXPECT_EQ(cell(1, Tpenjualan::ColTotal), QStringLiteral("3,000.00"));
    EXPECT_EQ(text("totals"), QStringLiteral("3,740.00"));  // 3,400.00 + VAT 10 %
}

TEST_F(DeliveryScreen, EnterInTheOrderNumberMovesToTheCustomer) {
    // On a fresh frame with no order number, Enter in Text5 passes the keys on to the customer
    // code.
    open();
    child("Text5")->setFocus();
    QTest::keyClick(child("Text5"), Qt::Key_Return);
    EXPECT_EQ(m_screen->focusWidget(), child("txtkode"));
}

TEST_F(DeliveryScreen, CekJmlhStokSumsEachItemAndSaysEnoughOnlyWithoutShortage) {
    // B01: 1,000 pieces in the warehouse; B02: 500 sachets.
    struct Case {
        const char* name;
        std::vector<OrderLineSpec> lines;
        std::vector<Answer> answers;
        std::vector<QString> said;
        bool buttonStays;
    };
    const QString short01 = delivery_message::stockShort(QStringLiteral("Barang B01"));
    const QString short02 = delivery_message::stockShort(QStringLiteral("Barang B02"));
    // By the stock above: 50 boxes are 600 pieces, and 500 sachets fit exactly. 600 + 500 pieces
    // exceed 1,000 though each line fits alone. 90 boxes are 1,080 pieces. 21 cartons of 24 are
    // 504 sachets against 500.
    const Case cases[] = {
        {"enough",
         {{QStringLiteral("B01"), 50, DUS, 1}, {QStringLiteral("B02"), 500, QStringLiteral("BKS"), 1}},
         {},
         {delivery_message::StockEnough},
         false},
        {"two lines of one item that fit alone but not together",
         {{QStringLiteral("B01"), 600, kSaleDeliveryPcs, 1}, {QStringLiteral("B01"), 500, kSaleDeliveryPcs, 1}},
         {},
         {short01, delivery_message::StockFirst},
         true},
        {"short first, going on, the last fits",
         {{QStringLiteral("B01"), 90, DUS, 1}, {QStringLiteral("B02"), 5, QStringLiteral("BKS"), 1}},
         {Answer::Yes},
         {short01},
         true},
        {"short first, not going on",
         {{QStringLiteral("B01"), 90, DUS, 1}, {QStringLiteral("B02"), 5, QStringLiteral("BKS"), 1}},
         {Answer::No},
         {short01, delivery_message::StockFirst},
         true},
        {"short on the last item",
         {{QStringLiteral("B01"), 1, kSaleDeliveryPcs, 1}, {QStringLiteral("B02"), 21, QStringLiteral("KTN"), 1}},
         {},
         {short02, delivery_message::StockFirst},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString so = addOrder(c.lines, 0);
        open();
        pick(so);
        messages.clear();
        // The answers are queued before the click, so each question the check asks takes the next
        // one in turn.
        for (Answer a : c.answers) messages.answerNext(a);
        // Journal headers are counted before the check, so the count after it shows the check
        // wrote no journal.
        const QString before = QString::number(rowCount(db(), QStringLiteral("hjurnal")));
        click("cekjumlah");
        EXPECT_EQ(texts(), c.said);
        EXPECT_EQ(messages.questions().size(), c.answers.size());
        EXPECT_EQ(child<QPushButton>("cekjumlah")->isVisible(), c.buttonStays);
        // The keys stay on the screen: on the check while it stays, else on "Simpan".
        EXPECT_EQ(m_screen->focusWidget(), child<QPushButton>(c.buttonStays ? "cekjumlah" : "cmdSimpanPenj"));
        EXPECT_EQ(QString::number(rowCount(db(), QStringLiteral("hjurnal"))), before);
        // Each case opens a new frame on its own new order. The old frame is deleted here and
        // m_screen cleared, so TearDown's delete does nothing.
        delete m_screen;
        m_screen = nullptr;
    }
}

}  // namespace
