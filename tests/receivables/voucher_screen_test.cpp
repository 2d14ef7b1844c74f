// The voucher screens as a cashier's bookkeeper works them: the top-up from
// the customer entry, the collective posting after its recap, the reset of
// ticked balances, and the voucher card.
#include "receivables/ui/kartuv.h"
#include "receivables/ui/postingvoucher.h"
#include "receivables/ui/tambahvoucher.h"
#include "support/checked.h"
#include "support/open_windows.h"
#include "voucher_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

// Adds window helpers to VoucherTest for driving the real screens through their named controls.
class VoucherScreen : public VoucherTest {
protected:
    // Windows are closed while the recorder still exists, so any question asked on close is
    // answered and logged before the base teardown.
    void TearDown() override {
        closeOpenWindows(messages);
        VoucherTest::TearDown();
    }
    // The screen is shown so that focus, key clicks and isVisible behave as they would for a user;
    // WA_DeleteOnClose lets closing free it.
    template <typename S>
    S* open() {
        auto* s = new S(db());
        s->setAttribute(Qt::WA_DeleteOnClose);
        s->show();
        return s;
    }
    template <typename T = QWidget>
    static T* child(QWidget* s, const char* name) {
        T* w = s->findChild<T*>(QLatin1String(name));
        return bx::test::found(w, QLatin1String(name));
    }
    static QString text(QWidget* s, const char* name) { return child<QLineEdit>(s, name)->text(); }
    // Column 1 holds the customer code and column 0 the tick box. Returns -1 when the code is not
    // listed.
    static int rowOf(QTableWidget* list, const QString& kode) {
        for (int r = 0; r < list->rowCount(); ++r)
            if (list->item(r, 1)->text() == kode) return r;
        return -1;
    }
};

// The amount field must refuse a letter: typing "5x" leaves the text as it was. "No" on the
// confirmation writes nothing. "Yes" adds 50,000 to V02's 5,000 and the screen closes itself.
TEST_F(VoucherScreen, TopUpTakesDigitsAndMinusOnlyAndCloses) {
    auto* s = open<Tambahvoucher>();
    QPointer<QWidget> alive(s);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Tambah Voucher"));
    child<QLineEdit>(s, "Text1")->setText(QStringLiteral("V02"));
    child<QLineEdit>(s, "Text2")->setText(QStringLiteral("Toko Dua"));
    child<QLineEdit>(s, "Text3")->setText(QStringLiteral("5,000.00"));
    EXPECT_TRUE(child<QLineEdit>(s, "Text1")->isReadOnly());
    QLineEdit* amount = child<QLineEdit>(s, "Text4");
    amount->setFocus();
    const QString shown = amount->text();
    QTest::keyClicks(amount, QStringLiteral("5x"));  // neither the letter nor what came with it
    EXPECT_EQ(amount->text(), shown);
    amount->selectAll();
    QTest::keyClicks(amount, QStringLiteral("50,000"));
    EXPECT_EQ(amount->text(), QStringLiteral("50,000"));
    // No: nothing written.
    messages.answerNext(Answer::No);
    child<QPushButton>(s, "Command1")->click();
    EXPECT_EQ(balance(QStringLiteral("V02")), 5000.0);
    messages.answerNext(Answer::Yes);
    child<QPushButton>(s, "Command1")->click();
    EXPECT_EQ(balance(QStringLiteral("V02")), 55000.0);  // 5,000 + 50,000
    EXPECT_EQ(messages.lastText(), QStringLiteral(" Voucher berhasil di tambahkan"));
    // Deletion under WA_DeleteOnClose is deferred, so these events are flushed first; after that,
    // the window is either gone or at least hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull() || !alive->isVisible());
}

// With the 'vch' link gone the save cannot find its holding account. It reports kVoucherFailure,
// keeps the window open and writes no voucher row.
TEST_F(VoucherScreen, TopUpWithoutLinksSaysSoAndStays) {
    db().exec(QStringLiteral("DELETE FROM penghubung1 WHERE kode = 'vch'"));
    auto* s = open<Tambahvoucher>();
    child<QLineEdit>(s, "Text1")->setText(QStringLiteral("V02"));
    child<QLineEdit>(s, "Text4")->setText(QStringLiteral("1000"));
    messages.answerNext(Answer::Yes);
    child<QPushButton>(s, "Command1")->click();
    EXPECT_EQ(messages.lastText(), kVoucherFailure);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(rowCount(db(), QStringLiteral("voucher")), 0);
}

// Posting (Command3) stays disabled until the recap (Command2) has run. Option3 enables the
// filtered fill (Command5) and disables the full fill (Command6). With Andi and a nominal of
// 10,000, V01 to V03 are listed.
TEST_F(VoucherScreen, RecapThenPostingGivesTheTickedCustomersTheNominal) {
    auto* s = open<Postingvoucher>();
    EXPECT_FALSE(child<QPushButton>(s, "Command3")->isEnabled());
    EXPECT_EQ(text(s, "Text5"), kBiayaVoucher);
    EXPECT_EQ(text(s, "txtkode"), kHutangVoucher);
    EXPECT_EQ(child<QLabel>(s, "Label8")->text(), QStringLiteral("15-Mar-2024"));
    child<QRadioButton>(s, "Option3")->click();
    EXPECT_TRUE(child<QPushButton>(s, "Command5")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(s, "Command6")->isEnabled());
    child<QComboBox>(s, "Combo2")->setCurrentText(QStringLiteral("Andi"));
    child<QLineEdit>(s, "Text7")->setText(QStringLiteral("10000"));
    child<QPushButton>(s, "Command5")->click();
    auto* list = child<QTableWidget>(s, "ListView1");
    ASSERT_EQ(list->rowCount(), 3);  // V01, V02, V03; V05 is inactive
    // V01 unticked: two rows, 5,000 + 20,000 listed, 2 x 10,000 added.
    list->item(rowOf(list, QStringLiteral("V01")), 0)->setCheckState(Qt::Unchecked);
    // Two ticked rows: their balances are 5,000 + 20,000 = 25,000, the additions are 2 × 10,000 =
    // 20,000, and the total is 45,000.
    EXPECT_EQ(text(s, "Text3"), QStringLiteral("2.00"));
    EXPECT_EQ(text(s, "Text9"), QStringLiteral("25,000.00"));
    EXPECT_EQ(text(s, "Text8"), QStringLiteral("20,000.00"));
    EXPECT_EQ(text(s, "Text1"), QStringLiteral("45,000.00"));
    child<QPushButton>(s, "Command2")->click();
    // After the recap the list and the reset button lock, so the ticks cannot change between recap
    // and posting.
    EXPECT_TRUE(child<QPushButton>(s, "Command3")->isEnabled());
    EXPECT_FALSE(list->isEnabled());
    EXPECT_FALSE(child<QPushButton>(s, "Command4")->isEnabled());
    messages.answerNext(Answer::Yes);
    child<QPushButton>(s, "Command3")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral(" Posting Voucher Selesai..."));
    // Only ticked rows gain the nominal: V01 stays 0, V02 goes 5,000 → 15,000 and V03 goes 20,000
    // → 30,000. Both buttons then disable until a new recap.
    EXPECT_EQ(balance(QStringLiteral("V01")), 0.0);
    EXPECT_EQ(balance(QStringLiteral("V02")), 15000.0);
    EXPECT_EQ(balance(QStringLiteral("V03")), 30000.0);
    EXPECT_FALSE(child<QPushButton>(s, "Command3")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(s, "Command2")->isEnabled());
}

// Reset on the empty list only reports that there is no data. Command6 then lists every active
// customer. Check1 clears all ticks, so the count reads 0.00.
TEST_F(VoucherScreen, ResetOfTheTickedRowsAndTheEmptyList) {
    auto* s = open<Postingvoucher>();
    child<QPushButton>(s, "Command4")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral(" Tidak ada data...."));
    child<QPushButton>(s, "Command6")->click();
    auto* list = child<QTableWidget>(s, "ListView1");
    ASSERT_EQ(list->rowCount(), 5);          // C001, V01-V04
    child<QCheckBox>(s, "Check1")->click();  // unticks every row
    EXPECT_EQ(text(s, "Text3"), QStringLiteral("0.00"));
    // Only V04 is ticked, so the reset zeroes its 15,000 and leaves V03's 20,000 alone. The list
    // is then refilled.
    list->item(rowOf(list, QStringLiteral("V04")), 0)->setCheckState(Qt::Checked);
    messages.answerNext(Answer::Yes);
    child<QPushButton>(s, "Command4")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral(" Reset Saldo Selesai.... "));
    EXPECT_EQ(balance(QStringLiteral("V04")), 0.0);
    EXPECT_EQ(balance(QStringLiteral("V03")), 20000.0);
    EXPECT_EQ(list->rowCount(), 5);  // filled again
}

// V01 starts at 25,000, is topped up to 75,000 and then reset to 0, leaving two movements on its
// card. V02 is asked for first and has no voucher rows.
TEST_F(VoucherScreen, CardShowsOpeningMovementsAndClosing) {
    setBalance(QStringLiteral("V01"), 25000);
    topUpVoucher(db(), customer(QStringLiteral("V01")), 50000, QDate(2024, 3, 15), QStringLiteral("A1"));
    resetVouchers(db(), {customer(QStringLiteral("V01"))}, QDate(2024, 3, 15), QStringLiteral("A1"));
    auto* s = open<KartuV>();
    EXPECT_EQ(s->windowTitle(), QStringLiteral("KartuVoucher"));
    child<QLineEdit>(s, "Text1")->setText(QStringLiteral("V02"));
    child<QPushButton>(s, "ComButtonEx1")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Tidak ada kartu voucher pada pelanggan ini!"));
    child<QLineEdit>(s, "Text1")->setText(QStringLiteral("V01"));
    child<QPushButton>(s, "ComButtonEx1")->click();
    auto* grid = child<QTableWidget>(s, "flexgrid");
    ASSERT_EQ(grid->rowCount(), 2);
    // Row 0 is the top-up, with 50,000 in the movement column; row 1 is the reset, with 0.00 left
    // in the balance column.
    EXPECT_EQ(grid->item(0, 4)->text(), QStringLiteral("50,000.00"));
    EXPECT_EQ(grid->item(1, 5)->text(), QStringLiteral("0.00"));
    EXPECT_EQ(text(s, "Text3"), QStringLiteral("25,000.00"));   // 75,000 - 50,000
    EXPECT_EQ(text(s, "Text4"), QStringLiteral("-25,000.00"));  // 50,000 - 75,000
    // The closing balance matches V01's balance after the reset.
    EXPECT_EQ(text(s, "Text5"), QStringLiteral("0.00"));
}

}  // namespace
