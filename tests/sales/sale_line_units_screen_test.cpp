// A line's prices follow its unit on the sales screen: a unit changed on an
// entered line, left by a click elsewhere, gives the line the price and the
// "Harga Awal" of that unit, a discount in percent is taken from that price,
// and what is stored, printed and written for the tax office agrees.
#include "platform/format.h"
#include "sales/sale_invoice.h"
#include "sales_screen_fixture.h"
#include "tax/ppn_export.h"
#include "tax/ppn_export_coretax.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

class SaleLineUnits : public SalesScreenTest {
protected:
    void customer() {
        type("txtkode", QStringLiteral("C001"));
        child("txtnama")->setText(QStringLiteral("Toko Makmur"));
    }
    static void settle() {
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // Line 1: B01, 2 of `unit`, the price as the unit gives it, Enter.
    void lineOf(const QString& unit) {
        type("tkode", QStringLiteral("B01"));
        type("txtjumlah", QStringLiteral("2"));
        type("Text1", unit);
        QTest::keyClick(child("jual"), Qt::Key_Return);
        settle();
    }
    // Back to line 1's unit by the arrow, another unit typed, no Enter.
    void unitTypedOver(const QString& unit) {
        QTest::keyClick(child("tkode"), Qt::Key_Up);
        settle();
        QLineEdit* box = child("Text1");
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, unit);
    }
    // The payment box clicked: the keys go there first, as the window system moves them.
    void clickPayment() {
        QTest::mouseClick(child("tjumlah"), Qt::LeftButton);
        settle();
    }
    void save(bool byKey) {
        if (!byKey) {
            QTest::mouseClick(child<QPushButton>("cmdSimpanPenj"), Qt::LeftButton);
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
            (void)QTest::qWaitFor([] {
                for (QWidget* each : QApplication::allWidgets())
                    if (auto* b = qobject_cast<QAbstractButton*>(each); b && b->isDown()) return false;
                return true;
            });
        }
        settle();
    }
    void boxesThenPieces(bool byKey);
    struct Stored {
        double harga = -1, hargaasli = -1, total = -1;
        QString disc;
    };
    Stored stored(const QString& nomor) {
        const QVariantList r = db().firstRow(
            QStringLiteral("SELECT harga, hargaasli, total, Disc FROM dpenjualan WHERE nomor = ? ORDER BY id"),
            {nomor});
        if (r.isEmpty()) return {};
        return {r[0].toDouble(), r[1].toDouble(), r[2].toDouble(), r[3].toString()};
    }
    // What the invoice prints and the tax export writes for line 1.
    void expectPrintAndExportAgree(const QString& nomor, double price, double before, double total) {
        const SaleInvoicePrint p = saleInvoicePrint(db(), nomor, {false, QStringLiteral("Andi"), {}, {}});
        ASSERT_EQ(p.rows.size(), 1);
        EXPECT_DOUBLE_EQ(p.rows.value(0, QStringLiteral("hargaasli")).toDouble(), before) << "printed price";
        EXPECT_DOUBLE_EQ(p.rows.value(0, QStringLiteral("total")).toDouble(), total) << "printed total";
        std::optional<PpnSale> sale = readPpnSale(db(), nomor);
        ASSERT_TRUE(sale.has_value());
        sale->npwp = QStringLiteral("0123456789012345");
        const CoretaxExport out =
            buildCoretaxExport({QStringLiteral("0017458923614000"), QStringLiteral("0017458923614000000000")},
                               {{nomor, true, sale}}, {}, {});
        ASSERT_EQ(out.invoices.size(), 1u);
        ASSERT_EQ(out.invoices[0].goods.size(), 1u);
        const CoretaxGoodService& g = out.invoices[0].goods[0];
        EXPECT_EQ(g.price, std::llround(before * 100)) << "Price written";
        EXPECT_EQ(g.taxBase, std::llround(total * 100));
        EXPECT_EQ(g.totalDiscount, std::llround((before - price) * 2 * 100)) << "a discount never given";
    }
};

// B01: 2,000.00 a PCS, 24,000.00 a DUS. Line 1 entered in boxes, its unit
// typed over with pieces and left by a click on the payment box, the sale
// saved by Alt+S or by a click on "Simpan".
void SaleLineUnits::boxesThenPieces(bool byKey) {
    Tpenjualan* s = open();
    customer();
    lineOf(QStringLiteral("DUS"));
    ASSERT_EQ(bx::test::childOf<LineGrid>(s, QStringLiteral("flexgrid"))->count(), 1);
    unitTypedOver(QStringLiteral("PCS"));
    clickPayment();
    save(byKey);
    const QString nomor = child("txtnomor")->text();
    const Stored l = stored(nomor);
    ASSERT_GE(l.harga, 0) << messages.lastText().toStdString();
    EXPECT_DOUBLE_EQ(l.harga, 2000.0);
    EXPECT_DOUBLE_EQ(l.hargaasli, 2000.0) << "the box's Harga Awal stayed on a piece";
    EXPECT_DOUBLE_EQ(l.total, 4000.0);
    expectPrintAndExportAgree(nomor, 2000, 2000, 4000);
}

TEST_F(SaleLineUnits, AUnitChangedAndLeftByAClickTakesThatUnitsPriceAndHargaAwalSavedByAltS) { boxesThenPieces(true); }

TEST_F(SaleLineUnits, AUnitChangedAndLeftByAClickTakesThatUnitsPriceAndHargaAwalSavedByAClick) {
    boxesThenPieces(false);
}

TEST_F(SaleLineUnits, APercentDiscountAfterAUnitChangeIsTakenFromThatUnitsPrice) {
    Tpenjualan* s = open();
    customer();
    lineOf(QStringLiteral("PCS"));
    unitTypedOver(QStringLiteral("DUS"));
    // To the price by a click, "d", 5 and Enter: 24,000.00 less 5 %.
    QTest::mouseClick(child("jual"), Qt::LeftButton);
    settle();
    QTest::keyClick(child("jual"), 'd');
    settle();
    QLineEdit* percent = child("diskon");
    ASSERT_TRUE(percent->isVisible());
    QTest::keyClicks(percent, QStringLiteral("5"));
    QTest::keyClick(percent, Qt::Key_Return);
    settle();
    EXPECT_EQ(child("jual")->text(), QStringLiteral("22,800.00"));
    child("jual")->setFocus();
    QTest::keyClick(child("jual"), Qt::Key_Return);
    settle();
    ASSERT_GE(bx::test::childOf<LineGrid>(s, QStringLiteral("flexgrid"))->count(), 1);
    clickPayment();
    save(true);
    const QString nomor = child("txtnomor")->text();
    const Stored l = stored(nomor);
    EXPECT_DOUBLE_EQ(l.harga, 22800.0);
    EXPECT_DOUBLE_EQ(l.hargaasli, 24000.0);
    EXPECT_DOUBLE_EQ(l.total, 45600.0);
    expectPrintAndExportAgree(nomor, 22800, 24000, 45600);
}

}  // namespace
