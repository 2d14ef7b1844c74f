// The sale's payment box as a clerk leaves it: the amount typed is judged and
// applied however the box is left, so the receivable follows at once and the
// save stores what the box shows.
#include "platform/format.h"
#include "platform/ui/number_box.h"
#include "sales_screen_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

class SalePaymentLeave : public SalesScreenTest {
protected:
    void SetUp() override {
        SalesScreenTest::SetUp();
        open();
        QApplication::setActiveWindow(m_screen);
        child("txtkode")->setText(QStringLiteral("C001"));
        child("txtnama")->setText(QStringLiteral("Toko Makmur"));
        // 750 x 2,000.00 = 1,500,000.00 owed.
        type("tkode", QStringLiteral("B01"));
        QTest::keyClick(child("tnama"), Qt::Key_Return);
        type("txtjumlah", QStringLiteral("750"));
        QTest::keyClick(child("Text1"), Qt::Key_Return);
        QTest::keyClick(child("jual"), Qt::Key_Return);
    }
    // Types `text` into the payment box (its own keys) and leaves it by `way`.
    enum class Leave { Tab, ShiftTab, Click };
    void payAndLeave(const QString& text, Leave way) {
        QLineEdit* paid = child("tjumlah");
        paid->setFocus();
        paid->selectAll();
        QTest::keyClicks(paid, text);
        switch (way) {
            case Leave::Tab: QTest::keyClick(paid, Qt::Key_Tab); break;
            case Leave::ShiftTab: QTest::keyClick(paid, Qt::Key_Backtab, Qt::ShiftModifier); break;
            case Leave::Click: QTest::mouseClick(child("txtket"), Qt::LeftButton); break;
        }
        QApplication::processEvents();
    }
    // A shortcut presses "Simpan" and clicks it a moment later (its
    // animation): waits until it is up again, clicked or never pressed.
    void waitForShortcutClick() {
        QPointer<QPushButton> simpan = m_screen->findChild<QPushButton*>(QStringLiteral("cmdSimpanPenj"));
        ASSERT_TRUE(simpan);
        QTRY_VERIFY(!simpan || !simpan->isDown());
    }
};

TEST_F(SalePaymentLeave, ThePaymentLeftAnyWayChangesTheReceivableAtOnce) {
    for (Leave way : {Leave::Tab, Leave::ShiftTab, Leave::Click}) {
        SCOPED_TRACE(static_cast<int>(way));
        messages.clear();
        // 1,500,000.00 - 65,602.11 = 1,434,397.89, typed as the program writes it and without commas.
        for (const char* typed : {"65602.11", "65,602.11"}) {
            payAndLeave(QStringLiteral("0"), way);
            EXPECT_EQ(child("txtsisa")->text(), QStringLiteral("1,500,000.00"));
            payAndLeave(QString::fromLatin1(typed), way);
            EXPECT_EQ(child("tjumlah")->text(), QStringLiteral("65,602.11")) << typed;
            EXPECT_EQ(child("txtsisa")->text(), QStringLiteral("1,434,397.89")) << typed;
        }
        EXPECT_TRUE(messages.messages().empty()) << messages.lastText().toStdString();
        // Refused on the first leaving, quoted as typed; the rest stays as it was.
        for (const char* typed : {"1.500.000", "14.700,50", "1.500"}) {
            messages.clear();
            payAndLeave(QString::fromLatin1(typed), way);
            ASSERT_EQ(messages.messages().size(), 1U) << typed;
            EXPECT_TRUE(messages.lastText().contains(QLatin1Char('"') + QString::fromLatin1(typed) + QLatin1Char('"')))
                << messages.lastText().toStdString();
            EXPECT_EQ(QApplication::focusWidget(), child("tjumlah")) << typed;
            EXPECT_EQ(child("txtsisa")->text(), QStringLiteral("1,434,397.89")) << typed;
        }
    }
}

// Alt+S pressed in the payment box saves the amount it holds: the sale is
// stored with 1,434,397.89 owed, not with the payment before.
TEST_F(SalePaymentLeave, AltSInThePaymentBoxSavesWhatItHolds) {
    QLineEdit* paid = child("tjumlah");
    paid->setFocus();
    paid->selectAll();
    QTest::keyClicks(paid, QStringLiteral("65,602.11"));
    QTest::keyClick(paid, Qt::Key_S, Qt::AltModifier);
    waitForShortcutClick();
    ASSERT_FALSE(messages.messages().empty());
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    const QVariantList h = headerOf(child("txtnomor")->text());
    ASSERT_FALSE(h.isEmpty());
    EXPECT_DOUBLE_EQ(h[3].toDouble(), 1434397.89);
}

// A payment refused by Alt+S is not saved: nothing is written.
TEST_F(SalePaymentLeave, AltSWithARefusedPaymentSavesNothing) {
    QLineEdit* paid = child("tjumlah");
    paid->setFocus();
    paid->selectAll();
    QTest::keyClicks(paid, QStringLiteral("1.500.000"));
    QTest::keyClick(paid, Qt::Key_S, Qt::AltModifier);
    waitForShortcutClick();
    ASSERT_EQ(messages.messages().size(), 1U);
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("\"1.500.000\"")));
    EXPECT_EQ(rowCount(db(), QStringLiteral("piutang")), 0);
}

}  // namespace
