// A discount chain on the sales screen is the chain given: a price typed
// over the price a chain gave is the price given, and the line is stored,
// printed and written without the chain; a discount typed as "10+5" is
// refused saying how a chain is typed.
#include "platform/format.h"
#include "platform/messages.h"
#include "sales/sale_invoice.h"
#include "sales_screen_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

class DiscountChainScreen : public SalesScreenTest {
protected:
    static void settle() {
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // Line 1: B01, 2 PCS at 2,000.00, then "d", 10 Enter, 5 Enter, Escape:
    // 2,000.00 less 10 % is 1,800.00, less 5 % of that is 1,710.00.
    void chainedLine() {
        type("txtkode", QStringLiteral("C001"));
        type("tkode", QStringLiteral("B01"));
        type("txtjumlah", QStringLiteral("2"));
        type("Text1", QStringLiteral("PCS"));
        child("jual")->setFocus();
        QTest::keyClick(child("jual"), Qt::Key_D);
        settle();
        EXPECT_TRUE(child("diskon")->isVisible());
        type("diskon", QStringLiteral("10"));
        type("diskon", QStringLiteral("5"));
        settle();
        EXPECT_EQ(child("jual")->text(), QStringLiteral("1,710.00"));
        EXPECT_EQ(child<QLabel>("Label51")->text(), QStringLiteral("10:5"));
        QTest::keyClick(child("diskon"), Qt::Key_Escape);
        settle();
    }
    void priceTypedOverTheChain(bool byEnter);
};

// The price box typed over (1,500.00) and left by Enter or by a click on the
// payment box, the sale saved by a click on "Simpan": 2 x 1,500.00 = 3,000.00,
// the price before discounts 1,500.00 and no chain, stored and printed.
void DiscountChainScreen::priceTypedOverTheChain(bool byEnter) {
    open();
    chainedLine();
    QLineEdit* price = child("jual");
    price->setFocus();
    price->selectAll();
    QTest::keyClicks(price, QStringLiteral("1500"));
    EXPECT_TRUE(child<QLabel>("Label51")->text().isEmpty()) << "the chain shown beside the price";
    if (byEnter) QTest::keyClick(price, Qt::Key_Return);
    QTest::mouseClick(child("tjumlah"), Qt::LeftButton);
    settle();
    LineGrid* grid = m_screen->grid();
    EXPECT_EQ(parseTyped(grid->cell(1, 5)), 1500.0);
    EXPECT_EQ(grid->cell(1, 7).toStdString(), "");
    QTest::mouseClick(child<QPushButton>("cmdSimpanPenj"), Qt::LeftButton);
    settle();
    const QString nomor = child("txtnomor")->text();
    const QVariantList r =
        db().firstRow(QStringLiteral("SELECT harga, hargaasli, total, Disc FROM dpenjualan WHERE nomor = ?"), {nomor});
    ASSERT_EQ(r.size(), 4) << messages.lastText().toStdString();
    EXPECT_DOUBLE_EQ(r[0].toDouble(), 1500.0);
    EXPECT_DOUBLE_EQ(r[1].toDouble(), 1500.0);
    EXPECT_DOUBLE_EQ(r[2].toDouble(), 3000.0);
    EXPECT_EQ(r[3].toString().trimmed().toStdString(), "");
    const SaleInvoicePrint p = saleInvoicePrint(db(), nomor, {false, QStringLiteral("Andi"), {}, {}});
    ASSERT_EQ(p.rows.size(), 1);
    EXPECT_EQ(p.rows.value(0, QStringLiteral("disc")).toString().toStdString(), "") << "Disc printed";
    EXPECT_DOUBLE_EQ(p.rows.value(0, QStringLiteral("hargaasli")).toDouble(), 1500.0);
}

TEST_F(DiscountChainScreen, APriceTypedOverAChainAndEnteredClearsTheChain) { priceTypedOverTheChain(true); }

TEST_F(DiscountChainScreen, APriceTypedOverAChainAndLeftByAClickClearsTheChain) { priceTypedOverTheChain(false); }

// The chain the clerk gave stays: Enter on the price the chain gave keeps
// 10:5 and the price before discounts 2,000.00 (2 x 1,710.00 = 3,420.00).
TEST_F(DiscountChainScreen, TheChainGivenStaysWhenThePriceIsNotTyped) {
    open();
    chainedLine();
    QTest::keyClick(child("jual"), Qt::Key_Return);
    settle();
    LineGrid* grid = m_screen->grid();
    EXPECT_EQ(grid->cell(1, 5).toStdString(), "1,710.00");
    EXPECT_EQ(grid->cell(1, 6).toStdString(), "3,420.00");
    EXPECT_EQ(grid->cell(1, 7).toStdString(), "10:5");
    EXPECT_EQ(grid->cell(1, 8).toStdString(), "2,000.00");
}

// "10+5" typed: the "+" is no key of a number; the box takes back what it
// held and says how a chain is typed. Then 10 and 5, each with Enter, give 10:5.
TEST_F(DiscountChainScreen, ADiscountTypedWithAPlusSaysHowAChainIsTyped) {
    open();
    type("txtkode", QStringLiteral("C001"));
    type("tkode", QStringLiteral("B01"));
    type("txtjumlah", QStringLiteral("2"));
    type("Text1", QStringLiteral("PCS"));
    child("jual")->setFocus();
    QTest::keyClick(child("jual"), Qt::Key_D);
    settle();
    QLineEdit* percent = child("diskon");
    ASSERT_TRUE(percent->isVisible());
    messages.clear();
    percent->selectAll();
    QTest::keyClicks(percent, QStringLiteral("10+5"));
    ASSERT_FALSE(messages.messages().empty());
    EXPECT_EQ(messages.messages().front().text.toStdString(),
              "diskon: Harus angka!\n"
              "Diskon bertingkat diketik satu per satu: ketik 10 lalu Enter, lalu 5 lalu Enter (tercatat 10:5).");
    EXPECT_EQ(child("jual")->text().toStdString(), "2,000.00") << "no discount taken from a refused text";
    type("diskon", QStringLiteral("10"));
    type("diskon", QStringLiteral("5"));
    settle();
    EXPECT_EQ(child<QLabel>("Label51")->text().toStdString(), "10:5");
    EXPECT_EQ(child("jual")->text().toStdString(), "1,710.00");
}

}  // namespace

namespace {

// A line with its chain entered, then opened again by Up and entered again
// through the price: the chain and the price before discounts stay.
TEST_F(DiscountChainScreen, ALineOpenedAgainKeepsItsChain) {
    open();
    chainedLine();
    QTest::keyClick(child("jual"), Qt::Key_Return);
    settle();
    ASSERT_EQ(m_screen->grid()->row(), 2);
    QTest::keyClick(child("tkode"), Qt::Key_Up);
    settle();
    ASSERT_EQ(m_screen->grid()->row(), 1);
    EXPECT_EQ(child("jual")->text().toStdString(), "1,710.00");
    child("jual")->setFocus();
    QTest::keyClick(child("jual"), Qt::Key_Return);
    settle();
    LineGrid* grid = m_screen->grid();
    EXPECT_EQ(grid->row(), 2) << "the line entered again";
    EXPECT_EQ(grid->cell(1, 5).toStdString(), "1,710.00");
    EXPECT_EQ(grid->cell(1, 7).toStdString(), "10:5");
    EXPECT_EQ(grid->cell(1, 8).toStdString(), "2,000.00");
}

}  // namespace
