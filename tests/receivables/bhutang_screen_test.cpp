// The payment screen as a bookkeeper works it: the supplier pick loads the
// open payables, the editor refuses an amount above a payable's rest and
// stays, Enter moves on, and the save, the prints and the refusals of the
// frame.
#include "core/login_state.h"
#include "masterdata/ui/party_pickers.h"
#include "payment_fixture.h"
#include "platform/ui/number_box.h"
#include "platform/values.h"
#include "receivables/ui/bpiutang.h"
#include "settlement_screen_harness.h"
#include "support/open_windows.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

class PaymentScreen : public SettlementScreenTest<PaymentTest, Bhutang, DPemasok2> {
protected:
    PaymentScreen()
        : SettlementScreenTest("FlexGrid", QStringLiteral("Belanja awal"), QStringLiteral("Belanja akhir")) {}
    void pickSupplier(Bhutang* s) { pickParty(s); }  // S01, the picker's first row
};

TEST_F(PaymentScreen, PickAllocateRefuseAboveTheRestAndSave) {
    Bhutang* s = open();
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Pembayaran Hutang"));
    EXPECT_TRUE(text(s, "txtnomor").startsWith(QStringLiteral("PY")));
    pickSupplier(s);
    EXPECT_EQ(text(s, "txtkode"), QStringLiteral("S01"));
    EXPECT_EQ(text(s, "txtket"), QStringLiteral("Bayar ke PT Sumber Makmur"));
    EXPECT_EQ(text(s, "thutang"), QStringLiteral("160,000.00"));  // 100,000 + 60,000
    EXPECT_EQ(s->loadedCount(), 2);
    EXPECT_EQ(cell(s, 1, 6), a);
    EXPECT_EQ(child<QTableWidget>(s, "FlexGrid")->horizontalHeaderItem(1)->text(), QStringLiteral("No. Referensi"));

    // Above the rest: refused, the editor stays on row 1 and nothing moves.
    type(s, QStringLiteral("100000.01"), true);
    EXPECT_EQ(messages.lastText(), payment_message::OverRest);
    EXPECT_EQ(s->currentRow(), 1);
    EXPECT_TRUE(child(s, "bayar")->isVisible());
    EXPECT_EQ(text(s, "tbayar"), QStringLiteral("0"));

    // The whole rest of row 1, then part of row 2: 100,000 + 15,000 = 115,000.
    type(s, QStringLiteral("100000"), true);
    EXPECT_EQ(cell(s, 1, 5), QStringLiteral("0.00"));
    EXPECT_EQ(s->currentRow(), 2);
    type(s, QStringLiteral("15000"), true);
    EXPECT_EQ(text(s, "tbayar"), QStringLiteral("115,000.00"));
    EXPECT_EQ(text(s, "shutang"), QStringLiteral("45,000.00"));
    child<QPushButton>(s, "cmdsimpan")->click();
    EXPECT_EQ(messages.lastText(), settlement_message::Saved);
    EXPECT_FALSE(child(s, "cmdsimpan")->isEnabled());
    EXPECT_TRUE(child(s, "Command6")->isEnabled());
    EXPECT_EQ(payable(a)[3].toString(), QStringLiteral("l"));
    EXPECT_DOUBLE_EQ(payable(b)[2].toDouble(), 45000);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT kredit FROM hkasbank")).toDouble(), 115000);
}

TEST_F(PaymentScreen, AnotherSupplierAsksBeforeDroppingThePaymentsTyped) {
    owe(25000, QStringLiteral("Belanja lain"), 10, QStringLiteral("S02"));
    anotherPartyAsksBeforeDroppingPayments(QStringLiteral("S02"));
}

TEST_F(PaymentScreen, RefusalsOfTheFrame) {
    Bhutang* s = open();
    child<QPushButton>(s, "Command7")->click();  // Buku Bantu without a supplier
    EXPECT_EQ(messages.lastText(), payment_message::NoSupplier);
    child<QPushButton>(s, "cmdsimpan")->click();
    EXPECT_EQ(messages.lastText(), emptyBoxText(QStringLiteral("Pemasok")));
    pickSupplier(s);
    // BG while nothing is paid: back to "Kas".
    child<QRadioButton>(s, "optbg")->click();
    EXPECT_EQ(messages.lastText(), settlement_message::ZeroForBg);
    EXPECT_TRUE(child<QRadioButton>(s, "optkas")->isChecked());
    // A text that is no number stays in the editor, refused as typed.
    type(s, QStringLiteral("1..5"), true);
    EXPECT_EQ(messages.lastText(), numberRefusal(QStringLiteral("1..5"), NumberKind::Amount));
    EXPECT_EQ(s->currentRow(), 1);
    // "Simpan" takes the editor as leaving it would: refused there again;
    // with it put back to 0 nothing is paid.
    child<QPushButton>(s, "cmdsimpan")->click();
    EXPECT_EQ(messages.lastText(), numberRefusal(QStringLiteral("1..5"), NumberKind::Amount));
    type(s, QStringLiteral("0"), false);
    child<QPushButton>(s, "cmdsimpan")->click();
    EXPECT_EQ(messages.lastText(), payment_message::NothingPaid);
    EXPECT_EQ(rowCount(db(), QStringLiteral("bhutang")), 0);
}

// "Buku Bantu" needs right 34 "Melihat Buku Bantu".
TEST_F(PaymentScreen, TheSubLedgerNeedsItsRight) {
    loginState().deniedBoxes.insert(QStringLiteral("CBbantu"));
    Bhutang* s = open();
    EXPECT_FALSE(child(s, "Command7")->isEnabled());
    loginState().deniedBoxes.clear();
}

// A supplier without open payables: the message, and the picker stays open.
TEST_F(PaymentScreen, ASupplierWithoutPayablesKeepsThePickerOpen) {
    db().exec(QStringLiteral("UPDATE hutang SET Status = 'l'"));
    Bhutang* s = open();
    child<QPushButton>(s, "Command2")->click();
    auto pickers = openWindows<DPemasok2>();
    ASSERT_EQ(pickers.size(), 1u);
    QTest::keyClick(pickers[0]->list(), Qt::Key_Return);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Tidak ada hutang pada pemasok tersebut!"));
    EXPECT_EQ(openWindows<DPemasok2>().size(), 1u);
    EXPECT_TRUE(text(s, "txtkode").isEmpty());
}

// A supplier's return (a negative rest, nothing paid) is set off by Enter on
// its row as shown: the payment is the invoice less the return, 100,000 -
// 25,000 = 75,000, and the return's rest goes to 0; a "0" typed there leaves
// it open. The rows are reached by Down and Up.
TEST_F(PaymentScreen, EnterOnAReturnSetsItOff) {
    const QString returned = credit(25000);
    Bhutang* s = open();
    auto* kode = child<QLineEdit>(s, "txtkode");
    kode->setFocus();
    QTest::keyClicks(kode, QStringLiteral("S01"));
    QTest::keyClick(kode, Qt::Key_Return);
    ASSERT_EQ(s->loadedCount(), 3);
    int returnRow = 0, invoiceRow = 0;
    for (int row = 1; row <= 3; ++row) {
        if (cell(s, row, 3) == QStringLiteral("-25,000.00")) returnRow = row;
        if (cell(s, row, 3) == QStringLiteral("100,000.00")) invoiceRow = row;
    }
    ASSERT_GT(returnRow, 0);
    ASSERT_GT(invoiceRow, 0);
    auto* bayar = child<QLineEdit>(s, "bayar");
    const auto goTo = [&](int row) {
        while (s->currentRow() < row) QTest::keyClick(bayar, Qt::Key_Down);
        while (s->currentRow() > row) QTest::keyClick(bayar, Qt::Key_Up);
        ASSERT_EQ(s->currentRow(), row);
    };
    goTo(invoiceRow);
    type(s, QStringLiteral("100000"), true);
    goTo(1);
    goTo(3);  // passing over the return leaves it open
    EXPECT_EQ(text(s, "tbayar"), QStringLiteral("100,000.00"));
    goTo(returnRow);
    QTest::keyClick(bayar, Qt::Key_Return);  // the row as shown, nothing paid
    EXPECT_NE(messages.lastText(), payment_message::OverRest);
    EXPECT_EQ(cell(s, returnRow, 4), QStringLiteral("-25,000.00"));
    EXPECT_EQ(cell(s, returnRow, 5), QStringLiteral("0.00"));
    EXPECT_EQ(text(s, "tbayar"), QStringLiteral("75,000.00"));
    goTo(returnRow);
    type(s, QStringLiteral("0"), true);
    EXPECT_NE(messages.lastText(), payment_message::OverRest);
    EXPECT_EQ(text(s, "tbayar"), QStringLiteral("100,000.00"));
    goTo(returnRow);
    type(s, QStringLiteral("-25000"), true);
    EXPECT_EQ(text(s, "tbayar"), QStringLiteral("75,000.00"));
    // Above a rest is still refused.
    goTo(invoiceRow);
    type(s, QStringLiteral("100000.01"), true);
    EXPECT_EQ(messages.lastText(), payment_message::OverRest);
    type(s, QStringLiteral("100000"), true);
    child<QPushButton>(s, "cmdsimpan")->click();
    EXPECT_EQ(messages.lastText(), settlement_message::Saved);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT kredit FROM hkasbank")).toDouble(), 75000);
    EXPECT_DOUBLE_EQ(payable(returned)[2].toDouble(), 0);
    EXPECT_EQ(payable(returned)[3].toString(), QStringLiteral("l"));
    EXPECT_EQ(payable(a)[3].toString(), QStringLiteral("l"));
}

}  // namespace
