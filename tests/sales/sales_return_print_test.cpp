// The return printout, the reprint of a sale and its delivery note, as text
// pages compared with golden files beside the tests (BX_UPDATE_GOLDEN=1
// writes them anew).
#include "sales/sales_return_print.h"
#include "core/settings.h"
#include "platform/report_pages.h"
#include "sales_return_fixture.h"
#include "support/golden_text.h"

using namespace bx;
using namespace bx::test;

namespace {

// Adds a company row to the return fixture, and a helper that stores one sale with a discounted
// line, freight and VAT. The printout checks below trace their figures back to that sale.
class SalesReturnPrintTest : public SalesReturnTest {
protected:
    void SetUp() override {
        SalesReturnTest::SetUp();
        // Inserted in every test before any printout is built, so each golden page is made against
        // the same perusahaan row.
        db().exec(
            QStringLiteral("INSERT INTO perusahaan (kode, nama, alamat, telepon, fax) VALUES "
                           "('SMS', 'PT Sinar Maju Sentosa', 'Jl. Pemuda No. 12, Semarang', '024-3560001', "
                           "'024-3560002')"));
    }
    // Paginates a copy of the rows rather than `rows` itself, dumps the pages as text and compares
    // that text with the golden file of the given name.
    void expectGolden(const report::Layout& layout, const report::RowSet& rows, const QString& file) {
        const QString text = report::dumpText(report::paginate(layout, rows.copy()));
        expectGoldenText(QStringLiteral("tests/sales/golden/") + file, text);
    }
    // A sale of 10 PCS of B01 at 1,800.00 (2,000.00 less 10 %) and 1 KTN of
    // B02 at 140,000.00, freight 7,500.00, VAT 17,380.00, 100,000.00 paid.
    QString storedSale() {
        SaleLine soap = line(QStringLiteral("B01"), 10, QStringLiteral("PCS"), 1800, QStringLiteral("Sabun Mandi"));
        soap.hargaasli = 2000;
        soap.disc = QStringLiteral("10");
        SaleDocument d =
            sale({soap, line(QStringLiteral("B02"), 1, QStringLiteral("KTN"), 140000, QStringLiteral("Kopi Bubuk"))});
        d.biayaKirim = 7500;
        d.ppn = 17380;
        // 18,000.00 + 140,000.00 + 7,500.00 + 17,380.00 = 182,880.00, of which pay() settles
        // 100,000.00.
        d.totals = d.total + d.biayaKirim + d.ppn;
        pay(d, 100000);
        return saveSale(db(), d).nomor;
    }
};

TEST_F(SalesReturnPrintTest, ReturnPrintoutShowsTheReturnItsSaleAndTheCustomer) {
    const QString sold = storedSale();
    SalesReturnDocument d = namedReturn(sold);
    // Keeps only 4 of the 10 PCS of soap at the net price they were sold at. The line is tied to
    // the sale's first line through its saleLineId.
    d.lines = {returnLine(QStringLiteral("B01"), 4, QStringLiteral("PCS"), 1800, d.lines[0].saleLineId)};
    d.biayaKirim = 2500;
    d.ppn = 792;        // the sale's 11 %: 7,200.00 x 11 % = 792.00
    d.tjumlah = 10492;  // 4 x 1,800.00 + 2,500.00 + 792.00
    const QString nomor = saveSalesReturn(db(), d).nomor;

    SalesReturnPrint p = salesReturnPrint(db(), nomor);
    EXPECT_EQ(p.caption, QStringLiteral("Slip Retur Penjualan"));
    // Label6 carries the sale returned from and Label17 the lines' total, 4 x 1,800.00 = 7,200.00.
    // Label14 carries the refund with freight and VAT.
    EXPECT_EQ(p.layout.item(QStringLiteral("Label6")).caption, sold);
    EXPECT_EQ(p.layout.item(QStringLiteral("Label17")).caption, QStringLiteral("7,200.00"));
    EXPECT_EQ(p.layout.item(QStringLiteral("Label14")).caption, QStringLiteral("10,492.00"));
    expectGolden(p.layout, p.rows, QStringLiteral("rjualreport.txt"));

    // Without prices: the unit prices and line totals go, the footer stays.
    writeSetting(db(), QStringLiteral("cetakharga"), QStringLiteral("n"));
    // Rebuilt after cetakharga is set to n, so the setting is read each time the printout is
    // built.
    p = salesReturnPrint(db(), nomor);
    for (const char* hidden : {"Label22", "Label23", "Text5", "Text6"})
        EXPECT_FALSE(p.layout.item(QString::fromLatin1(hidden)).visible) << hidden;
    EXPECT_TRUE(p.layout.item(QStringLiteral("Label14")).visible);
    // A return number that was never saved raises ReportError instead of giving a slip.
    EXPECT_THROW(salesReturnPrint(db(), QStringLiteral("SR0324A19999")), report::ReportError);
}

// A sale of 1,234,567,890.50 + 998,765,432,109.49 = 999,999,999,999.99 paid
// in cash; its second line returned whole and refunded: 998,765,432,109.49.
TEST_F(SalesReturnPrintTest, ReturnOfTheLargestAmountsPrintsEveryDigit) {
    // 1,234,567,890.50 + 998,765,432,109.49 = 999,999,999,999.99, the largest amount the save's
    // checks accept.
    SaleDocument s =
        sale({line(QStringLiteral("B01"), 1, QStringLiteral("PCS"), 1234567890.50, QStringLiteral("Sabun")),
              line(QStringLiteral("B02"), 1, QStringLiteral("KTN"), 998765432109.49, QStringLiteral("Kopi Bubuk"))});
    pay(s, s.totals);
    const QString sold = saveSale(db(), s).nomor;
    SalesReturnDocument d = namedReturn(sold);
    // d.lines[1] is the B02 line as the pick lists it, so the return takes the sale's second line
    // whole.
    d.lines = {returnLine(QStringLiteral("B02"), 1, QStringLiteral("KTN"), 998765432109.49, d.lines[1].saleLineId)};
    d.biayaKirim = 0;
    d.ppn = 0;
    // With no freight and no VAT, the grand total is the one line, 998,765,432,109.49, which is
    // refunded in full.
    d.totals = returnGrandTotal(d);
    d.tjumlah = 998765432109.49;
    const SalesReturnPrint p = salesReturnPrint(db(), saveSalesReturn(db(), d).nomor);
    EXPECT_EQ(p.layout.item(QStringLiteral("Label17")).caption, QStringLiteral("998,765,432,109.49"));
    EXPECT_EQ(p.layout.item(QStringLiteral("Label14")).caption, QStringLiteral("998,765,432,109.49"));
    // An empty list means every text fits its box on the paginated pages, the twelve-digit amounts
    // included.
    EXPECT_EQ(report::overflowingTexts(report::paginate(p.layout, p.rows.copy())), std::vector<QString>{});
    expectGolden(p.layout, p.rows, QStringLiteral("rjualreport_besar.txt"));
}

TEST_F(SalesReturnPrintTest, ReprintAndDeliveryNoteOfAStoredSale) {
    const QString sold = storedSale();
    const SaleInvoicePrint again = saleReprint(db(), sold, QStringLiteral("Andi"));
    EXPECT_EQ(again.layout.item(QStringLiteral("Label7")).caption, QStringLiteral("Cetak Ulang Penjualan"));
    // 18,000.00 + 140,000.00 + 7,500.00 + 17,380.00 = 182,880.00; paid
    // 100,000.00, the rest 82,880.00.
    EXPECT_EQ(again.layout.item(QStringLiteral("Label30")).caption, QStringLiteral("100,000.00"));
    // Label32 is the unpaid rest: 182,880.00 - 100,000.00 = 82,880.00.
    EXPECT_EQ(again.layout.item(QStringLiteral("Label32")).caption, QStringLiteral("82,880.00"));
    // The reprint prints the net price where the invoice prints the price
    // before discounts.
    EXPECT_DOUBLE_EQ(again.rows.value(0, QStringLiteral("hargaasli")).toDouble(), 1800);
    expectGolden(again.layout, again.rows, QStringLiteral("DataReport1_cetak_ulang.txt"));

    const SaleInvoicePrint note = saleDeliveryNote(db(), sold, QStringLiteral("Andi"));
    EXPECT_EQ(note.layout.item(QStringLiteral("Label7")).caption, QStringLiteral("Surat Jalan"));
    // The note keeps the items but hides every price, total and payment box listed here.
    for (const char* hidden :
         {"Label15", "Label16", "Label17", "Label27", "Label30", "Label32", "Text5", "Text6", "Text7"})
        EXPECT_FALSE(note.layout.item(QString::fromLatin1(hidden)).visible) << hidden;
    const QString text = report::dumpText(report::paginate(note.layout, note.rows.copy()));
    // Searched in the whole text, so neither the KTN price nor the grand total may appear anywhere
    // on the note.
    EXPECT_FALSE(text.contains(QStringLiteral("140,000.00")));
    EXPECT_FALSE(text.contains(QStringLiteral("182,880.00")));
    expectGolden(note.layout, note.rows, QStringLiteral("DataReport1_surat_jalan.txt"));

    // An empty sale number is refused with ReportError.
    EXPECT_THROW(saleReprint(db(), QString(), QString()), report::ReportError);
}

TEST_F(SalesReturnPrintTest, TheListShowsTheRangeInDateAndNumberOrder) {
    SaleDocument a = sale({line(QStringLiteral("B01"), 1, QStringLiteral("PCS"), 2000)});
    a.tanggal = QDate(2024, 3, 14);
    SaleDocument b = a;
    // b is dated before a but saved after it, so the order of the list can only come from the
    // dates.
    b.tanggal = QDate(2024, 3, 12);
    SaleDocument c = a;
    c.tanggal = QDate(2024, 3, 1);  // outside the range
    const QString na = saveSale(db(), a).nomor;
    const QString nb = saveSale(db(), b).nomor;
    saveSale(db(), c);
    // The range 10 to 14 March takes a and b, the 14th included, and leaves out c.
    const std::vector<SaleListRow> rows = listSales(db(), QDate(2024, 3, 10), QDate(2024, 3, 14));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].nomor, nb);
    EXPECT_EQ(rows[1].nomor, na);
    // These sales were saved without pay(), and the list gives their way of payment as Hutang.
    EXPECT_EQ(rows[0].caraBayar, QStringLiteral("Hutang"));
    // The adjustment pick of a stored sale carries its customer's code and name.
    const std::optional<SaleAdjustmentPick> adj = saleAdjustmentPick(db(), na);
    ASSERT_TRUE(adj);
    EXPECT_EQ(adj->kodePelanggan, QStringLiteral("C001"));
    EXPECT_EQ(adj->pelanggan, QStringLiteral("Toko Makmur"));
    // A number with no sale gives an empty pick rather than an error.
    EXPECT_FALSE(saleReturnPick(db(), QStringLiteral("ST9999")).has_value());
}

}  // namespace
