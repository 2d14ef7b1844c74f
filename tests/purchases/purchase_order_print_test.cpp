/*
 * Checks that purchaseOrderPrint turns a saved order into the "obelireport" layout. The header
 * values appear as label captions: totals, freight caption, delivery date and reference. The order
 * lines become rows in the order they were entered. Each print is also paginated, dumped to text
 * and compared with a golden file, and the cases where the order or its supplier has gone are
 * covered.
 */
#include "purchases/purchase_order_print.h"
#include "purchase_order_fixture.h"

#include "platform/errors.h"
#include "platform/format.h"
#include "platform/report_pages.h"
#include "support/golden_text.h"

using namespace bx;
using namespace bx::test;

namespace {

// SetUp adds the company row and a phone and fax for supplier S01 so the header labels have values
// to show.
class PurchaseOrderPrints : public PurchaseOrderTest {
protected:
    void SetUp() override {
        PurchaseOrderTest::SetUp();
        db().exec(
            QStringLiteral("INSERT INTO perusahaan (kode, nama, alamat, telepon, fax) VALUES "
                           "('SMS', 'PT Sinar Maju Sentosa', 'Jl. Pemuda No. 12, Semarang', '024-3560001', "
                           "'024-3560002')"));
        db().exec(QStringLiteral("UPDATE pemasok SET telepon = '022-7000001', fax = '022-7000002' WHERE kode = 'S01'"));
    }
    // Compares with the golden text beside the tests (BX_UPDATE_GOLDEN=1 rewrites it).
    void expectGolden(const PurchaseOrderPrint& print, const QString& file) {
        // The print is paginated and dumped to text, so the golden file covers the layout as pages
        // and not only the captions.
        const QString text = report::dumpText(report::paginate(print.layout, print.rows.copy()));
        expectGoldenText(QStringLiteral("tests/purchases/golden/") + file, text);
    }
    static QString caption(const PurchaseOrderPrint& p, const char* label) {
        // Looks a label up by its layout name and returns the caption it carries.
        return p.layout.item(QString::fromLatin1(label)).caption;
    }
};

}  // namespace

// An order with a cash down payment of 250,000 on 1,105,000: the down
// payment under "Uang Muka", 855,000 under "Sisa", the lines in the order
// they were entered, the freight under the screen's own caption.
TEST_F(PurchaseOrderPrints, OrderWithDownPayment) {
    PurchaseOrderDocument doc =
        orderOf({orderLine("B03", "Kertas HVS", 3, "BOX", 150000), orderLine("B01", "Gula Pasir", 1, "KARUNG", 600000),
                 orderLine("B02", "Teh Celup", 20, "PCS", 2500)},
                5000, 250000);
    doc.referensi = QStringLiteral("SP-77");
    const SavedPurchaseOrder saved = savePurchaseOrder(db(), doc);
    // The third argument becomes the freight label's caption; without it (see
    // OrderWithoutDownPayment) the caption is "Biaya Kirim".
    const PurchaseOrderPrint print = purchaseOrderPrint(db(), saved.nomor, QStringLiteral("Ongkos Angkut"));
    EXPECT_EQ(print.layout.name, QStringLiteral("obelireport"));
    EXPECT_EQ(print.caption, QStringLiteral("Slip Order Pembelian"));
    // 3 x 150,000 + 600,000 + 20 x 2,500 = 1,100,000; with freight 1,105,000.
    EXPECT_EQ(caption(print, "Label25"), QStringLiteral("1,100,000.00"));
    EXPECT_EQ(caption(print, "Label27"), QStringLiteral("Ongkos Angkut"));
    EXPECT_EQ(caption(print, "Label28"), QStringLiteral("5,000.00"));
    EXPECT_EQ(caption(print, "Label29"), QStringLiteral("1,105,000.00"));
    EXPECT_EQ(caption(print, "Label32"), QStringLiteral("250,000.00"));
    EXPECT_EQ(caption(print, "Label34"), QStringLiteral("855,000.00"));
    // The delivery date set by orderOf, 18 March, printed day first.
    EXPECT_EQ(caption(print, "Label10"), QStringLiteral("18/03/2024"));
    EXPECT_EQ(caption(print, "Label38"), QStringLiteral("SP-77"));
    // The rows keep the entry order B03, B01, B02; they are not sorted by code.
    ASSERT_EQ(print.rows.size(), 3);
    EXPECT_EQ(print.rows.value(0, QStringLiteral("kode")).toString(), QStringLiteral("B03"));
    EXPECT_EQ(print.rows.value(2, QStringLiteral("kode")).toString(), QStringLiteral("B02"));
    expectGolden(print, QStringLiteral("obelireport_uang_muka.txt"));
}

// 1,234,567,890.50 + 998,765,432,109.49 = 999,999,999,999.99 ordered,
// 500,000,000,000.00 paid down, 499,999,999,999.99 left.
TEST_F(PurchaseOrderPrints, OrderOfTheLargestAmountsPrintsEveryDigit) {
    const SavedPurchaseOrder saved =
        savePurchaseOrder(db(), orderOf({orderLine("B01", "Gula Pasir", 1, "KARUNG", 1234567890.50),
                                         orderLine("B02", "Teh Celup", 1, "DUS", 998765432109.49)},
                                        0, 500000000000.00));
    const PurchaseOrderPrint print = purchaseOrderPrint(db(), saved.nomor, QStringLiteral("Ongkos Angkut"));
    EXPECT_EQ(caption(print, "Label25"), QStringLiteral("999,999,999,999.99"));
    // With no freight, the total equals the subtotal.
    EXPECT_EQ(caption(print, "Label29"), QStringLiteral("999,999,999,999.99"));
    EXPECT_EQ(caption(print, "Label32"), QStringLiteral("500,000,000,000.00"));
    EXPECT_EQ(caption(print, "Label34"), QStringLiteral("499,999,999,999.99"));
    // No amount is wider than its column (the caption "Tanggal Kirim" with its
    // blanks is, and the renderer sets it smaller).
    for (const QString& wide : report::overflowingTexts(report::paginate(print.layout, print.rows.copy())))
        EXPECT_FALSE(parseStandard(wide).has_value()) << wide.toStdString();
    expectGolden(print, QStringLiteral("obelireport_besar.txt"));
}

// Without a down payment "Uang Muka" prints 0.00 and "Sisa" the whole order.
TEST_F(PurchaseOrderPrints, OrderWithoutDownPayment) {
    const SavedPurchaseOrder saved =
        savePurchaseOrder(db(), orderOf({orderLine("B02", "Teh Celup", 2, "DUS", 27500.5)}));
    const PurchaseOrderPrint print = purchaseOrderPrint(db(), saved.nomor);
    EXPECT_EQ(caption(print, "Label27"), QStringLiteral("Biaya Kirim"));
    EXPECT_EQ(caption(print, "Label29"), QStringLiteral("55,001.00"));
    // No down payment, so sisa equals the whole 55,001.00.
    EXPECT_EQ(caption(print, "Label32"), QStringLiteral("0.00"));
    EXPECT_EQ(caption(print, "Label34"), QStringLiteral("55,001.00"));
    expectGolden(print, QStringLiteral("obelireport.txt"));
}

// An order deleted meanwhile is said so; an order whose supplier was removed
// still prints, without the address.
TEST_F(PurchaseOrderPrints, GoneOrderAndGoneSupplier) {
    try {
        // An unknown number raises ReportError with the reason checked below.
        purchaseOrderPrint(db(), QStringLiteral("PO0324A19999"));
        ADD_FAILURE() << "printed";
    } catch (const report::ReportError& e) {
        EXPECT_EQ(
            e.reason(),
            QStringLiteral("Order pembelian PO0324A19999 tidak ditemukan, mungkin sudah dihapus dari komputer lain."));
    }
    const SavedPurchaseOrder saved = savePurchaseOrder(db(), orderOf({orderLine("B02", "Teh Celup", 2, "PCS", 100)}));
    // The supplier is deleted after the save, yet its name still prints from the saved order while
    // Label24 comes out empty.
    db().exec(QStringLiteral("DELETE FROM pemasok WHERE kode = 'S01'"));
    const PurchaseOrderPrint print = purchaseOrderPrint(db(), saved.nomor);
    EXPECT_EQ(caption(print, "Label6"), QStringLiteral("PT Sumber Makmur"));
    EXPECT_TRUE(caption(print, "Label24").isEmpty());
    EXPECT_EQ(print.rows.size(), 1);
}
