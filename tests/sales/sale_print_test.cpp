/*
 * Tests the printed sale invoice and its preview. A sale saved through the fixture is printed back
 * by its number. The layout's captions, visibility flags and row values are checked, then the
 * pages are compared with golden text files. A preview is stored under a user code without writing
 * a header to `hpenjualan` or moving the ST counter, and is printed from what was stored. Each
 * test builds on the fixture's chart, customer and items plus the company row added in SetUp, and
 * most start from the one shared invoiceSale document.
 */
#include "core/save_lock.h"
#include "platform/report_pages.h"
#include "sale_save_fixture.h"
#include "sales/sale_invoice.h"
#include "sales/sale_preview.h"
#include "support/golden_text.h"

using namespace bx;
using namespace bx::test;

namespace {

class SalePrint : public SaleTest {
protected:
    void SetUp() override {
        SaleTest::SetUp();
        // The company row is what Label20 shows on a stored sale's invoice; the preview prints
        // "PREVIEW" there instead.
        db().exec(
            QStringLiteral("INSERT INTO perusahaan (kode, nama, alamat, telepon, fax) VALUES "
                           "('SMS', 'PT Sinar Maju Sentosa', 'Jl. Pemuda No. 12, Semarang', '024-3560001', "
                           "'024-3560002')"));
    }
    // Compares with the golden text beside the tests (BX_UPDATE_GOLDEN=1 rewrites it).
    void expectGolden(const SaleInvoicePrint& print, const QString& file) {
        // The print is paginated and dumped as text, so a change to captions, row values or page
        // breaks all surface as one golden diff.
        const QString text = report::dumpText(report::paginate(print.layout, print.rows.copy()));
        expectGoldenText(QStringLiteral("tests/sales/golden/") + file, text);
    }
    static QString caption(const SaleInvoicePrint& p, const char* label) {
        return p.layout.item(QString::fromLatin1(label)).caption;
    }
    static bool shown(const SaleInvoicePrint& p, const char* name) {
        return p.layout.item(QString::fromLatin1(name)).visible;
    }
    // A discounted line, a big-unit line, freight and VAT, part paid.
    SaleDocument invoiceSale() {
        // 10 pieces at 1,800 after 10 % off a price of 2,000 make 18,000; the carton of B02 adds
        // 140,000, for 158,000 of goods.
        SaleLine soap = line(QStringLiteral("B01"), 10, QStringLiteral("PCS"), 1800, QStringLiteral("Sabun Mandi"));
        soap.hargaasli = 2000;
        soap.disc = QStringLiteral("10");
        SaleDocument d =
            sale({soap, line(QStringLiteral("B02"), 1, QStringLiteral("KTN"), 140000, QStringLiteral("Kopi Bubuk"))});
        d.biayaKirim = 7500;
        d.ppn = 17380;
        // sale() sets the grand total to the line sum only, so freight and VAT are added here by
        // hand: 158,000 + 7,500 + 17,380 = 182,880. This must come before pay(), which takes the
        // rest from `totals`.
        d.totals = d.total + d.biayaKirim + d.ppn;
        // 182,880 less 100,000 paid leaves 82,880 as a receivable, which is why the invoice
        // carries a due date.
        pay(d, 100000);
        return d;
    }
};

TEST_F(SalePrint, InvoiceOfAStoredSale) {
    const SavedSale saved = saveSale(db(), invoiceSale());
    // The flag false prints a sale invoice, while true (as in the test without prices) heads it
    // "Nota Mutasi"; the name "Andi" comes back in Label69.
    const SaleInvoicePrint p = saleInvoicePrint(db(), saved.nomor, {false, QStringLiteral("Andi"), {}, {}});
    EXPECT_EQ(p.layout.name, QStringLiteral("DataReport1"));
    EXPECT_EQ(p.caption, QStringLiteral("Slip Transaksi Penjualan"));
    EXPECT_EQ(caption(p, "Label7"), QStringLiteral("Faktur Penjualan"));
    EXPECT_EQ(caption(p, "Label2"), saved.nomor);
    EXPECT_EQ(caption(p, "Label20"), QStringLiteral("PT Sinar Maju Sentosa"));
    // 18,000 + 140,000 = 158,000; + 7,500 + 17,380 = 182,880; 100,000 paid.
    EXPECT_EQ(caption(p, "Label17"), QStringLiteral("158,000.00"));
    EXPECT_EQ(caption(p, "Label27"), QStringLiteral("182,880.00"));
    EXPECT_EQ(caption(p, "Label30"), QStringLiteral("100,000.00"));
    EXPECT_EQ(caption(p, "Label32"), QStringLiteral("82,880.00"));
    EXPECT_EQ(caption(p, "Label62"), QStringLiteral("13/04/2024"));  // the receivable's due date
    EXPECT_EQ(caption(p, "Label25"), QStringLiteral("Biaya Kirim"));
    EXPECT_EQ(caption(p, "Label63"), QStringLiteral("PPN Keluaran"));
    EXPECT_EQ(caption(p, "Label71"), QStringLiteral("2"));
    EXPECT_EQ(caption(p, "Label69"), QStringLiteral("Andi"));
    EXPECT_TRUE(shown(p, "Text5"));
    expectGolden(p, QStringLiteral("DataReport1.txt"));
}

// The tax office's number of the sale's tax invoice prints beside its VAT
// once the sale carries one; nothing stands there before (DataReport1.txt).
TEST_F(SalePrint, InvoiceShowsTheTaxInvoiceNumberOnceTheSaleCarriesOne) {
    const SavedSale saved = saveSale(db(), invoiceSale());
    EXPECT_FALSE(
        shown(saleInvoicePrint(db(), saved.nomor, {false, QStringLiteral("Andi"), {}, {}}), "txtNoFakturPajak"));
    // The number is written straight into the stored header after the save; the second print sees
    // it because each print reads the sale again by its number.
    db().exec(QStringLiteral("UPDATE hpenjualan SET no_faktur_pajak = '04002400000012345' WHERE nomor = ?"),
              {saved.nomor});
    const SaleInvoicePrint p = saleInvoicePrint(db(), saved.nomor, {false, QStringLiteral("Andi"), {}, {}});
    EXPECT_EQ(caption(p, "txtNoFakturPajak"), QStringLiteral("04002400000012345"));
    expectGolden(p, QStringLiteral("DataReport1_faktur_pajak.txt"));
}

// A discount prints as a rate beside the price it came off, never as more
// digits of it: "10" as "10%", the chain "10:5" as "10%:5%".
TEST_F(SalePrint, DiscountRatesPrintWithTheirPercentSign) {
    // Prices follow the chain from 2,000: 10 % off gives 1,800, and a further 5 % gives 1,710. No
    // chain keeps 2,000 and prints an empty rate.
    const struct {
        const char* chain;
        double price;  // after the chain, from 2,000.00
        const char* printed;
    } cases[] = {{"10", 1800, "10%"}, {"10:5", 1710, "10%:5%"}, {"", 2000, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chain);
        SaleLine soap = line(QStringLiteral("B01"), 1, QStringLiteral("PCS"), c.price, QStringLiteral("Sabun"));
        soap.hargaasli = 2000;
        soap.disc = QString::fromLatin1(c.chain);
        SaleDocument d = sale({soap});
        // Paid in full, so the sale leaves no receivable and only the printed discount differs
        // between cases.
        pay(d, d.totals);
        const SavedSale saved = saveSale(db(), d);
        const SaleInvoicePrint p = saleInvoicePrint(db(), saved.nomor, {false, QStringLiteral("Andi"), {}, {}});
        // One row per sale line, read by column name.
        ASSERT_EQ(p.rows.size(), 1);
        EXPECT_EQ(p.rows.value(0, QStringLiteral("disc")).toString(), QString::fromLatin1(c.printed));
    }
}

// The largest amounts the books hold print whole: a unit price of
// 1,234,567,890.50 and a line of 998,765,432,109.49 make
// 1,234,567,890.50 + 998,765,432,109.49 = 999,999,999,999.99, paid in cash.
TEST_F(SalePrint, InvoiceOfTheLargestAmountsPrintsEveryDigit) {
    // The two prices add up to exactly 999,999,999,999.99, so every total box must hold fifteen
    // digits and two decimals.
    SaleDocument d =
        sale({line(QStringLiteral("B01"), 1, QStringLiteral("PCS"), 1234567890.50, QStringLiteral("Sabun")),
              line(QStringLiteral("B02"), 1, QStringLiteral("KTN"), 998765432109.49, QStringLiteral("Kopi Bubuk"))});
    pay(d, d.totals);
    const SavedSale saved = saveSale(db(), d);
    const SaleInvoicePrint p = saleInvoicePrint(db(), saved.nomor, {false, QStringLiteral("Andi"), {}, {}});
    EXPECT_EQ(caption(p, "Label17"), QStringLiteral("999,999,999,999.99"));
    EXPECT_EQ(caption(p, "Label27"), QStringLiteral("999,999,999,999.99"));
    EXPECT_EQ(caption(p, "Label30"), QStringLiteral("999,999,999,999.99"));
    // Paid in full, so the rest prints as 0.00.
    EXPECT_EQ(caption(p, "Label32"), QStringLiteral("0.00"));
    const report::PageModel pages = report::paginate(p.layout, p.rows.copy());
    // An empty list means that no text on any page is reported as overflowing its box.
    EXPECT_EQ(report::overflowingTexts(pages), std::vector<QString>{});
    expectGolden(p, QStringLiteral("DataReport1_besar.txt"));
}

TEST_F(SalePrint, InvoiceWithoutPricesToAnotherWarehouse) {
    // With this setting "N" and the transfer flag true, the price columns below are hidden.
    writeSetting(db(), QStringLiteral("cetakharga"), QStringLiteral("N"));
    SaleDocument d = invoiceSale();
    pay(d, d.totals);  // paid in full: no due date
    const SavedSale saved = saveSale(db(), d);
    const SaleInvoicePrint p = saleInvoicePrint(db(), saved.nomor, {true, QStringLiteral("Andi"), {}, {}});
    EXPECT_EQ(caption(p, "Label7"), QStringLiteral("Nota Mutasi"));
    // No receivable was left, so there is no due date to print.
    EXPECT_EQ(caption(p, "Label62"), QString());
    for (const char* name : {"Label15", "Label16", "Text5", "Text6"}) EXPECT_FALSE(shown(p, name)) << name;
    EXPECT_EQ(caption(p, "Label27"), QStringLiteral("182,880.00"));  // footer totals still print
    expectGolden(p, QStringLiteral("DataReport1_tanpa_harga.txt"));
}

TEST_F(SalePrint, AnUnsavedNumberIsAReportError) {
    // A number never saved and a preview with nothing stored both raise a report error rather than
    // printing an empty form.
    EXPECT_THROW(saleInvoicePrint(db(), QStringLiteral("ST0324A19999"), {}), report::ReportError);
    EXPECT_THROW(salePreviewPrint(db(), {}), report::ReportError);
}

TEST_F(SalePrint, PreviewShowsXxxxxxxAndPreviewAndCountsAMissingDownPaymentAsZero) {
    SaleDocument d = invoiceSale();
    // The down payment is never set on this document, so the preview takes it as 0: 182,880 - 0 -
    // 100,000 = 82,880.
    storeSalePreview(db(), d);
    // Nothing of the books moved.
    EXPECT_EQ(rowCount(db(), QStringLiteral("hpenjualan")), 0);
    EXPECT_EQ(counter(Counter::ST), 0);
    // The due date and the VAT are passed as the text the screen shows, and they print as given.
    const SaleInvoicePrint p = salePreviewPrint(
        db(), {false, QStringLiteral("Andi"), QStringLiteral("13/04/2024"), QStringLiteral("17,380.00")});
    EXPECT_EQ(caption(p, "Label2"), QStringLiteral("XXXXXXX"));
    EXPECT_EQ(caption(p, "Label20"), QStringLiteral("PREVIEW"));
    EXPECT_EQ(caption(p, "Label30"), QStringLiteral("100,000.00"));
    EXPECT_EQ(caption(p, "Label32"), QStringLiteral("82,880.00"));
    EXPECT_EQ(caption(p, "Label62"), QStringLiteral("13/04/2024"));
    expectGolden(p, QStringLiteral("DataReport1_preview.txt"));
}

TEST_F(SalePrint, PreviewChecksComeBeforeAnythingIsWritten) {
    SaleDocument d = invoiceSale();
    // An empty description must be refused with the incomplete message before the payment way is
    // checked.
    d.keterangan.clear();
    try {
        storeSalePreview(db(), d);
        ADD_FAILURE();
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.text(), sale_preview_message::Incomplete);
    }
    // The sale is rebuilt so that only the missing payment way is wrong in this second case.
    d = invoiceSale();
    d.payment = SalePayment::None;
    try {
        storeSalePreview(db(), d);
        ADD_FAILURE();
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.text(), sale_message::NoPaymentWay);
    }
    // Neither refused preview left header or line rows behind.
    EXPECT_EQ(rowCount(db(), QStringLiteral("hpenjualan1")), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("dpenjualan1")), 0);
}

TEST_F(SalePrint, TwoUsersPreviewingAtOnceEachGetTheirOwnRowsBack) {
    m_db.addUser(QStringLiteral("B2"), QStringLiteral("Bella"), QStringLiteral("y"));
    // A second connection stands for the other user's workstation.
    std::unique_ptr<Database> other = m_db.openSecond();
    // A save running elsewhere holds the lock: previews do not need it.
    std::unique_ptr<Database> saving = m_db.openSecond();
    SaveLock held(*saving);

    SaleDocument mine = invoiceSale();
    SaleDocument theirs = sale({line(QStringLiteral("B02"), 3, QStringLiteral("BKS"), 6000, QStringLiteral("Kopi"))});
    theirs.kodePelanggan = QStringLiteral("C001");
    theirs.keterangan = QStringLiteral("Titipan Bella");
    // The user code passed here keys the stored rows, so each user reads back only their own
    // preview.
    storeSalePreview(db(), mine, QStringLiteral("A1"));
    storeSalePreview(*other, theirs, QStringLiteral("B2"));
    // A second preview replaces only its own user's rows.
    storeSalePreview(*other, theirs, QStringLiteral("B2"));

    const std::vector<SaleLine> a = lastPreviewLines(db(), QStringLiteral("A1"));
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].kode, QStringLiteral("B01"));
    EXPECT_EQ(a[0].disc, QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(a[0].hargaasli, 2000.0);
    EXPECT_DOUBLE_EQ(a[0].total, 18000.0);  // quantity x price after discount
    EXPECT_EQ(a[1].satuan, QStringLiteral("KTN"));
    const std::vector<SaleLine> b = lastPreviewLines(*other, QStringLiteral("B2"));
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].kode, QStringLiteral("B02"));
    EXPECT_DOUBLE_EQ(b[0].jumlah, 3.0);

    // Label48 prints each preview's own description, so neither user's print picks up the other's
    // header.
    EXPECT_EQ(caption(salePreviewPrint(db(), {}, QStringLiteral("A1")), "Label48"), QStringLiteral("Penjualan Maret"));
    EXPECT_EQ(caption(salePreviewPrint(db(), {}, QStringLiteral("B2")), "Label48"), QStringLiteral("Titipan Bella"));
    EXPECT_FALSE(saveLockFree(db()));  // still the other save's
    // A user with no stored preview gets an empty list, not another user's rows.
    EXPECT_TRUE(lastPreviewLines(db(), QStringLiteral("C3")).empty());
}

TEST_F(SalePrint, TheMergeKeepsTheUnmergedLinesForTheRestore) {
    storeSalePreview(db(), invoiceSale());
    const std::vector<SaleLine> unmerged = {line(QStringLiteral("B01"), 2, QStringLiteral("PCS"), 2000),
                                            line(QStringLiteral("B01"), 3, QStringLiteral("PCS"), 2000)};
    // The unmerged lines are stored under the same number as the preview's sale (ST0324A10001), so
    // the restore finds them.
    storeUnmergedSaleLines(db(), QStringLiteral("ST0324A10001"), unmerged);
    // Read back with no user code, the last preview yields the two unmerged lines (2 and 3 pieces)
    // in place of the preview's own two lines.
    const std::vector<SaleLine> back = lastPreviewLines(db());
    ASSERT_EQ(back.size(), 2u);
    EXPECT_DOUBLE_EQ(back[0].jumlah, 2.0);
    EXPECT_DOUBLE_EQ(back[1].jumlah, 3.0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("hpenjualan1")), 1);  // the header stays
}

}  // namespace
