// The sale's charge boxes as a clerk leaves them: freight, VAT and a
// discount percentage typed and left by Tab, by a click on another box or by
// an access key count at once, stand when a line is added afterwards (the
// freight and VAT rates are 0 %), and the sale is stored as the screen shows
// it. By hand, B01 at 2,000.00 a PCS:
//
//   750 PCS                       1,500,000.00
//   10 PCS less 10 % (1,800.00)      18,000.00
//   5 PCS, added last                10,000.00
//   goods                         1,528,000.00
//   freight typed                   150,000.00
//   VAT typed                       165,000.00
//   grand total                   1,843,000.00, paid in full: nothing owed.
#include "platform/format.h"
#include "sales_screen_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

enum class Leave { Tab, Click, AccessKey };

const char* nameOf(Leave way) {
    switch (way) {
        case Leave::Tab: return "Tab";
        case Leave::Click: return "a click on the remark";
        case Leave::AccessKey: return "Alt+Y";
    }
    return "?";
}

class SaleChargesLeave : public SalesScreenTest, public ::testing::WithParamInterface<Leave> {
protected:
    void typeInto(const char* name, const QString& text) {
        QLineEdit* box = child(name);
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    void enterInto(const char* name, const QString& text) {
        typeInto(name, text);
        QTest::keyClick(child(name), Qt::Key_Return);
    }
    // Leaves the box holding the keys by `way`.
    void leave(Leave way) {
        QWidget* box = QApplication::focusWidget();
        ASSERT_NE(box, nullptr);
        switch (way) {
            case Leave::Tab: QTest::keyClick(box, Qt::Key_Tab); break;
            case Leave::Click: QTest::mouseClick(child("txtket"), Qt::LeftButton); break;
            case Leave::AccessKey: QTest::keyClick(box, Qt::Key_Y, Qt::AltModifier); break;
        }
        QApplication::processEvents();
        EXPECT_NE(QApplication::focusWidget(), box) << nameOf(way);
    }
    // A line of B01 entered by Enter from its code to its price.
    void line(const QString& quantity) {
        enterInto("tkode", QStringLiteral("B01"));
        enterInto("txtjumlah", quantity);
        QTest::keyClick(child("Text1"), Qt::Key_Return);
    }
};

TEST_P(SaleChargesLeave, ChargesAndADiscountLeftAnyWayAreBilledAndStoredAsShown) {
    {
        const Leave way = GetParam();
        SCOPED_TRACE(nameOf(way));
        open();
        QApplication::setActiveWindow(m_screen);
        messages.clear();
        enterInto("txtkode", QStringLiteral("C001"));
        ASSERT_EQ(child("txtnama")->text(), QStringLiteral("Toko Makmur"));
        line(QStringLiteral("750"));
        QTest::keyClick(child("jual"), Qt::Key_Return);
        ASSERT_EQ(child("txttotal")->text(), QStringLiteral("1,500,000.00"));

        typeInto("txtbiaya", QStringLiteral("150000"));
        leave(way);
        EXPECT_EQ(child("txtbiaya")->text(), QStringLiteral("150,000.00"));
        EXPECT_EQ(child("totals")->text(), QStringLiteral("1,650,000.00"));
        EXPECT_EQ(child("txtsisa")->text(), QStringLiteral("1,650,000.00"));
        typeInto("TxtPPn", QStringLiteral("165000"));
        leave(way);
        EXPECT_EQ(child("totals")->text(), QStringLiteral("1,815,000.00"));

        // The second line's price less 10 %, the percentage left without Enter.
        child("tkode")->setFocus(Qt::TabFocusReason);
        line(QStringLiteral("10"));
        QLineEdit* price = child("jual");
        ASSERT_EQ(QApplication::focusWidget(), price);
        QTest::keyClick(price, Qt::Key_D);
        ASSERT_TRUE(child("diskon")->isVisible());
        typeInto("diskon", QStringLiteral("10"));
        leave(way);
        EXPECT_EQ(price->text(), QStringLiteral("1,800.00"));
        EXPECT_EQ(child("txttotal")->text(), QStringLiteral("1,518,000.00"));
        EXPECT_EQ(child("totals")->text(), QStringLiteral("1,833,000.00"));

        // The line taken with its discount (Enter on its price), a line
        // added afterwards: the charges typed stand.
        price->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(price, Qt::Key_Return);
        ASSERT_EQ(m_screen->grid()->count(), 2);
        EXPECT_EQ(m_screen->grid()->cell(2, 7), QStringLiteral("10"));
        child("tkode")->setFocus(Qt::TabFocusReason);
        line(QStringLiteral("5"));
        QTest::keyClick(child("jual"), Qt::Key_Return);
        EXPECT_EQ(child("txttotal")->text(), QStringLiteral("1,528,000.00"));
        EXPECT_EQ(child("txtbiaya")->text(), QStringLiteral("150,000.00"));
        EXPECT_EQ(child("TxtPPn")->text(), QStringLiteral("165,000.00"));
        EXPECT_EQ(child("totals")->text(), QStringLiteral("1,843,000.00"));

        // Paid in full: goods, freight and VAT are owed, nothing more.
        typeInto("tjumlah", QStringLiteral("1843000"));
        leave(way);
        EXPECT_EQ(child("txtsisa")->text(), QStringLiteral("0.00"));
        EXPECT_TRUE(messages.messages().empty()) << messages.lastText().toStdString();

        QTest::mouseClick(child<QPushButton>("cmdSimpanPenj"), Qt::LeftButton);
        ASSERT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
        const QString nomor = child("txtnomor")->text();
        const QVariantList h = headerOf(nomor);
        ASSERT_FALSE(h.isEmpty());
        EXPECT_DOUBLE_EQ(h[0].toDouble(), 1528000);  // total
        EXPECT_DOUBLE_EQ(h[1].toDouble(), 1843000);  // totals
        EXPECT_DOUBLE_EQ(h[3].toDouble(), 0);        // piutang
        EXPECT_DOUBLE_EQ(h[10].toDouble(), 150000);  // biaya_kirim
        EXPECT_DOUBLE_EQ(h[11].toDouble(), 165000);  // ppn
        const QVariantList discounted = db().firstRow(
            QStringLiteral("SELECT harga, total, disc FROM dpenjualan WHERE nomor = ? AND jumlah = 10"), {nomor});
        ASSERT_FALSE(discounted.isEmpty());
        EXPECT_DOUBLE_EQ(discounted[0].toDouble(), 1800);
        EXPECT_DOUBLE_EQ(discounted[1].toDouble(), 18000);
        EXPECT_EQ(discounted[2].toString(), QStringLiteral("10"));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWay, SaleChargesLeave, ::testing::Values(Leave::Tab, Leave::Click, Leave::AccessKey));

}  // namespace
