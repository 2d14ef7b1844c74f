/*
 * Prints sales orders and a customer's down-payment history through the print service, then checks
 * layout captions and the paginated text against golden files. OrderPrintTest builds on the order
 * fixture. SetUp adds a company row and a setting whose value reappears as a caption. stored()
 * saves one two-line order, and further() prepares a further down payment on a chosen version.
 * Each test saves its data, asks salesOrderPrint or orderPaymentHistory for a layout and rows,
 * reads captions by item name, and ends by comparing the dumped pages with a golden file.
 */
#include "sales/sales_order_print.h"
#include "core/settings.h"
#include "platform/format.h"
#include "platform/report_pages.h"
#include "sales_order_fixture.h"
#include "support/golden_text.h"

using namespace bx;
using namespace bx::test;

namespace {

class OrderPrintTest : public OrderTest {
protected:
    void SetUp() override {
        OrderTest::SetUp();
        // Seeded for every test, so each print and golden file starts from the same company data.
        db().exec(
            QStringLiteral("INSERT INTO perusahaan (kode, nama, alamat, telepon, fax) VALUES "
                           "('SMS', 'PT Sinar Maju Sentosa', 'Jl. Pemuda No. 12, Semarang', '024-3560001', "
                           "'024-3560002')"));
        // PrintedOrder expects exactly this text as the caption of Label17.
        writeSetting(db(), QStringLiteral("p3"), QStringLiteral("Ongkos Kirim"));
    }
    // Compares with the golden text beside the tests (BX_UPDATE_GOLDEN=1 rewrites it).
    void expectGolden(const report::Layout& layout, const report::RowSet& rows, const QString& file) {
        // paginate is given rows.copy() rather than the caller's set, so a test may paginate the
        // same rows again, as OrderOfTheLargestAmountsPrintsEveryDigit does before calling
        // expectGolden.
        const QString text = report::dumpText(report::paginate(layout, rows.copy()));
        expectGoldenText(QStringLiteral("tests/sales/golden/") + file, text);
    }
    // Looks up a layout item by its Latin-1 name and returns its caption.
    static QString caption(const report::Layout& l, const char* label) {
        return l.item(QString::fromLatin1(label)).caption;
    }
    // 10 PCS at 2,000.00 and 2 KTN at 140,000.00, freight 5,000.00, 100,000.00
    // paid in cash.
    SavedSalesOrder stored() {
        SalesOrderDocument d = order({orderLine(QStringLiteral("B01"), 10, QStringLiteral("PCS"), 2000),
                                      orderLine(QStringLiteral("B02"), 2, QStringLiteral("KTN"), 140000)});
        d.biayaKirim = 5000;
        d.uangMuka = 100000;
        return saveSalesOrder(db(), d);
    }
    // A further payment dated 16 March on the version numbered `chosen`; it sets no number and no
    // payment way.
    OrderDownPayment further(const QString& chosen, double amount) {
        OrderDownPayment p;
        p.chosenNoSo = chosen;
        p.tanggal = QDate(2024, 3, 16);
        p.keterangan = QStringLiteral("Tambahan uang muka");
        p.uangMuka = amount;
        return p;
    }
};

TEST_F(OrderPrintTest, PrintedOrder) {
    const SavedSalesOrder saved = stored();
    // Empty options, unlike the downPayment and reprint prints below.
    const OrderPrint p = salesOrderPrint(db(), saved.nomor, {});
    EXPECT_EQ(p.caption, QStringLiteral("Slip Order Penjualan"));
    EXPECT_EQ(caption(p.layout, "Label38"), QStringLiteral("Order Penjualan"));
    EXPECT_EQ(caption(p.layout, "Label17"), QStringLiteral("Ongkos Kirim"));
    // 10 × 2,000.00 + 2 × 140,000.00 = 300,000.00; Label20 then adds the 5,000.00 freight.
    EXPECT_EQ(caption(p.layout, "Label5"), QStringLiteral("300,000.00"));
    EXPECT_EQ(caption(p.layout, "Label20"), QStringLiteral("305,000.00"));
    EXPECT_EQ(caption(p.layout, "Label23"), QStringLiteral("100,000.00"));
    // 305,000.00 − 100,000.00 paid = 205,000.00.
    EXPECT_EQ(caption(p.layout, "Label25"), QStringLiteral("205,000.00"));
    EXPECT_EQ(caption(p.layout, "Label40"), QStringLiteral("Jl. Merdeka 5"));
    expectGolden(p.layout, p.rows, QStringLiteral("ojualreport.txt"));
}

// 1,234,567,890.50 + 998,765,432,109.49 = 999,999,999,999.99 ordered,
// 500,000,000,000.00 paid down, 499,999,999,999.99 left: every digit prints.
TEST_F(OrderPrintTest, OrderOfTheLargestAmountsPrintsEveryDigit) {
    SalesOrderDocument d = order({orderLine(QStringLiteral("B01"), 1, QStringLiteral("PCS"), 1234567890.50),
                                  orderLine(QStringLiteral("B02"), 1, QStringLiteral("KTN"), 998765432109.49)});
    d.uangMuka = 500000000000.00;
    const OrderPrint p = salesOrderPrint(db(), saveSalesOrder(db(), d).nomor, {});
    EXPECT_EQ(caption(p.layout, "Label5"), QStringLiteral("999,999,999,999.99"));
    EXPECT_EQ(caption(p.layout, "Label20"), QStringLiteral("999,999,999,999.99"));
    EXPECT_EQ(caption(p.layout, "Label23"), QStringLiteral("500,000,000,000.00"));
    EXPECT_EQ(caption(p.layout, "Label25"), QStringLiteral("499,999,999,999.99"));
    EXPECT_EQ(report::overflowingTexts(report::paginate(p.layout, p.rows.copy())), std::vector<QString>{});
    expectGolden(p.layout, p.rows, QStringLiteral("ojualreport_besar.txt"));
}

TEST_F(OrderPrintTest, DownPaymentPrintoutShowsEveryPaymentSoFar) {
    const SavedSalesOrder v1 = stored();
    const SavedSalesOrder v2 = saveOrderDownPayment(db(), further(v1.nomor, 150000));
    OrderPrintOptions options;
    options.downPayment = true;
    options.paidTotal = 150000 + 100000;  // the new payment and "DP Terbayar"
    const OrderPrint p = salesOrderPrint(db(), v2.nomor, options);
    EXPECT_EQ(caption(p.layout, "Label38"), QStringLiteral("Pembayaran Uang Muka"));
    // Label44 shows paidTotal exactly as passed in.
    EXPECT_EQ(caption(p.layout, "Label44"), QStringLiteral("250,000.00"));
    // Label23 holds only the newest payment, not the sum.
    EXPECT_EQ(caption(p.layout, "Label23"), QStringLiteral("150,000.00"));
    // 305,000.00 − 250,000.00 = 55,000.00.
    EXPECT_EQ(caption(p.layout, "Label25"), QStringLiteral("55,000.00"));
    expectGolden(p.layout, p.rows, QStringLiteral("ojualreport_uang_muka.txt"));
}

TEST_F(OrderPrintTest, ReprintAndPricesHidden) {
    const SavedSalesOrder saved = stored();
    // Written after the save, so only the print reads it; with "N", the price items checked below
    // are hidden.
    writeSetting(db(), QStringLiteral("cetakharga"), QStringLiteral("N"));
    OrderPrintOptions options;
    options.reprint = true;
    const OrderPrint p = salesOrderPrint(db(), saved.nomor, options);
    // A reprint shows 0.00 here, where a first print of the same order shows the 100,000.00 down
    // payment.
    EXPECT_EQ(caption(p.layout, "Label23"), QStringLiteral("0.00"));
    EXPECT_EQ(caption(p.layout, "Label44"), QStringLiteral("100,000.00"));  // totals - sisa2
    for (const char* name : {"Label15", "Label16", "Text5", "Text6"})
        EXPECT_FALSE(p.layout.item(QString::fromLatin1(name)).visible) << name;
    EXPECT_TRUE(p.layout.item(QStringLiteral("Label20")).visible);  // footer totals stay
    // A number that was never saved is refused with a ReportError instead of producing an empty
    // print.
    EXPECT_THROW(salesOrderPrint(db(), QStringLiteral("SO0324A19999"), {}), report::ReportError);
}

TEST_F(OrderPrintTest, PaymentHistoryListsEveryVersionOfTheChain) {
    const SavedSalesOrder v1 = stored();
    const SavedSalesOrder v2 = saveOrderDownPayment(db(), further(v1.nomor, 150000));
    // The third version is built on the second, not on the first.
    saveOrderDownPayment(db(), further(v2.nomor, 25000.5));
    saveSalesOrder(db(), order({orderLine(QStringLiteral("B01"), 1, QStringLiteral("PCS"), 2000)}));  // another chain
    const OrderHistory h =
        orderPaymentHistory(db(), QStringLiteral("C001"), QStringLiteral("Toko Makmur"), v1.nomor, 305000);
    ASSERT_EQ(h.rows.size(), 3);  // the two replaced versions too
    double paid = 0;
    for (int i = 0; i < h.rows.size(); ++i) paid += h.rows.value(i, QStringLiteral("debet")).toDouble();
    // 100,000.00 + 150,000.00 + 25,000.50.
    EXPECT_DOUBLE_EQ(paid, 275000.5);
    // The last row's rest: 305,000.00 − 275,000.50 = 29,999.50.
    EXPECT_DOUBLE_EQ(h.rows.value(2, QStringLiteral("sisa")).toDouble(), 29999.5);
    // Label15 repeats the totals passed to orderPaymentHistory.
    EXPECT_EQ(caption(h.layout, "Label15"), QStringLiteral("305,000.00"));
    expectGolden(h.layout, h.rows, QStringLiteral("order_history.txt"));
}

}  // namespace
