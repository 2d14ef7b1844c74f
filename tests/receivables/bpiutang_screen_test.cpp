// The receipt screen as a bookkeeper works it: the customer pick loads the
// open items, the editor takes an amount per row (Enter moves on), an amount
// typed without Enter still counts as the row shows it, and the save, the
// slip and the refusals of the frame.
#include "masterdata/ui/party_pickers.h"
#include "platform/ui/number_box.h"
#include "platform/values.h"
#include "receipt_fixture.h"
#include "receivables/ui/bpiutang.h"
#include "settlement_screen_harness.h"
#include "support/checked.h"
#include "support/open_windows.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

class ReceiptScreen : public SettlementScreenTest<ReceiptTest, Bpiutang, Dpelanggan2> {
protected:
    ReceiptScreen()
        : SettlementScreenTest("flexgrid", QStringLiteral("Penjualan awal"), QStringLiteral("Penjualan akhir")) {}
    void pickCustomer(Bpiutang* s) { pickParty(s); }  // C001, the picker's first row
};

TEST_F(ReceiptScreen, PickAllocateAndSaveWithAnAmountTypedWithoutEnter) {
    Bpiutang* s = open();
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Penerimaan Piutang"));
    EXPECT_TRUE(text(s, "txtnomor").startsWith(QStringLiteral("RY")));
    pickCustomer(s);
    EXPECT_EQ(text(s, "txtkode"), QStringLiteral("C001"));
    EXPECT_EQ(text(s, "txtket"), QStringLiteral("Terima dari Toko Makmur"));
    EXPECT_EQ(text(s, "tpiutang"), QStringLiteral("160,000.00"));  // 100,000 + 60,000
    EXPECT_EQ(s->loadedCount(), 2);
    EXPECT_EQ(cell(s, 1, 6), a);
    EXPECT_TRUE(child(s, "bayar")->isVisible());

    // Keys other than digits, "." and "-" are dropped, with what was typed
    // before them; Enter writes the row.
    type(s, QStringLiteral("4x"), false);
    EXPECT_NE(child<QLineEdit>(s, "bayar")->text(), QStringLiteral("4"));
    type(s, QStringLiteral("40000"), true);
    EXPECT_EQ(cell(s, 1, 4), QStringLiteral("40,000.00"));
    EXPECT_EQ(cell(s, 1, 5), QStringLiteral("60,000.00"));
    EXPECT_EQ(text(s, "tbayar"), QStringLiteral("40,000.00"));
    EXPECT_EQ(text(s, "spiutang"), QStringLiteral("120,000.00"));
    EXPECT_EQ(s->currentRow(), 2);

    // Row 2 typed without Enter, then "Simpan": 40,000 + 20,000 = 60,000.
    type(s, QStringLiteral("20000"), false);
    child<QPushButton>(s, "cmdsimpan")->click();
    EXPECT_EQ(messages.lastText(), receipt_message::Saved);
    EXPECT_EQ(text(s, "tbayar"), QStringLiteral("60,000.00"));
    EXPECT_EQ(cell(s, 2, 5), QStringLiteral("40,000.00"));
    EXPECT_FALSE(child(s, "cmdsimpan")->isEnabled());
    EXPECT_TRUE(child(s, "Command6")->isEnabled());
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT jumlah FROM bpiutang")).toDouble(), 60000);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT sum(jumlah) FROM dbpiutang")).toDouble(), 60000);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT debet FROM hkasbank")).toDouble(), 60000);
    EXPECT_DOUBLE_EQ(item(b)[2].toDouble(), 40000);
    expectReceivablesAgree();
}

// Payments typed on two invoices and left by Tab: each row's rest and the
// totals follow at once, a payment read two ways is refused and never
// counted, and what shows is what "Simpan" stores.
TEST_F(ReceiptScreen, PaymentsLeftByTabShowWhatIsStored) {
    Bpiutang* s = open();
    QApplication::setActiveWindow(s);
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    pickCustomer(s);
    auto* bayar = child<QLineEdit>(s, "bayar");
    bayar->setFocus();
    type(s, QStringLiteral("40000.50"), false);
    QTest::keyClick(bayar, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_NE(QApplication::focusWidget(), bayar);
    EXPECT_EQ(cell(s, 1, 4), QStringLiteral("40,000.50"));
    EXPECT_EQ(cell(s, 1, 5), QStringLiteral("59,999.50"));  // 100,000.00 - 40,000.50
    EXPECT_EQ(text(s, "tbayar"), QStringLiteral("40,000.50"));
    EXPECT_EQ(text(s, "spiutang"), QStringLiteral("119,999.50"));  // 160,000.00 - 40,000.50

    // Back in the editor, Down to the second invoice (nothing typed: row 1
    // stays as applied).
    bayar->setFocus();
    QTest::keyClick(bayar, Qt::Key_Down);
    ASSERT_EQ(s->currentRow(), 2);
    type(s, QStringLiteral("0,500"), false);
    QTest::keyClick(bayar, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("\"0,500\"")));
    EXPECT_EQ(QApplication::focusWidget(), bayar);
    EXPECT_EQ(text(s, "tbayar"), QStringLiteral("40,000.50"));  // the refused text counts for nothing
    type(s, QStringLiteral("20000.25"), false);
    QTest::keyClick(bayar, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(cell(s, 2, 4), QStringLiteral("20,000.25"));
    EXPECT_EQ(cell(s, 2, 5), QStringLiteral("39,999.75"));        // 60,000.00 - 20,000.25
    EXPECT_EQ(text(s, "tbayar"), QStringLiteral("60,000.75"));    // 40,000.50 + 20,000.25
    EXPECT_EQ(text(s, "spiutang"), QStringLiteral("99,999.25"));  // 160,000.00 - 60,000.75

    child<QPushButton>(s, "cmdsimpan")->click();
    EXPECT_EQ(messages.lastText(), receipt_message::Saved);
    EXPECT_EQ(text(s, "tbayar"), QStringLiteral("60,000.75"));
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT jumlah FROM bpiutang")).toDouble(), 60000.75);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT sum(jumlah) FROM dbpiutang")).toDouble(), 60000.75);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT debet FROM hkasbank")).toDouble(), 60000.75);
    EXPECT_DOUBLE_EQ(item(a)[2].toDouble(), 59999.5);
    EXPECT_DOUBLE_EQ(item(b)[2].toDouble(), 39999.75);
    expectReceivablesAgree();
}

// A payment typed and not stored asks before the screen closes ("Tidak"
// keeps it open); once stored, closing asks nothing.
TEST_F(ReceiptScreen, ClosingAsksOnlyWhileThePaymentIsNotStored) {
    QPointer<Bpiutang> s = open();
    pickCustomer(s);
    type(s, QStringLiteral("40000"), true);
    messages.answerNext(Answer::No);
    EXPECT_FALSE(s->close());
    ASSERT_EQ(messages.questions().size(), 1u);
    EXPECT_EQ(elementAt(messages.questionButtons(), 0), AskButtons::YesNoDefaultNo);

    child<QPushButton>(s, "cmdsimpan")->click();
    EXPECT_EQ(messages.lastText(), receipt_message::Saved);
    EXPECT_TRUE(s->close());
    EXPECT_EQ(messages.questions().size(), 1u);
}

TEST_F(ReceiptScreen, RefusalsOfTheFrame) {
    Bpiutang* s = open();
    child<QPushButton>(s, "Command8")->click();  // Refresh without a customer
    EXPECT_EQ(messages.lastText(), QStringLiteral("Pilih dulu kode pelanggan !"));
    child<QPushButton>(s, "cmdsimpan")->click();
    EXPECT_EQ(messages.lastText(), emptyBoxText(QStringLiteral("Pelanggan")));
    pickCustomer(s);
    // BG while nothing is paid: back to "Kas".
    child<QRadioButton>(s, "optbg")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Jumlah pembayaran tidak boleh nol !"));
    EXPECT_TRUE(child<QRadioButton>(s, "optkas")->isChecked());
    // A text that is no number stays in the editor, refused as typed.
    type(s, QStringLiteral("1..5"), true);
    EXPECT_EQ(messages.lastText(), numberRefusal(QStringLiteral("1..5"), NumberKind::Amount));
    EXPECT_EQ(s->currentRow(), 1);
    // The search finds by remark, and lists the items by their numbers.
    child<QLineEdit>(s, "sKet")->setText(QStringLiteral("akhir"));
    child<QPushButton>(s, "Command7")->click();
    EXPECT_EQ(s->loadedCount(), 1);
    EXPECT_EQ(cell(s, 1, 1), b);
    EXPECT_EQ(child<QTableWidget>(s, "flexgrid")->horizontalHeaderItem(1)->text(), QStringLiteral("No. Transaksi"));
    child<QPushButton>(s, "cmdsimpan")->click();
    EXPECT_EQ(messages.lastText(), receipt_message::NothingPaid);
    EXPECT_EQ(rowCount(db(), QStringLiteral("bpiutang")), 0);
}

// By keyboard alone: a code typed into the code box loads the customer's
// items (Enter, or Tab leaving it), Up and Down move the row editor, and
// Enter on the grid itself opens its current row. An unknown code opens the
// picker.
TEST_F(ReceiptScreen, ACodeTypedAndTheRowsReachedByKeys) {
    Bpiutang* s = open();
    auto* kode = child<QLineEdit>(s, "txtkode");
    kode->setFocus();
    QTest::keyClicks(kode, QStringLiteral("C001"));
    QTest::keyClick(kode, Qt::Key_Return);
    EXPECT_EQ(s->loadedCount(), 2);
    EXPECT_EQ(text(s, "txtket"), QStringLiteral("Terima dari Toko Makmur"));
    EXPECT_EQ(s->currentRow(), 1);
    EXPECT_EQ(openWindows<Dpelanggan2>().size(), 0u);

    // Row 1 typed, Down applies it and moves on; Up goes back with it.
    auto* bayar = child<QLineEdit>(s, "bayar");
    type(s, QStringLiteral("30000"), false);
    QTest::keyClick(bayar, Qt::Key_Down);
    EXPECT_EQ(s->currentRow(), 2);
    EXPECT_EQ(cell(s, 1, 4), QStringLiteral("30,000.00"));
    EXPECT_EQ(text(s, "tbayar"), QStringLiteral("30,000.00"));
    QTest::keyClick(bayar, Qt::Key_Down);  // past the last item: stays
    EXPECT_EQ(s->currentRow(), 2);
    QTest::keyClick(bayar, Qt::Key_Up);
    EXPECT_EQ(s->currentRow(), 1);
    EXPECT_EQ(bayar->text(), QStringLiteral("30,000.00"));

    // The grid itself: the arrows choose a row, Enter opens it.
    auto* grid = child<QTableWidget>(s, "flexgrid");
    grid->setFocus();
    grid->setCurrentCell(1, 0);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(s->currentRow(), 2);
    EXPECT_TRUE(bayar->isVisible());

    // The same code again keeps what was typed; another code left by Tab
    // loads afresh; an unknown one on Enter opens the picker.
    kode->setFocus();
    kode->selectAll();
    QTest::keyClicks(kode, QStringLiteral("C001"));
    QTest::keyClick(kode, Qt::Key_Return);
    EXPECT_EQ(cell(s, 1, 4), QStringLiteral("30,000.00"));
    kode->setFocus();
    kode->selectAll();
    QTest::keyClicks(kode, QStringLiteral("X99"));
    messages.answerNext(Answer::Yes);  // the payment typed may go
    QTest::keyClick(kode, Qt::Key_Return);
    EXPECT_EQ(openWindows<Dpelanggan2>().size(), 1u);
}

TEST_F(ReceiptScreen, AnotherCustomerAsksBeforeDroppingThePaymentsTyped) {
    owe(25000, QStringLiteral("Penjualan lain"), 10, QStringLiteral("C002"));
    anotherPartyAsksBeforeDroppingPayments(QStringLiteral("C002"));
}

// A code typed and left by Tab is looked up as Enter does, without a picker;
// an unknown one left by Tab is refused naming the box, the keys back in it
// and the loaded customer's items still shown.
TEST_F(ReceiptScreen, ACodeLeftByTabIsLookedUp) {
    Bpiutang* s = open();
    s->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    auto* kode = child<QLineEdit>(s, "txtkode");
    kode->setFocus();
    QTest::keyClicks(kode, QStringLiteral("C001"));
    QTest::keyClick(kode, Qt::Key_Tab);
    EXPECT_EQ(s->loadedCount(), 2);
    EXPECT_EQ(text(s, "tpiutang"), QStringLiteral("160,000.00"));
    kode->setFocus();
    kode->selectAll();
    QTest::keyClicks(kode, QStringLiteral("X99"));
    QTest::keyClick(kode, Qt::Key_Tab);
    EXPECT_EQ(messages.lastText().toStdString(), "Pelanggan X99 tidak ditemukan !");
    EXPECT_EQ(s->focusWidget(), kode);
    EXPECT_EQ(s->loadedCount(), 2);
    EXPECT_EQ(openWindows<Dpelanggan2>().size(), 0u);
}

}  // namespace
