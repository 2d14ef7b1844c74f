// The bulk settlement screen as a bookkeeper works it: nothing to recap on
// opening, "Posting" only after the recap, unticked rows left open, the
// account chosen, the posting and both buttons off afterwards.
#include "ledger/ui/dperkiraan_sok.h"
#include "platform/format.h"
#include "platform/values.h"
#include "receipt_fixture.h"
#include "receivables/bulk_settlement.h"
#include "receivables/ui/postingpiutang.h"
#include "support/checked.h"
#include "support/open_windows.h"
#include "support/real_questions.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace bx;
using namespace bx::test;

namespace {

// Fixture for the settlement screen on top of ReceiptTest, so the screen sees the sales chart, the
// second customer C002 and the open items that owe() creates.
class SettlementScreen : public ReceiptTest {
protected:
    // Windows still open are closed first, with the message recorder passed along, so the screen
    // and any account picker are gone before the base fixture tears its database down.
    void TearDown() override {
        closeOpenWindows(messages);
        ReceiptTest::TearDown();
    }
    // Looks a widget up by its object name and hands the pointer and the name to found(); T
    // defaults to QWidget.
    template <typename T = QWidget>
    static T* child(QWidget* s, const char* name) {
        T* w = s->findChild<T*>(QLatin1String(name));
        return bx::test::found(w, QLatin1String(name));
    }
};

// The whole bookkeeper path: an empty recap, loading, unticking one row, the recap, the account
// pick, a declined confirmation and then the posting.
TEST_F(SettlementScreen, RecapUntickedRowsStayOpenThenPost) {
    // The three items: a owes 100,000 (4 March) and b owes 60,000 (12 March) for C001; c owes
    // 9,000 (13 March) for C002. All three are listed, so loading takes every customer.
    const QString a = owe(100000, QStringLiteral("Penjualan awal"), 4);
    const QString b = owe(60000, QStringLiteral("Penjualan akhir"), 12);
    const QString c = owe(9000, QStringLiteral("Penjualan lain"), 13, QStringLiteral("C002"));
    // WA_DeleteOnClose lets the screen free itself when TearDown closes it; the test never deletes
    // it.
    auto* s = new Postingpiutang(db());
    s->setAttribute(Qt::WA_DeleteOnClose);
    s->show();
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Posting Pembayaran Piutang"));
    EXPECT_TRUE(child<QLineEdit>(s, "txtnomor")->text().startsWith(QStringLiteral("RY")));
    auto* posting = child<QPushButton>(s, "Command3");
    auto* rekap = child<QPushButton>(s, "Command2");
    // Before any recap, Posting is disabled, and a recap with nothing loaded only answers NoData.
    EXPECT_FALSE(posting->isEnabled());
    rekap->click();
    EXPECT_EQ(messages.lastText(), settlement_message::NoData);

    // Command6 loads the open items into ListView1.
    child<QPushButton>(s, "Command6")->click();
    auto* list = child<QTreeWidget>(s, "ListView1");
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(child<QLineEdit>(s, "Text1")->text(), QStringLiteral("169,000.00"));  // 100,000 + 60,000 + 9,000
    // Column 9 holds the item number; only b's row is unticked.
    for (int i = 0; i < 3; ++i)
        if (list->topLevelItem(i)->text(9) == b) list->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    // Unticking b updates the totals at once: 169,000 - 60,000 = 109,000.00, and Text3 counts the
    // 2 rows still ticked.
    EXPECT_EQ(child<QLineEdit>(s, "Text1")->text(), QStringLiteral("109,000.00"));
    EXPECT_EQ(child<QLineEdit>(s, "Text3")->text(), QStringLiteral("2"));

    // The recap enables Posting and locks the list, Frame2 and Check1, so the selection that was
    // recapped can no longer change.
    rekap->click();
    EXPECT_TRUE(posting->isEnabled());
    EXPECT_FALSE(list->isEnabled());
    EXPECT_FALSE(child<QGroupBox>(s, "Frame2")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(s, "Check1")->isEnabled());

    // With txtkode still empty, Posting is refused with the empty-box text for "Perkiraan" before
    // any question is asked.
    posting->click();  // no account yet
    EXPECT_EQ(messages.lastText(), emptyBoxText(QStringLiteral("Perkiraan")));
    // Command4 opens exactly one account picker. Selecting the kKas row (column 0) and pressing
    // Return puts that code into txtkode.
    child<QPushButton>(s, "Command4")->click();
    auto pickers = openWindows<Dperkiraan_sok>();
    ASSERT_EQ(pickers.size(), 1u);
    auto* accounts = pickers[0]->list();
    for (int i = 0; i < accounts->topLevelItemCount(); ++i)
        if (accounts->topLevelItem(i)->text(0) == kKas) accounts->setCurrentItem(accounts->topLevelItem(i));
    QTest::keyClick(accounts, Qt::Key_Return);
    EXPECT_EQ(child<QLineEdit>(s, "txtkode")->text(), kKas);

    // On the real message box a hurried Enter answers "Tidak": nothing posted.
    const std::vector<QString> unposted = databaseContents(db());
    // Clicks Posting while a real message box is up and answers it with Enter. Exactly one
    // question, the Confirm text, must be asked, and Enter must not have posted.
    const QStringList asked =
        answerRealQuestions([&] { QTest::mouseClick(posting, Qt::LeftButton); }, RealAnswer::Enter);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], settlement_message::Confirm);
    EXPECT_TRUE(databaseContents(db()) == unposted) << "Enter posted the settlement";

    // This time the recorded messages answer Yes, so the posting goes through and ends with Done.
    messages.answerNext(Answer::Yes);
    posting->click();
    EXPECT_EQ(messages.lastText(), settlement_message::Done);
    // After the posting both buttons stay off, so the same recap cannot be posted twice.
    EXPECT_FALSE(posting->isEnabled());
    EXPECT_FALSE(rekap->isEnabled());
    // The ticked items a and c are settled ("l"), including C002's item. The unticked b stays open
    // ("b").
    EXPECT_EQ(item(a)[3].toString(), QStringLiteral("l"));
    EXPECT_EQ(item(b)[3].toString(), QStringLiteral("b"));
    EXPECT_EQ(item(c)[3].toString(), QStringLiteral("l"));
    // Two bpiutang rows for the two ticked items, which belong to different customers, and a
    // single journal of kode 'pt'.
    EXPECT_EQ(rowCount(db(), QStringLiteral("bpiutang")), 2);
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal WHERE kode = 'pt'")), 1);
    expectReceivablesAgree();
}

// By keyboard: the arrows choose a row of the list and Enter unticks or
// ticks it as a click on its box does; the total follows (160,000 - 100,000).
TEST_F(SettlementScreen, EnterTicksTheCurrentRow) {
    // Two items of C001 add up to 160,000.00.
    owe(100000, QStringLiteral("Penjualan awal"), 4);
    owe(60000, QStringLiteral("Penjualan akhir"), 12);
    auto* s = new Postingpiutang(db());
    s->setAttribute(Qt::WA_DeleteOnClose);
    s->show();
    child<QPushButton>(s, "Command6")->click();
    auto* list = child<QTreeWidget>(s, "ListView1");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(child<QLineEdit>(s, "Text1")->text(), QStringLiteral("160,000.00"));
    // The list takes focus first so the key clicks reach it. Up moves from row 1 to row 0.
    list->setFocus();
    list->setCurrentItem(list->topLevelItem(1));
    QTest::keyClick(list, Qt::Key_Up);
    ASSERT_EQ(list->currentItem(), list->topLevelItem(0));
    const double first = list->topLevelItem(0)->text(5).remove(QLatin1Char(',')).toDouble();
    // Return on the current row unticks it, like a click on its box. Text1 drops by that row's
    // amount and Text3 counts 1 ticked row.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(child<QLineEdit>(s, "Text1")->text(), formatStandard(160000 - first));
    EXPECT_EQ(child<QLineEdit>(s, "Text3")->text(), QStringLiteral("1"));
    // A second Return ticks the row again and restores 160,000.00. Focus stays on the list, so the
    // keys can go on.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(child<QLineEdit>(s, "Text1")->text(), QStringLiteral("160,000.00"));
    EXPECT_EQ(s->focusWidget(), list);
}

}  // namespace
